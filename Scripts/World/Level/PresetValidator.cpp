#include "Scripts/World/Level/PresetValidator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Scripts/Train/JointLines.h"
#include "Scripts/World/Level/ConnectionCode.h"

namespace {

using Piece = PresetDefinition::RailPiece;
using Type = Rail::RailType;

constexpr float kPi = 3.14159265f;
// Both branches are judged by the up line (the down line mirrors it), the straight way by its reach ahead.
constexpr JointLine kBranch = JointLines::kUp;
constexpr float kStraightReach = JointLines::kStraight.upper;
// Columns after a one-pass switch in which the bogies it parted may still be on different rails.
constexpr float kSplitReach = 8;
// Columns a barrier keeps from the right edge: the body (3.4 units, its hinges 4 apart) of a train
// turning at the next preset's entrance piece, half a column past the edge, still sweeps this far back.
constexpr float kBarrierBeforeEdge = 2;

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool IsHalfStep(float v) { return std::fabs(v * 2 - std::round(v * 2)) < 1e-4f; }

bool HazardKindKnown(const std::string& k) { return k == "rock" || k == "buffer" || k == "barrier" || k == "gate"; }

class Check {
 public:
  Check(const PresetDefinition& p, const BogieReach& r) : p_(p), r_(r) {}

  std::vector<std::string> Run() {
    Shape();
    if (!out_.empty()) return out_;
    Ends();
    for (size_t i = 0; i < p_.rails.size(); ++i) Ways(static_cast<int>(i));
    Reachable();
    Survivable();
    Hazards();
    Limits();
    return out_;
  }

 private:
  void Fail(const std::string& where, const std::string& rule) { out_.push_back(p_.file + ": " + where + ": " + rule); }
  static std::string Of(const Piece& q) { return "rail \"" + q.id + "\""; }
  const Piece& At(int i) const { return p_.rails[static_cast<size_t>(i)]; }

  void Shape() {
    if (p_.width < 1) Fail("top level", "\"width\" must be at least one column");
    for (const Piece& q : p_.rails) {
      if (!IsHalfStep(q.x)) Fail(Of(q), "stands at column " + Num(q.x) + "; pieces stand on whole or half columns");
      if (q.x <= 0 || q.x >= static_cast<float>(p_.width))
        Fail(Of(q), "column " + Num(q.x) + " lies outside the preset's " + std::to_string(p_.width) + " columns");
      if (q.onePass && (q.type == Type::straight || q.type == Type::just_up || q.type == Type::just_down))
        Fail(Of(q), "a one-pass piece must offer a choice (up, down, three or open)");
      if (q.lamp && !q.onePass) Fail(Of(q), "only one-pass pieces have a direction lamp");
      for (const Piece& o : p_.rails)
        if (&o < &q && o.row == q.row && std::fabs(o.x - q.x) < 0.25f)
          Fail(Of(q), "stands on the place of rail \"" + o.id + "\"");
    }
  }

  // Layouts the generators can chain: one rail; two rails one or two rows apart; three in a row.
  void Layout(const std::vector<int>& ends, const char* what) {
    const std::string where = std::string("\"") + what + "\"";
    if (ends.empty() || ends.size() > 3) {
      Fail(where, "a preset has one, two or three " + std::string(what));
      return;
    }
    const auto h = p_.Heights(ends);
    for (size_t i = 1; i < h.size(); ++i)
      if (h[i] <= h[i - 1]) Fail(where, "must be listed from the lowest rail to the highest");
    if (h.size() == 3 && (h[1] - h[0] != 1 || h[2] - h[1] != 1))
      Fail(where, "three rails stand one row apart");
    if (h.size() == 2 && h[1] - h[0] != 1 && h[1] - h[0] != 2)
      Fail(where, "two rails stand one row apart, or two rows apart around an open middle");
  }

