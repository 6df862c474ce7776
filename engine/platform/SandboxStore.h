#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StorePurchasing.h"

namespace engine {

// A store for the desktop that behaves like a real one without money: products become known
// after a short delay, purchases complete, fail or are cancelled after a short delay, and
// completed transactions that the game has not finished are kept in a file and delivered again
// at the next start, as a phone's store does.
class SandboxStore : public StorePurchasing {
 public:
  enum class Outcome { Success, Fail, Cancel };

  // Parses "success", "fail" or "cancel".
  static std::optional<Outcome> ParseOutcome(const std::string& text);

  void Initialize(const std::vector<std::string>& productIds) override;
  bool IsInitialized() const override { return _initialized; }
  std::string PriceText(const std::string& productId) const override;
  bool Purchase(const std::string& productId) override;
  void FinishTransaction(const std::string& transactionId) override;
  void Update(double seconds) override;

  // What the next purchases end with; success by default.
  void SetOutcome(Outcome outcome) { _outcome = outcome; }
  Outcome GetOutcome() const { return _outcome; }
  // Seconds the store takes to answer; 0 answers on the next update.
  void SetDelay(double seconds) { _delay = seconds < 0 ? 0 : seconds; }
  // Where unfinished transactions are kept across runs; empty keeps them in memory only.
  void SetTransactionsFile(std::filesystem::path file);
  // A decimal comma for locales that write one ("0,99 €" instead of "$0.99").
  void SetLocale(const std::string& languageCode) { _language = languageCode; }
  // The price in cents a product id is sold for: derived from the id so that every product
  // of a table has a stable, plausible price.
  static int PriceCents(const std::string& productId);
  // Sets a product's price as a store's catalogue would; it then replaces the derived one.
  void SetPriceCents(const std::string& productId, int cents) { _prices[productId] = cents; }

  std::vector<StoreTransaction> Unfinished() const { return _unfinished; }

 private:
  struct Pending {
    std::string productId;
    double remaining;
  };
  void Deliver(const Pending& pending);
  void LoadUnfinished();
  void WriteUnfinished() const;

  Outcome _outcome = Outcome::Success;
  double _delay = 1.0;
  std::string _language = "en";
  std::filesystem::path _file;
  bool _initialized = false;
  double _initRemaining = -1;
  std::vector<std::string> _products;
  std::map<std::string, int> _prices;
  std::vector<Pending> _pending;
  std::vector<StoreTransaction> _unfinished;
  // Unfinished transactions of an earlier run, delivered once the store is initialised.
  std::vector<StoreTransaction> _redeliver;
  int64_t _nextTransaction = 1;
};

}  // namespace engine
