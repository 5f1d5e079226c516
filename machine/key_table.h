#pragma once
// The machine's keys: each key's code as the window's keyboard gives it (letters in upper case),
// its name in a key script, and the input it makes. The window's key handler, the key scripts and
// both help texts read this one table.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "machine/input.h"

namespace keys {

using Code = uint16_t;

struct Binding {
  Code code;
  const char* script_name;     // lower case, as a key script writes it
  std::optional<Input> input;  // none: the key closes the machine
};

inline constexpr Code kSpace = 0x20;
inline constexpr Code kEscape = 0x1B;

// In the order in which the help texts name them.
inline constexpr std::array<Binding, 9> kTable{{
    {kSpace, "space", Input::Lever},
    {'B', "b", Input::Stop1},
    {'N', "n", Input::Stop2},
    {'M', "m", Input::Stop3},
    {'Q', "q", Input::BigFlagKey},
    {'W', "w", Input::RegFlagKey},
    {'A', "a", Input::AutoMode},
    {'V', "v", Input::DataPanel},
    {kEscape, "esc", std::nullopt},
}};

constexpr const Binding* OfCode(Code code) {
  for (const Binding& b : kTable)
    if (b.code == code) return &b;
  return nullptr;
}

// The binding of a script name, in any case.
constexpr const Binding* OfScriptName(std::string_view name) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const Binding& b : kTable) {
    const std::string_view own = b.script_name;
    if (own.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < own.size(); ++i) same = same && lower(name[i]) == own[i];
    if (same) return &b;
  }
  return nullptr;
}

// The key that makes an input; the closing key for none.
constexpr const Binding& OfInput(std::optional<Input> input) {
  for (const Binding& b : kTable)
    if (b.input == input) return b;
  return kTable.back();
}

// The script names one after another, "space b n m ...", for the help texts and error messages.
inline std::string ScriptNames() {
  std::string names;
  for (const Binding& b : kTable) names += (names.empty() ? "" : " ") + std::string(b.script_name);
  return names;
}

// The key as a player reads it on a keyboard: "Space", "Esc", "B".
inline std::string Label(const Binding& b) {
  std::string label = b.script_name;
  label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

// The labels of the keys of several inputs (none: the closing key), between separators.
inline std::string Labels(std::initializer_list<std::optional<Input>> inputs, std::string_view separator) {
  std::string labels;
  for (const std::optional<Input> input : inputs)
    labels += (labels.empty() ? std::string() : std::string(separator)) + Label(OfInput(input));
  return labels;
}

}  // namespace keys
