/*
 * Wraps OpenSSL's one-shot SHA-256 and HMAC calls. Digests are raw bytes held in a std::string and
 * may contain zeros, so their length must come from size(); Hex makes them printable.
 */
#include "engine/net/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine::net {

std::string Sha256::Digest(std::string_view data) {
  // Sized for OpenSSL's largest digest; `length` reports the 32 bytes actually written.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), out, &length, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Sha256::Hmac(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length);
  return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Sha256::Hex(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // High half first: byte 0xa7 becomes "a7".
    hex.push_back(DIGITS[c >> 4]);
    hex.push_back(DIGITS[c & 15]);
  }
  return hex;
}

}  // namespace engine::net
