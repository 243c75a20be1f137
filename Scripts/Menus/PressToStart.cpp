#include "Scripts/Menus/PressToStart.h"

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"

void PressToStart::Start() {
  host::Runtime& rt = runtime();
  const Logic* l = Logic::Find(rt);
  host::GameObject* cam = rt.FindWithTag(Tags::mainCamera);
  host::AudioSource* source = cam ? cam->GetComponent<host::AudioSource>() : nullptr;
  if (l && l->HasSkippedIntro() && source && titleSound) source->PlayOneShot(titleSound);
}

void PressToStart::Update() {
  host::Runtime& rt = runtime();
  time += rt.time().deltaTime();
  // Return or a pad's A reach it through the focus (or directly when it is no stop); Space as ever.
  if (host::Navigation::Of(rt).Asked(host::NavAction::Accept) || rt.input().GetKeyDown(host::Key::Space)) Press();
}

void PressToStart::Press() {
  if (time <= 1) return;
  host::Runtime& rt = runtime();
  rt.LoadScene(level >= 0 ? level : rt.activeSceneIndex() + 1);
}
