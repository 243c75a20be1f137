#include "Host/Video/SpriteSheet.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Host/Core/ContentError.h"
#include "Host/Core/Quoted.h"
#include "Host/Video/XpmReader.h"

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

Vec2 ReadPivot(const nlohmann::json& v, const std::string& file, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(file, where + ": \"pivot\" must be two numbers [x, y], fractions from the bottom-left");
  return {v[0].get<float>(), v[1].get<float>()};
}

// Images are at most 8192 pixels a side, so no coordinate or sum of two can overflow an int.
constexpr int64_t kMaxPixels = 8192;

int ReadWhole(const nlohmann::json& v, const std::string& file, const std::string& where) {
  // Read wide and checked before narrowing: 4294967296 must not become 0.
  const bool whole = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(kMaxPixels)
                     : v.is_number_integer() ? v.get<int64_t>() >= 0 && v.get<int64_t>() <= kMaxPixels
                                             : false;
  if (!whole)
    Fail(file, where + ": expected a whole number of pixels from 0 to " + std::to_string(kMaxPixels) + ", not " +
                   Quoted(v.dump(), 40));
  return static_cast<int>(v.get<int64_t>());
}

Sprite Cut(const Texture& tex, std::string name, int x, int y, int w, int h, Vec2 pivot, float ppu,
           const std::string& file, const std::string& where) {
  if (w <= 0 || h <= 0 || x > tex.width - w || y > tex.height - h)
    Fail(file, where + ": the rectangle [" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                   ", " + std::to_string(h) + "] does not lie inside the " + std::to_string(tex.width) + " x " +
                   std::to_string(tex.height) + " image");
  Sprite s;
  s.name = std::move(name);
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
  nlohmann::json desc = nlohmann::json::object();
  if (std::filesystem::exists(jsonPath)) {
    std::ifstream in(jsonPath);
    try {
      desc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      Fail(jsonFile, std::string("not valid JSON (") + e.what() + ")");
    }
    if (!desc.is_object()) Fail(jsonFile, "expected an object { \"pivot\", \"grid\", \"sprites\" }");
    for (const auto& [key, value] : desc.items())
      if (key != "pivot" && key != "pixelsPerUnit" && key != "grid" && key != "sprites")
        Fail(jsonFile, "unknown key \"" + key + "\" (known: pivot, pixelsPerUnit, grid, sprites)");
  }

  const Vec2 pivot = desc.contains("pivot") ? ReadPivot(desc["pivot"], jsonFile, "top level") : Vec2{0.5f, 0.5f};
  float ppu = 16;
  if (desc.contains("pixelsPerUnit")) {
    if (!desc["pixelsPerUnit"].is_number() || desc["pixelsPerUnit"].get<float>() <= 0)
      Fail(jsonFile, "\"pixelsPerUnit\" must be a positive number");
    ppu = desc["pixelsPerUnit"].get<float>();
  }

  if (desc.contains("grid")) {
    const auto& g = desc["grid"];
    if (!g.is_array() || g.size() != 2) Fail(jsonFile, "\"grid\" must be [cell width, cell height] in pixels");
    const int cw = ReadWhole(g[0], jsonFile, "grid"), ch = ReadWhole(g[1], jsonFile, "grid");
    if (cw == 0 || ch == 0 || tex.width % cw != 0 || tex.height % ch != 0)
      Fail(jsonFile, "grid cells of " + std::to_string(cw) + " x " + std::to_string(ch) + " do not divide the " +
                         std::to_string(tex.width) + " x " + std::to_string(tex.height) + " image");
    int index = 0;
    for (int y = 0; y < tex.height; y += ch)
      for (int x = 0; x < tex.width; x += cw, ++index)
        sheet.sprites.push_back(Cut(tex, tex.name + "_" + std::to_string(index), x, y, cw, ch, pivot, ppu, jsonFile, "grid"));
  }
  if (desc.contains("sprites")) {
    const auto& list = desc["sprites"];
    if (!list.is_array()) Fail(jsonFile, "\"sprites\" must be a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& e = list[i];
      const std::string where = "sprites[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("rect"))
        Fail(jsonFile, where + ": expected { \"name\": TEXT, \"rect\": [x, y, w, h], \"pivot\": [x, y] }");
      const auto& r = e["rect"];
      if (!r.is_array() || r.size() != 4) Fail(jsonFile, where + ": \"rect\" must be [x, y, width, height]");
      const Vec2 own = e.contains("pivot") ? ReadPivot(e["pivot"], jsonFile, where) : pivot;
      sheet.sprites.push_back(Cut(tex, e["name"].get<std::string>(), ReadWhole(r[0], jsonFile, where),
                                  ReadWhole(r[1], jsonFile, where), ReadWhole(r[2], jsonFile, where),
                                  ReadWhole(r[3], jsonFile, where), own, ppu, jsonFile, where));
    }
  }
  // The whole image is always a sprite of the file's name; with no cuts it is the only one.
  sheet.sprites.push_back(Cut(tex, tex.name, 0, 0, tex.width, tex.height, pivot, ppu, jsonFile, "the whole image"));
  return sheet;
}

}  // namespace host
