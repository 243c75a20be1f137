/*
 * Reads an image and the optional description beside it, then cuts sprites in a fixed order: grid
 * cells, named rectangles and last the whole image. Each cut passes the same bounds check and
 * points at the sheet's own texture. A fault throws, so a caller gets a complete sheet or none.
 */
#include "Host/Video/SpriteSheet.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"
#include "Host/Video/XpmReader.h"

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

Vec2 ReadPivot(const ContentValue& v) {
  if (!v.json().is_array() || v.json().size() != 2) v.Fail("expected two numbers [x, y], fractions from the bottom-left");
  return v.Pair();
}

// Images are at most 8192 pixels a side, so no coordinate or sum of two can overflow an int.
constexpr int kMaxPixels = 8192;

int ReadPixels(const ContentValue& v) { return v.Int(0, kMaxPixels); }

Sprite Cut(const Texture& tex, std::string name, int x, int y, int w, int h, Vec2 pivot, float ppu,
           const std::string& file, const std::string& where) {
  // The far edges are tested by subtraction: in an image 16 wide, x 10 with w 8 fails because 10 >
  // 8. Negative x and y are not tested here, so callers must pass 0 or more.
  if (w <= 0 || h <= 0 || x > tex.width - w || y > tex.height - h)
    Fail(file, where + ": the rectangle [" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                   ", " + std::to_string(h) + "] does not lie inside the " + std::to_string(tex.width) + " x " +
                   std::to_string(tex.height) + " image");
  Sprite s;
  s.name = std::move(name);
  // This address stays good when the sheet is moved, because the texture lives on the heap behind
  // the unique_ptr; the sprite must not outlive it.
  s.texture = &tex;
  s.x = x, s.y = y, s.width = w, s.height = h;
  s.pivot = pivot;
  s.pixelsPerUnit = ppu;
  return s;
}

}  // namespace

SpriteSheet SpriteSheet::Load(const std::string& imagePath) {
  SpriteSheet sheet;
  sheet.texture = ReadXpm(imagePath);
  const Texture& tex = *sheet.texture;

  std::filesystem::path jsonPath(imagePath);
  jsonPath.replace_extension(".json");
  const std::string jsonFile = jsonPath.string();
  // Given an error code, `exists` returns false instead of throwing, so a description that cannot
  // be looked up counts as an empty one and the defaults apply.
  std::error_code ec;
  const nlohmann::json desc = std::filesystem::exists(jsonPath, ec) ? ReadContentFile(jsonFile) : nlohmann::json::object();
  const ContentValue top(desc, jsonFile);
  top.AllowKeys({"pivot", "pixelsPerUnit", "grid", "sprites"});

  const Vec2 pivot = top.Has("pivot") ? ReadPivot(top["pivot"]) : Vec2{0.5f, 0.5f};
  float ppu = 16;
  if (top.Has("pixelsPerUnit")) {
    ppu = top["pixelsPerUnit"].Float();
    if (ppu <= 0) Fail(jsonFile, "\"pixelsPerUnit\" must be a positive number");
  }

  if (top.Has("grid")) {
    const ContentValue g = top["grid"];
    if (!g.json().is_array() || g.json().size() != 2) Fail(jsonFile, "\"grid\" must be [cell width, cell height] in pixels");
    const int cw = ReadPixels(g[0]), ch = ReadPixels(g[1]);
    // Zero is refused before the remainders, which would divide by it.
    if (cw == 0 || ch == 0 || tex.width % cw != 0 || tex.height % ch != 0)
      Fail(jsonFile, "grid cells of " + std::to_string(cw) + " x " + std::to_string(ch) + " do not divide the " +
                         std::to_string(tex.width) + " x " + std::to_string(tex.height) + " image");
    // Cells are numbered row by row: a 32 x 32 image with 16 x 16 cells gets _0 and _1 in its
    // first row, _2 and _3 in its second.
    int index = 0;
    for (int y = 0; y < tex.height; y += ch)
      for (int x = 0; x < tex.width; x += cw, ++index)
        sheet.sprites.push_back(Cut(tex, tex.name + "_" + std::to_string(index), x, y, cw, ch, pivot, ppu, jsonFile, "grid"));
  }
  if (top.Has("sprites")) {
    for (const ContentValue& e : top["sprites"].Items()) {
      // Has is asked first, so the name is looked up only once the key is known to exist.
      if (!e.Has("name") || !e.json()["name"].is_string() || !e.Has("rect"))
        e.Fail("expected { \"name\": TEXT, \"rect\": [x, y, w, h], \"pivot\": [x, y] }");
      const ContentValue r = e["rect"];
      r.ExpectList(4, 4);
      // A sprite's own pivot wins over the sheet's, while pixelsPerUnit is shared by the whole
      // sheet.
      const Vec2 own = e.Has("pivot") ? ReadPivot(e["pivot"]) : pivot;
      sheet.sprites.push_back(Cut(tex, e["name"].Text(), ReadPixels(r[0]), ReadPixels(r[1]), ReadPixels(r[2]),
                                  ReadPixels(r[3]), own, ppu, jsonFile, e.place()));
    }
  }
  // The whole image is always a sprite of the file's name; with no cuts it is the only one.
  sheet.sprites.push_back(Cut(tex, tex.name, 0, 0, tex.width, tex.height, pivot, ppu, jsonFile, "the whole image"));
  return sheet;
}

}  // namespace host
