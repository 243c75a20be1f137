/*
 * Appends geometry to shared vertex and index arrays, merging neighbours of equal texture and clip
 * into one command. Batch() picks the command, Grow() makes room, and then the counts advance.
 */
#include "Host/Video/DrawList.h"

#include <algorithm>

namespace host {

// Storage and clip_ are kept; only the counts, the commands and the open batch are reset.
void DrawList::Clear() {
  vertexCount_ = indexCount_ = 0;
  commands_.clear();
  open_ = kNoBatch;
}

void DrawList::Grow(size_t vertices, size_t indices) {
  // Doubles the need: 100 used plus 4 gives 208. Resizing may move the storage, so a pointer from
  // AddQuad holds only until the next append.
  if (vertexCount_ + vertices > vertices_.size()) vertices_.resize(2 * (vertexCount_ + vertices));
  if (indexCount_ + indices > indices_.size()) indices_.resize(2 * (indexCount_ + indices));
}

void DrawList::Fill(SDL_Color color) {
  DrawCommand c;
  c.fill = true;
  c.clip = clip_;
  c.color = color;
  commands_.push_back(c);
  // Otherwise the next quad of the open texture would join the fill command.
  open_ = kNoBatch;
}

DrawCommand& DrawList::Batch(int texture) {
  open_ = texture;
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    if (!last.fill && last.texture == texture && SDL_RectEquals(&last.clip, &clip_)) return last;
  }
  DrawCommand c;
  c.texture = texture;
  c.clip = clip_;
  c.firstVertex = static_cast<int>(vertexCount_);
  c.firstIndex = static_cast<int>(indexCount_);
  commands_.push_back(c);
  return commands_.back();
}

void DrawList::AddMesh(int texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
  DrawCommand& c = Batch(texture);
  // Read before the count rises: after one quad the base is 4, so the mesh's index 2 is stored as
  // 6.
  const int base = c.vertexCount;
  c.vertexCount += count;
  c.indexCount += indexCount;
  Grow(static_cast<size_t>(count), static_cast<size_t>(indexCount));
  std::copy(vertices, vertices + count, &vertices_[vertexCount_]);
  vertexCount_ += static_cast<size_t>(count);
  for (int i = 0; i < indexCount; ++i) indices_[indexCount_++] = base + indices[i];
}

int DrawList::geometryCalls() const {
  int n = 0;
  for (const DrawCommand& c : commands_) n += c.fill ? 0 : 1;
  return n;
}

}  // namespace host
