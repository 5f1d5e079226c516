/*
 * Hashes a byte string in one OpenSSL digest call and spells the result out as two hex digits a
 * byte; a failed call throws, so no caller gets a made-up fingerprint.
 */
#include "sim/report/sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>

namespace sim {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available from OpenSSL");
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace sim
