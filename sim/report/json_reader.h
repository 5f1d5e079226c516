#pragma once
// The simulator's summaries as read back: a tree of JSON values whose numbers keep their text, so
// that sums wider than 64 bits come back exactly. nlohmann-json reads the text.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number as written, or a string's bytes
  std::vector<JsonValue> items;
  struct Member;  // a key and its value
  std::vector<Member> members;

  bool IsNull() const { return kind == Kind::Null; }
};

struct JsonValue::Member {
  std::string first;
  JsonValue second;
};

// Throws std::runtime_error with the offset of the first fault.
JsonValue ParseJson(std::string_view text);

}  // namespace sim
