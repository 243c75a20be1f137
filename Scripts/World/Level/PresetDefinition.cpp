/*
 * Reads a preset's JSON into a PresetDefinition and answers questions about its rails. Load turns
 * a name into a path and passes the content to Parse, which throws at the first fault through
 * Reader. Parse fills rails before enterings and exits, because Find turns the ids in those lists
 * into indices; the indices hold only while rails keeps its order. BufferAfter and NextOnRail work
 * on the finished lists to tell where a rail goes on or ends. Whether a train can get through is
 * not judged here.
 */
#include "Scripts/World/Level/PresetDefinition.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"

namespace {

// Parse matches a file's text against the RailTypeName of these entries, so a new type needs both
// a case there and a place here.
constexpr Rail::RailType kTypes[] = {Rail::RailType::just_down, Rail::RailType::just_up, Rail::RailType::straight,
                                     Rail::RailType::up,        Rail::RailType::down,    Rail::RailType::three,
                                     Rail::RailType::open};

// How far a preset may reach from its entrance, in columns and rows: far beyond any stretch of
// line, and small enough that every position converts to an int and back exactly.
constexpr int kMaxExtent = 10000;

// Carries the file name so that each check can throw a message with file, place and fault.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw host::ContentError(file_ + ": " + where + ": " + what);
  }
  float Number(const nlohmann::json& o, const char* key, const std::string& where, float fallback, bool required) const {
    if (!o.contains(key)) {
      if (required) Fail(where, std::string("\"") + key + "\" is missing");
      return fallback;
    }
    return host::ReadFloat(o[key], [&](const std::string& what) { Fail(where, std::string("\"") + key + "\": " + what); });
  }
  /// A whole number from `lo` to `hi`, checked before it is converted.
  int Whole(const nlohmann::json& o, const char* key, const std::string& where, int fallback, bool required, int lo,
            int hi) const {
    if (!o.contains(key)) {
      if (required) Fail(where, std::string("\"") + key + "\" is missing");
      return fallback;
    }
    return static_cast<int>(
        host::ReadWhole(o[key], lo, hi, [&](const std::string& what) { Fail(where, std::string("\"") + key + "\": " + what); }));
  }
  bool Flag(const nlohmann::json& o, const char* key, const std::string& where) const {
    // The contains test comes first, here and in the other checks, because operator[] on a const
    // json object with a missing key is undefined.
    if (!o.contains(key)) return false;
    if (!o[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return o[key].get<bool>();
  }
  host::Vec2 Pair(const nlohmann::json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 2) Fail(where, "expected two numbers, not " + host::Shown(v));
    const auto fail = [&](const std::string& what) { Fail(where, what); };
    return {host::ReadFloat(v[0], fail), host::ReadFloat(v[1], fail)};
  }
  // Refuses keys outside `known`. Without it a misspelt "onepass" would leave the flag false with
  // no message.
  void Keys(const nlohmann::json& o, std::initializer_list<const char*> known, const std::string& where) const {
    for (const auto& [key, value] : o.items()) {
      bool ok = false;
      for (const char* k : known) ok = ok || key == k;
      if (!ok) Fail(where, "unknown key \"" + key + "\"");
    }
  }

 private:
  std::string file_;
};

}  // namespace

const char* RailTypeName(Rail::RailType t) {
  switch (t) {
    case Rail::RailType::just_down: return "just_down";
    case Rail::RailType::just_up: return "just_up";
    case Rail::RailType::straight: return "straight";
    case Rail::RailType::up: return "up";
    case Rail::RailType::down: return "down";
    case Rail::RailType::three: return "three";
    case Rail::RailType::open: return "open";
  }
  // Reached only by a value that has no case above.
  return "?";
}

