/*
 * Fills the global component registry with the classes of drawing, animation and interface, then
 * installs the finders that resolve the asset names their fields hold.
 */
#include "Host/Video/VideoComponents.h"

#include "Host/Animation/Animator.h"
#include "Host/Core/ComponentRegistry.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/Text.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/ParticleSystem.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/TextMesh.h"
#include "Host/Video/TrailRenderer.h"
#include "Host/Video/VideoContent.h"
#include "Host/Video/WaterRenderer.h"

namespace host {

// A component class added to these parts needs its own line here before content can name it.
void RegisterVideoComponents() {
  auto& r = ComponentRegistry::Global();
  r.Add<Camera>();
  r.Add<CullingGrid>();
  r.Add<SpriteRenderer>();
  r.Add<Canvas>();
  r.Add<RectTransform>();
  r.Add<Image>();
  r.Add<Text>();
  r.Add<TextMesh>();
  r.Add<TrailRenderer>();
  r.Add<ParticleSystem>();
  r.Add<WaterRenderer>();
  r.Add<Animator>();
  r.Add<HitArea>();
  r.Add<Focusable>();
  r.Add<FocusGroup>();
  // This sets up lookups without a VideoSystem; constructing one calls UseVideoContent again with
  // its runtime's own content folder.
  UseVideoContent(BOGIE_CONTENT_DIR);
}

}  // namespace host
