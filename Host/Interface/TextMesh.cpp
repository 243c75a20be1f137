#include "Host/Interface/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/Transform.h"
#include "Host/Interface/TextRaster.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/View.h"

namespace host {
namespace {
// What is kept free at each side of the view, as a part of its width.
constexpr float kSideMargin = 0.04f;
}  // namespace

void TextMesh::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("text", text);
  f("font", font);
  f("characterSize", characterSize);
  f("color", color);
  f("anchor", anchor);
}

void TextMesh::Awake() {
  if (!font) font = AssetLibrary<Font>::Get(runtime(), "DejaVuSans");
}

float TextMesh::lineHeight() const { return characterSize * std::fabs(transform().lossyScale().y); }

bool TextMesh::Visible(const View& view) const {
  if (!font || text.empty()) return false;
  // Before rasterising the width is not known; a generous box of the text's length will do.
  const Vec3 p = transform().position();
  const float reach = lineHeight() * static_cast<float>(text.size());
  return view.Overlaps(p.x, p.y, reach, reach);
}

void TextMesh::Emit(const View& view, DrawContext& out) {
  const Vec3 p = transform().position();
  const SDL_FPoint at = view.ToPixel(p.x, p.y);
  const int a = static_cast<int>(anchor), column = a % 3;
  // The room between the anchor point and the sides of the view, less a margin, in the
  // direction the anchor lets the block run.
  const float margin = static_cast<float>(view.clip.w) * kSideMargin;
  const float toLeft = at.x - static_cast<float>(view.clip.x) - margin;
  const float toRight = static_cast<float>(view.clip.x + view.clip.w) - at.x - margin;
  const float room = std::max(1.0f, column == 0 ? toRight : column == 2 ? toLeft : 2 * std::min(toLeft, toRight));
  const int wanted = std::clamp(static_cast<int>(std::lround(lineHeight() * view.pixelsPerUnit)), 2, 1024);
  const int px = fit_.PixelSize(out.text, *font, wanted, text, 0, column, room, 0);
  int w = 0, h = 0;
  const int id = RasteriseText(out.text, *font, px, text, 0, column, w, h);
  if (id == kNoTexture) return;
  // The anchor point of the block sits on the object, on whole pixels.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float x = std::round(at.x - fw * 0.5f * static_cast<float>(a % 3));
  const float y = std::round(at.y - fh * 0.5f * static_cast<float>(a / 3));
  SDL_Vertex* v = out.list.AddQuad(id);
  const SDL_Color c = ToSdlColor(color);
  v[0] = {{x, y}, c, {0, 0}};
  v[1] = {{x + fw, y}, c, {1, 0}};
  v[2] = {{x + fw, y + fh}, c, {1, 1}};
  v[3] = {{x, y + fh}, c, {0, 1}};
}

}  // namespace host
