#pragma once
// One frame's drawing as SDL will receive it: vertices, indices and the commands that cut them
// into SDL_RenderGeometry calls. Recorded once per frame and replayed for screenshots.

#include <SDL.h>

#include <span>
#include <vector>

namespace host {

/// Which texture a command draws with.
enum : int { kNoTexture = -1, kAtlasTexture = 0 };  // text textures are numbered from 1

struct DrawCommand {
  bool fill = false;   ///< a filled rectangle (camera background) instead of geometry
  int texture = kNoTexture;
  int firstVertex = 0, vertexCount = 0;
  int firstIndex = 0, indexCount = 0;
  SDL_Rect clip{};     ///< output pixels, from the top-left
  SDL_Color color{};   ///< fill colour
};

class DrawList {
 public:
  /// Forgets the previous frame.
  void Clear();
  /// Restricts what follows to a rectangle of the output.
  void SetClip(const SDL_Rect& clip) {
    if (!SDL_RectEquals(&clip, &clip_)) open_ = kNoBatch;
    clip_ = clip;
  }
  /// Fills the clip rectangle with a colour, replacing what was there.
  void Fill(SDL_Color color);
  /// Appends a quad drawn with `texture`; returns its four vertices (top-left, top-right,
  /// bottom-right, bottom-left) to fill in. Joins the previous call when nothing differs.
  SDL_Vertex* AddQuad(int texture) {
    DrawCommand& c = texture == open_ ? commands_.back() : Batch(texture);
    const int base = c.vertexCount;
    c.vertexCount += 4;
    c.indexCount += 6;
    if (vertexCount_ + 4 > vertices_.size() || indexCount_ + 6 > indices_.size()) Grow(4, 6);
    int* idx = &indices_[indexCount_];
    idx[0] = base, idx[1] = base + 1, idx[2] = base + 2, idx[3] = base, idx[4] = base + 2, idx[5] = base + 3;
    indexCount_ += 6;
    SDL_Vertex* v = &vertices_[vertexCount_];
    vertexCount_ += 4;
    return v;
  }
  /// Appends a triangle strip-like mesh: `count` vertices and indices relative to them.
  void AddMesh(int texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

  /// The recorded vertices.
  std::span<const SDL_Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
  /// The recorded indices, relative to their command's first vertex.
  std::span<const int> indices() const { return {indices_.data(), indexCount_}; }
  /// The commands in drawing order.
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// Number of SDL_RenderGeometry calls this list makes.
  int geometryCalls() const;
  /// Vertices recorded.
  size_t vertexCount() const { return vertexCount_; }

 private:
  DrawCommand& Batch(int texture);
  void Grow(size_t vertices, size_t indices);

  // Storage only grows; the counts say how much of it this frame uses, so appending a quad is a
  // few stores rather than a vector resize.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t vertexCount_ = 0, indexCount_ = 0;
  std::vector<DrawCommand> commands_;
  SDL_Rect clip_{};
  static constexpr int kNoBatch = kNoTexture - 1;
  // The texture of the last command while it is geometry under the current clip, which a quad
  // of that texture joins without comparing clips; never a texture number otherwise. Quads
  // come by the hundred each frame, nearly all joining.
  int open_ = kNoBatch;
};

}  // namespace host
