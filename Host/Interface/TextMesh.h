#pragma once
// Text placed in the world (the splash caption): its height follows the object's scale, and it
// is rasterised at the size it takes on the screen, so it stays crisp however it is scaled, and
// smaller when it would run past the sides of the view (a title made for a wide screen on a phone).

#include <string>

#include "Host/Core/Assets.h"
#include "Host/Interface/Font.h"
#include "Host/Interface/Text.h"
#include "Host/Video/Renderer.h"

namespace host {

class TextMesh : public Renderer {
  BOGIE_COMPONENT(TextMesh)
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  bool Visible(const View& view) const override;
  void Emit(const View& view, DrawContext& out) override;

  std::string text;
  Asset<Font> font;                          ///< unset: DejaVuSans
  float characterSize = 1;                   ///< height of a line in world units at scale 1
  Color color{};
  TextAnchor anchor = TextAnchor::MiddleCenter;  ///< which point of the text sits at the object

  /// Height of a line in the world, with the object's scale.
  float lineHeight() const;

 private:
  TextFit fit_;
};

}  // namespace host
