#pragma once
// A value read from a content file together with the file and the place it stands at, so that
// every complaint about it reads "FILE: PLACE: what is wrong". The checks of single values are
// also offered as free functions for readers that word their places themselves (the field codecs).

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Host/Core/Math.h"

namespace host {

/// `v` as written in content, cut short for a message.
inline std::string Shown(const nlohmann::json& v) {
  std::string s = v.dump();
  return s.size() <= 40 ? s : s.substr(0, 37) + "...";
}

/// `v` as a number that a float holds; otherwise `fail` (which does not return) gets the complaint.
template <class Fail>
float ReadFloat(const nlohmann::json& v, Fail&& fail);
/// `v` as a whole number from `lo` to `hi`, range-checked before any conversion.
template <class Fail>
long long ReadWhole(const nlohmann::json& v, long long lo, long long hi, Fail&& fail);

class ContentValue {
 public:
  /// The top level of `file`, whose content is `v` (kept by reference: it must outlive this).
  ContentValue(const nlohmann::json& v, std::string file) : json_(&v), file_(std::move(file)) {}
  /// `v` at `place` in `file`, a place in the reader's own words (`rail "a"`): its members
  /// read `rail "a": at`, where those of a member read `rails[0].at`.
  ContentValue(const nlohmann::json& v, std::string file, std::string place)
      : json_(&v), file_(std::move(file)), place_(std::move(place)), named_(!place_.empty()) {}

  /// The value itself.
  const nlohmann::json& json() const { return *json_; }
  /// The file it was read from.
  const std::string& file() const { return file_; }
  /// Where it stands in the file ("" at the top level).
  const std::string& place() const { return place_; }
  /// "FILE: PLACE", or the file alone at the top level.
  std::string where() const { return place_.empty() ? file_ : file_ + ": " + place_; }
  /// Throws the ContentError "FILE: PLACE: what".
  [[noreturn]] void Fail(const std::string& what) const;

  /// The same value, told of as standing at `place` (a reader's own wording, like `rail "a"`).
  ContentValue At(std::string place) const { return {*json_, file_, std::move(place)}; }
  /// Whether this is an object with the member `key`.
  bool Has(std::string_view key) const { return json_->is_object() && json_->contains(key); }
  /// The member `key` of this object, at PLACE.key; fails when this is no object or lacks it.
  ContentValue operator[](std::string_view key) const;
  /// Element `i` of this list, at PLACE[i].
  ContentValue operator[](size_t i) const;
  /// The elements of this list; fails when it is not one.
  std::vector<ContentValue> Items() const;
  /// The members of this object in file order, each at PLACE.key; fails when it is not one.
  std::vector<std::pair<std::string, ContentValue>> Members() const;
  /// Fails unless this is an object whose keys are all among `allowed`, naming the first other.
  void AllowKeys(std::initializer_list<std::string_view> allowed) const;
  /// Fails unless this is a list of `lo` to `hi` elements.
  void ExpectList(size_t lo = 0, size_t hi = SIZE_MAX) const;

  /// A number that a float holds.
  float Float() const;
  /// A whole number from `lo` to `hi`.
  long long Whole(long long lo, long long hi) const;
  /// A whole number that an int holds, from `lo` to `hi`.
  int Int(int lo = INT_MIN, int hi = INT_MAX) const { return static_cast<int>(Whole(lo, hi)); }
  /// true or false.
  bool Flag() const;
  /// A text.
  std::string Text() const;
  /// Two numbers [x, y].
  Vec2 Pair() const;
  /// A list of exactly `n` numbers.
  std::vector<float> Floats(size_t n) const;

 private:
  ContentValue Member(const nlohmann::json& v, const std::string& key) const;


  const nlohmann::json* json_;
  std::string file_;
  std::string place_;
  bool named_ = false;  ///< the place is the reader's own wording, not a path of keys
};

// ---- single values ---------------------------------------------------------------------------

template <class Fail>
float ReadFloat(const nlohmann::json& v, Fail&& fail) {
  if (!v.is_number()) fail("expected a number, not " + Shown(v));
  const double d = v.get<double>();
  if (!(d >= -3.4e38 && d <= 3.4e38)) fail("the number " + Shown(v) + " is beyond the range of a float");
  return static_cast<float>(d);
}

template <class Fail>
long long ReadWhole(const nlohmann::json& v, long long lo, long long hi, Fail&& fail) {
  const auto outOfRange = [&] {
    fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + Shown(v));
  };
  if (v.is_number_unsigned()) {
    const unsigned long long u = v.get<unsigned long long>();
    if (hi < 0 || u > static_cast<unsigned long long>(hi) || static_cast<long long>(u) < lo) outOfRange();
    return static_cast<long long>(u);
  }
  if (v.is_number_integer()) {
    const long long n = v.get<long long>();
    if (n < lo || n > hi) outOfRange();
    return n;
  }
  // 3.0 is whole too. The range is checked on the double: converting one beyond a long long's
  // range is undefined.
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi) && std::fabs(d) < 9e18 && d == std::floor(d))
      return static_cast<long long>(d);
  }
  outOfRange();
  return 0;
}

}  // namespace host
