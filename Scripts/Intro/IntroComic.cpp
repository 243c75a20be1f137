/*
 * Plays the comic's panels against the music's position and tells Logic when it ends or is
 * skipped. Awake decides whether it plays at all, Start opens the first panel and swaps the menu
 * music for the comic's, and Update advances the panels. SetDialog adds each panel's length to the
 * running end time, and SetDialogText fills in its lines a little later. After the last panel a
 * short wait on the game clock leads to NotSpippedIntro.
 */
#include "Scripts/Intro/IntroComic.h"

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Core/Transform.h"
#include "Host/Video/Camera.h"
#include "Scripts/Intro/MusicHolder.h"
#include "Scripts/Logic.h"

namespace {
// Null when the text has no parent or the parent has no Image; SetDialog and SetDialogText then
// leave both speech texts untouched.
host::Image* ParentImage(host::Text& text) {
  host::Transform* parent = text.transform().parent();
  return parent ? parent->gameObject().GetComponent<host::Image>() : nullptr;
}
}  // namespace

void IntroComic::Awake() {
  l = Logic::Find(runtime());
  // Back from the menu the title shows alone; the first time, the title waits for the comic and
  // with it its press and its sound.
  if (l && l->comicShown) {
    gameObject().SetActive(false);
    return;
  }
  if (l) l->comicShown = true;
  for (const host::Ref<host::GameObject>& c : covers)
    if (c) c->SetActive(false);
}

void IntroComic::Start() {
  host::Runtime& rt = runtime();
  anim = gameObject().GetComponent<host::Animator>();
  if (yellowText && purpleText) {
    yellowBox = ParentImage(*yellowText);
    purpleBox = ParentImage(*purpleText);
  }
  i = 0;
  time = 0;
  // The first panel's lines appear at once; later panels wait for TEXT_DELAY.
  if (!dialogs.empty()) SetDialog(true);
  if (host::Camera* cam = host::Camera::main(rt))
    if (MusicHolder* holder = cam->gameObject().GetComponent<MusicHolder>()) music = holder->music;
  if (music) music->Play();
  l = Logic::Find(rt);
  // The title's music waits: loading the next scene starts it again.
  if (l && l->menuMusic) l->menuMusic->Stop();
}

void IntroComic::Update() {
  host::Runtime& rt = runtime();
  const host::Input& in = rt.input();
  // Space, Return and a pad's A count as on the title, so a player at the keyboard or a pad can skip as well.
  const bool press = in.GetMouseButtonDown() || (in.touchCount() > 0 && in.GetTouch(0).phase == host::TouchPhase::Began) ||
                     in.GetKeyDown(host::Key::Space) || in.GetKeyDown(host::Key::Return) ||
                     in.GetPadButtonDown(host::PadButton::A);
  // The first press is only counted, the second skips. Returning here keeps the panel code from
  // running in the same frame as the skip.
  if (press && ++clicks >= 2 && l) {
    l->SkipIntro();
    return;
  }
  const float position = music ? music->time() : 0;
  const int count = static_cast<int>(dialogs.size());
  if (i < count) {
    // time is the panel's end, so subtracting its length gives its start. With panels of 2 and 3
    // seconds, the second has time 5 and starts at 2, and its lines appear once the music passes
    // 2.3.
    if (!textSet && position - (time - dialogs[i].time) > TEXT_DELAY) SetDialogText();
    if (position >= time) {
      ++i;
      if (i == count) {
        needWait = true;
        // The closing wait is measured on the game clock, so it does not depend on the music still
        // running.
        waitTime = static_cast<float>(rt.time().time());
      } else {
        SetDialog(false);
      }
    }
  }
  if (needWait && rt.time().time() - waitTime > END_WAIT) {
    if (music) music->Stop();
    needWait = false;
    if (l) l->NotSpippedIntro();
  }
}

void IntroComic::SetDialog(bool force) {
  const Dialog& d = dialogs[i];
  // Adding to the previous end, not to the music's current position, keeps a late frame from
  // shifting the panels after it. Each panel must therefore be entered exactly once and in order.
  time += d.time;
  if (anim) anim->SetInteger("state", i);
  textSet = false;
  if (yellowBox && purpleBox) {
    // A line that is the same in the next panel stays up without a flicker; a different one is
    // blanked until SetDialogText.
    if (yellowText->text != d.yellow) yellowText->text.clear();
    if (purpleText->text != d.purple) purpleText->text.clear();
    // A box stays only if it was already showing and its speaker has words again. A speaker who
    // was silent gets the box back with the text, after the delay.
    yellowBox->SetEnabled(yellowBox->enabled() && !d.yellow.empty());
    purpleBox->SetEnabled(purpleBox->enabled() && !d.purple.empty());
  }
  if (force) SetDialogText();
}

void IntroComic::SetDialogText() {
  textSet = true;
  if (!yellowBox || !purpleBox) return;
  const Dialog& d = dialogs[i];
  yellowText->text = d.yellow;
  purpleText->text = d.purple;
  yellowBox->SetEnabled(!yellowText->text.empty());
  purpleBox->SetEnabled(!purpleText->text.empty());
}

namespace host {
void Codec<IntroComic::Dialog>::Load(void* f, const nlohmann::json& v, LoadContext& ctx) const {
  if (!v.is_object()) ctx.Fail("expected a panel: {\"yellow\": text, \"purple\": text, \"time\": seconds}");
  auto& d = *static_cast<IntroComic::Dialog*>(f);
  // Starting from an empty panel makes an omitted line mean silence, and an omitted time stays 0,
  // which the check at the end refuses.
  d = {};
  for (const auto& [key, value] : v.items()) {
    if (key == "yellow") Codec<std::string>::Get().Load(&d.yellow, value, ctx);
    else if (key == "purple") Codec<std::string>::Get().Load(&d.purple, value, ctx);
    else if (key == "time") Codec<float>::Get().Load(&d.time, value, ctx);
    else ctx.Fail("a panel has no \"" + key + "\"");
  }
  if (d.time <= 0) ctx.Fail("a panel lasts more than 0 seconds");
}

nlohmann::json Codec<IntroComic::Dialog>::Dump(const void* f) const {
  const auto& d = *static_cast<const IntroComic::Dialog*>(f);
  return {{"yellow", d.yellow}, {"purple", d.purple}, {"time", d.time}};
}
}  // namespace host
