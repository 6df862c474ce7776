/*
 * Draws the currency rows of the cheat panel and turns each button press into a ChangeItemCount
 * call on the player. OnEnable registers Draw as a panel section and OnDisable removes it; in
 * between, Draw passes the typed exponents to AddSoft and SpendSoft and the fixed amounts to
 * Change. The static methods do nothing without a player, so they can also be called without the
 * panel.
 */
#include "game/ui/debug/CurrencyCheats.h"

#include <imgui.h>

#include <charconv>

#include "framework/services/debug/Cheater.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/player/PlayerController.h"

namespace FENK {
namespace {

const ImVec4 ADD{0.16f, 0.62f, 0.28f, 1};
const ImVec4 SPEND{0.75f, 0.2f, 0.2f, 1};

bool ColoredButton(const char* label, const ImVec4& color) {
  // Every push needs its pop, or the colour would leak into the widgets drawn after this one.
  ImGui::PushStyleColor(ImGuiCol_Button, color);
  bool pressed = ImGui::Button(label);
  ImGui::PopStyleColor();
  return pressed;
}

}  // namespace

engine::BigInteger CurrencyCheats::SoftAmount(const std::string& input, int defaultExponent) {
  int exponent = defaultExponent;
  int parsed = 0;
  auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), parsed);
  // The whole text must be a number in range: "3" gives 10^3 = 1000, while "", "12a", "-3" and
  // "401" keep the default exponent.
  if (ec == std::errc() && end == input.data() + input.size() && parsed >= 0 && parsed <= 400)
    exponent = parsed;
  return BigIntegerExtension::ToProjectAccuracy(engine::BigInteger::Pow(10, exponent));
}

void CurrencyCheats::AddSoft(const std::string& input) {
  if (Game::Player == nullptr) return;
  Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, SoftAmount(input, 2), "cheat");
}

void CurrencyCheats::SpendSoft(const std::string& input) {
  if (Game::Player == nullptr) return;
  engine::BigInteger amount = SoftAmount(input, 2);
  // A refused spend is repeated with the exact balance, which leaves the player at zero.
  if (!Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, -amount, "cheat"))
    Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency,
                                  -Game::Player->Model().SoftCurrency(), "cheat");
}

void CurrencyCheats::Change(VARN::GameItem item, int32_t amount) {
  if (Game::Player == nullptr) return;
  // Only a refused spend goes on. With 30 gems, a change of -100 is refused and then repeated as
  // -30.
  if (Game::Player->ChangeItemCount(item, amount, "cheat") || amount >= 0) return;
  const IPlayer& model = Game::Player->Model();
  // Any item other than HardCurrency and Coin is read as tokens, so a new currency needs its own
  // case here.
  int32_t balance = item == VARN::GameItem::HardCurrency ? model.HardCurrency()
                    : item == VARN::GameItem::Coin       ? model.Coins()
                                                         : model.Tokens();
  Game::Player->ChangeItemCount(item, -balance, "cheat");
}

void CurrencyCheats::OnEnable() {
  _section = VARN::Cheater::AddSection([this] { Draw(); });
}

void CurrencyCheats::OnDisable() {
  // -1 means not registered. Resetting it lets the destructor call this again after a normal
  // disable.
  if (_section >= 0) VARN::Cheater::RemoveSection(_section);
  _section = -1;
}

void CurrencyCheats::Draw() {
  ImGui::SetNextItemWidth(40);
  // ImGui hides the text after ## but uses it as the widget's id, so the two input fields need
  // different ones.
  ImGui::InputText("##add", _addInput, sizeof _addInput, ImGuiInputTextFlags_CharsDecimal);
  ImGui::SameLine();
  if (ColoredButton("+ cash 10^n", ADD)) AddSoft(_addInput);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(40);
  ImGui::InputText("##spend", _spendInput, sizeof _spendInput, ImGuiInputTextFlags_CharsDecimal);
  ImGui::SameLine();
  if (ColoredButton("- cash 10^n", SPEND)) SpendSoft(_spendInput);
  struct Row {
    const char* add;
    const char* spend;
    VARN::GameItem item;
    int32_t amount;
  } rows[] = {{"+100 gems", "-100 gems", VARN::GameItem::HardCurrency, 100},
              {"+100 coins", "-100 coins", VARN::GameItem::Coin, 100},
              {"+50 tokens", "-50 tokens", VARN::GameItem::Token, 50}};
  for (const auto& row : rows) {
    if (ColoredButton(row.add, ADD)) Change(row.item, row.amount);
    ImGui::SameLine();
    if (ColoredButton(row.spend, SPEND)) Change(row.item, -row.amount);
  }
}

}  // namespace FENK
