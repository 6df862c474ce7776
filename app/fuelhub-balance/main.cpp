// The designer tool: prints prices, incomes and transport values from the shipped content with
// the game's own economy code, and checks the content as the game loads it. No window.
//   fuelhub-balance object oil_well --levels 1..50 --speed-level 5
//   fuelhub-balance --json transport tanker_truck --levels 0..20
// Exit codes: 0 done, 1 the content is invalid, 2 bad arguments (one line naming the argument).
#include <CLI/CLI.hpp>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "framework/core/root/GlobalSettings.h"
#include "game/economy/balance/BalanceReport.h"
#include "game/economy/database/Databases.h"

namespace {

constexpr int EXIT_INVALID_CONTENT = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;

int BadArguments(const std::string& message) {
  std::cerr << "fuelhub-balance: " << message << '\n';
  return EXIT_BAD_ARGUMENTS;
}

// Whole levels as the tool's own messages name them, rather than the parser's.
std::optional<int32_t> ParseInt(const std::string& text, const std::string& option,
                                std::string& error) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    error = option + ": \"" + text + "\" is not a whole number";
    return std::nullopt;
  }
  return value;
}

// Assets installed beside the program win over the source tree's, as for the game.
std::filesystem::path DefaultAssets() {
  std::error_code ec;
  auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside, ec)) return beside;
  return FUELHUB_ASSETS_DIR;
}

// Every amount depends on the money accuracy of the settings: without them a report would be
// computed at a fallback accuracy that is not the game's, so it is refused instead.
bool SettingsLoaded() {
  std::string error;
  if (engine::Resources::Load<VARN::GlobalSettings>(VARN::GlobalSettings::RESOURCE_PATH, &error))
    return true;
  std::cerr << "fuelhub-balance: " << error << "; run \"fuelhub-balance validate\"\n";
  return false;
}

// The economy content, or nothing with the reason on stderr.
const FENK::InfrastructureDb* LoadInfrastructure() {
  if (!FENK::Databases::IsValid<FENK::InfrastructureDb>()) {
    std::cerr << "fuelhub-balance: the content is invalid; run \"fuelhub-balance validate\"\n";
    return nullptr;
  }
  return &FENK::Databases::Infrastructure();
}

// Runs one report. A computation the checks above let through and that still cannot be done
// ends the tool with a message and exit 2 like any other refusal, never with an abort.
template <class Write>
int Report(Write write, std::string& error) {
  try {
    if (!write()) return BadArguments(error);
  } catch (const std::exception& e) {
    return BadArguments(std::string("cannot compute this report: ") + e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The tool reports problems itself, one per line; the engine's echo would repeat them.
  engine::Log::SetEchoToStderr(false);

  CLI::App app{"Fuel Hub balance tool: the economy's numbers from the content, without a window"};
  app.require_subcommand(1);
  app.fallthrough();
  bool json = false;
  app.add_flag("--json", json, "print JSON lines with the state's field names");

  std::string amount, accuracyText;
  auto* format = app.add_subcommand("format", "the compact notation of a fixed-point amount");
  format->add_option("AMOUNT", amount, "the stored integer (the amount times 10^accuracy)")
      ->required();
  format->add_option("--accuracy", accuracyText, "decimal places of the fixed point (0 to 9)");

  std::string objectId, objectLevels, speedLevelText = "1", objectManagerText = "0";
  auto* object = app.add_subcommand("object", "an income object's full state per income level");
  object->add_option("ID", objectId, "the income object's id")->required();
  object->add_option("--levels", objectLevels, "income levels A..B")->required();
  object->add_option("--speed-level", speedLevelText, "speed level (default 1)");
  object->add_option("--manager-level", objectManagerText, "manager level (default 0, not hired)");

  std::string transportId, transportLevels, transportManagerText = "0";
  auto* transport = app.add_subcommand("transport", "a transport's full state per level");
  transport->add_option("ID", transportId, "the transport's id")->required();
  transport->add_option("--levels", transportLevels, "levels A..B")->required();
  transport->add_option("--manager-level", transportManagerText,
                        "manager level (default 0, not hired)");

  std::string assetsDir;
  auto* validate = app.add_subcommand("validate", "check the content as the game loads it");
  validate->add_option("--assets", assetsDir, "the assets folder (default: the shipped content)");

  // The parser would only say that a command is missing; name the word it did not know.
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word.empty() || word[0] == '-') continue;
    if (word != "format" && word != "object" && word != "transport" && word != "validate")
      return BadArguments("COMMAND: \"" + word +
                          "\" is not one of format, object, transport, validate");
    break;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    return BadArguments(error.what());
  }

  std::string error;
  engine::Resources::SetRoot(DefaultAssets());
  FENK::BalanceReport::Options options;
  options.json = json;

  if (validate->parsed()) {
    if (!assetsDir.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_directory(assetsDir, ec))
        return BadArguments("--assets: \"" + assetsDir + "\" is not a folder");
      engine::Resources::SetRoot(std::filesystem::absolute(assetsDir, ec));
    }
    return FENK::BalanceReport::WriteValidation(std::cout, options) ? 0 : EXIT_INVALID_CONTENT;
  }

  if (format->parsed()) {
    if (accuracyText.empty() && !SettingsLoaded()) return EXIT_INVALID_CONTENT;
    options.accuracy = VARN::GlobalSettings::ProjectAccuracy();
    if (!accuracyText.empty()) {
      auto accuracy = ParseInt(accuracyText, "--accuracy", error);
      if (!accuracy) return BadArguments(error);
      options.accuracy = *accuracy;
    }
    if (!FENK::BalanceReport::WriteFormat(std::cout, amount, options, error))
      return BadArguments(error);
    return 0;
  }

  if (!SettingsLoaded()) return EXIT_INVALID_CONTENT;
  options.accuracy = VARN::GlobalSettings::ProjectAccuracy();
  if (object->parsed()) {
    auto levels = FENK::BalanceReport::ParseLevels(objectLevels, "--levels", error);
    if (!levels) return BadArguments(error);
    auto speedLevel = ParseInt(speedLevelText, "--speed-level", error);
    if (!speedLevel) return BadArguments(error);
    auto managerLevel = ParseInt(objectManagerText, "--manager-level", error);
    if (!managerLevel) return BadArguments(error);
    const FENK::InfrastructureDb* db = LoadInfrastructure();
    if (db == nullptr) return EXIT_INVALID_CONTENT;
    return Report(
        [&] {
          return FENK::BalanceReport::WriteObject(std::cout, *db, objectId, *levels, *speedLevel,
                                                  *managerLevel, options, error);
        },
        error);
  }

  auto levels = FENK::BalanceReport::ParseLevels(transportLevels, "--levels", error);
  if (!levels) return BadArguments(error);
  auto managerLevel = ParseInt(transportManagerText, "--manager-level", error);
  if (!managerLevel) return BadArguments(error);
  const FENK::InfrastructureDb* db = LoadInfrastructure();
  if (db == nullptr) return EXIT_INVALID_CONTENT;
  return Report(
      [&] {
        return FENK::BalanceReport::WriteTransport(std::cout, *db, transportId, *levels,
                                                   *managerLevel, options, error);
      },
      error);
}
