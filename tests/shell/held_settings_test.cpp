// A settings file that another program holds while Kopino starts: the defaults run meanwhile,
// but the file keeps the user's values, and Options and Close bring them back once it is free.
#include <string>

#include "shell_fixture.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::shell {
namespace {

using desktop::memory::UserTypes;

constexpr std::string_view kUsersFile =
    "[OPTION]\r\nKEY=74\r\nDCOUNT=25\r\nCALC=7\r\nSPKEY=-1\r\n[WINDOW]\r\nDEFAULT=1\r\n";

class HeldSettingsTest : public ShellTest {
 protected:
  void StartWhileHeld() {
    store.file.held = true;
    Start(kUsersFile);
    ASSERT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}))
        << "the defaults run while the file cannot be read";
  }
  void LetGo() { store.file.held = false; }
};

TEST_F(HeldSettingsTest, OptionsAndCloseOnceFreeKeepEveryValueOfTheFile) {
  StartWhileHeld();
  LetGo();

  Tray(kOptions);
  EXPECT_EQ(Dialog().letter_list.ItemIndex(), 'J' - 'A') << "the dialog shows the file's values";
  EXPECT_EQ(Dialog().history_count.Text(), "25");
  EXPECT_TRUE(Dialog().remember_position.Checked());
  PressClose();

  EXPECT_EQ(Ini(), kUsersFile) << "a mode outside 0..2 included";
  EXPECT_EQ(state->KeyIndex(), 'J' - 'A');
  EXPECT_EQ(state->HistoryMax(), 25);
  EXPECT_EQ(state->CalcMode(), FormulaMode{7});
  EXPECT_EQ(state->CalcKey(), -1);
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'J'}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HeldSettingsTest, WhatTheUserChangedWhileTheFileWasHeldIsAppliedWithTheRest) {
  StartWhileHeld();
  Tray(kOptions);  // still held: the dialog shows the defaults
  EXPECT_EQ(Dialog().history_count.Text(), "10");
  UserTypes(Dialog().history_count, "50");
  LetGo();

  PressClose();

  EXPECT_EQ(Ini(),
            "[OPTION]\r\nKEY=74\r\nDCOUNT=50\r\nCALC=7\r\nSPKEY=-1\r\n[WINDOW]\r\nDEFAULT=1\r\n");
  EXPECT_EQ(state->HistoryMax(), 50);
  EXPECT_EQ(state->KeyIndex(), 'J' - 'A');
}

TEST_F(HeldSettingsTest, CloseWhileStillHeldWritesNothingAndSaysWhichFile) {
  StartWhileHeld();
  Tray(kOptions);

  PressClose();

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), Texts{"/kopino/KOPINO.INI に書き込めません."});
  LetGo();
  EXPECT_EQ(Ini(), kUsersFile);
  // Once free, the next Options and Close still find the user's values.
  Tray(kOptions);
  PressClose();
  EXPECT_EQ(Ini(), kUsersFile);
  EXPECT_EQ(state->KeyIndex(), 'J' - 'A');
}

}  // namespace
}  // namespace kopino::shell
