/*
 * Looks after the save folder before, after and instead of a play session. Dump and ListBackups
 * only read the store and backup files, while RestoreBackup and OpenForPlay open the store itself
 * and may change its content. In a session OpenForPlay comes first, because it settles what the
 * store holds before the game reads it, and Finish comes last, because it deals with changes the
 * game left uncommitted. The command-line operations and Finish answer with exit codes and text on
 * the given streams; OpenForPlay answers with a pointer, an error text and save notices.
 */
#include "app/fuelhub/SaveFolder.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/store/RecoveryFile.h"
#include "engine/store/StoreBackups.h"
#include "framework/core/save/SaveDB.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/income/IncomeObjectsState.h"
#include "game/economy/player/PlayerState.h"

namespace {

namespace fs = std::filesystem;

// Length of the UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
size_t Utf8Length(const std::string& text, size_t i) {
  // The cast matters where char is signed: a byte such as 0xE2 would be negative there and pass
  // the ASCII test below.
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  uint32_t point = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only spell characters below 0x80 in two bytes;
  // that is why the overlong test further down has no case for length 2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
  // from reading past the end.
  if (i + length > text.size()) return 0;
  // Each continuation byte adds six bits. For E2 82 AC the point starts at 0x2, becomes 0x82 and
  // ends as 0x20AC.
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(i + k) & 0x3F);
  }
  // Bytes of the right shape can still be invalid: E0 82 80 decodes to 0x80, which belongs in two
  // bytes, and F4 90 80 80 decodes to 0x110000, beyond the last code point.
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) return 0;
  return length;
}

// The text with every byte that is not part of valid UTF-8 written as "\xNN".
std::string EscapeInvalidBytes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text, i);
    if (length == 0) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += escaped;
      // Only the one bad byte is skipped, so a good character right behind it survives: the bytes
      // C3 41 come out as \xC3 followed by A.
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// What a player recognises a backup by: the balance and how much is built.
std::string Summary(const engine::StagedPreferences::Values& values) {
  // The dash stays when the player record is missing, cannot be read or holds an amount that does
  // not parse, so such a backup still gets its line in the list.
  std::string balance = "-";
  if (auto player = values.find("player"); player != values.end()) {
    FENK::PlayerState state;
    if (engine::FromJsonText(player->second, state, engine::ReadMode::Lenient, nullptr)) {
      if (auto amount = engine::BigInteger::Parse(state.SoftCurrency))
        balance = FENK::BigIntegerExtension::ToFormatString(*amount);
    }
  }
  int built = 0;
  if (auto objects = values.find("income_objects"); objects != values.end()) {
    FENK::IncomeObjectsState state;
    if (engine::FromJsonText(objects->second, state, engine::ReadMode::Lenient, nullptr)) {
      // An object at level 0 is in the record but not built: levels 0, 3 and 1 count as two.
      for (const auto& object : state.Objects) built += object.Level > 0 ? 1 : 0;
    }
  }
  return "balance " + balance + ", " + std::to_string(built) + " built objects";
}

}  // namespace

SaveFolder::SaveFolder(fs::path dataDir) : _dataDir(std::move(dataDir)) {}

int SaveFolder::Dump(std::ostream& out, std::ostream& err) const {
  engine::Json all = engine::Json::object();
  std::error_code ignored;
  // A missing store is not an error: the object stays empty and {} is printed with exit code 0.
  if (fs::exists(StoreFile(), ignored)) {
    std::string error;
    auto values = engine::SqlitePreferencesStore::ReadFile(StoreFile(), error);
    if (!values) {
      err << "fuelhub: cannot read the saves in " << Quoted(StoreFile()) << ": " << error << "\n";
      return 1;
    }
    for (const auto& [key, text] : *values) {
      std::optional<engine::Json> value = engine::ParseJsonText(text);
      all[EscapeInvalidBytes(key)] =
          value ? std::move(*value) : engine::Json(EscapeInvalidBytes(text));
    }
  }
  // Keys and texts are valid UTF-8 by now; the handler is only the last guard of the output.
  out << all.dump(2, ' ', false, engine::Json::error_handler_t::replace) << "\n";
  return 0;
}

int SaveFolder::ListBackups(std::ostream& out, std::ostream& err) const {
  const auto backups = engine::StoreBackups(StoreFile()).List();
  if (backups.empty()) {
    out << "no backups in " << Quoted(engine::StoreBackups(StoreFile()).Folder()) << "\n";
    return 0;
  }
  // The numbers follow the order of List(), which RestoreBackup indexes too, so a printed number
  // picks the same file until the set of backups changes. An unreadable backup keeps its number
  // for the same reason.
  int number = 1;
  for (const auto& backup : backups) {
    std::string error;
    auto values = engine::SqlitePreferencesStore::ReadFile(backup.file, error);
    out << number++ << "  " << engine::StoreBackups::FormatTime(backup.time) << "  " << backup.size
        << " bytes  " << (values ? Summary(*values) : "unreadable: " + error) << "  "
        << backup.file.filename().string() << "\n";
  }
  (void)err;
  return 0;
}

