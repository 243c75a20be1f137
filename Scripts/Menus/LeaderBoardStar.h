#pragma once
// A train's star in the menu: a press opens that train's leaderboard, while the train is selected.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/Menus/MenuRails.h"

class SocialPlatforms;

class LeaderBoardStar : public host::Component {
  BOGIE_COMPONENT(LeaderBoardStar)
 public:
  host::Ref<MenuRails> rails;  ///< the train selector
  int which = 0;               ///< the train whose leaderboard it opens

  void Fields(host::FieldVisitor& f) override {
    f("rails", rails);
    f("which", which);
  }
  void Start() override;
  void OnPointerDown(const host::PointerEvent&) override;

 private:
  host::Ref<SocialPlatforms> socials;
};
