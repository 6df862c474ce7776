/*
 * Runs a Node script as a child process and talks to it over two pipes, one line of JSON for a
 * command and one for its answer. Unavailable goes first, since it may install the packages that
 * Start insists on. Start makes certificates in a temporary folder, spawns the script and learns
 * the port from the first line it prints. The setters and Stats go through Command, which waits
 * for its answer in ReadLine. Stop releases whatever part of Start was reached, so failed starts
 * and the destructor share it.
 */
#include "CloudPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "TestCertificates.h"

extern char** environ;

namespace peers {

namespace {

const std::filesystem::path PEERS_DIR = FUELHUB_PEERS_DIR;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all = path;
  size_t start = 0;
  // The bound includes all.size() so that an empty last entry is still tried. An empty entry
  // leaves a bare program name, which is looked up in the current directory.
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    const std::filesystem::path candidate =
        std::filesystem::path(all.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool PackagesInstalled() {
  return std::filesystem::exists(PEERS_DIR / "node_modules/@smithy/signature-v4/package.json") &&
         std::filesystem::exists(PEERS_DIR / "node_modules/@smithy/hash-node/package.json");
}

}  // namespace

std::string CloudPeer::Unavailable() {
  if (!OnPath("node"))
    return "node is not installed: the tests against the local cloud peer are skipped";
  if (PackagesInstalled()) return {};
  if (!OnPath("npm"))
    return "npm is not installed and the peer's packages are missing: the tests against the "
           "local cloud peer are skipped";
  // Test processes run in parallel: one installs, the others wait for it.
  const std::filesystem::path lockFile = PEERS_DIR / ".install.lock";
  int lock = ::open(lockFile.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  // Blocks until the process that holds the lock closes it. The packages are then checked again,
  // because that process may have installed them meanwhile. Without a lock file the install goes
  // ahead unlocked.
  if (lock >= 0) ::flock(lock, LOCK_EX);
  if (!PackagesInstalled()) {
    const std::string command =
        "cd '" + PEERS_DIR.string() + "' && npm ci --no-audit --no-fund --loglevel=error >&2";
    // The exit code is not used: Start checks for the packages itself and reports them missing.
    // npm's output goes to stderr, which keeps it out of the test's stdout.
    [[maybe_unused]] int rc = std::system(command.c_str());
  }
  if (lock >= 0) ::close(lock);
  return {};
}

CloudPeer::~CloudPeer() { Stop(); }

bool CloudPeer::Start(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    Stop();
    return false;
  };
  if (!PackagesInstalled())
    return fail("the peer's npm packages are missing (scripts/setup-peers.sh)");
  char dirTemplate[] = "/tmp/fuelhub-peer-XXXXXX";
  if (::mkdtemp(dirTemplate) == nullptr) return fail("no temporary folder");
  _dir = dirTemplate;
  std::string why;
  if (!MakeTestCertificates(_dir, &why)) return fail(why);

  // The parent keeps in[1] and out[0]; the child gets in[0] as stdin and out[1] as stdout. The
  // pipes are close-on-exec, and dup2 clears that flag on the copies at 0 and 1. The parent closes
  // the child's ends after the spawn, otherwise its own copy of out[1] would hide the end of file
  // when the peer exits.
  int in[2];
  int out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return fail("no pipe");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return fail("no pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const std::string script = (PEERS_DIR / "cloud-peer.js").string();
  const std::string dir = _dir.string();
  std::string args[] = {"node", script, dir, POOL_ID, BUCKET_REGION, BUCKET, KEY};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                  args[4].data(), args[5].data(), args[6].data(), nullptr};
  const int rc = posix_spawnp(&_pid, "node", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  _toPeer = in[1];
  _fromPeer = out[0];
  if (rc != 0) {
    // A failed spawn leaves the pid unspecified, and Stop would signal and wait for any positive
    // value.
    _pid = -1;
    return fail("cannot start node");
  }
  std::string line;
  if (!ReadLine(line, 15000) || line.rfind("listening ", 0) != 0)
    return fail("the peer did not start: \"" + line + "\"");
  // The prefix is ten characters long, so "listening 43121" gives port 43121.
  _port = std::stoi(line.substr(10));
  return true;
}

void CloudPeer::Stop() {
  if (_toPeer >= 0) ::close(_toPeer);
  _toPeer = -1;
  // The child is reaped before its folder is removed. Resetting each field makes a second Stop do
  // nothing.
  if (_pid > 0) {
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
  }
  _pid = -1;
  if (_fromPeer >= 0) ::close(_fromPeer);
  _fromPeer = -1;
  _buffer.clear();
  if (!_dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
    _dir.clear();
  }
}

bool CloudPeer::ReadLine(std::string& line, int timeoutMs) {
  for (;;) {
    // Bytes after the newline stay buffered for the next call: "a\nb" returns "a" and keeps "b".
    if (auto newline = _buffer.find('\n'); newline != std::string::npos) {
      line = _buffer.substr(0, newline);
      _buffer.erase(0, newline + 1);
      return true;
    }
    pollfd p{_fromPeer, POLLIN, 0};
    // The timeout applies to each wait for more bytes, not to the whole line. On failure `line` is
    // left as it was.
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(_fromPeer, chunk, sizeof chunk);
    if (n <= 0) return false;
    _buffer.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json CloudPeer::Command(const nlohmann::json& command) {
  // dump() without an indent writes a single line and escapes newlines inside strings, so the
  // added newline is the only one the peer receives.
  const std::string text = command.dump() + "\n";
  if (_toPeer < 0 ||
      ::write(_toPeer, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("the cloud peer is not running");
  std::string line;
  if (!ReadLine(line, 10000)) throw std::runtime_error("the cloud peer did not answer");
  nlohmann::json answer = nlohmann::json::parse(line);
  // An answer without "ok" counts as a refusal.
  if (!answer.value("ok", false)) throw std::runtime_error("the cloud peer refused: " + line);
  return answer;
}

void CloudPeer::SetMode(const std::string& mode, int delayMs) {
  Command({{"cmd", "mode"}, {"mode", mode}, {"delayMs", delayMs}});
}

void CloudPeer::SetObject(const std::string& text) { Command({{"cmd", "object"}, {"text", text}}); }

void CloudPeer::SetCertificate(const std::string& which) {
  Command({{"cmd", "cert"}, {"which", which}});
}

nlohmann::json CloudPeer::Stats() { return Command({{"cmd", "stats"}}); }

}  // namespace peers
