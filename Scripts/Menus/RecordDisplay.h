#pragma once
// Shows the best time of each train in the menu.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Text.h"

class RecordDisplay : public host::Component {
  BOGIE_COMPONENT(RecordDisplay)
 public:
  std::vector<host::Ref<host::Text>> records;  ///< one per train, in mode order

  void Fields(host::FieldVisitor& f) override { f("records", records); }
  void Awake() override;

  /// "--" without a record, else the figure the run clock showed at the crash and " s" ("6.9 s").
  static std::string Format(float recordTime);
};
