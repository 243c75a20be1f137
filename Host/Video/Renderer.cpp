#include "Host/Video/Renderer.h"

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/SortingLayers.h"
#include "Host/Video/View.h"

namespace host {

void Renderer::Fields(FieldVisitor& f) {
  resolved_ = false;  // a visitor may set the name
  f("sortingLayer", sortingLayerName_);
  f("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() {
  OnLayerChanged();
  ResolveSortingLayer();
  RenderRegistry::Of(runtime()).Add(this);
}

void Renderer::OnDisable() { RenderRegistry::Of(runtime()).Remove(this); }

WorldBox Renderer::worldBox() const { return {}; }

// What draws from its own state besides the matrix reads that state as ever.
bool Renderer::VisibleAt(const View& view, const Affine&) const { return Visible(view); }

void Renderer::OnLayerChanged() { layerBit_ = 1u << (gameObject().layer() & 31); }

void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayerName_ = name;
  resolved_ = false;
  ResolveSortingLayer();
}

void Renderer::ResolveSortingLayer() {
  // Tiles are enabled and disabled all the time; the name is looked up (and a bad one told) once.
  if (resolved_) return;
  resolved_ = true;
  const SortingLayers& layers = SortingLayers::ForContent(runtime().contentDir());
  const int found = layers.Find(sortingLayerName_);
  if (found < 0)
    runtime().log().Warning(gameObject().name() + ": " + componentType().name + " names the sorting layer \"" +
                            sortingLayerName_ + "\", which Content/Sprites/sorting-layers.json lacks; drawn on Default");
  sortingLayer_ = found < 0 ? layers.defaultLayer() : found;
}

uint64_t Renderer::SortKey() const { return SortKey(gameObject().transform().localToWorld().tz); }


}  // namespace host
