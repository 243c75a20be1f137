/*
 * Init fixes the assigned rail's direction and pass state; without a rail it does nothing.
 */
#include "Scripts/Trailer/GoodTrain.h"

#include "Scripts/World/Level/Rail.h"

void GoodTrain::Fields(host::FieldVisitor& f) { f("goodRail", goodRail); }

void GoodTrain::Init() {
  if (!goodRail) return;
  goodRail->passState = 1;
  goodRail->type = Rail::RailType::just_up;
}
