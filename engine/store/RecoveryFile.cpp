/*
 * Carries staged changes across a session whose commits failed. CommitOrWrite retries the store's
 * Commit and falls back to Write, which turns the staged changes into JSON; Merge later parses
 * that file, replays it through the store's own setters and commits. Both sides must agree on the
 * format: null means a deletion, and a record with bytes that are not UTF-8 sits hex-encoded under
 * "HexRecords".
 */
#include "engine/store/RecoveryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Records hold any bytes the game staged; the JSON library refuses text that is not UTF-8, so
// every record is written as hex when it is not.
bool IsUtf8(const std::string& text) {
  // Building the value accepts any bytes; it is dump that throws on invalid UTF-8, so the text is
  // serialized once just to find out.
  Json probe = text;
  try {
    (void)probe.dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

std::string ToHex(const std::string& bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // The unsigned type matters: a byte such as 0xe9 held in a signed char would be negative and
  // index outside DIGITS. Here it gives 14 and 9, so "e9".
  for (unsigned char c : bytes) {
    hex += DIGITS[c >> 4];
    hex += DIGITS[c & 15];
  }
  return hex;
}

// Inverse of ToHex, accepting only what that produces: an odd length, an uppercase digit or any
// other character yields nullopt. "4a" becomes 4 * 16 + 10 = 74, and empty text gives empty bytes.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// write may take fewer bytes than asked, so the loop continues from the first unwritten one.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

fs::path FreeAsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ignored;
    if (!fs::exists(aside, ignored)) return aside;
  }
}

}  // namespace

fs::path RecoveryFile::PathFor(const fs::path& storeFile) {
  fs::path file = storeFile;
  file += ".recovery.json";
  return file;
}

bool RecoveryFile::Write(const fs::path& file, const PreferencesStore& store, std::string& error) {
  const StagedPreferences& staged = store.Staged();
  Json records = Json::object();
  Json hexRecords = Json::object();
  for (const auto& [key, value] : staged.Changes()) {
    // One bad half sends the whole record to hex, key and value alike, so the reader never has to
    // guess which of the two is encoded.
    if (!IsUtf8(key) || (value && !IsUtf8(*value))) {
      hexRecords[ToHex(key)] = value ? Json(ToHex(*value)) : Json(nullptr);
    } else {
      records[key] = value ? Json(*value) : Json(nullptr);
    }
  }
  Json all = Json::object();
  all["ClearsAll"] = staged.ClearsAll();
  all["Records"] = std::move(records);
  if (!hexRecords.empty()) all["HexRecords"] = std::move(hexRecords);
  const std::string text = all.dump(1);

  // The temporary file sits in the same folder as the target, which keeps the rename within one
  // file system. O_TRUNC clears whatever a crashed attempt left there.
  fs::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  // The contents are synced before the rename; otherwise a power loss could leave the final name
  // pointing at incomplete data.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, because close and remove may change errno before the message is built.
  const int writeErrno = errno;
  // close stands first so that it runs even after a failed write and the descriptor is not leaked.
  ok = (::close(fd) == 0) && ok;
  std::error_code fsError;
  if (!ok) {
    error = "cannot write " + temporary.string() + ": " + std::strerror(writeErrno);
    fs::remove(temporary, fsError);
    return false;
  }
  fs::rename(temporary, file, fsError);
  if (fsError) {
    error = "cannot rename " + temporary.string() + ": " + fsError.message();
    fs::remove(temporary, fsError);
    return false;
  }
  // The rename is durable only once the folder's entry is.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the file is already in place, so a folder that cannot be opened does not turn the
  // result into a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool RecoveryFile::CommitOrWrite(PreferencesStore& store, const fs::path& file, int attempts,
                                 const std::function<void(int)>& sleepMs, std::string& message) {
  // With four attempts the waits are 50, 100 and 200 ms, with none after the last try. Retrying
  // works because a failed Commit keeps its changes staged. Zero attempts go straight to the file.
  int wait = 50;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (store.Commit()) return true;
    if (attempt < attempts) {
      sleepMs(wait);
      wait *= 2;
    }
  }
  std::string error;
  if (Write(file, store, error)) {
    message = "the progress could not be saved to the store; it is kept in " + file.string() +
              " and will be restored at the next start";
  } else {
    message = "the progress could not be saved to the store, nor to " + file.string() + " (" +
              error + "); this session's progress is lost";
  }
  Log::Error(message);
  return false;
}

RecoveryFile::MergeResult RecoveryFile::Merge(const fs::path& file, PreferencesStore& store,
                                              std::string& message) {
  std::error_code fsError;
  if (!fs::is_regular_file(file, fsError)) return MergeResult::None;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::string problem;
  std::optional<Json> json = ParseJsonText(text, &problem);
  struct Change {
    std::string key;
    std::optional<std::string> value;
  };
  // Changes are collected here first and reach the store only once the whole file has been
  // checked, so one damaged record leaves the store untouched.
  std::vector<Change> changes;
  bool clearsAll = false;
  if (json &&
      (!json->is_object() || !json->contains("Records") || !(*json)["Records"].is_object() ||
       (json->contains("ClearsAll") && !(*json)["ClearsAll"].is_boolean()))) {
    problem = "not a recovery file";
  }
  if (problem.empty()) {
    clearsAll = json->value("ClearsAll", false);
    for (const auto& [key, value] : (*json)["Records"].items()) {
      if (!value.is_null() && !value.is_string()) problem = "record \"" + key + "\" is no text";
      changes.push_back(
          {key, value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt});
    }
    if (json->contains("HexRecords")) {
      const Json& hex = (*json)["HexRecords"];
      for (auto it = hex.begin(); hex.is_object() && it != hex.end(); ++it) {
        auto key = FromHex(it.key());
        std::optional<std::string> value;
        if (it.value().is_string()) value = FromHex(it.value().get<std::string>());
        if (!key || (!it.value().is_null() && !value)) problem = "a hex record is damaged";
        // The empty key is only a placeholder: a key that fails to decode has already set problem,
        // and the list is then dropped.
        changes.push_back({key.value_or(""), value});
      }
    }
  }
  if (!problem.empty()) {
    fs::path aside = FreeAsideName(file);
    fs::rename(file, aside, fsError);
    // When the rename fails the file is still under its old name, so the message gives that one.
    message = "recovery file " + file.string() + " is unreadable (" + problem + "); kept as " +
              (fsError ? file.string() : aside.string()) + " and not used";
    Log::Error(message);
    return MergeResult::Unreadable;
  }

  // The clear must precede the records; run after them, it would wipe the values just restored.
  if (clearsAll) store.DeleteAll();
  for (const auto& change : changes) {
    if (change.value) {
      store.SetString(change.key, *change.value);
    } else {
      store.DeleteKey(change.key);
    }
  }
  if (!store.Commit()) {
    message = "the progress saved in " + file.string() +
              " is loaded but could not be committed to the store yet; the file is kept";
    Log::Error(message);
    return MergeResult::Staged;
  }
  // Removed only after the commit. A crash in between leaves the file, and the next merge repeats
  // the same sets and deletions.
  fs::remove(file, fsError);
  message = "restored the progress that the last session could not save, from " + file.string();
  Log::Warning(message);
  return MergeResult::Merged;
}

}  // namespace engine
