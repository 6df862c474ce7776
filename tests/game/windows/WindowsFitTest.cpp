// Every window of the game on the screens players have: a short and a squarer one, a tall one
// and a tall one with a notch and rounded corners, in English and in German. A window must fit
// the safe area, its texts must fit their boxes (no word broken in the middle, no line running
// out of its box or off the panel) and its buttons must be on screen, clear of the notch and
// clear of each other.
//
// With FUELHUB_WINDOW_SHOTS=<folder> every case is also drawn to <folder>/<screen>-<locale>-
// <window>.png, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/gdpr/GDPRWindow.h"
#include "framework/services/rateus/RateUsWindow.h"
#include "framework/services/strings/StringsController.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/windows/WindowsManager.h"
#include "game/economy/database/Databases.h"
#include "game/hub/HubFixture.h"
#include "game/startup/RateUsOffer.h"
#include "game/windows/RewardWindow.h"
#include "game/windows/SettingsWindow.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/UpgradeManagerWindow.h"
#include "game/windows/UpgradeObjectWindow.h"
#include "game/windows/WelcomeBackWindow.h"
#include "support/TestWorld.h"

namespace {

using Disk = std::map<std::string, std::string>;

struct Screen {
  const char* name;
  glm::ivec2 size;
  engine::Application::SafeInsets insets;  // top, bottom, left, right
};

// Screens as the game meets them: the reference, a short and a squarer one (older phones,
// tablets in a window), a tall one, and ones with a notch and a home bar (a tall phone, the
// reference, a folding phone opened).
// clang-format off
const Screen SCREENS[] = {
    {"portrait", {540, 960}, {0, 0, 0, 0}},
    {"short", {540, 720}, {0, 0, 0, 0}},
    {"squarer", {600, 800}, {0, 0, 0, 0}},
    {"tall", {540, 1170}, {0, 0, 0, 0}},
    {"notch", {540, 1170}, {88, 68, 0, 0}},
    {"notch-short", {540, 960}, {88, 68, 0, 0}},
    {"notch-squarer", {600, 800}, {88, 68, 0, 0}},
    {"notch-wide", {1080, 2340}, {132, 102, 0, 0}},
};
// clang-format on

const char* const LOCALES[] = {"en", "de"};

// A well-advanced hub: big balances make the longest amounts, built buildings at several
// levels (the pump jack's next speed level waits for its manager), locked and purchasable
// ones behind them.
Disk Progress() {
  Disk disk;
  disk["gdpr"] = R"({"Applied":true,"FirstLaunched":false})";
  disk["player"] = R"({"SoftCurrency":"888888888888888888888888888","Coins":12345,"Gems":9999})";
  disk["income_objects"] =
      R"({"Objects":[{"Id":"oil_well","Level":248,"LevelSpeed":24},)"
      R"({"Id":"pump_jack","Level":88,"LevelSpeed":20},)"
      R"({"Id":"crude_refinery","Level":1,"LevelSpeed":1}],"LastTimeInGame":)" +
      std::to_string(TestWorld::START_TICKS) + R"(,"MaxTimeOfflineIncome":120})";
  std::string done;
  for (const char* id : {"FirstBuilding", "FirstUpgrade", "SecondBuilding", "FirstTransport",
                         "SpeedUpgrades", "FirstManager", "ObjectsIncome", "OfflineIncome"})
    done += std::string(done.empty() ? "" : ",") + "\"" + id + "\"";
  disk["tutorial"] = R"({"CompletedTutorials":[)" + done + "]}";
  disk["rateus"] = R"({"Rated":true})";
  return disk;
}

struct WindowCase {
  const char* name;
  std::function<void(VARN::IWindowsManager&)> open;
};

std::shared_ptr<VARN::Options> With(std::any data) {
  auto options = std::make_shared<VARN::Options>();
  options->Data = std::move(data);
  return options;
}

std::shared_ptr<VARN::Options> System(const std::string& type) {
  VARN::SystemWindow::Data data;
  data.Type = type;
  data.IsBlockWindow = type == "updategame";
  if (data.IsBlockWindow) data.OnClick = [] {};
  return With(data);
}

const std::vector<WindowCase>& MapWindows() {
  static const std::vector<WindowCase> cases = {
      {"upgrade-object",
       [](auto& w) {
         w.ShowWindow(FENK::UpgradeObjectWindow::NAME,
                      With(FENK::UpgradeObjectWindow::Data{"oil_well"}));
       }},
      {"upgrade-object-gated",
       [](auto& w) {
         w.ShowWindow(FENK::UpgradeObjectWindow::NAME,
                      With(FENK::UpgradeObjectWindow::Data{"pump_jack"}));
       }},
      {"objects-income", [](auto& w) { w.ShowWindow("ObjectsIncomeWindow"); }},
      {"transport", [](auto& w) { w.ShowWindow("TransportWindow"); }},
      {"manager",
       [](auto& w) {
         w.ShowWindow(FENK::Managers::UI::UpgradeManagerWindow::NAME,
                      With(FENK::Managers::UI::UpgradeManagerWindow::Data{
                          "mgr_gus", FENK::ManagerRarity::Epic}));
       }},
      {"reward",
       [](auto& w) {
         FENK::RewardWindow::Data data;
         data.Reward.ObjectId = "crude_refinery";
         data.Reward.Level = 100;
         data.Reward.Coins = 120;
         data.Reward.Cards = {{"mgr_wally", 12}, {"mgr_gus", 3}, {"mgr_petra", 1}};
         w.ShowWindow(FENK::RewardWindow::NAME, With(data));
       }},
      {"welcome-back",
       [](auto& w) {
         FENK::WelcomeBackWindow::Data data;
         data.AwaySeconds = 3 * 24 * 3600 + 5 * 3600 + 17 * 60;
         data.Amount = engine::BigInteger::Parse("888888888888888888888888888").value();
         data.CapMinutes = 120;
         data.CapReached = true;
         w.ShowWindow(FENK::WelcomeBackWindow::NAME, With(data));
       }},
      {"settings", [](auto& w) { w.ShowWindow(FENK::SettingsWindow::NAME); }},
      {"shop", [](auto& w) { w.ShowWindow(FENK::ShopWindow::NAME); }},
      {"rating", [](auto& w) { w.ShowWindow(VARN::RateUsWindow::NAME); }},
      {"update", [](auto& w) { w.ShowWindow(VARN::SystemWindow::NAME, System("updategame")); }},
      {"no-connection",
       [](auto& w) { w.ShowWindow(VARN::SystemWindow::NAME, System("noconnection")); }},
      {"purchase-failed",
       [](auto& w) { w.ShowWindow(VARN::SystemWindow::NAME, System("purchasefailed")); }},
  };
  return cases;
}

// Screen pixels, y down.
struct Box {
  float x0, y0, x1, y1;
  bool Inside(const Box& outer, float slack) const {
    return x0 >= outer.x0 - slack && y0 >= outer.y0 - slack && x1 <= outer.x1 + slack &&
           y1 <= outer.y1 + slack;
  }
  bool Overlaps(const Box& other) const {
    return x0 < other.x1 - 0.5f && other.x0 < x1 - 0.5f && y0 < other.y1 - 0.5f &&
           other.y0 < y1 - 0.5f;
  }
  bool Empty() const { return x1 - x0 < 0.5f || y1 - y0 < 0.5f; }
  Box Clip(const Box& by) const {
    return {std::max(x0, by.x0), std::max(y0, by.y0), std::min(x1, by.x1), std::min(y1, by.y1)};
  }
};

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "[" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << "]";
  return out.str();
}

