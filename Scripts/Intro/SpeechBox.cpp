/*
 * Estimates the width of the words and sets the box's width from it, skipping frames where a
 * needed object or a positive canvas scale is lacking.
 */
#include "Scripts/Intro/SpeechBox.h"

#include <algorithm>

#include "Host/Core/GameObject.h"
#include "Host/Core/Transform.h"
#include "Host/Interface/RectTransform.h"

void SpeechBox::LateUpdate() {
  auto* box = gameObject().GetComponent<host::RectTransform>();
  host::Transform* parent = transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<host::RectTransform>() : nullptr;
  if (!box || !area || !text || !canvas || canvas->scaleFactor() <= 0) return;
  // Dividing by the scale factor turns screen units into layout units.
  const float widest = area->ScreenRect().width / canvas->scaleFactor() * maxShare;
  // Twenty one-byte characters at size 40 give 20 * 40 * 0.56 = 448, or 508 with the default
  // padding. size() counts bytes, so accented letters in UTF-8 count more than once.
  const float words = static_cast<float>(text->text.size()) * static_cast<float>(text->fontSize) * LETTER_WIDTH;
  // The upper limit is applied last, so on a narrow parent it wins over minWidth.
  box->sizeDelta.x = std::min(std::max(words + padding, minWidth), widest);
}
