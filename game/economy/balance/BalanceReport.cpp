/*
 * Renders amounts, levels and the content check as text on a stream: aligned tables or plain lines
 * by default, one JSON object per line when the options ask for it. WriteFormat, WriteObject and
 * WriteTransport test their arguments first and return false with a message before the stream is
 * touched. The two level writers then walk the range, ask a calculator for the state at that
 * level, and either print a JsonLine at once or store a row in a Table. The table goes out after
 * the loop, since its widths depend on the whole range.
 */
#include "game/economy/balance/BalanceReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "engine/assets/Resources.h"
#include "engine/platform/EngineComponents.h"
#include "framework/core/root/GlobalSettings.h"
#include "game/ContentCheck.h"
#include "game/GameComponents.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectCalculator.h"
#include "game/economy/transport/TransportCalculator.h"

namespace FENK {
namespace {

using engine::BigInteger;

// Nothing is escaped here, so as a JSON value it suits text without quotes, backslashes or control
// characters, such as the digits of an amount. Free text goes through JsonString.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// JSON string contents; content ids and messages are plain, but a path may hold anything.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
        // count as below 0x20 and be escaped. As unsigned it passes through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// One JSON object on one line, keys in the order they are added.
class JsonLine {
 public:
  JsonLine& Int(const char* key, int64_t value) { return Raw(key, std::to_string(value)); }
  JsonLine& Bool(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
  JsonLine& Text(const char* key, std::string_view value) { return Raw(key, JsonString(value)); }
  // Amounts are text: readers of JSON numbers would round them past 2^53.
  JsonLine& Amount(const char* key, const BigInteger& value) {
    return Raw(key, Quoted(value.ToString()));
  }
  JsonLine& Float(const char* key, float value) {
    return Raw(key, BalanceReport::FloatText(value));
  }
  // The value is inserted verbatim, so it must already be valid JSON. An empty _text means no key
  // has been added yet, which decides between the opening brace and a comma.
  JsonLine& Raw(const char* key, const std::string& value) {
    _text += _text.empty() ? "{" : ",";
    _text += JsonString(key) + ":" + value;
    return *this;
  }
  // The closing brace goes on a copy, so _text itself stays open. With no keys added there is no
  // opening brace either, hence the literal for the empty object.
  std::string Take() { return _text.empty() ? "{}" : _text + "}"; }

 private:
  std::string _text;
};

// Columns of text, numbers right-aligned under their headers.
class Table {
 public:
  explicit Table(std::vector<std::string> headers) : _headers(std::move(headers)) {}
  // A row may have at most as many cells as there are headers, because Write sizes its width list
  // from the headers and indexes it by cell.
  void Add(std::vector<std::string> row) { _rows.push_back(std::move(row)); }
  void Write(std::ostream& out) const {
    std::vector<size_t> width(_headers.size());
    for (size_t i = 0; i < _headers.size(); ++i) width[i] = _headers[i].size();
    for (const auto& row : _rows)
      for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
    // Headers and rows share this so that they line up. The subtraction cannot wrap, as each width
    // is the maximum over its column: a cell "42" in a column of width 5 gets three spaces in
    // front.
    auto line = [&](const std::vector<std::string>& cells) {
      std::string text;
      for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += "  ";
        text += std::string(width[i] - cells[i].size(), ' ') + cells[i];
      }
      out << text << '\n';
    };
    line(_headers);
    for (const auto& row : _rows) line(row);
  }