PresetDefinition PresetDefinition::Parse(const nlohmann::json& j, const std::string& name, const std::string& file) {
  Reader r(file);
  PresetDefinition d;
  d.name = name;
  d.file = file;
  if (!j.is_object()) r.Fail("top level", "a preset is an object { \"width\", \"rails\", \"enterings\", \"exits\", \"limits\" }");
  r.Keys(j, {"width", "outHeight", "rails", "enterings", "exits", "hazards", "limits", "note"}, "top level");
  d.width = r.Whole(j, "width", "top level", 0, true, 1, kMaxExtent);
  d.outHeight = r.Whole(j, "outHeight", "top level", 0, false, -kMaxExtent, kMaxExtent);

  if (!j.contains("rails") || !j["rails"].is_array() || j["rails"].empty())
    r.Fail("top level", "\"rails\" must be a list of at least one rail piece");
  for (size_t i = 0; i < j["rails"].size(); ++i) {
    const auto& e = j["rails"][i];
    std::string where = "rails[" + std::to_string(i) + "]";
    if (!e.is_object()) r.Fail(where, "a rail piece is an object { \"id\", \"at\", \"type\" }");
    if (!e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty())
      r.Fail(where, "\"id\" must be a non-empty text");
    RailPiece p;
    p.id = e["id"].get<std::string>();
    where = "rail \"" + p.id + "\"";
    // Find sees just the pieces stored so far, as this one is added at the end of the loop, so the
    // second holder of an id is the one reported.
    if (d.Find(p.id) >= 0) r.Fail(where, "the id is used twice");
    r.Keys(e, {"id", "at", "type", "onePass", "passState", "fixedState", "unwantedTurn", "lamp"}, where);
    if (!e.contains("at")) r.Fail(where, "\"at\" [column, row] is missing");
    const host::Vec2 at = r.Pair(e["at"], where + ": \"at\"");
    if (at.y != std::floor(at.y)) r.Fail(where, "the row must be a whole number, not " + std::to_string(at.y));
    // This has to come before the cast below: converting a float outside the range of int is
    // undefined.
    if (std::fabs(at.x) > kMaxExtent || std::fabs(at.y) > kMaxExtent)
      r.Fail(where, "\"at\" lies beyond " + std::to_string(kMaxExtent) + " columns or rows of the entrance");
    p.x = at.x;
    p.row = static_cast<int>(at.y);
    // Without "type" the piece stays straight, the default of RailPiece.
    if (e.contains("type")) {
      if (!e["type"].is_string()) r.Fail(where, "\"type\" must be a text");
      const std::string t = e["type"].get<std::string>();
      bool found = false;
      for (Rail::RailType k : kTypes)
        if (t == RailTypeName(k)) p.type = k, found = true;
      if (!found) r.Fail(where, "unknown type \"" + t + "\" (straight, up, down, three, open, just_up, just_down)");
    }
    p.onePass = r.Flag(e, "onePass", where);
    p.fixedState = r.Flag(e, "fixedState", where);
    p.unwantedTurn = r.Flag(e, "unwantedTurn", where);
    p.lamp = r.Flag(e, "lamp", where);
    p.passState = r.Whole(e, "passState", where, 0, false, -1, 1);
    d.rails.push_back(p);
  }

  // Turns a list of ids into indices into rails, in file order. An empty list or a repeated id
  // passes here; the validator's Layout refuses both.
  auto ends = [&](const char* key) {
    std::vector<int> out;
    if (!j.contains(key) || !j[key].is_array()) r.Fail("top level", std::string("\"") + key + "\" must be a list of rail ids");
    for (const auto& id : j[key]) {
      if (!id.is_string()) r.Fail(key, "expected rail ids, not " + id.dump());
      const int k = d.Find(id.get<std::string>());
      if (k < 0) r.Fail(key, "there is no rail \"" + id.get<std::string>() + "\"");
      out.push_back(k);
    }
    return out;
  };
  d.enterings = ends("enterings");
  d.exits = ends("exits");

  if (j.contains("hazards")) {
    if (!j["hazards"].is_array()) r.Fail("top level", "\"hazards\" must be a list");
    for (size_t i = 0; i < j["hazards"].size(); ++i) {
      const auto& e = j["hazards"][i];
      const std::string where = "hazards[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string() || !e.contains("at"))
        r.Fail(where, "a hazard is { \"kind\": TEXT, \"at\": [column, row] }");
      r.Keys(e, {"kind", "at"}, where);
      const host::Vec2 at = r.Pair(e["at"], where + ": \"at\"");
      // The kind is taken as any text and the place may be fractional; the validator narrows the
      // kind to its known four and the row to half steps.
      d.hazards.push_back({e["kind"].get<std::string>(), at.x, at.y});
    }
  }

  // Unlike hazards, limits are required. That there is one entry per column is checked by the
  // validator, not here.
  if (!j.contains("limits") || !j["limits"].is_array()) r.Fail("top level", "\"limits\" must be a list of [upper, lower]");
  for (size_t i = 0; i < j["limits"].size(); ++i)
    d.limits.push_back(r.Pair(j["limits"][i], "limits[" + std::to_string(i) + "]"));
  return d;
}

PresetDefinition PresetDefinition::Load(const std::string& contentDir, const std::string& name) {
  // Keeps the path below the Presets folder while letting a name hold subfolders: "a/b" becomes
  // contentDir/Presets/a/b.json.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
    throw host::ContentError("\"" + name + "\" is not a preset name");
  const std::string file = contentDir + "/Presets/" + name + ".json";
  return Parse(host::ReadContentFile(file), name, file);
}

std::vector<float> PresetDefinition::Heights(const std::vector<int>& indices) const {
  std::vector<float> out;
  for (int i : indices) out.push_back(static_cast<float>(rails[static_cast<size_t>(i)].row));
  return out;
}

int PresetDefinition::Find(const std::string& id) const {
  for (size_t i = 0; i < rails.size(); ++i)
    if (rails[i].id == id) return static_cast<int>(i);
  return -1;
}

// First finds the nearest piece ahead on the row, then the nearest buffer before it. With the
// piece at 2, the next at 6 and buffers at 4 and 8 the result is 4; with only the buffer at 8 it
// is -1.
float PresetDefinition::BufferAfter(int i) const {
  const RailPiece& q = rails[static_cast<size_t>(i)];
  // Stands for no next piece; it lies far past kMaxExtent, so no parsed piece can reach it.
  float next = 1e9f;
  for (const RailPiece& o : rails)
    if (o.row == q.row && o.x > q.x) next = std::min(next, o.x);
  float buffer = -1;
  for (const Hazard& h : hazards)
    if (h.kind == "buffer" && h.y == static_cast<float>(q.row) && h.x > q.x && h.x < next && (buffer < 0 || h.x < buffer))
      buffer = h.x;
  return buffer;
}

int PresetDefinition::NextOnRail(int i) const {
  // A buffer ends the rail even if a piece stands farther along the row. Other hazards do not:
  // with a rock between two pieces the second is still the next.
  if (BufferAfter(i) >= 0) return -1;
  const RailPiece& q = rails[static_cast<size_t>(i)];
  int best = -1;
  // The strict comparison keeps the first listed piece when two share a column.
  for (size_t k = 0; k < rails.size(); ++k)
    if (rails[k].row == q.row && rails[k].x > q.x && (best < 0 || rails[k].x < rails[static_cast<size_t>(best)].x))
      best = static_cast<int>(k);
  return best;
}
