/*
 * EscapedLines cuts a message at its newlines and passes each piece to EscapedForTerminal, which
 * builds a new string in one pass over the bytes.
 */
#include "command_line/terminal_text.h"

#include <algorithm>
#include <cstdio>

namespace command_line {

std::string EscapedForTerminal(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  const auto hex = [&](unsigned char byte) {
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    shown += code;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // After the last byte next is 0, outside 0x80 to 0x9f, so a trailing 0xc2 is copied as it is.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte == '\\')
      shown += "\\\\";
    else if (byte == '\t')
      shown += "\\t";
    else if (byte == '\r')
      shown += "\\r";
    else if (byte == '\n')
      shown += "\\n";
    else if (byte < 0x20 || byte == 0x7f)
      hex(byte);
    else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
      hex(byte);
      hex(next);
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

std::string EscapedLines(std::string_view text) {
  std::string shown;
  // With <= a final newline leaves one empty piece: for "a\n" start goes 0, 2, 3, and substr at
  // the size is still valid.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    shown += EscapedForTerminal(text.substr(start, end - start));
    if (end < text.size()) shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace command_line