Box OnScreen(const engine::RectTransform& rect) {
  engine::Rect r = rect.ScreenRect();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

std::string PathOf(const engine::Node* node, const engine::Node* top) {
  std::string path;
  for (const engine::Node* n = node; n != nullptr && n != top; n = n->Parent())
    path = n->Name() + (path.empty() ? "" : "/" + path);
  return path;
}

// The nearest masking ancestor's rectangle on screen, if any.
const engine::RectTransform* MaskOf(const engine::Node* node) {
  for (const engine::Node* n = node->Parent(); n != nullptr; n = n->Parent())
    if (n->GetComponent<engine::Mask>() != nullptr) return n->GetComponent<engine::RectTransform>();
  return nullptr;
}

std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// What is wrong with a text in its box, or "".
// The box of the nearest shape behind a node (the panel, a button's face, a pill): where its
// letters must stay.
Box BackgroundOf(const engine::Node* node, const Box& panel) {
  for (const engine::Node* n = node->Parent(); n != nullptr; n = n->Parent())
    if (auto* image = n->GetComponent<engine::Image>(); image != nullptr && image->color.a > 0.05f)
      if (auto* rect = n->GetComponent<engine::RectTransform>()) return OnScreen(*rect);
  return panel;
}

std::string TextFault(engine::Text& text, const Box& panel, Box& drawnOut) {
  auto* rect = text.GetNode()->GetComponent<engine::RectTransform>();
  if (rect == nullptr || !rect->HasLayout()) return "";
  const engine::Rect r = rect->LocalRect();
  const auto& chars = text.Characters();
  const std::vector<uint32_t> cps = CodePoints(text.text);
  if (chars.size() != cps.size() + 1) return "";
  // A glyph may reach a hair past its advance; a few units is not a cut.
  const float slack = 0.04f * static_cast<float>(text.fontSize) + 1.0f;
  for (size_t i = 0; i + 1 < chars.size(); ++i) {
    if (cps[i] == ' ' || cps[i] == '\n' || chars[i].width <= 0) continue;
    if (chars[i].cursor.x < r.x - slack || chars[i].cursor.x + chars[i].width > r.x + r.w + slack)
      return "runs out of its box sideways (" + std::to_string(static_cast<int>(r.w)) +
             " units wide)";
    if (chars[i + 1].line != chars[i].line && cps[i + 1] != ' ' && cps[i + 1] != '\n' &&
        i + 2 < chars.size())
      return "breaks a word in the middle (" + std::to_string(static_cast<int>(r.w)) +
             " units wide)";
  }
  const int lines = text.LineCount();
  const float step = text.LineHeight();
  const float height =
      lines <= 0 ? 0 : step * static_cast<float>(lines - 1) + step / text.lineSpacing;
  // The font's line box holds room above and below the letters: a text a little taller than
  // its box still draws inside it.
  if (height > r.h + 0.3f * static_cast<float>(text.fontSize))
    return std::to_string(lines) + " lines do not fit its box (" +
           std::to_string(static_cast<int>(height)) + " > " +
           std::to_string(static_cast<int>(r.h)) + " units)";
  // Where the letters are drawn must be on the panel (unless a scroll view clips them).
  if (MaskOf(text.GetNode()) == nullptr && lines > 0) {
    float x0 = 1e9f, x1 = -1e9f;
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
      if (cps[i] == ' ' || cps[i] == '\n' || chars[i].width <= 0) continue;
      x0 = std::min(x0, chars[i].cursor.x);
      x1 = std::max(x1, chars[i].cursor.x + chars[i].width);
    }
    if (x0 < x1) {
      const float top = chars.front().cursor.y;
      glm::vec2 a = rect->LocalToScreen({x0, top}), b = rect->LocalToScreen({x1, top - height});
      Box drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      drawnOut = drawn;
      const Box back = BackgroundOf(text.GetNode(), panel);
      if (!drawn.Inside(back, 2.0f))
        return "is drawn off the shape behind it " + Describe(drawn) + " outside " + Describe(back);
    }
  }
  return "";
}

class WindowsFitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Close();
    engine::Application::SetSimulatedSafeInsets({0, 0, 0, 0});
    engine::Application::SetScreenSize(_screenBefore);
  }

  void Boot(const Screen& screen, const char* locale, bool loader) {
    Close();
    engine::Application::SetSimulatedSafeInsets(screen.insets);
    // Drawing the hub behind every window costs most of the time: only when pictures are asked.
    if (ShotsFolder() != nullptr)
      context = std::make_unique<engine::OffscreenRenderContext>(screen.size.x, screen.size.y);
    engine::Application::SetScreenSize(screen.size);
    ui.SetScreenSize(screen.size);
    FENK::Databases::Reset();
    FENK::RateUsOffer::ResetRun();
    if (loader) {
      world = std::make_unique<TestWorld>(false);
    } else {
      world = std::make_unique<TestWorld>(Progress(), TestWorld::START_TICKS);
    }
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world->engine.AddSystem(&ui);
    engine::Application::SetUrlOpener([](const std::string&) { return true; });
    if (loader) {
      ASSERT_TRUE(world->engine.Scenes().LoadScene(VARN::StaticVariables::Loader));
      world->Step();
    } else {
      ASSERT_TRUE(world->engine.Scenes().LoadScene("Map"));
      world->StepSeconds(0.2);
    }
    if (VARN::VarnService* service = VARN::Varn::Service(); !loader && service && service->Strings)
      service->Strings->ChangeLanguage(locale);
  }

  void Close() {
    if (world) world->engine.RemoveSystem(&ui);
    world.reset();
    context.reset();
    engine::Application::SetUrlOpener(nullptr);
    FENK::Databases::Reset();
    FENK::RateUsOffer::ResetRun();
  }

  VARN::WindowsManager* Manager() const {
    return dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
  }

  void CloseWindows() {
    for (int i = 0; i < 4 && Manager()->TopWindow() != nullptr; ++i) {
      Manager()->TopWindow()->Cancel();
      world->StepSeconds(0.45);
    }
  }

  // Everything wrong with the window on top, one line each.
  std::vector<std::string> Faults(const Screen& screen) {
    std::vector<std::string> faults;
    VARN::BaseWindow* window = Manager()->TopWindow();
    if (window == nullptr) return {"the window did not open"};
    engine::Node* top = window->GetNode();
    const glm::vec4 area = engine::Application::SafeArea();
    const float h = static_cast<float>(screen.size.y);
    const Box safe{area.x, h - (area.y + area.w), area.x + area.z, h - area.y};

    engine::Node* part = window->animationPartWindow.Get();
    if (part == nullptr) part = top;
    const Box panel = OnScreen(*part->GetComponent<engine::RectTransform>());
    if (!panel.Inside(safe, 1.0f))
      faults.push_back("the panel " + Describe(panel) + " leaves the safe area " + Describe(safe));

    std::vector<std::pair<std::string, Box>> buttons;
    struct Drawn {
      std::string what, path;
      Box box;
    };
    std::vector<Drawn> texts;
    std::vector<engine::Node*> stack{top};
    while (!stack.empty()) {
      engine::Node* node = stack.back();
      stack.pop_back();
      if (!node->IsActiveInHierarchy()) continue;
      for (const auto& child : node->Children()) stack.push_back(child.get());
      const std::string path = PathOf(node, top);
      if (auto* text = node->GetComponent<engine::Text>(); text && !text->text.empty()) {
        Box drawn{0, 0, 0, 0};
        std::string fault = TextFault(*text, panel, drawn);
        if (!fault.empty()) faults.push_back("\"" + text->text + "\" at " + path + " " + fault);
        if (!drawn.Empty()) texts.push_back({"\"" + text->text + "\" at " + path, path, drawn});
      }
      auto* button = node->GetComponent<engine::Button>();
      auto* rect = node->GetComponent<engine::RectTransform>();
      if (button == nullptr || rect == nullptr) continue;
      Box box = OnScreen(*rect);
      if (const engine::RectTransform* mask = MaskOf(node)) {
        box = box.Clip(OnScreen(*mask));
        if (box.Empty()) continue;  // scrolled out of sight
      }
      if (!box.Inside(safe, 1.0f))
        faults.push_back("the button " + path + " " + Describe(box) + " leaves the safe area " +
                         Describe(safe));
      buttons.emplace_back(path, box);
    }
    for (size_t a = 0; a < buttons.size(); ++a)
      for (size_t b = a + 1; b < buttons.size(); ++b) {
        const auto& [pa, ba] = buttons[a];
        const auto& [pb, bb] = buttons[b];
        const bool nested = pa.rfind(pb + "/", 0) == 0 || pb.rfind(pa + "/", 0) == 0;
        if (!nested && ba.Overlaps(bb))
          faults.push_back("the buttons " + pa + " and " + pb + " overlap");
      }
    // A text drawn over a button it does not belong to reads as the button's caption.
    for (const Drawn& t : texts)
      for (const auto& [path, box] : buttons)
        if (t.path.rfind(path + "/", 0) != 0 && t.box.Overlaps(box))
          faults.push_back(t.what + " runs over the button " + path);
    return faults;
  }

  static const char* ShotsFolder() {
    const char* folder = std::getenv("FUELHUB_WINDOW_SHOTS");
    return folder != nullptr && *folder != '\0' ? folder : nullptr;
  }

  void Shoot(const Screen& screen, const char* locale, const std::string& window) {
    const char* folder = ShotsFolder();
    if (folder == nullptr || context == nullptr) return;
    context->DrawFrame(engine::Color::Hex(0x1B2838));
    context->SaveScreenshot(std::string(folder) + "/" + screen.name + "-" + locale + "-" + window +
                            ".png");
  }

  void Check(const Screen& screen, const char* locale, const std::string& window) {
    SCOPED_TRACE(std::string(screen.name) + " " + locale + " " + window);
    Shoot(screen, locale, window);
    for (const auto& fault : Faults(screen)) ADD_FAILURE() << fault;
  }

  std::unique_ptr<engine::OffscreenRenderContext> context;
  glm::ivec2 _screenBefore = engine::Application::ScreenSize();
  std::unique_ptr<TestWorld> world;
  engine::UiSystem ui;
};

