#pragma once
// A key script kept inside a summary, so that the summary alone plays its runs again: a short
// script as it is, a longer one compressed with zstd and written in base64, one too large for a
// summary not at all (it is then given again with --input, and checked against its SHA-256).
#include <string>
#include <string_view>

namespace sim {

// The encodings of a kept script, as the summary names them.
inline constexpr const char* kScriptAsText = "text";
inline constexpr const char* kScriptCompressed = "zstd+base64";
// Up to this many bytes a script is kept as it is; longer, compressed.
inline constexpr size_t kLongestPlainScript = 4096;
// The most a compressed script may take in a summary, leaving room for the figures.
inline constexpr size_t kLargestKeptScript = 1u << 20;

struct KeptScript {
  std::string encoding;  // kScriptAsText, kScriptCompressed; empty: no script kept
  std::string text;      // the script, or its compressed bytes in base64
  friend bool operator==(const KeptScript&, const KeptScript&) = default;
};

// The script as a summary keeps it; no encoding when it is too large to keep.
KeptScript KeepScript(std::string_view script);
// The script's bytes again. Throws std::runtime_error when the encoding is unknown or the text
// is not what KeepScript makes (not base64, not one zstd frame, larger than any key script).
std::string KeptScriptText(const KeptScript& kept);

}  // namespace sim
