/*
 * Assembles one JSON tree for a preset: BuildPresetObject adds a child for each rail piece, then
 * each lamp, then each hazard, under a root that refers to pieces by id. PieceObject decides from
 * the ways a piece offers which track and branch sprites hang under it. Pieces, lamps and hazards
 * are placed in columns and rows but sprites below a piece in world units, so track lengths pass
 * through kColumnWidth. Nothing is checked here: the indices in enterings and exits must point
 * into rails and ids must be unique, as Parse ensures.
 */
#include "Scripts/World/Level/PresetBuilder.h"

#include <cmath>

#include "Scripts/World/Level/PresetValidator.h"

namespace {

using json = nlohmann::json;
using Piece = PresetDefinition::RailPiece;

// Pieces and everything on them are drawn in world units, so sprites keep square pixels inside
// the level's column-and-row frame.
const json kUnscale = {1 / kColumnWidth, 1 / kRowHeight, 1};
// One track sprite covers half a column.
constexpr float kTrackStep = kColumnWidth / 2;
// The templates a preset's objects start from.
const char* const kPieceTemplate = "Rails/LaidPiece";
const char* const kLampTemplate = "Rails/Lamp";
std::string HazardTemplate(const std::string& kind) { return "Hazards/" + kind; }

json SpriteObject(const std::string& name, const std::string& sprite, float x, float y, float scaleX, int order) {
  return {{"name", name},
          {"position", {x, y, 0}},
          {"scale", {scaleX, 1, 1}},
          {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", order}}})}};
}

// Track along the piece's own row from `from` to `to` world units (relative to the piece).
void AddTrack(json& children, float from, float to) {
  // Numbering goes on from what the piece already holds, so names stay unique: a straight entering
  // piece at column 0.5 gets track0 on its left and track1 onward on its right.
  int k = static_cast<int>(children.size());
  for (float x = from; x < to - 0.01f; x += kTrackStep) {
    // The last sprite is narrowed to fit: 3 units of track give two sprites of 1.125 and one of
    // 0.75, scaled to about 0.67.
    const float len = std::min(kTrackStep, to - x);
    children.push_back(SpriteObject("track" + std::to_string(k++), "rail_track", x, 0, len / kTrackStep, 0));
  }
}

bool Contains(const std::vector<int>& v, int i) {
  for (int e : v)
    if (e == i) return true;
  return false;
}

// Where a rail without a next piece runs into its hazard, or half a column when none stands there.
float HazardAhead(const PresetDefinition& p, const Piece& q) {
  // -1 means no hazard found yet. Any kind counts, but one on a half row never equals a whole row
  // and is passed over.
  float end = -1;
  for (const auto& h : p.hazards)
    if (h.y == static_cast<float>(q.row) && h.x > q.x && (end < 0 || h.x < end)) end = h.x;
  return end < 0 ? q.x + 0.5f : end;
}

json PieceObject(const PresetDefinition& p, int index) {
  const Piece& q = p.rails[static_cast<size_t>(index)];
  json rail = {{"type", "Rail"},
               {"railType", static_cast<int>(q.type)},
               {"onePass", q.onePass},
               {"passState", q.passState},
               {"fixedState", q.fixedState},
               {"unwantedTurn", q.unwantedTurn}};
  // The lamp is a sibling of the piece, so the path climbs one level; the name must match the
  // "-lamp" child made in BuildPresetObject.
  if (q.lamp) rail["directionLight"] = "../" + q.id + "-lamp";
  json art = json::array();
  if (Contains(p.enterings, index)) AddTrack(art, -q.x * kColumnWidth, 0);
  for (int way : WaysOf(q)) {
    if (way == 0) {
      // Track runs to the next piece, the preset's edge for an exit, or the buffer stop of a dead end.
      const int next = p.NextOnRail(index);
      const float buffer = p.BufferAfter(index);
      // The order decides: next piece, exit edge, buffer, other hazard. NextOnRail gives -1 when a
      // buffer comes first, which lets the buffer end the track of a piece that is no exit.
      const float end = next >= 0                  ? p.rails[static_cast<size_t>(next)].x
                        : Contains(p.exits, index) ? static_cast<float>(p.width)
                        : buffer >= 0              ? buffer
                                                   : HazardAhead(p, q);
      // From column 0.5 to a next piece at 3 this is 2.5 * 2.25 = 5.625 units, five full sprites.
      AddTrack(art, 0, (end - q.x) * kColumnWidth);
    } else {
      art.push_back(SpriteObject(way > 0 ? "branchUp" : "branchDown", way > 0 ? "rail_branch_up" : "rail_branch_down",
                                 0, 0, 1, 1));
    }
  }
  return {{"name", q.id},
          {"template", kPieceTemplate},
          {"position", {q.x, q.row, 0}},
          {"scale", kUnscale},
          {"components", json::array({std::move(rail)})},
          {"children", std::move(art)}};
}

}  // namespace

json BuildPresetObject(const PresetDefinition& p) {
  auto ends = [&](const std::vector<int>& list) {
    json out = json::array();
    for (int i : list) {
      const Piece& q = p.rails[static_cast<size_t>(i)];
      out.push_back({{"gameObject", q.id}, {"height", q.row}});
    }
    return out;
  };
  json limits = json::array();
  for (const host::Vec2& l : p.limits) limits.push_back({l.x, l.y});
  json children = json::array();
  for (size_t i = 0; i < p.rails.size(); ++i) children.push_back(PieceObject(p, static_cast<int>(i)));
  for (const Piece& q : p.rails)
    if (q.lamp)
      children.push_back({{"name", q.id + "-lamp"},
                          {"template", kLampTemplate},
                          {"position", {q.x - 0.2f, static_cast<float>(q.row) + 0.4f, 0}},
                          {"scale", kUnscale},
                          {"components", json::array({{{"type", "DirectionLight"}, {"state", q.passState}}})}});
  for (size_t i = 0; i < p.hazards.size(); ++i) {
    const auto& h = p.hazards[i];
    children.push_back({{"name", "hazard" + std::to_string(i)},
                        {"template", HazardTemplate(h.kind)},
                        {"position", {h.x, h.y, 0}},
                        {"scale", kUnscale}});
  }
  // Only the part after the last slash names the root; without a slash rfind gives npos, and npos
  // + 1 wraps to 0, which keeps the whole name.
  return {{"name", p.name.substr(p.name.rfind('/') + 1)},
          {"components",
           json::array({{{"type", "RailPreset"},
                         {"enterings", ends(p.enterings)},
                         {"exits", ends(p.exits)},
                         {"width", p.width},
                         {"outHeight", p.outHeight},
                         {"limits", std::move(limits)}},
                        {{"type", "DestroyOnDistance"}, {"isPreset", true}}})},
          {"children", std::move(children)}};
}

// Has to list each template BuildPresetObject uses, so a new one there needs an entry here. The
// lamp is added once however many pieces carry one; two rocks give two entries.
std::vector<std::string> TemplatesOfPreset(const PresetDefinition& p) {
  std::vector<std::string> out{kPieceTemplate};
  for (const Piece& q : p.rails)
    if (q.lamp) {
      out.emplace_back(kLampTemplate);
      break;
    }
  for (const auto& h : p.hazards) out.push_back(HazardTemplate(h.kind));
  return out;
}
