#pragma once
#include <filesystem>
#include <string>

namespace peers {

// Writes the certificates of a test run into `dir`: "ca.pem" (the test authority the client
// is told to trust), and pairs NAME.pem / NAME-key.pem for "server" (127.0.0.1, valid),
// "wrong-host" (valid, for another host name), "untrusted" (self-signed for 127.0.0.1) and
// "expired" (for 127.0.0.1, expired yesterday). Made fresh each time; nothing is committed.
bool MakeTestCertificates(const std::filesystem::path& dir, std::string* error);

}  // namespace peers
