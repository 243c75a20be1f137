#pragma once
// The menu's train selector: the trains stand one above another (the first three children of
// this object); it steps the selection among the unlocked trains and keeps the step buttons, the
// lock sign, the blueprint and the leaderboard stars in line with it. W and S step it too.

#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioClip.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Physics/BoxCollider2D.h"

class Logic;
class MenuBackground;

class MenuRails : public host::Component {
  BOGIE_COMPONENT(MenuRails)
 public:
  // ---- set in the scene
  host::Ref<host::Animator> blueprints;           ///< the blueprint picture, int "train"
  host::Asset<host::AudioClip> changeSound;       ///< played on every successful step
  host::Ref<host::Animator> upRails, downRails;   ///< step buttons, bools "enabled" and "down"
  host::Ref<host::GameObject> upLock;             ///< shown while the next train is locked
  host::Ref<MenuBackground> menuBackground;       ///< the world selector
  std::vector<host::Ref<host::BoxCollider2D>> leaderboardsColliders;  ///< the stars' press areas, by train

  int train = 0;  ///< the selected train, a Logic::Mode value

  void Fields(host::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Steps the selection: up to the next train, else to the previous one; refused once the
  /// start was pressed.
  void Change(bool up);

 private:
  void CheckButtons();
  void ShowTrain();

  host::Ref<host::Animator> anim;  // the stack's own, int "train"
  host::Ref<Logic> l;
};