  void Ends() {
    Layout(p_.enterings, "enterings");
    Layout(p_.exits, "exits");
    if (!p_.enterings.empty() && At(p_.enterings[0]).row != 0)
      Fail("\"enterings\"", "the lowest entering rail stands at row 0, the preset's entrance level");
    for (int e : p_.enterings)
      if (At(e).x != 0.5f) Fail(Of(At(e)), "an entering piece stands at column 0.5, where the previous preset's rail arrives");
    if (!p_.exits.empty() && At(p_.exits[0]).row != p_.outHeight)
      Fail("\"outHeight\"", "must be the row of the lowest exit (" + std::to_string(At(p_.exits[0]).row) +
                                "), where the next preset's rails enter");
    for (int e : p_.exits) {
      const Piece& q = At(e);
      if (q.type != Type::straight) Fail(Of(q), "an exit piece runs straight on into the next preset");
      if (p_.NextOnRail(e) >= 0 || p_.BufferAfter(e) >= 0) Fail(Of(q), "an exit piece is the last piece of its rail");
      const float gap = (static_cast<float>(p_.width) + 0.5f - q.x) * kColumnWidth;
      if (gap > kStraightReach)
        Fail(Of(q), "the next preset's entering piece is " + Num(gap) + " units ahead, beyond the straight reach of " +
                        Num(kStraightReach));
    }
  }


  bool IsExit(int i) const { return std::find(p_.exits.begin(), p_.exits.end(), i) != p_.exits.end(); }

  // A hazard on the row between two columns, where a bogie on that rail runs into it.
  bool Blocked(int row, float from, float to) const {
    for (const auto& h : p_.hazards)
      if (h.y == static_cast<float>(row) && h.x > from && h.x <= to) return true;
    return false;
  }

  // A hazard in the way of a bogie climbing or falling along the branch line from where it
  // leaves its rail to where it reaches the neighbouring one.
  bool HitOnBranch(const Piece& q, int way) const {
    const float a = kBranch.angle * kPi / 180;
    const float from = -kBranch.anchorOffset.y / std::sin(a), to = (kRowHeight - kBranch.anchorOffset.y) / std::sin(a);
    for (const auto& h : p_.hazards) {
      const auto half = r_.hazardHalf.find(h.kind);
      if (half == r_.hazardHalf.end()) continue;
      const float dx = (h.x - q.x) * kColumnWidth;
      const float dy = (h.y - static_cast<float>(q.row)) * kRowHeight * static_cast<float>(way);
      for (float t = from; t <= to; t += 0.05f) {
        const float px = kBranch.anchorOffset.x + t * std::cos(a), py = kBranch.anchorOffset.y + t * std::sin(a);
        if (std::fabs(px - dx) < r_.bogieHalf.x + half->second.x && std::fabs(py - dy) < r_.bogieHalf.y + half->second.y)
          return true;
      }
    }
    return false;
  }

  struct Step {
    int way = 0;
    int to = -1;       // the piece taken next; -1: none
    bool exit = false; // the way leaves the preset
    bool safe = true;  // no hazard on the way
  };
  std::map<int, std::vector<Step>> steps_;

