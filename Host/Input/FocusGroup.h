#pragma once
// An overlay that keeps the focus while it shows (a panel over the menu, the game service's
// screens): the focus moves only among the Focusables below it and those it lists, and comes back
// to where it was on the screen beneath when it goes. The one shown last lies on top.

#include <functional>
#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Input/Focusable.h"

namespace host {

class FocusGroup : public Component {
  BOGIE_COMPONENT(FocusGroup)
 public:
  Ref<GameObject> back;                ///< pressed on Back (its close button); none: Back goes on to the game
  std::vector<Ref<Focusable>> also;    ///< controls outside it that stay reachable while it shows
  std::function<void()> onBack;        ///< what Back does when the group is made by code
  Ref<Focusable> focus;                ///< its focused control

  void Fields(FieldVisitor& f) override {
    f("back", back);
    f("also", also);
  }
  void OnEnable() override;
  void OnDisable() override;

  /// True when Back has something to do here.
  bool HandlesBack() const { return static_cast<bool>(back) || static_cast<bool>(onBack); }
  /// True when `f` is one of its stops: below it (and not in a group nearer to it) or listed.
  bool Holds(const Focusable& f) const;
};

}  // namespace host
