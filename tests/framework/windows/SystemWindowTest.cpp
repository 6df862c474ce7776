/*
 * Opens the system message window through the fixture's window manager and checks its texts, its
 * ways of closing and its callbacks. Show packs a type, a blocking flag and counting callbacks
 * into the window's options; a test then lets the world settle before it looks at the live node,
 * because neither showing nor closing is expected to be finished when the call returns. The
 * counters are the evidence for which callback ran and how often. The last test takes another road
 * in: failed saves raise the message without any call to Show.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveDB.h"
#include "framework/services/strings/StringsController.h"
#include "framework/windows/SystemWindow.h"
#include "tests/framework/windows/WindowsFixture.h"

namespace {

using VARN::SystemWindow;

class SystemWindowTest : public WindowsFixture {
 protected:
  // The callbacks capture the fixture, so the counters add up over repeated calls within one test.
  // GoogleTest builds a new fixture for each test, which starts them at zero again.
  void Show(const std::string& type, bool blocking = false) {
    auto options = std::make_shared<VARN::Options>();
    SystemWindow::Data data;
    data.Type = type;
    data.IsBlockWindow = blocking;
    data.OnClick = [this] { ++clicks; };
    data.OnShow = [this] { ++shows; };
    options->Data = data;
    options->ExecuteOnClosedWindow = [this] { ++closed; };
    manager->ShowWindow(SystemWindow::NAME, options);
  }
  // Null when no such window is live, which lets tests assert that it is gone. TextOf has no such
  // check: it needs an open window and a path that leads to a node with a Text.
  SystemWindow* Window() const {
    engine::Node* node = Live(SystemWindow::NAME);
    return node != nullptr ? node->GetComponent<SystemWindow>() : nullptr;
  }
  std::string TextOf(const char* path) const {
    return Live(SystemWindow::NAME)->Find(path)->GetComponent<engine::Text>()->text;
  }
  int clicks = 0, shows = 0, closed = 0;
};

TEST_F(SystemWindowTest, ShowsTheTextsOfItsKindInTheCurrentLocale) {
  VARN::Varn::Service()->Strings->ChangeLanguage("en");
  Show("noconnection");
  Settle();
  EXPECT_EQ(TextOf("Panel/Header/Title"), "No connection");
  EXPECT_EQ(TextOf("Panel/Message"), "Check your internet connection and try again.");
  EXPECT_EQ(TextOf("Panel/Button/Face/Label"), "Retry");
  VARN::Varn::Service()->Strings->ChangeLanguage("de");
  world->Step();
  EXPECT_EQ(TextOf("Panel/Header/Title"), "Keine Verbindung") << "an open window follows a switch";
  EXPECT_EQ(TextOf("Panel/Button/Face/Label"), "Erneut versuchen");
  VARN::Varn::Service()->Strings->ChangeLanguage("en");
}

TEST_F(SystemWindowTest, ABlockingMessageKeepsItsButtonFromClosingIt) {
  Show("updategame", true);
  Settle();
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(Live(SystemWindow::NAME)->Find("Panel/Header/Close")->IsActiveInHierarchy())
      << "no cross offers to close what cannot be closed";
  // Pressed twice so that the second click proves the first neither closed the window nor disabled
  // its button.
  Window()->button->Press();
  Window()->button->Press();
  Settle();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(manager->NameShowedWindow(), SystemWindow::NAME) << "still open";
  PressBack();
  Settle();
  EXPECT_EQ(closed, 1) << "the template lets the back key close it";
  EXPECT_FALSE(manager->HasActiveWindows());
  // Reuses the same window name without the blocking flag, to show that the hidden cross does not
  // carry over from the message before.
  Show("noconnection");
  Settle();
  EXPECT_TRUE(Live(SystemWindow::NAME)->Find("Panel/Header/Close")->IsActiveInHierarchy())
      << "the next, ordinary message has its cross again";
}

TEST_F(SystemWindowTest, AMessageClosesThroughItsButtonAndRunsOnShowEachTimeItShows) {
  Show("purchasefailed");
  Settle();
  manager->ShowWindow("Still");  // covers it; it is hidden
  Settle();
  PressBack();
  Settle();
  EXPECT_EQ(shows, 2) << "shown again when the window above closed";
  Window()->button->Press();
  Settle();
  EXPECT_EQ(clicks, 0) << "OnClick belongs to blocking messages";
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(manager->HasActiveWindows());
}

TEST_F(SystemWindowTest, AMessageWithoutItsRecordIsNotShownAndTheNextOneIs) {
  manager->ShowWindow(SystemWindow::NAME);
  Settle();
  EXPECT_TRUE(Logged("without a SystemWindow::Data record"));
  EXPECT_FALSE(manager->HasActiveWindows());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(triggers.back(), "AllClosed:") << "the dimming layer went with it";
  Show("message");
  Settle();
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->IsActive);
}

}  // namespace

TEST_F(SystemWindowTest, ASaveThatFailedIsToldToThePlayerOnceThroughASystemMessage) {
  VARN::Varn::Service()->Strings->ChangeLanguage("en");
  // Two failures are queued, one for each Save below.
  world->store.FailNextCommits(2);
  world->store.SetString("probe", "1");
  VARN::Varn::Core()->Save(true, false);
  world->store.SetString("probe", "2");
  VARN::Varn::Core()->Save(true, false);  // fails again: still one message
  Settle();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Info()->Type, "savefailed");
  EXPECT_EQ(TextOf("Panel/Header/Title"), "Saving failed");
  EXPECT_EQ(TextOf("Panel/Message"), VARN::Varn::Service()->Strings->Get("str_save_failed"));
  // One press has to be enough: had each failure queued its own message, the second would be
  // showing after Settle.
  PressBack();
  Settle();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(VARN::SaveDB::HasNotices());
}