  void Ways(int i) {
    const Piece& q = At(i);
    const float x = q.x * kColumnWidth;
    for (int way : WaysOf(q)) {
      Step s;
      s.way = way;
      if (way == 0) {
        s.to = p_.NextOnRail(i);
        if (s.to < 0) {
          s.exit = IsExit(i);
          if (!s.exit) {
            // A dead end: the rail must end at a hazard within the joint's reach.
            const float reach = q.x + kStraightReach / kColumnWidth;
            if (!Blocked(q.row, q.x, reach))
              Fail(Of(q), "its straight way ends without a next piece, an exit or a buffer stop within " +
                              Num(kStraightReach) + " units");
            s.safe = false;
          }
        } else {
          const float gap = (At(s.to).x - q.x) * kColumnWidth;
          if (gap > kStraightReach)
            Fail(Of(q), "the next piece on its rail, \"" + At(s.to).id + "\", is " + Num(gap) +
                            " units ahead, beyond the straight reach of " + Num(kStraightReach));
          s.safe = !Blocked(q.row, q.x, At(s.to).x);
        }
      } else {
        const float slope = std::tan(kBranch.angle * kPi / 180);
        const float rise = kRowHeight - kBranch.anchorOffset.y;
        const float height = std::min(r_.halfHeights, r_.pickUpHeight);
        // Contact with the landing piece begins once the bogie is within the boxes' reach of it,
        // in height and across; the piece must still be ahead, and the joint's limit not yet
        // reached, for at least one physics step at the top speed, or a fast bogie misses it.
        const float reachable = kBranch.anchorOffset.x + (rise - height) / slope;
        const float limitX = kBranch.anchorOffset.x + kBranch.upper * std::cos(kBranch.angle * kPi / 180);
        const float stepX = r_.topStep * std::cos(kBranch.angle * kPi / 180);
        const float climbed = kBranch.anchorOffset.x + rise / slope;
        const float limitRise = kBranch.anchorOffset.y + kBranch.upper * std::sin(kBranch.angle * kPi / 180);
        if (limitRise < kRowHeight || climbed > limitX)
          Fail(Of(q), "the branch joint ends before the neighbouring rail");
        const auto window = [&](float d) { return std::min(d, limitX) - std::max(reachable, d - r_.halfWidths); };
        const int row = q.row + way;
        int landing = -1;
        for (size_t k = 0; k < p_.rails.size(); ++k) {
          const Piece& o = p_.rails[k];
          if (o.row == row && o.x > q.x && window(o.x * kColumnWidth - x) >= stepX &&
              (landing < 0 || o.x < At(landing).x))
            landing = static_cast<int>(k);
        }
        const char* name = way > 0 ? "up" : "down";
        if (landing < 0) {
          const float from = reachable + stepX, to = limitX + r_.halfWidths - stepX;
          Fail(Of(q), std::string("its ") + name + " branch finds no piece on row " + std::to_string(row) +
                          " between " + Num(from) + " and " + Num(to) + " units ahead (columns " +
                          Num(q.x + from / kColumnWidth) + " to " + Num(q.x + to / kColumnWidth) + ")");
        } else {
          s.to = landing;
          s.safe = !Blocked(row, q.x, At(landing).x) && !HitOnBranch(q, way);
          // While the bogie is still level with its own rail it would pick up that rail's next piece.
          const float ownReach = kBranch.anchorOffset.x + (height - kBranch.anchorOffset.y) / slope + r_.halfWidths;
          for (const Piece& o : p_.rails)
            if (o.row == q.row && o.x > q.x && (o.x * kColumnWidth - x) < ownReach)
              Fail(Of(q), "rail \"" + o.id + "\" stands so close ahead that a bogie turning off picks it up instead");
        }
      }
      steps_[i].push_back(s);
    }
  }

  void Reachable() {
    std::vector<bool> seen(p_.rails.size(), false);
    std::vector<int> todo(p_.enterings.begin(), p_.enterings.end());
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      if (seen[static_cast<size_t>(i)]) continue;
      seen[static_cast<size_t>(i)] = true;
      for (const Step& s : steps_[i])
        if (s.to >= 0) todo.push_back(s.to);
    }
    for (size_t i = 0; i < p_.rails.size(); ++i)
      if (!seen[i]) Fail(Of(p_.rails[i]), "no bogie entering the preset can reach this piece");
  }

  // A piece is survivable when the player can choose a safe way, or, for a one-pass piece that
  // the level sets, when every way it may be set to is safe.
  void Survivable() {
    std::map<int, int> memo;  // 0 open, 1 safe, 2 unsafe, 3 in progress
    std::function<bool(int)> safe = [&](int i) -> bool {
      int& m = memo[i];
      if (m == 1 || m == 2) return m == 1;
      if (m == 3) return false;
      m = 3;
      const Piece& q = At(i);
      bool any = false, all = true;
      for (const Step& s : steps_[i]) {
        const bool ok = s.safe && (s.exit || (s.to >= 0 && safe(s.to)));
        any = any || ok;
        all = all && ok;
      }
      const bool result = q.onePass ? all : any;
      memo[i] = result ? 1 : 2;
      return result;
    };
    for (int e : p_.enterings)
      if (!safe(e)) Fail(Of(At(e)), "a bogie entering here cannot reach an exit without meeting a hazard");
  }

