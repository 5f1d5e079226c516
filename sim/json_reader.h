#pragma once
// A small JSON reader for the simulator's own summaries: numbers are kept as their text, so that
// wide integers come back exactly.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's digits as written, or a string's characters
  std::vector<JsonValue> items;
  struct Member;  // a key and its value
  std::vector<Member> members;

  bool IsNull() const { return kind == Kind::Null; }
  // The member of an object; throws std::runtime_error naming the key when there is none.
  const JsonValue& operator[](std::string_view key) const;
  long long Integer() const;  // throws unless a whole number
  const std::string& String() const;
};

struct JsonValue::Member {
  std::string first;
  JsonValue second;
};

// Throws std::runtime_error with the offset of the first fault.
JsonValue ParseJson(std::string_view text);

}  // namespace sim
