/*
 * Places templates along the line and keeps track of its end. PlacePresetAfter creates and checks
 * an instance; LayPreset moves `last` only when that succeeds, so a refused preset leaves the line
 * as it was. LayWorldTransition works through callbacks and asks for the last preset again when it
 * needs a height, because `place` changes it.
 */
#include "Scripts/World/Level/LevelPlacement.h"

#include <limits>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/World/Background/BackgroundGenerator.h"

RailPreset* PlacePresetAfter(host::Component& level, const RailPreset& last, const host::Template& t) {
  if (!t) return nullptr;
  host::Runtime& rt = level.runtime();
  host::Transform& frame = level.transform();
  host::GameObject* o = rt.Instantiate(*t.Root(), frame.position(), frame.rotation(), &frame);
  if (!o) return nullptr;
  // The new preset is a child of the generator, so the sum is made in local space: after a preset
  // at (100, 2) with width 12 and outHeight 1 it goes to (112, 3).
  o->transform().SetLocalPosition(last.transform().localPosition() + host::Vec3{last.width, last.outHeight, 0});
  RailPreset* preset = o->GetComponent<RailPreset>();
  // Only the number of rails is compared, not their heights, so the caller has to choose the
  // layout that matches.
  if (!preset || preset->enterings.size() != last.exits.size()) {
    rt.Destroy(*o);
    return nullptr;
  }
  return preset;
}

bool LayPreset(host::Component& level, host::Ref<RailPreset>& last, BackgroundGenerator* back, const host::Template& t,
               bool checkRows) {
  if (!last) return false;
  RailPreset* placed = PlacePresetAfter(level, *last, t);
  if (!placed) return false;
  last = placed;
  if (back) {
    back->Generate(placed->limits, placed->transform().localPosition().y);
    if (checkRows) back->CheckYPosition();
  }
  return true;
}

float LineAhead(host::Component& level, const RailPreset& last) {
  const host::Camera* camera = host::Camera::main(level.runtime());
  // Infinity passes the reach test in LineGenerator::Update, so without a camera no step is run.
  if (!camera) return std::numeric_limits<float>::infinity();
  return last.ReferenceX() - camera->transform().position().x;
}

const host::Template& StraightFor(const PersistentLevel& library, int code) {
  // Static because the function returns a reference, which must outlive the call.
  static const host::Template none;
  switch (code) {
    case 0: return library.s1;
    case 1: return library.s2;
    case 2: return library.s3;
    case 3: return library.s3o;
    default: return none;
  }
}

void LayWorldTransition(const PersistentLevel& library, BackgroundGenerator* back, int nextWorld,
                        const std::function<const RailPreset*()>& last,
                        const std::function<void(const host::Template&)>& place) {
  auto first = [](const std::vector<host::Template>& list) { return list.empty() ? host::Template{} : list[0]; };
  if (const RailPreset* p = last()) {
    const auto& ex = p->exits;
    // Three exits take the p3x converter, exits at heights 0 and 1 the p2x one, and exits at 0 and
    // 2 the p3ox one. A single exit needs none.
    if (ex.size() == 3) place(first(library.mutaters.byEntering[2]));
    else if (ex.size() == 2)
      place(first(ex[1].height - ex[0].height == 1 ? library.mutaters.byEntering[1] : library.mutaters.byEntering[3]));
  }
  place(library.s1);
  auto lastY = [&] {
    const RailPreset* p = last();
    return p ? p->transform().localPosition().y : 0.0f;
  };
  // Runs after the first s1, so the height passed is that of a one-rail straight; the closing call
  // reads the height reached four straights later.
  if (back) back->SetTransitionTo(nextWorld, lastY());
  for (int i = 0; i < 4; ++i) place(library.s1);
  if (back) back->SetTransitionTo(-1, lastY());
}
