/*
 * Fades an image and a text in from black, holds them, fades them out and then loads the title
 * scene. A single clock, time, selects the phase through fadeTime, showTime and totalTime, and a
 * press moves that clock straight to the fade-out.
 */
#include "Scripts/Intro/Tandrevel.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Values.h"

namespace {
constexpr host::Color kBlack{0, 0, 0, 1};
constexpr host::Color kWhite{1, 1, 1, 1};
}  // namespace

void Tandrevel::Start() {
  if (image) image->color = Values::whiteTransparent;
  if (text) {
    // The scene's text colour is remembered before it is hidden, as both fades need it.
    textWantedColor = text->color;
    text->color = Values::whiteTransparent;
  }
  totalTime = 2;
  if (host::Camera* cam = host::Camera::main(runtime())) cam->backgroundColor = kBlack;
  l = Logic::Find(runtime());
}

void Tandrevel::Update() {
  host::Runtime& rt = runtime();
  host::Camera* cam = host::Camera::main(rt);
  time += rt.time().deltaTime();
  const host::Input& in = rt.input();
  const bool press = in.GetMouseButtonDown() || (in.touchCount() > 0 && in.GetTouch(0).phase == host::TouchPhase::Began);
  // A press during the fade-out sets the clock back to showTime as well, so the fade-out begins
  // again.
  if (press) time = showTime;
  if (!press && time < fadeTime) {
    // Doubling the time completes the fade in half a second: at 0.25 seconds k is 0.5, and from
    // 0.5 on it is held at 1.
    const float k = std::clamp(time * 2, 0.0f, 1.0f);
    if (cam) cam->backgroundColor = host::Lerp(kBlack, Values::titleBackground, k);
    if (image) image->color = host::Lerp(kBlack, kWhite, k);
    if (text) text->color = host::Lerp(kBlack, textWantedColor, k);
  } else if (!press && time < showTime) {
    if (image) image->color = kWhite;
    if (text) text->color = textWantedColor;
    if (cam) cam->backgroundColor = Values::titleBackground;
  } else if (time < totalTime) {
    if (cam) cam->backgroundColor = Values::titleBackground;
    const float k = std::clamp((time - showTime) * 2, 0.0f, 1.0f);
    if (image) image->color = host::Lerp(kWhite, Values::whiteTransparent, k);
    if (text) text->color = host::Lerp(textWantedColor, Values::whiteTransparent, k);
  } else if (!changed) {
    // Update keeps running after the request, so the flag makes sure the scene is loaded only
    // once.
    changed = true;
    if (l) l->LoadScene(SceneIndex::title);
  }
}
