/*
 * Steps down through a JSON tree, adding each key or index to a place text, so that a failed check
 * can say where in the file it happened. The readers check the JSON type before converting, and
 * report a mismatch through Fail.
 */
#include "Host/Core/ContentValue.h"

#include "Host/Core/ContentError.h"

namespace host {

// Never returns, and the callers rely on that: the code after a failed check assumes that the
// check held.
void ContentValue::Fail(const std::string& what) const { throw ContentError(where() + ": " + what); }

ContentValue ContentValue::Member(const nlohmann::json& v, const std::string& key) const {
  // Under the place "items[2]" the key "speed" becomes "items[2].speed"; under a named place
  // "Door" it becomes "Door: speed", and at the top it stands alone. Clearing named_ makes the
  // next step down use a dot again.
  ContentValue member(v, file_, place_.empty() ? key : place_ + (named_ ? ": " : ".") + key);
  member.named_ = false;
  return member;
}

ContentValue ContentValue::operator[](std::string_view key) const {
  const std::string name(key);
  if (!json_->is_object()) Fail("expected an object with \"" + name + "\"");
  const auto it = json_->find(name);
  if (it == json_->end()) Fail("\"" + name + "\" is missing");
  return Member(*it, name);
}

ContentValue ContentValue::operator[](size_t i) const {
  // Indices count from zero, so asking for element 3 of a three-element list fails, with "more
  // than 3 elements" as the text.
  if (!json_->is_array() || i >= json_->size()) Fail("expected a list of more than " + std::to_string(i) + " elements");
  ContentValue element((*json_)[i], file_, place_ + "[" + std::to_string(i) + "]");
  element.named_ = false;
  return element;
}

std::vector<ContentValue> ContentValue::Items() const {
  ExpectList();
  std::vector<ContentValue> out;
  out.reserve(json_->size());
  for (size_t i = 0; i < json_->size(); ++i) out.push_back((*this)[i]);
  return out;
}

std::vector<std::pair<std::string, ContentValue>> ContentValue::Members() const {
  if (!json_->is_object()) Fail("expected an object, not " + Shown(*json_));
  std::vector<std::pair<std::string, ContentValue>> out;
  for (const auto& [key, value] : json_->items())
    out.emplace_back(key, Member(value, key));
  return out;
}

// Turns a misspelt key into an error instead of leaving it unnoticed. The first unknown key ends
// the check, and the text lists the keys that would have been accepted.
void ContentValue::AllowKeys(std::initializer_list<std::string_view> allowed) const {
  if (!json_->is_object()) Fail("expected an object, not " + Shown(*json_));
  for (const auto& [key, value] : json_->items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || a == key;
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    Fail("unknown key \"" + key + "\" (known: " + list + ")");
  }
}

void ContentValue::ExpectList(size_t lo, size_t hi) const {
  if (json_->is_array() && json_->size() >= lo && json_->size() <= hi) return;
  std::string count;
  // Bounds 2 and 2 read " of 2", 1 and 3 read " of 1 to 3", and 1 without an upper limit reads "
  // of at least 1". From 0 without a limit no count is named, as only the type can be wrong.
  if (lo == hi) count = " of " + std::to_string(lo);
  else if (hi != SIZE_MAX) count = " of " + std::to_string(lo) + " to " + std::to_string(hi);
  else if (lo > 0) count = " of at least " + std::to_string(lo);
  Fail("expected a list" + count + ", not " + Shown(*json_));
}

float ContentValue::Float() const {
  // The reader reports faults through the callback, which throws from here, so its message gets
  // this value's file and place.
  return ReadFloat(*json_, [this](const std::string& what) { Fail(what); });
}

long long ContentValue::Whole(long long lo, long long hi) const {
  return ReadWhole(*json_, lo, hi, [this](const std::string& what) { Fail(what); });
}

bool ContentValue::Flag() const {
  if (!json_->is_boolean()) Fail("expected true or false, not " + Shown(*json_));
  return json_->get<bool>();
}

std::string ContentValue::Text() const {
  if (!json_->is_string()) Fail("expected a text, not " + Shown(*json_));
  return json_->get<std::string>();
}

Vec2 ContentValue::Pair() const {
  // Floats has thrown unless there are exactly two numbers, so both indices exist.
  const auto n = Floats(2);
  return {n[0], n[1]};
}

std::vector<float> ContentValue::Floats(size_t n) const {
  if (!json_->is_array() || json_->size() != n) Fail("expected a list of " + std::to_string(n) + " numbers, not " + Shown(*json_));
  std::vector<float> out;
  // Going through operator[] gives each element its own place, so a bad second number in "offset"
  // is reported at "offset[1]".
  for (size_t i = 0; i < n; ++i) out.push_back((*this)[i].Float());
  return out;
}

}  // namespace host
