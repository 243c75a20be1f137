#pragma once
// The store-page button and its explanation panel: the first release opens the panel, which
// says what the page is; a second release opens the page in the browser; the panel's close
// button (`justClose`) hides it.

#include <string>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class ClickToSteam : public host::Component {
  BOGIE_COMPONENT(ClickToSteam)
 public:
  host::Ref<host::GameObject> steamExplanation;  ///< the panel explaining the page
  host::Ref<host::GameObject> blocker;           ///< while active, releases are ignored
  bool justClose = false;                        ///< this is the panel's close button
  std::string storePage;                         ///< the game's page; https only

  void Fields(host::FieldVisitor& f) override {
    f("steamExplanation", steamExplanation);
    f("blocker", blocker);
    f("justClose", justClose);
    f("storePage", storePage);
  }
  void Start() override;
  void OnPointerUp(const host::PointerEvent&) override;

  /// Opens the game's page in the browser (an address that is not https is refused).
  void OpenSteam();
};