 private:
  std::vector<std::string> _headers;
  std::vector<std::vector<std::string>> _rows;
};

std::optional<int32_t> ParseLevel(std::string_view text) {
  int32_t value = 0;
  // from_chars accepts a leading minus by itself, so signs are refused beforehand; even "-0" is
  // not a level.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must consume the whole text: "12a" stops at the letter and is refused, and 3000000000
  // fails with an out-of-range code instead of wrapping.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Ranges reach the reports from ParseLevels or from code; either way none past what the game
// computes.
bool CheckLevels(BalanceReport::LevelRange levels, std::string& error) {
  // Three tests bound both ends: first is at least 0, last is at most MAX_LEVEL, and their order
  // carries each limit over to the other. A range of one level passes.
  if (levels.first >= 0 && levels.last <= EconomyLimits::MAX_LEVEL && levels.first <= levels.last)
    return true;
  error = "--levels: " + std::to_string(levels.first) + ".." + std::to_string(levels.last) +
          " is not a range within 0.." + std::to_string(EconomyLimits::MAX_LEVEL);
  return false;
}

// Level 0 is accepted before the manager is looked at, so an owner without one can still be
// reported. The null test must stay ahead of the read of Upgrades.
bool CheckManagerLevel(const Manager* manager, const std::string& owner, int32_t managerLevel,
                       std::string& error) {
  if (managerLevel < 0) {
    error = "--manager-level: must be 0 (not hired) or more, is " + std::to_string(managerLevel);
    return false;
  }
  if (managerLevel == 0) return true;
  if (manager == nullptr) {
    error = "--manager-level: " + owner + " has no manager";
    return false;
  }
  // Level 0 is the unhired state and has no entry of its own, so three upgrades allow levels 0 to
  // 3 and refuse 4.
  auto levels = static_cast<int32_t>(manager->Upgrades.size());
  if (managerLevel > levels) {
    error = "--manager-level: manager " + Quoted(manager->Id) + " has levels 0 to " +
            std::to_string(levels) + ", not " + std::to_string(managerLevel);
    return false;
  }
  return true;
}

}  // namespace

std::string BalanceReport::FloatText(float value) {
  char buffer[32];
  // Without a format or precision, to_chars picks the shortest digits that round-trip, whatever
  // the locale. It writes no terminator, so the string must end at result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string BalanceReport::ExactText(const BigInteger& value, int32_t accuracy) {
  // The sign is set aside so that zeros can be padded in front of the digits, not in front of the
  // minus.
  std::string digits = value.Abs().ToString();
  std::string sign = value.Sign() < 0 ? "-" : "";
  if (accuracy <= 0) return sign + digits;
  auto places = static_cast<size_t>(accuracy);
  // Guarantees at least one digit before the point. For -5 at accuracy 2, "5" gets 2 + 1 - 1 = 2
  // zeros and becomes "005", which splits into "0" and "05" and gives "-0.05".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  return sign + digits.substr(0, digits.size() - places) + "." +
         digits.substr(digits.size() - places);
}

std::optional<BalanceReport::LevelRange> BalanceReport::ParseLevels(std::string_view text,
                                                                    const std::string& argument,
                                                                    std::string& error) {
  // Sets the error and yields nullopt, so a failing check can return its result directly.
  auto fail = [&](const std::string& why) {
    error = argument + ": " + Quoted(text) + " " + why;
    return std::nullopt;
  };
  // The split is at the first pair of dots, and leftovers make a half unreadable: "1..2..3" leaves
  // "2..3" as the upper level, which ParseLevel refuses.
  size_t dots = text.find("..");
  if (dots == std::string_view::npos) return fail("is not a range A..B");
  auto first = ParseLevel(text.substr(0, dots));
  auto last = ParseLevel(text.substr(dots + 2));
  const std::string max = std::to_string(EconomyLimits::MAX_LEVEL);
  if (!first || !last) return fail("is not a range A..B of levels from 0 to " + max);
  // The economy is computed up to this level and no further: past it a price or an income is
  // not something the game can reach, and a power at 2^31 would not fit in memory.
  if (*first > EconomyLimits::MAX_LEVEL || *last > EconomyLimits::MAX_LEVEL)
    return fail("goes past the highest level the game computes, " + max);
  if (*first > *last) return fail("runs backwards: A must not be above B");
  return LevelRange{*first, *last};
}

bool BalanceReport::WriteFormat(std::ostream& out, const std::string& amount,
                                const Options& options, std::string& error) {
  if (options.accuracy < BigIntegerExtension::MIN_ACCURACY ||
      options.accuracy > BigIntegerExtension::MAX_ACCURACY) {
    error = "--accuracy: must be from 0 to 9, is " + std::to_string(options.accuracy);
    return false;
  }
  // The amount is already scaled, so "123456" at accuracy 2 means 1234.56, and a decimal point in
  // the input is an error.
  auto value = BigInteger::Parse(amount);
  if (!value) {
    error = "AMOUNT: " + Quoted(amount) +
            " is not a fixed-point amount in plain decimal digits (an optional '-', then digits)";
    return false;
  }
  std::string text = BigIntegerExtension::ToFormatString(*value, options.accuracy);
  if (options.json) {
    // Amount is the parsed value written back, not the text that was passed in.
    out << JsonLine()
               .Amount("Amount", *value)
               .Int("Accuracy", options.accuracy)
               .Text("Text", text)
               .Take()
        << '\n';
  } else {
    out << text << '\n';
  }
  return true;
}

bool BalanceReport::WriteObject(std::ostream& out, const InfrastructureDb& db,
                                const std::string& id, LevelRange levels, int32_t levelSpeed,
                                int32_t managerLevel, const Options& options, std::string& error) {
  const IncomeObject* object = db.GetIncomeObject(id);
  if (object == nullptr) {
    error = "ID: no income object " + Quoted(id);
    return false;
  }
  // Speed levels start at 1, unlike income levels, which may start at 0.
  if (levelSpeed < 1 || levelSpeed > EconomyLimits::MAX_LEVEL) {
    error = "--speed-level: must be from 1 to " + std::to_string(EconomyLimits::MAX_LEVEL) +
            ", is " + std::to_string(levelSpeed);
    return false;
  }
  if (!CheckLevels(levels, error)) return false;
  const Manager* manager = db.GetManagerByObjectId(id);
  if (!CheckManagerLevel(manager, "income object " + Quoted(id), managerLevel, error)) return false;

  // The order here must match the cells added in the loop, since Table pairs them by position.
  // Each "(compact)" column repeats the amount to its left in short notation; the JSON form leaves
  // these out.
  Table table({"Level", "LevelSpeed", "Income", "(compact)", "IncomeNext", "(compact)",
               "IncomeUpgradeCost", "(compact)", "Speed", "IsMaxSpeed", "SpeedUpgradeCost",
               "(compact)", "VisualState", "VisualStateNext", "CycleIncome", "(compact)"});
  const int32_t accuracy = options.accuracy;
  auto exact = [&](const BigInteger& v) { return ExactText(v, accuracy); };
  auto compact = [&](const BigInteger& v) {
    return BigIntegerExtension::ToFormatString(v, accuracy);
  };
  // 64-bit so that a range ending at the largest level stops instead of wrapping.
  for (int64_t level = levels.first; level <= levels.last; ++level) {
    auto l = static_cast<int32_t>(level);
    // Just the income level moves along the range; speed level and manager level are the same in
    // each row. The narrowed level fits, because CheckLevels has bounded the range.
    ObjectStateData data =
        IncomeObjectCalculator::Full(*object, manager, l, levelSpeed, managerLevel, accuracy);
    BigInteger cycle = IncomeObjectCalculator::CycleIncome(data);
    if (options.json) {
      out << JsonLine()
                 .Int("Level", l)
                 .Int("LevelSpeed", levelSpeed)
                 .Amount("Income", data.Income)
                 .Amount("IncomeNext", data.IncomeNext)
                 .Amount("IncomeUpgradeCost", data.IncomeUpgradeCost)
                 .Float("Speed", data.Speed)
                 .Bool("IsMaxSpeed", data.IsMaxSpeed)
                 .Amount("SpeedUpgradeCost", data.SpeedUpgradeCost)
                 .Int("VisualState", data.VisualState)
                 .Int("VisualStateNext", data.VisualStateNext)
                 .Amount("CycleIncome", cycle)
                 .Take()
          << '\n';
      // In JSON mode the table keeps its headers alone and is not written after the loop.
      continue;
    }
    table.Add({std::to_string(l), std::to_string(levelSpeed), exact(data.Income),
               compact(data.Income), exact(data.IncomeNext), compact(data.IncomeNext),
               exact(data.IncomeUpgradeCost), compact(data.IncomeUpgradeCost),
               FloatText(data.Speed), data.IsMaxSpeed ? "yes" : "no", exact(data.SpeedUpgradeCost),
               compact(data.SpeedUpgradeCost), std::to_string(data.VisualState),
               std::to_string(data.VisualStateNext), exact(cycle), compact(cycle)});
  }
  if (!options.json) table.Write(out);
  return true;
}

bool BalanceReport::WriteTransport(std::ostream& out, const InfrastructureDb& db,
                                   const std::string& id, LevelRange levels, int32_t managerLevel,
                                   const Options& options, std::string& error) {
  const Transport* transport = db.GetTransport(id);
  if (transport == nullptr) {
    error = "ID: no transport " + Quoted(id);
    return false;
  }
  if (!CheckLevels(levels, error)) return false;
  const Manager* manager = db.GetManagerByObjectId(id);
  if (!CheckManagerLevel(manager, "transport " + Quoted(id), managerLevel, error)) return false;

  Table table(
      {"Level", "Type", "Speed", "CurrentCapacity", "MaxCapacity", "UpgradeCost", "(compact)"});
  // The counter is 64-bit for the same reason as in WriteObject.
  for (int64_t level = levels.first; level <= levels.last; ++level) {
    auto l = static_cast<int32_t>(level);
    TransportUnitData data =
        TransportCalculator::Full(*transport, manager, l, managerLevel, options.accuracy);
    if (options.json) {
      out << JsonLine()
                 .Int("Level", l)
                 .Int("Type", static_cast<int32_t>(data.Type))
                 .Float("Speed", data.Speed)
                 .Int("CurrentCapacity", data.CurrentCapacity)
                 .Int("MaxCapacity", data.MaxCapacity)
                 .Amount("UpgradeCost", data.UpgradeCost)
                 .Take()
          << '\n';
      continue;
    }
    // The table spells the type out, with "Manage" for anything other than Simple, while JSON
    // carries the enum's number.
    table.Add({std::to_string(l), data.Type == TransportType::Simple ? "Simple" : "Manage",
               FloatText(data.Speed), std::to_string(data.CurrentCapacity),
               std::to_string(data.MaxCapacity), ExactText(data.UpgradeCost, options.accuracy),
               BigIntegerExtension::ToFormatString(data.UpgradeCost, options.accuracy)});
  }
  if (!options.json) table.Write(out);
  return true;
}

// The return value is the verdict on the content, not on the writing: false still comes with a
// full report on the stream.
bool BalanceReport::WriteValidation(std::ostream& out, const Options& options) {
  // Everything the game checks before it starts: settings, databases, templates and scenes.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  std::vector<std::string> problems = ContentCheck::Problems();

  if (options.json) {
    // JsonLine has no call for arrays, so the list is built by hand and passed through Raw. No
    // problems gives "[]".
    std::string list = "[";
    for (size_t i = 0; i < problems.size(); ++i) list += (i ? "," : "") + JsonString(problems[i]);
    out << JsonLine().Bool("Valid", problems.empty()).Raw("Problems", list + "]").Take() << '\n';
  } else if (problems.empty()) {
    out << "content is valid (" << engine::Resources::Root().string() << ")\n";
  } else {
    for (const auto& problem : problems) out << problem << '\n';
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
  }
  return problems.empty();
}

}  // namespace FENK