TEST_F(WindowsFitTest, EveryWindowFitsEveryScreenInEveryLanguage) {
  for (const Screen& screen : SCREENS) {
    Boot(screen, LOCALES[0], false);
    if (HasFatalFailure()) return;
    // The hub stands still behind the windows (they animate in unscaled time): its trucks and
    // cycles would only cost frames here.
    world->engine.SetTimeScale(0);
    for (const char* locale : LOCALES) {
      VARN::Varn::Service()->Strings->ChangeLanguage(locale);
      for (const WindowCase& c : MapWindows()) {
        c.open(*Manager());
        world->StepSeconds(0.5);
        Check(screen, locale, c.name);
        CloseWindows();
      }
    }
  }
}

TEST_F(WindowsFitTest, TheConsentPromptFitsEveryScreenInEveryLanguage) {
  for (const Screen& screen : SCREENS)
    for (const char* locale : LOCALES) {
      Boot(screen, locale, true);
      if (HasFatalFailure()) return;
      auto asking = [] {
        VARN::VarnService* service = VARN::Varn::Service();
        return service != nullptr && service->Windows != nullptr &&
               service->Windows->NameShowedWindow() == VARN::GDPRWindow::NAME;
      };
      for (int frame = 0; frame < 300 && !asking(); ++frame) world->Step();
      ASSERT_TRUE(asking()) << "a first start asks for consent";
      VARN::Varn::Service()->Strings->ChangeLanguage(locale);
      world->StepSeconds(0.8);
      Check(screen, locale, "consent");
    }
}

}  // namespace
