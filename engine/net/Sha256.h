#pragma once
#include <string>
#include <string_view>

namespace engine::net {

// SHA-256 and HMAC-SHA256 over OpenSSL, as request signing needs them.
class Sha256 {
 public:
  // Raw 32-byte digests.
  static std::string Digest(std::string_view data);
  static std::string Hmac(std::string_view key, std::string_view data);
  static std::string Hex(std::string_view bytes);
  static std::string DigestHex(std::string_view data) { return Hex(Digest(data)); }
  // The hash of an empty payload, sent with every GET.
  static constexpr const char* EMPTY_HEX =
      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
};

}  // namespace engine::net
