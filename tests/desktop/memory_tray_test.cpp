// The in-memory tray icon and its menu: added at once or refused, opened by the left button
// only, chosen by click or accelerator, back after the shell restarts, gone with its window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::desktop::memory {
namespace {

// The values run from 1 to 3 and serve as the menu's command ids; the separator has one too,
// though it cannot be chosen.
enum Item { kOpen = 1, kSeparator, kQuit };

class MemoryTrayTest : public testing::Test {
 protected:
  void SetUp() override { desktop.application().SetTitle("Kopino"); }

  // A hidden window with the menu and, unless the tray refuses, the icon.
  TrayIcon& AddIcon() {
    // The menu is stored before the icon is requested, since the icon needs it and the request may
    // throw.
    menu = &dynamic_cast<MemoryPopupMenu&>(window->Controls().AddPopupMenu(
        {.items = {{kOpen, "開く(&O)"}, {kSeparator, "-"}, {kQuit, "終了(&Q)"}},
         .on_command = [this](int id) {
           // The id is recorded before kQuit throws, so a failed command still counts as chosen.
           chosen.push_back(id);
           if (id == kQuit) throw Error("quit failed");
         }}));
    return window->Controls().AddTrayIcon({.hint = "Kopino", .picture = "TRAY"}, *menu);
  }

  MemoryDesktop desktop;
  WindowMessages messages;
  std::unique_ptr<Window> window = desktop.NewWindow({}, messages);
  MemoryPopupMenu* menu = nullptr;
  std::vector<int> chosen;
};

TEST_F(MemoryTrayTest, TheIconAppearsWhenMadeAndGoesWithItsWindow) {
  TrayIcon& icon = AddIcon();
  ASSERT_EQ(desktop.tray().Icons().size(), 1u);
  EXPECT_EQ(desktop.tray().Icons()[0]->Hint(), "Kopino");
  EXPECT_EQ(&icon, desktop.tray().Icons()[0]);

  // The icon reference is dead from here on, which is why the identity check comes first.
  window.reset();

  EXPECT_TRUE(desktop.tray().Icons().empty());
}

// The error leaves AddIcon as an exception, and a single counted attempt shows that the refusal
// was not followed by a retry.
TEST_F(MemoryTrayTest, ARefusedIconRaisesTheShellsErrorAndLeavesNothing) {
  desktop.tray().RefuseIcons(true);

  try {
    AddIcon();
    FAIL() << "the icon was added";
  } catch (const TrayIconRefusedError& error) {
    EXPECT_STREQ(error.what(), "Cannot Create System Shell Notification Icon");
  }
  EXPECT_TRUE(desktop.tray().Icons().empty());
  EXPECT_EQ(desktop.tray().AddAttempts(), 1);
}

TEST_F(MemoryTrayTest, TheIconComesBackWhenTheShellRestarts) {
  AddIcon();

  desktop.tray().ShellRestarts();

  // Exactly one icon: it was neither lost in the restart nor added a second time.
  EXPECT_EQ(desktop.tray().Icons().size(), 1u);
}

// An empty OpenAt means that the menu is closed. The right button leaves it empty, the left button
// sets it to the mouse position, and choosing an item empties it again.
TEST_F(MemoryTrayTest, TheLeftButtonOpensTheMenuAtTheMouseAndTheRightButtonNothing) {
  TrayIcon& icon = AddIcon();
  auto& memory_menu = dynamic_cast<MemoryPopupMenu&>(*menu);

  UserClicksTrayIcon(icon, MouseButton::kRight, {900, 740});
  EXPECT_FALSE(memory_menu.OpenAt());
  EXPECT_THROW(UserChoosesMenuItem(*menu, kOpen), DesktopMisuse) << "no menu is open";

  UserClicksTrayIcon(icon, MouseButton::kLeft, {900, 740});
  EXPECT_EQ(memory_menu.OpenAt(), (Point{900, 740}));
  UserChoosesMenuItem(*menu, kOpen);

  EXPECT_FALSE(memory_menu.OpenAt());
  EXPECT_EQ(chosen, (std::vector<int>{kOpen}));
}

TEST_F(MemoryTrayTest, AcceleratorsChooseTheirItemAndOtherKeysNothing) {
  TrayIcon& icon = AddIcon();

  UserClicksTrayIcon(icon, MouseButton::kLeft);
  // 'x' belongs to no item and leaves the menu open, so 'o' can follow without another click. It
  // matches the O after the ampersand in either letter case.
  UserPressesMenuKey(*menu, 'x');
  UserPressesMenuKey(*menu, 'o');
  UserClicksTrayIcon(icon, MouseButton::kLeft);
  // The separator is refused and nothing is chosen, so the menu is still open and has to be
  // dismissed.
  EXPECT_THROW(UserChoosesMenuItem(*menu, kSeparator), DesktopMisuse);
  UserDismissesMenu(*menu);

  EXPECT_EQ(chosen, (std::vector<int>{kOpen}));
}

TEST_F(MemoryTrayTest, ACommandsErrorIsShownInTheErrorBox) {
  TrayIcon& icon = AddIcon();

  // The handler's exception does not reach the test; it ends in the error box with a full stop
  // added.
  UserChoosesFromTrayMenu(icon, kQuit);

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), (std::vector<std::string>{"quit failed."}));
}

// Checking one item leaves the other unchecked, and an id that is not in the menu throws instead
// of reading as unchecked.
TEST_F(MemoryTrayTest, TheCheckMarkBelongsToOneItem) {
  AddIcon();
  menu->SetChecked(kQuit, true);

  EXPECT_TRUE(menu->Checked(kQuit));
  EXPECT_FALSE(menu->Checked(kOpen));
  EXPECT_THROW(menu->Checked(99), std::out_of_range);
}

}  // namespace
}  // namespace kopino::desktop::memory
