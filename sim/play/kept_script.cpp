/*
 * Turns a key script into a form that fits in a summary, and back again. KeepScript picks the
 * encoding by size and compresses before it applies Base64, so KeptScriptText undoes the two steps
 * in reverse order. Failures in either direction are thrown, but a script too large to keep yields
 * an empty encoding, which KeptScriptText rejects as unknown.
 */
#include "sim/play/kept_script.h"

#include <openssl/evp.h>
#include <zstd.h>

#include <stdexcept>

#include "sim/play/input_script.h"

namespace sim {
namespace {

// zstd's strongest level for a script of up to a megabyte, kept for good; its default beyond,
// where the strongest would take minutes.
int ScriptLevel(size_t size) { return size <= (1u << 20) ? 19 : 3; }

std::string Base64(std::string_view bytes) {
  // The extra byte holds the NUL that EVP_EncodeBlock appends and leaves out of its returned size:
  // 4 bytes need a buffer of 9 and give 8 characters.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(size));
  return text;
}

std::string FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw std::runtime_error("not base64");
  std::string bytes(text.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                   reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (size < 0) throw std::runtime_error("not base64");
  // The decoder gives the padding as zero bytes: they are not the text's.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // For example, "QQ==" decodes to 3 bytes, and its padding of 2 leaves 1.
  bytes.resize(static_cast<size_t>(size) - padding);
  return bytes;
}

}  // namespace

KeptScript KeepScript(std::string_view script) {
  if (script.size() <= kLongestPlainScript) return {kScriptAsText, std::string(script)};
  std::string compressed(ZSTD_compressBound(script.size()), '\0');
  const size_t size =
      ZSTD_compress(compressed.data(), compressed.size(), script.data(), script.size(), ScriptLevel(script.size()));
  if (ZSTD_isError(size)) throw std::runtime_error(std::string("zstd failed: ") + ZSTD_getErrorName(size));
  compressed.resize(size);
  std::string text = Base64(compressed);
  // The limit applies to the base64 text, so at most 786432 compressed bytes fit.
  if (text.size() > kLargestKeptScript) return {};
  return {kScriptCompressed, std::move(text)};
}

std::string KeptScriptText(const KeptScript& kept) {
  if (kept.encoding == kScriptAsText) return kept.text;
  if (kept.encoding != kScriptCompressed) throw std::runtime_error("unknown encoding \"" + kept.encoding + "\"");
  const std::string compressed = FromBase64(kept.text);
  const unsigned long long size = ZSTD_getFrameContentSize(compressed.data(), compressed.size());
  // The frame header states this size, so it is bounded before the output is allocated from it; a
  // frame without a stated size is refused.
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || size > kLargestInputScript)
    throw std::runtime_error("not a compressed key script");
  std::string script(static_cast<size_t>(size), '\0');
  const size_t made = ZSTD_decompress(script.data(), script.size(), compressed.data(), compressed.size());
  if (ZSTD_isError(made) || made != size) throw std::runtime_error("not a compressed key script");
  return script;
}

}  // namespace sim
