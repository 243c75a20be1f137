#pragma once
// One rail piece and its switch: the ways it offers a bogie and the way it is set to.

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Rail : public host::Component {
  BOGIE_COMPONENT(Rail)
 public:
  /// Which ways a bogie arriving on the piece may take.
  enum class RailType : int { just_down = -2, just_up = -1, straight = 0, up = 1, down = 2, three = 3, open = 4 };

  RailType type = RailType::straight;          ///< the ways the piece offers
  bool onePass = false;                        ///< set by the level and flipped by every passing bogie
  host::Ref<host::GameObject> directionLight;  ///< the lamp that shows the way, may be empty
  int passState = 0;                           ///< the way the switch is set to: -1 down, 0 straight, +1 up
  bool fixedState = false;                     ///< keep the template's way instead of drawing one
  bool unwantedTurn = false;                   ///< a bogie on the piece ignores late changes of direction

  void Fields(host::FieldVisitor& f) override;
  void Start() override;

  /// Sets the way, shows it on the piece's own animation (one-pass pieces) and on the lamp.
  void SetState(int state);
  /// The way a one-pass piece is set to once a bogie has passed it: another branch for the next bogie.
  int NextPassState() const { return NextPassState(type, passState); }
  /// The way a one-pass piece of `type` set to `passState` is set to once a bogie has passed it.
  static int NextPassState(RailType type, int passState);

 private:
  // Drawn at start unless fixedState: open pieces and one-pass three-way pieces never rest straight.
  int DrawStartWay() const;
  /// Shows `way` on the lamp, when the piece has one.
  void ShowOnLamp(int way) const;

  host::Ref<host::Animator> animator_;
};

/// The names are the ones presets write.
template <>
struct host::EnumValues<Rail::RailType> {
  using E = Rail::RailType;
  static constexpr std::pair<const char*, E> all[] = {{"just_down", E::just_down}, {"just_up", E::just_up},
                                                      {"straight", E::straight},   {"up", E::up},
                                                      {"down", E::down},           {"three", E::three},
                                                      {"open", E::open}};
};
