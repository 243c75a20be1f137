#include "Host/Video/DrawList.h"

namespace host {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void DrawList::Fill(SDL_Color color) {
  DrawCommand c;
  c.fill = true;
  c.clip = clip_;
  c.color = color;
  commands_.push_back(c);
}

DrawCommand& DrawList::Batch(int texture) {
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    if (!last.fill && last.texture == texture && SDL_RectEquals(&last.clip, &clip_)) return last;
  }
  DrawCommand c;
  c.texture = texture;
  c.clip = clip_;
  c.firstVertex = static_cast<int>(vertices_.size());
  c.firstIndex = static_cast<int>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

SDL_Vertex* DrawList::AddQuad(int texture) {
  DrawCommand& c = Batch(texture);
  const int base = c.vertexCount;
  c.vertexCount += 4;
  c.indexCount += 6;
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  vertices_.resize(vertices_.size() + 4);
  return &vertices_[vertices_.size() - 4];
}

void DrawList::AddMesh(int texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
  DrawCommand& c = Batch(texture);
  const int base = c.vertexCount;
  c.vertexCount += count;
  c.indexCount += indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

int DrawList::geometryCalls() const {
  int n = 0;
  for (const DrawCommand& c : commands_) n += c.fill ? 0 : 1;
  return n;
}

}  // namespace host