  void Hazards() {
    for (size_t i = 0; i < p_.hazards.size(); ++i) {
      const auto& h = p_.hazards[i];
      const std::string where = "hazard " + std::to_string(i) + " (" + h.kind + ")";
      // A one-pass switch sends the two bogies to different rails: a barrier between those rails
      // soon after it would wreck every train.
      if (h.kind == "barrier")
        for (const Piece& q : p_.rails)
          if (q.onePass && std::fabs(static_cast<float>(q.row) - h.y) == 0.5f && h.x > q.x && h.x - q.x <= kSplitReach)
            Fail(where, "stands between the rails that one-pass " + Of(q) + " splits the train onto");
      // The next preset may switch at its entrance: a train turning there tilts its body back over
      // the last columns of this one, so a barrier there would catch it.
      if (h.kind == "barrier" && static_cast<float>(p_.width) - h.x < kBarrierBeforeEdge)
        Fail(where, "stands within " + std::to_string(static_cast<int>(kBarrierBeforeEdge)) +
                        " columns of the right edge, where a train turning at the next preset's entrance sweeps its body over it");
      if (!HazardKindKnown(h.kind)) Fail(where, "unknown kind (rock, buffer, barrier or gate)");
      if (h.x <= 0 || h.x >= static_cast<float>(p_.width)) Fail(where, "stands outside the preset's columns");
      if (!IsHalfStep(h.y)) Fail(where, "stands on a rail's row or half-way between two rows");
    }
  }

  // Rows of the rails drawn through column c: straight track between pieces and branches.
  void Limits() {
    if (p_.limits.size() != static_cast<size_t>(p_.width)) {
      Fail("\"limits\"", "has " + std::to_string(p_.limits.size()) + " entries for " + std::to_string(p_.width) +
                             " columns; one entry per column");
      return;
    }
    int lowest = At(0).row, highest = At(0).row;
    for (const Piece& q : p_.rails) lowest = std::min(lowest, q.row), highest = std::max(highest, q.row);
    for (int c = 0; c < p_.width; ++c) {
      const host::Vec2 l = p_.limits[static_cast<size_t>(c)];
      const std::string where = "limits[" + std::to_string(c) + "]";
      if (l.x < l.y) Fail(where, "the upper limit " + Num(l.x) + " lies below the lower " + Num(l.y));
      if (l.y < static_cast<float>(lowest) || l.x > static_cast<float>(highest))
        Fail(where, "reaches outside the rails' rows " + std::to_string(lowest) + " to " + std::to_string(highest));
      float lo = 1e9f, hi = -1e9f;
      Track(c, lo, hi);
      if (lo > hi) continue;
      if (l.y > lo + 0.5f || l.x < hi - 0.5f)
        Fail(where, "[" + Num(l.x) + ", " + Num(l.y) + "] does not hold the rails of this column, rows " + Num(lo) +
                        " to " + Num(hi));
    }
  }

  void Track(int c, float& lo, float& hi) const {
    const float c0 = static_cast<float>(c), c1 = c0 + 1;
    auto add = [&](float a, float b, float row) {
      if (b > c0 && a < c1) lo = std::min(lo, row), hi = std::max(hi, row);
    };
    for (size_t i = 0; i < p_.rails.size(); ++i) {
      const Piece& q = p_.rails[i];
      if (std::find(p_.enterings.begin(), p_.enterings.end(), static_cast<int>(i)) != p_.enterings.end())
        add(0, q.x, static_cast<float>(q.row));
      const auto it = steps_.find(static_cast<int>(i));
      if (it == steps_.end()) continue;
      for (const Step& s : it->second) {
        if (s.way == 0) {
          const float buffer = p_.BufferAfter(static_cast<int>(i));
          const float end = s.to >= 0 ? At(s.to).x : s.exit ? static_cast<float>(p_.width) : buffer >= 0 ? buffer : q.x + 0.5f;
          add(q.x, end, static_cast<float>(q.row));
        } else if (s.to >= 0) {
          add(q.x, At(s.to).x, static_cast<float>(q.row) + 0.5f * static_cast<float>(s.way));
        }
      }
    }
  }

  const PresetDefinition& p_;
  const BogieReach& r_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<int> WaysOf(const PresetDefinition::RailPiece& piece) {
  switch (piece.type) {
    case Type::straight: return {0};
    case Type::up: return {0, 1};
    case Type::down: return {0, -1};
    case Type::three: return {-1, 0, 1};
    case Type::open: return {-1, 1};
    case Type::just_up: return {1};
    case Type::just_down: return {-1};
  }
  return {};
}

std::vector<std::string> ValidatePreset(const PresetDefinition& preset, const BogieReach& reach) {
  return Check(preset, reach).Run();
}
