// Closing the dialog from its title bar and quitting from the tray: the position keys are
// written, and the close completes even when they cannot be.
#include <string>

#include "shell_fixture.h"

namespace kopino::shell {
namespace {

// No settings text is passed to Start, so remembering is off here. The popup is moved off its
// starting place first, so that 200 and 150 can only come from where it stands at the close.
TEST_F(ShellTest, TheTitleBarCloseSavesThePositionHidesAndKeepsRunning) {
  Start();
  popup->window().SetLeft(200);
  popup->window().SetTop(150);
  Tray(kOptions);

  CloseFromTitleBar();

  EXPECT_FALSE(dialog->Visible());
  // Comparing the whole file pins more than the four values: the section order, the CRLF line ends
  // and the absence of an [OPTION] section.
  EXPECT_EQ(Ini(), "[WINDOW]\r\nLEFT=200\r\nTOP=150\r\n[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n")
      << "written with remembering off too";
  EXPECT_FALSE(desktop.application().Terminated());
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

TEST_F(ShellTest, TheTitleBarCloseCompletesWhenThePositionCannotBeWritten) {
  Start();
  Tray(kOptions);
  // Made read-only only after the start and Options, so the one expected error box belongs to the
  // close.
  MakeSettingsReadOnly();

  CloseFromTitleBar();

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), Texts{"/kopino/KOPINO.INI に書き込めません."});
  EXPECT_FALSE(dialog->Visible());
}

TEST_F(ShellTest, QuitSavesThePositionWhileThePopupIsUpThenEndsTheLoop) {
  Start("[OPTION]\nKEY=70\n");
  popup->window().SetLeft(200);
  popup->window().SetTop(150);
  Tray(kOptions);
  // The dialog closes first: its write, one for the four keys, finds the hotkeys still registered.
  std::vector<std::size_t> registered_at_writes;
  store.before_write = [&] { registered_at_writes.push_back(RegisteredKeys().size()); };

  Tray(kQuit);

  // One element means one write for all four keys, and 2 means the letter and digit hotkeys were
  // both still registered. Unregistering them before the write would record 0.
  EXPECT_EQ(registered_at_writes, (std::vector<std::size_t>{2}));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(Stored("WINDOW", "LEFT"), "200");
  EXPECT_EQ(Stored("WINDOW", "TOP"), "150");
  EXPECT_EQ(Stored("SCREEN", "WIDTH"), "1024");
  EXPECT_EQ(Stored("SCREEN", "HEIGHT"), "768");
  EXPECT_EQ(Stored("OPTION", "KEY"), "70") << "the options are not written";
  // DCOUNT is not in the starting file, so it must still be absent afterwards.
  EXPECT_EQ(Stored("OPTION", "DCOUNT"), std::nullopt);
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(Watching());
  EXPECT_EQ(state->Clip(), nullptr);
  EXPECT_TRUE(desktop.application().Terminated());
}

TEST_F(ShellTest, QuitEndsTheProgramEvenWhenThePositionCannotBeWritten) {
  Start();
  // Options is never chosen here, yet the error box below still appears: the position is written
  // on quitting whether or not the dialog was opened.
  MakeSettingsReadOnly();

  Tray(kQuit);

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), Texts{"/kopino/KOPINO.INI に書き込めません."});
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(Watching());
  EXPECT_TRUE(desktop.application().Terminated());
}

TEST_F(ShellTest, QuitWhileStoppedEndsTheSameWay) {
  Start();
  Tray(kStop);

  Tray(kQuit);

  // The popup was not moved, so only the key's presence is checked, not a number.
  EXPECT_TRUE(Stored("WINDOW", "LEFT").has_value());
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_TRUE(desktop.application().Terminated());
}

}  // namespace
}  // namespace kopino::shell
