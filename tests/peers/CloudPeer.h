#pragma once
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace peers {

// The Node stand-in for the identity pool and the object store (cloud-peer.js), run by a test
// on 127.0.0.1 with certificates made for the run. Started and stopped by its owner.
class CloudPeer {
 public:
  static constexpr const char* POOL_ID = "eu-central-1:7f3c2a10-4b1e-4c55-9d0e-1a2b3c4d5e6f";
  static constexpr const char* IDENTITY_REGION = "eu-central-1";
  static constexpr const char* BUCKET_REGION = "eu-west-1";
  static constexpr const char* BUCKET = "fuelhub-server-data";
  static constexpr const char* KEY = "config/server-data.json";

  // Why no peer can run on this machine (node or npm missing); empty when one can. Installs
  // the pinned npm packages when they are missing and npm is there.
  static std::string Unavailable();

  CloudPeer() = default;
  ~CloudPeer();
  CloudPeer(const CloudPeer&) = delete;
  CloudPeer& operator=(const CloudPeer&) = delete;

  bool Start(std::string* error);
  void Stop();
  bool Running() const { return _pid > 0; }

  int Port() const { return _port; }
  std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }
  std::string CaFile() const { return (_dir / "ca.pem").string(); }

  // One command, one answer (see cloud-peer.js).
  nlohmann::json Command(const nlohmann::json& command);
  void SetMode(const std::string& mode, int delayMs = 0);
  void SetObject(const std::string& text);
  // "server", "wrong-host", "untrusted" or "expired".
  void SetCertificate(const std::string& which);
  nlohmann::json Stats();

 private:
  bool ReadLine(std::string& line, int timeoutMs);

  pid_t _pid = -1;
  int _toPeer = -1;
  int _fromPeer = -1;
  int _port = 0;
  std::string _buffer;
  std::filesystem::path _dir;
};

}  // namespace peers
