#pragma once
// Draws one sprite at its object's place, turned and scaled with it, tinted by a colour.

#include "Host/Core/Assets.h"
#include "Host/Video/Float4.h"
#include "Host/Video/Renderer.h"
#include "Host/Video/Sprite.h"

namespace host {

class SpriteRenderer : public Renderer {
  BOGIE_COMPONENT(SpriteRenderer)
 public:
  void Fields(FieldVisitor& f) override;
  bool Visible(const View& view) const override;
  bool VisibleAt(const View& view, const Affine& world) const override;
  void Emit(const View& view, DrawContext& out) override;
  const Sprite* const* boxSprite() const override { return &sprite.ptr; }
  WorldBox worldBox() const override;

  Asset<Sprite> sprite;  ///< what is drawn; nothing when unset
  Color color{};         ///< multiplies the sprite's colours
  bool flipX = false;    ///< mirrored left to right
  bool flipY = false;    ///< mirrored top to bottom

 private:
  /// The world box of the sprite, which must be set, placed by `m`; leaves its corners in corners_.
  WorldBox Cover(const Affine& m) const;
  // World corners (top-left, top-right, bottom-right, bottom-left) found by Visible, for the
  // Emit that follows it in the same recording.
  mutable Float4 cornerX_{}, cornerY_{};
};

}  // namespace host
