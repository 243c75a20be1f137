#include "Scripts/World/Level/Rail.h"

#include "Host/Core/Runtime.h"
#include "Scripts/World/Level/DirectionLight.h"

void Rail::Fields(host::FieldVisitor& f) {
  f("railType", type);  // "type" names the component class in content
  f("onePass", onePass);
  f("directionLight", directionLight);
  f("passState", passState);
  f("fixedState", fixedState);
  f("unwantedTurn", unwantedTurn);
}

// Where straight is ruled out, a 0 is redrawn as 1 or -1; a one-pass up piece that draws -1 gets 0
// instead.
int Rail::DrawStartWay() const {
  host::Random& random = runtime().random();
  int way = random.Range(-1, 2);
  if (way == 0 && (type == RailType::open || (type == RailType::three && onePass)))
    return random.Range(0, 2) == 1 ? 1 : -1;
  if (onePass) {
    if (type == RailType::up && way == -1) return 0;
    if (type == RailType::down && way == 1) return 0;
  }
  return way;
}

void Rail::ShowOnLamp(int way) const {
  if (!directionLight) return;
  if (DirectionLight* lamp = directionLight->GetComponent<DirectionLight>()) lamp->SetState(way);
}

void Rail::Start() {
  if (!fixedState) passState = DrawStartWay();
  if (!onePass) return;
  ShowOnLamp(passState);
  animator_ = gameObject().GetComponent<host::Animator>();
  if (animator_) animator_->SetInteger("state", passState);
}

void Rail::SetState(int state) {
  passState = state;
  if (animator_) animator_->SetInteger("state", state);
  ShowOnLamp(state);
}

// Up pieces alternate 1, 0, 1 and down pieces -1, 0, -1; other types swap 1 and -1, and go from 0
// to -1.
int Rail::NextPassState(RailType type, int passState) {
  if (passState == 1) return type == RailType::up ? 0 : -1;
  if (passState == -1) return type == RailType::down ? 0 : 1;
  return type == RailType::up ? 1 : -1;
}
