/*
 * Plays a store on countdowns that move only when Update is called, so the callbacks for results
 * run inside Update. Initialize starts one countdown and Purchase queues another for each order;
 * when an order's time is up, Deliver ends it with the outcome set at that moment. A sold
 * transaction sits in the unfinished list, and in the file if one is set, until FinishTransaction
 * removes it. What an earlier run left in the file is announced once, as initialisation completes.
 */
#include "engine/platform/SandboxStore.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

// The sandbox answers like a store reached over a network: not at once.
constexpr double INITIALIZE_DELAY = 0.3;

// Writes a sibling ".tmp" file and renames it over the target only when every step worked, so a
// crash or a full disk midway leaves the previous list in place. If the directory could not be
// made, fopen fails and the result is false.
bool WriteFileDurably(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto temp = file;
  temp += ".tmp";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The call stands before `&& ok` here and below so that it runs even after an earlier failure;
  // otherwise the file could stay open.
  ok = std::fflush(out) == 0 && ok;
  ok = ::fsync(fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) return false;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace

std::optional<SandboxStore::Outcome> SandboxStore::ParseOutcome(const std::string& text) {
  if (text == "success") return Outcome::Success;
  if (text == "fail") return Outcome::Fail;
  if (text == "cancel") return Outcome::Cancel;
  return std::nullopt;
}

// Call this before the Update that completes initialisation, the one place that hands out what was
// loaded.
void SandboxStore::SetTransactionsFile(std::filesystem::path file) {
  _file = std::move(file);
  LoadUnfinished();
}

// Calling again replaces the product list. It restarts the countdown while the store is still
// starting, but a store that is ready stays ready.
void SandboxStore::Initialize(const std::vector<std::string>& productIds) {
  _products = productIds;
  if (!_initialized) _initRemaining = INITIALIZE_DELAY;
}

int SandboxStore::PriceCents(const std::string& productId) {
  // Stable across runs and platforms: a small hash picks one of the usual price points.
  static constexpr int POINTS[] = {99, 199, 299, 499, 999, 1999, 4999, 9999};
  // Unsigned arithmetic wraps the same way everywhere, and the unsigned char keeps bytes above 127
  // from turning negative. The id "a" hashes to 0xe40c292c, which modulo 8 is 4, so it costs 999
  // cents.
  uint32_t hash = 2166136261u;
  for (unsigned char c : productId) hash = (hash ^ c) * 16777619u;
  return POINTS[hash % std::size(POINTS)];
}

std::string SandboxStore::PriceText(const std::string& productId) const {
  if (!_initialized) return {};
  bool known = false;
  for (const auto& p : _products) known = known || p == productId;
  if (!known) return {};
  auto price = _prices.find(productId);
  int cents = price != _prices.end() ? price->second : PriceCents(productId);
  std::ostringstream text;
  // Pads the cents to two digits: 1205 gives "05", so the text is "$12.05", or "12,05 €" in
  // German.
  std::string fraction = (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  if (_language == "de")
    text << cents / 100 << ',' << fraction << " \u20AC";
  else
    text << '$' << cents / 100 << '.' << fraction;
  return text.str();
}

// The same product may be queued several times; each order gets its own countdown and its own
// transaction.
bool SandboxStore::Purchase(const std::string& productId) {
  bool known = false;
  for (const auto& p : _products) known = known || p == productId;
  if (!_initialized || !known) {
    Log::Warning("sandbox store: cannot buy \"" + productId +
                 "\": " + (_initialized ? "unknown product" : "store not ready"));
    return false;
  }
  _pending.push_back({productId, _delay});
  return true;
}

void SandboxStore::FinishTransaction(const std::string& transactionId) {
  auto before = _unfinished.size();
  std::erase_if(_unfinished,
                [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
  if (_unfinished.size() != before) WriteUnfinished();
}

void SandboxStore::Update(double seconds) {
  // The initial -1 means Initialize has not been called, so time passing before then does not
  // count.
  if (!_initialized && _initRemaining >= 0) {
    _initRemaining -= seconds;
    if (_initRemaining <= 0) {
      _initialized = true;
      // Like a phone's store, transactions left unfinished by an earlier run come again now.
      auto again = std::move(_redeliver);
      // Emptied before the callbacks run, so each transaction is announced once. They also walk a
      // local copy, which leaves FinishTransaction free to edit `_unfinished`.
      _redeliver.clear();
      for (const auto& t : again)
        if (onPurchased) onPurchased(t);
    }
  }
  if (_pending.empty()) return;
  // Due orders are taken out of the queue before any callback runs, because a callback may call
  // Purchase, and growing `_pending` during the loop would invalidate its iterator.
  std::vector<Pending> due;
  for (auto& p : _pending) p.remaining -= seconds;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->remaining <= 0) {
      due.push_back(*it);
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& p : due) Deliver(p);
}

void SandboxStore::Deliver(const Pending& pending) {
  switch (_outcome) {
    // The counter restarts at 1 in each run, so the clock tells runs apart, and the counter tells
    // apart sales within one tick.
    case Outcome::Success: {
      StoreTransaction t{
          "sandbox-" + std::to_string(WallClock::Now()) + "-" + std::to_string(_nextTransaction++),
          pending.productId};
      // Kept before anyone hears of it: a crash from here on still delivers it next time.
      _unfinished.push_back(t);
      WriteUnfinished();
      if (onPurchased) onPurchased(t);
      break;
    }
    case Outcome::Fail:
      if (onFailed) onFailed(pending.productId, "PaymentDeclined");
      break;
    case Outcome::Cancel:
      if (onFailed) onFailed(pending.productId, "UserCancelled");
      break;
  }
}

void SandboxStore::LoadUnfinished() {
  _redeliver.clear();
  if (_file.empty()) return;
  std::ifstream in(_file, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken text yields a discarded value, which the array check below
  // rejects.
  Json json = Json::parse(text.str(), nullptr, false);
  if (!json.is_array()) {
    Log::Error("sandbox store: " + _file.string() + " is not a list of transactions; ignored");
    return;
  }
  // A malformed entry is skipped alone; the next write drops it from the file, since that rewrites
  // the whole list from memory.
  for (const auto& entry : json) {
    if (!entry.is_object() || !entry.contains("transactionId") || !entry.contains("productId") ||
        !entry["transactionId"].is_string() || !entry["productId"].is_string())
      continue;
    StoreTransaction t{entry["transactionId"].get<std::string>(),
                       entry["productId"].get<std::string>()};
    // Goes into both lists: this one keeps it in the file until it is finished, the other has it
    // announced again.
    _unfinished.push_back(t);
    _redeliver.push_back(t);
  }
}

void SandboxStore::WriteUnfinished() const {
  if (_file.empty()) return;
  Json list = Json::array();
  for (const auto& t : _unfinished)
    list.push_back({{"transactionId", t.transactionId}, {"productId", t.productId}});
  if (!WriteFileDurably(_file, list.dump(2)))
    Log::Error("sandbox store: cannot write " + _file.string());
}

namespace {
StorePurchasing* current = nullptr;
}  // namespace

StorePurchasing& StorePurchasing::Current() {
  static SandboxStore sandbox;
  return current != nullptr ? *current : sandbox;
}

void StorePurchasing::SetCurrent(StorePurchasing* store) { current = store; }

}  // namespace engine
