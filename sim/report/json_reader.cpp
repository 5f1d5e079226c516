#include "sim/report/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sim {
namespace {

// Numbers are read as long double, so that one beyond a double's range (1e999) still reaches the
// key that holds it, where the summary's reader refuses it by name.
using LexedJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

constexpr size_t kDeepest = 64;

// JSON strings are characters, a summary's file names are bytes: the summary writes a byte that
// is not part of UTF-8 as \u00XX, which JSON reads as the character U+00XX, the same as the
// UTF-8 of that character written plainly. So before the text is read, each \u0080 ... \u00ff
// and \u0000 gets a \u0000 in front of it, and afterwards a NUL followed by U+0080 ... U+00FF
// is the byte again, and two NULs are one.
constexpr std::string_view kByteMark = "\\u0000";

bool IsByteEscape(std::string_view at) {
  return at.size() >= 6 && at.substr(0, 4) == "\\u00" && std::isxdigit(static_cast<unsigned char>(at[4])) &&
         std::isxdigit(static_cast<unsigned char>(at[5])) && (at[4] >= '8' || at.substr(4, 2) == "00");
}

struct MarkedText {
  std::string text;
  std::vector<size_t> marks;  // where a mark was put, in the marked text
  size_t given_size = 0;

  // The offset in the text as given of an offset in the marked text.
  size_t OffsetGiven(size_t offset) const {
    const auto before = std::lower_bound(marks.begin(), marks.end(), offset) - marks.begin();
    return offset - static_cast<size_t>(before) * kByteMark.size();
  }
};

MarkedText MarkByteEscapes(std::string_view text) {
  MarkedText marked;
  marked.given_size = text.size();
  marked.text.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      marked.text += text[at];
      continue;
    }
    if (IsByteEscape(text.substr(at))) {
      marked.marks.push_back(marked.text.size());
      marked.text += kByteMark;
    }
    marked.text += text.substr(at, 2);  // the backslash and what it escapes, which is no backslash
    ++at;
  }
  return marked;
}

std::string BytesOf(std::string read) {
  if (read.find('\0') == std::string::npos) return read;
  std::string bytes;
  for (size_t at = 0; at < read.size(); ++at) {
    const unsigned char next = at + 1 < read.size() ? static_cast<unsigned char>(read[at + 1]) : 0xFF;
    if (read[at] == '\0' && next == 0) {
      bytes += '\0';
      ++at;
    } else if (read[at] == '\0' && (next == 0xC2 || next == 0xC3) && at + 2 < read.size()) {
      bytes += static_cast<char>((next & 0x03) << 6 | (static_cast<unsigned char>(read[at + 2]) & 0x3F));
      at += 2;
    } else {
      bytes += read[at];
    }
  }
  return bytes;
}

// Builds the tree as nlohmann's parser reads the text.
class TreeBuilder final : public nlohmann::json_sax<LexedJson> {
 public:
  explicit TreeBuilder(const MarkedText& text) : text_(text) {}
  JsonValue root;

  bool null() override { return Add(Value(Kind::Null)); }
  bool boolean(bool value) override {
    JsonValue v = Value(Kind::Bool);
    v.boolean = value;
    return Add(std::move(v));
  }
  bool number_integer(number_integer_t value) override { return Add(Value(Kind::Number, std::to_string(value))); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Value(Kind::Number, std::to_string(value))); }
  bool number_float(number_float_t, const string_t& text) override { return Add(Value(Kind::Number, text)); }
  bool string(string_t& text) override { return Add(Value(Kind::String, BytesOf(std::move(text)))); }
  bool binary(binary_t&) override { return false; }  // JSON text holds none
  bool start_object(std::size_t) override { return Open(Kind::Object); }
  bool key(string_t& name) override {
    key_ = BytesOf(std::move(name));
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Kind::Array); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // nlohmann's position counts the bytes read, the one at fault included.
    const size_t offset = text_.OffsetGiven(position > 0 ? position - 1 : 0);
    const std::string what = error.what();
    const size_t reason_at = what.find(": ", what.find("column"));
    const std::string reason =
        reason_at == std::string::npos ? what.substr(what.find("] ") + 2) : what.substr(reason_at + 2);
    const char* fault = error.id == 406              ? "a number too large"
                        : offset >= text_.given_size ? "unexpected end"
                                                     : "unexpected character";
    throw std::runtime_error(std::string("JSON: ") + fault + " at offset " + std::to_string(offset) + " (" + reason +
                             ")");
  }

 private:
  using Kind = JsonValue::Kind;

  static JsonValue Value(Kind kind, std::string text = "") {
    JsonValue v;
    v.kind = kind;
    v.text = std::move(text);
    return v;
  }

  // Puts a value into the array or object being read, or makes it the document.
  JsonValue& Place(JsonValue value) {
    if (open_.empty()) return root = std::move(value);
    JsonValue& parent = *open_.back();
    if (parent.kind == Kind::Array) return parent.items.emplace_back(std::move(value));
    return parent.members.push_back({std::move(key_), std::move(value)}), parent.members.back().second;
  }

  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Kind kind) {
    if (open_.size() >= kDeepest)
      throw std::runtime_error("JSON: nesting deeper than " + std::to_string(kDeepest) + " levels");
    open_.push_back(&Place(Value(kind)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  const MarkedText& text_;
  // The arrays and objects being read, innermost last. A value is only ever added to the
  // innermost, so the pointers to the others stay good.
  std::vector<JsonValue*> open_;
  std::string key_;
};

}  // namespace

JsonValue ParseJson(std::string_view text) {
  const MarkedText marked = MarkByteEscapes(text);
  TreeBuilder builder(marked);
  if (!LexedJson::sax_parse(marked.text, &builder)) throw std::runtime_error("JSON: not a JSON text");
  return std::move(builder.root);
}

}  // namespace sim
