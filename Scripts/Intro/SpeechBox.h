#pragma once
// A speech box as wide as its words need, from its anchored side up to a share of its parent; the
// text shrinks to the box beyond that, so it never leaves it.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Text.h"

class SpeechBox : public host::Component {
  BOGIE_COMPONENT(SpeechBox)
 public:
  /// A character's width in a line of text, as a share of the line height (the font's average).
  static constexpr float LETTER_WIDTH = 0.56f;

  host::Ref<host::Text> text;      ///< scene: the words inside the box
  host::Ref<host::Canvas> canvas;  ///< scene: the canvas whose layout units the box is sized in
  float padding = 60;              ///< scene: layout units beside the words, both sides together
  float minWidth = 300;            ///< scene: the narrowest box, in layout units
  float maxShare = 0.47f;          ///< scene: the widest box, as a share of the parent's width

  void Fields(host::FieldVisitor& f) override {
    f("text", text);
    f("canvas", canvas);
    f("padding", padding);
    f("minWidth", minWidth);
    f("maxShare", maxShare);
  }
  /// Sizes the box to the words shown this frame, before the frame is drawn.
  void LateUpdate() override;
};
