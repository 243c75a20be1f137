#pragma once
// A control of the run's heads-up display: a press (click, tap, or Return or a pad's A on the
// focused control) asks the run's Record to pause, resume, quit or retry, as the keys do.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/Camera/Record.h"

class RecordButton : public host::Component {
  BOGIE_COMPONENT(RecordButton)
 public:
  host::Ref<Record> record;                    ///< scene: the run's heads-up display
  Record::Action action = Record::Action::Pause;  ///< scene: what a press asks for

  void Fields(host::FieldVisitor& f) override {
    f("record", record);
    f("action", action);
  }
  void OnPointerDown(const host::PointerEvent&) override {
    if (record) record->Act(action);
  }
};