int SaveFolder::RestoreBackup(int number, std::ostream& out, std::ostream& err) const {
  engine::StoreBackups backups(StoreFile());
  // The list is taken before the current saves are backed up. That new backup becomes the newest,
  // so a list read afterwards would shift the numbers and select a different file than the one
  // asked for.
  const auto list = backups.List();
  if (number < 1 || number > static_cast<int>(list.size())) {
    err << "--restore-backup: there is no backup " << number << " (" << list.size() << " in "
        << Quoted(backups.Folder()) << ")\n";
    return 2;
  }
  const fs::path chosen = list[static_cast<size_t>(number - 1)].file;
  std::string message;
  auto store = engine::SqlitePreferencesStore::Open(StoreFile(), &message);
  if (!store) {
    err << "fuelhub: cannot open the saves: " << message << "\n";
    return 1;
  }
  std::string error;
  // The saves being replaced become a backup themselves, so a restore can be undone.
  if (!backups.Make(*store, engine::StoreBackups::Clock::now(), error)) {
    err << "fuelhub: cannot back up the current saves (" << error << "); nothing restored\n";
    return 1;
  }
  if (!store->RestoreFrom(chosen, error)) {
    err << "fuelhub: cannot restore " << Quoted(chosen) << ": " << error << "\n";
    return 1;
  }
  out << "restored " << Quoted(chosen) << "; the saves it replaced are the newest backup\n";
  return 0;
}

std::unique_ptr<engine::SqlitePreferencesStore> SaveFolder::OpenForPlay(std::string& error) const {
  auto store = engine::SqlitePreferencesStore::Open(StoreFile(), &error);
  if (!store) return nullptr;
  engine::StoreBackups backups(StoreFile());
  // A path in MovedAsideTo means that Open found the store file damaged and set it aside, so the
  // store at hand does not hold the player's saves.
  const bool clean = store->MovedAsideTo().empty();
  if (!clean) {
    if (auto restored = backups.RestoreNewest(*store)) {
      VARN::SaveDB::PostNotice(VARN::SaveDB::NOTICE_BACKUP_RESTORED,
                               "the saves were damaged and moved aside to " +
                                   store->MovedAsideTo().string() + "; restored the backup " +
                                   restored->string());
    } else {
      VARN::SaveDB::PostNotice(VARN::SaveDB::NOTICE_BACKUP_RESTORED,
                               "the saves were damaged and moved aside to " +
                                   store->MovedAsideTo().string() +
                                   "; no backup could be restored, starting a new game");
    }
  }
  std::string message;
  const fs::path recovery = engine::RecoveryFile::PathFor(StoreFile());
  // Merging must follow the restore: progress from the recovery file is laid over the restored
  // backup, whereas a restore done afterwards would replace it.
  auto merged = engine::RecoveryFile::Merge(recovery, *store, message);
  // Both results tell the player that progress came back; with any other result nothing is posted
  // and the message is dropped.
  if (merged == engine::RecoveryFile::MergeResult::Merged ||
      merged == engine::RecoveryFile::MergeResult::Staged) {
    VARN::SaveDB::PostNotice(VARN::SaveDB::NOTICE_PROGRESS_RECOVERED, message);
  }
  // After damage no backup is made at this start, whether or not an older one could be restored. A
  // failed backup is only logged, since it must not keep the game from starting.
  if (clean) {
    std::string backupError;
    if (!backups.Make(*store, engine::StoreBackups::Clock::now(), backupError))
      engine::Log::Warning("backups: no backup of this start (" + backupError + ")");
  }
  error.clear();
  return store;
}

int SaveFolder::Finish(engine::SqlitePreferencesStore& store, std::ostream& err) const {
  // With nothing staged, neither the store nor the recovery file is touched.
  if (!store.HasPendingChanges()) return 0;
  std::string message;
  // The wait between attempts is passed in as a function and blocks this thread. On false the
  // message is printed and the returned code takes the place of the run's own exit code in main.
  const bool committed = engine::RecoveryFile::CommitOrWrite(
      store, engine::RecoveryFile::PathFor(StoreFile()), 4,
      [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }, message);
  if (committed) return 0;
  err << "fuelhub: " << message << "\n";
  return EXIT_SAVE_FAILED;
}
