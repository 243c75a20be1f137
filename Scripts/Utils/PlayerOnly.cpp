/*
 * In a watched replay, disables the graphics components only; the objects stay active and go on
 * receiving presses.
 */
#include "Scripts/Utils/PlayerOnly.h"

#include "Host/Core/ReplayPlayback.h"
#include "Host/Core/Runtime.h"
#include "Host/Interface/Graphic.h"

void PlayerOnly::Awake() {
  if (!host::PlaysForOnlooker(runtime())) return;
  for (host::Graphic* g : gameObject().GetComponentsInChildren<host::Graphic>(true)) g->SetEnabled(false);
}
