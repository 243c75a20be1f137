#include "Scripts/Menus/RecordDisplay.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Camera/ClockFigure.h"
#include "Scripts/Logic.h"

std::string RecordDisplay::Format(float recordTime) {
  // Negated so that NaN, which fails every comparison, lands here too; 0 counts as a time.
  if (!(recordTime >= 0)) return "--";  // none yet, or not a number
  return ClockFigure(recordTime) + " s";
}

void RecordDisplay::Awake() {
  const Logic* l = Logic::Find(runtime());
  if (!l) return;
  const float times[3] = {l->progress().Record(0), l->progress().Record(1), l->progress().Record(2)};
  for (size_t i = 0; i < records.size() && i < 3; ++i)
    if (records[i]) records[i]->text = Format(times[i]);
}
