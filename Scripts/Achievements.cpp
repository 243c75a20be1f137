#include "Scripts/Achievements.h"

#include "Host/Core/PerRuntime.h"
#include "Host/Core/Runtime.h"
#include "Scripts/Camera/ClockFigure.h"
#include "Scripts/Logic.h"

namespace {
// An entry's position is its identity: Init and Unlock address the list by number, so reordering
// entries would attach flags to the wrong texts.
const Achievements::Achievement kList[13] = {
    {"Dummy", ""},
    {"The town", "- That's the sound of the men..\n- Working on the train"},
    {"Sea side", "- If you were the moon..\n- Would you tug me in sand"},
    {"City life", "- I wanna dance with you...\n- ALL NIGHT!"},
    {"Steam Locomotive Unlocked!", "- It don't mean a thing..\n- If it ain't got that steam!"},
    {"Mossy Village", "- Have we been here?\n- It's all about duplicate"},
    {"Mines by the coast", "- You must take the..\n- A train!"},
    {"Nightlife", "- Livin' in the city..\n- You know you have to survive"},
    {"High-Speed Drifter Unlocked!", "- I wonder if there's any way..\n- To run faster than the light!"},
    {"Green village", "- Hear those cicadas\n- In Banyan trees!"},
    {"East coast", "- Train moves on..\n- Platform stays"},
    {"City D", "- D\u00e9j\u00e0 vu..\n- I have drifted this place before."},
    {"YOU WIN!", "- Yay! We won!\n- We brake the record!"},
};
}  // namespace

void Achievements::Fields(host::FieldVisitor& f) {
  f("achievementAnim", achievementAnim);
  f("achievementDescAnim", achievementDescAnim);
  f("title", title);
  f("description", description);
  f("description1", description1);
  f("description2", description2);
}

host::Ref<Achievements>& Achievements::instance(host::Runtime& runtime) {
  return host::PerRuntime<host::Ref<Achievements>>(runtime);
}

void Achievements::Init(Logic* lo) {
  host::Ref<Achievements>& one = instance(runtime());
  if (!one) {
    one = this;
    l = lo;
    achievements.assign(std::begin(kList), std::end(kList));
    currentIt = maxIt = 0;
    // A run that beat its train's best time says so in the banners.
    if (l) {
      host::Ref<Achievements> self(this);
      runEndKey_ = l->runEnded().Subscribe(
          [self](const RunEnded& end) {
            if (self && end.best) self->QueueMessage(ClockFigure(end.time) + " s!", "New record!");
          },
          RunEndListener::Achievements);
    }
  } else if (one.get() != this) {
    runtime().Destroy(*this);
    return;
  }
  if (!l) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) achievements[static_cast<size_t>(Logic::AchievementIndex(i, j))].unlocked = l->progress().Unlocked(i, j);
  achievements[Logic::kWinAchievement].unlocked = l->progress().GameWon();
}

void Achievements::OnDestroy() {
  if (l) l->runEnded().Unsubscribe(runEndKey_);
}

bool Achievements::Unlock(int i) {
  if (i < 0 || i >= static_cast<int>(achievements.size())) return false;
  Achievement& a = achievements[static_cast<size_t>(i)];
  if (!a.unlocked) {
    QueueMessage(a.title, a.description);
    a.unlocked = true;
    return true;
  }
  // An entry unlocked earlier repeats its dialogue without a title: entry 5 does, while entry 4, a
  // multiple of four, stays silent. The win entry repeats whatever its number.
  if (i == Logic::kWinAchievement || i % 4 != 0) QueueMessage("", a.description);
  return false;
}

void Achievements::QueueMessage(const std::string& messageTitle, const std::string& messageDescription) {
  titles[maxIt] = messageTitle;
  descriptions[maxIt] = messageDescription;
  // Wraps from 3 back to 0.
  maxIt = (maxIt + 1) % TITLES_SIZE;
}

void Achievements::Update() {
  if (time > 0) {
    time -= runtime().time().deltaTime();
    return;
  }
  // Equal positions stand for an empty ring.
  if (currentIt == maxIt) return;
  const std::string shownTitle = titles[currentIt];
  Show(title, shownTitle);
  splitDesc.clear();
  const std::string& d = descriptions[currentIt];
  // "a\nb" gives two pieces; a text without a line break gives one, which may be empty.
  for (size_t start = 0;;) {
    const size_t nl = d.find('\n', start);
    splitDesc.push_back(d.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  if (splitDesc.size() > 1) {
    Show(description1, splitDesc[0]);
    Show(description2, splitDesc[1]);
    // Clears the single-line text so that an earlier message does not show along with the two
    // lines.
    Show(description, "");
  } else {
    Show(description, d);
  }
  time = ANIMATION_TIME;
  currentIt = (currentIt + 1) % TITLES_SIZE;
  // A repeat has an empty title, so only the dialogue banner moves.
  if (!shownTitle.empty() && achievementAnim) achievementAnim->SetTrigger("show");
  if (splitDesc.size() > 1 && achievementDescAnim) achievementDescAnim->SetTrigger("show");
}
