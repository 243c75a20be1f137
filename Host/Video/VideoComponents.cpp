#include "Host/Video/VideoComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/ContentAssets.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/ParticleSystem.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/TrailRenderer.h"
#include "Host/Video/VideoContent.h"
#include "Host/Video/WaterRenderer.h"

namespace host {

void RegisterVideoComponents() {
  auto& r = ComponentRegistry::Global();
  r.Add<Camera>();
  r.Add<CullingGrid>();
  r.Add<SpriteRenderer>();
  r.Add<TrailRenderer>();
  r.Add<ParticleSystem>();
  r.Add<WaterRenderer>();
  AddContentAssets(&UseVideoContent);
}

}  // namespace host
