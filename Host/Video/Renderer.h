#pragma once
// The base of everything drawn in the world: a sorting layer, an order in it, a material.
// Renderers of one sorting layer and order draw back to front by their world z.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Host/Core/Component.h"
#include "Host/Video/DrawContext.h"
#include "Host/Video/Material.h"

namespace host {

class CullingGrid;
struct Affine;
struct Sprite;
struct View;
struct WorldBox;

class Renderer : public Component {
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

  /// True when something of it lies in the view (the object's layer is checked by the caller).
  virtual bool Visible(const View& view) const = 0;
  /// The same, told the object's world matrix, which the caller worked out as the transform
  /// would have (a grid does, so that its children's transforms are not read).
  virtual bool VisibleAt(const View& view, const Affine& world) const;
  /// Writes its drawing for the view; called only after Visible said yes for that view.
  virtual void Emit(const View& view, DrawContext& out) = 0;
  /// Where the renderer keeps the sprite that, with its transform, alone decides what it
  /// covers (then `Visible` is `view.Touches(WorldBox())`, and the box may be kept while
  /// neither changes); null for one whose drawing moves by itself.
  virtual const Sprite* const* boxSprite() const { return nullptr; }
  /// What it covers in the world; asked only of renderers with a `boxSprite`.
  virtual WorldBox worldBox() const;

  /// The sorting layer's name.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  /// Moves the renderer to a sorting layer; an unknown name draws on "Default" and is logged.
  void SetSortingLayerName(const std::string& name);
  /// Position of its sorting layer in drawing order.
  int sortingLayer() const { return sortingLayer_; }
  /// Order within the sorting layer (higher draws later).
  int sortingOrder = 0;
  /// The renderer's material, shared by everything that reads or sets its parameters.
  Material& sharedMaterial() { return material_; }

  /// Sort key: sorting layer, then order, then far to near.
  uint64_t SortKey() const;
  /// The same for a renderer whose object lies at world z `worldZ`. Inline: every renderer
  /// drawn asks for it each frame.
  uint64_t SortKey(float worldZ) const {
    // Far (large z) before near: order by -z, made comparable as an unsigned integer.
    const float nz = -worldZ;
    uint32_t bits;
    std::memcpy(&bits, &nz, sizeof bits);
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    const auto order = static_cast<uint64_t>(static_cast<uint16_t>(std::clamp(sortingOrder, -32768, 32767) + 32768));
    return (static_cast<uint64_t>(sortingLayer_) << 48) | (order << 32) | bits;
  }
  /// The object's layer as a culling-mask bit, kept here so culling reads no other object.
  uint32_t layerBit() const { return layerBit_; }

 private:
  friend class RenderRegistry;
  friend class CullingGrid;
  void ResolveSortingLayer();

  // What every frame reads of each renderer it looks at first, beside sortingOrder, so that it
  // shares their cache line; the names and the material after.
  uint32_t layerBit_ = 1;
  int sortingLayer_ = 0;
  int registrySlot_ = -1;           // place in the registry's list, when listed there
  CullingGrid* grid_ = nullptr;     // the parent's grid, when filed there instead
  int gridRow_ = 0;                 // where the grid filed it
  float gridX_ = 0;
  std::string sortingLayerName_ = "Default";
  bool resolved_ = false;           // sortingLayer_ follows sortingLayerName_
  Material material_;
};

}  // namespace host
