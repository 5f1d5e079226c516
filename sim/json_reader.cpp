/*
 * Parses JSON text by recursive descent into a tree of JsonValue and gives typed access to its
 * values. Document reads one value and requires the text to end after it; Value picks the kind by
 * the first character and calls itself for items and members, while one shared offset moves
 * forward through the text. Numbers stay text until Integer converts them.
 */
#include "sim/json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace sim {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    SkipSpace();
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
  }

  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }

  // Skips white space even when c does not follow, so callers may try one character after another.
  bool Take(char c) {
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected '") + c + "'");
  }

  bool TakeWord(std::string_view word) {
    // Near the end of the text substr gives a shorter piece, which does not match.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue Value() {
    // Bounds the recursion, so that deeply nested text cannot exhaust the stack: the 65th level
    // fails.
    if (++depth_ > 64) Fail("nesting too deep");
    SkipSpace();
    if (at_ >= text_.size()) Fail("unexpected end");
    JsonValue value;
    const char c = text_[at_];
    if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      ++at_;
      if (!Take('}')) {
        do {
          SkipSpace();
          std::string key = StringText();
          Expect(':');
          value.members.push_back({std::move(key), Value()});
        } while (Take(','));
        Expect('}');
      }
    } else if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      ++at_;
      // An empty array is settled here because the loop demands a value after the bracket and
      // after each comma; "[1,]" therefore fails at its last bracket.
      if (!Take(']')) {
        do value.items.push_back(Value());
        while (Take(','));
        Expect(']');
      }
    } else if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = StringText();
    } else if (TakeWord("true") || TakeWord("false")) {
      value.kind = JsonValue::Kind::Bool;
      // Tells which word was taken by its end: "true" ends in "ue", "false" in "se".
      value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
    } else if (TakeWord("null")) {
      value.kind = JsonValue::Kind::Null;
    } else {
      const size_t start = at_;
      while (at_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
        ++at_;
      if (at_ == start) Fail("unexpected character");
      value.kind = JsonValue::Kind::Number;
      value.text = std::string(text_.substr(start, at_ - start));
    }
    --depth_;
    return value;
  }

  std::string StringText() {
    if (at_ >= text_.size() || text_[at_] != '"') Fail("expected a string");
    ++at_;
    std::string text;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        // A backslash as the last character leaves the loop and is reported as an unterminated
        // string.
        if (at_ >= text_.size()) break;
        c = text_[at_++];
        switch (c) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u': {
            if (at_ + 4 > text_.size()) Fail("short \\u escape");
            const long code = std::strtol(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16);
            at_ += 4;
            // Our summaries escape only control characters this way.
            c = static_cast<char>(code);
            break;
          }
          default: break;  // \" \\ \/
        }
      }
      text += c;
    }
    if (at_ >= text_.size()) Fail("unterminated string");
    ++at_;
    return text;
  }

  // A view, not a copy: the text must outlive the parser, as it does within ParseJson.
  std::string_view text_;
  size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // Searched in the order written, so the first of two equal keys is the one found.
  for (const auto& [name, value] : members)
    if (name == key) return value;
  throw std::runtime_error("JSON: no key \"" + std::string(key) + "\"");
}

long long JsonValue::Integer() const {
  // strtoll sets errno on overflow but does not clear it, so an older error would look like one of
  // this number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be used up: "1.5" stops strtoll at the point and is refused.
  if (kind != Kind::Number || text.empty() || *end != '\0' || errno != 0)
    throw std::runtime_error("JSON: expected a whole number, found '" + text + "'");
  return v;
}

const std::string& JsonValue::String() const {
  if (kind != Kind::String) throw std::runtime_error("JSON: expected a string");
  return text;
}

JsonValue ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace sim
