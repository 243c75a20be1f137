#pragma once
// What the level generators share: laying a preset after the last one in the generator's frame,
// the distance the line reaches ahead of the camera, the straights by layout and the world
// transition.

#include <functional>

#include "Host/Core/Component.h"
#include "Host/Core/Template.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"

class BackgroundGenerator;

/// Instantiates `t` as a child of `level`, placed at `last`'s local position + (width, outHeight).
/// Returns the new preset, or null (destroying the instance) when its enterings do not fit
/// `last`'s exits or it has no RailPreset; null also for an empty template.
RailPreset* PlacePresetAfter(host::Component& level, const RailPreset& last, const host::Template& t);

/// Lays `t` after `last` (PlacePresetAfter); when laid it becomes `last` and the background gets
/// its limits at its local y, then, with `checkRows`, re-checks the camera's row. True when laid.
bool LayPreset(host::Component& level, host::Ref<RailPreset>& last, BackgroundGenerator* back, const host::Template& t,
               bool checkRows);

/// World x of `last`'s first exit minus the main camera's x; +infinity without a camera.
float LineAhead(host::Component& level, const RailPreset& last);

/// The straight preset of a layout code (s1, s2, s3, s3o); empty for another code.
const host::Template& StraightFor(const PersistentLevel& library, int code);

/// The world transition: back to one rail by the last preset's exits, one s1, the background
/// opens the transition, four s1, the background closes it. `place` lays one preset and
/// `last` gives the preset laid last.
void LayWorldTransition(const PersistentLevel& library, BackgroundGenerator* back, int nextWorld,
                        const std::function<const RailPreset*()>& last,
                        const std::function<void(const host::Template&)>& place);

/// Most generation steps one frame may run: a library whose presets never fit cannot hang a frame.
inline constexpr int kMaxStepsPerFrame = 256;
