// Kopino's start-up and end on the in-memory desktop: the state start-up leaves, Quit through
// the event loop, a refused tray icon, and a settings file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/kopino_app.h"
#include "shell/command_ids.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/memory_desktop/memory_user.h"
#include "tests/settings/fake_file_store.h"
#include "tests/settings/temp_folder.h"

namespace kopino::app {
namespace {

using desktop::HotkeyRegistration;
using Texts = std::vector<std::string>;

constexpr std::string_view kExecutable = "/opt/kopino/KOPINO.EXE";
// Beside kExecutable, where the program looks for its settings. The tests seed and read the store
// under this exact key, so a different spelling would leave the seeded options unread.
constexpr std::string_view kSettings = "/opt/kopino/KOPINO.INI";

// Each test gets its own desktop and store. User actions are queued before RunKopino or Run is
// called, because those calls return only after the loop has gone through them.
class KopinoAppTest : public ::testing::Test {
 protected:
  // The user chooses `item` from the tray menu once the event loop runs.
  void WhenRunning(shell::TrayCommand item) {
    // `item` is captured by value: this function has returned by the time the loop runs the step.
    desktop.application().WhenRunning([this, item] { Choose(item); });
  }
  void Choose(shell::TrayCommand item) {
    // A failed ASSERT leaves only Choose, not the test that queued it, but it keeps the next line
    // from indexing an empty list.
    ASSERT_EQ(desktop.tray().Icons().size(), 1u);
    desktop::memory::UserChoosesFromTrayMenu(*desktop.tray().Icons()[0], shell::MenuId(item));
  }
  bool AnyWindowShown() const {
    for (const auto* window : desktop.Windows()) {
      if (window->Visible()) return true;
    }
    return false;
  }

  // Both outlive the Kopino that a test or RunKopino makes, so what it did to the desktop and the
  // file can be examined after it has gone.
  desktop::memory::MemoryDesktop desktop;
  testing::FakeFileStore store;
};

TEST_F(KopinoAppTest, StartUpLeavesTheProgramHiddenInTheTrayWithItsKeysAndTheClipboardWatched) {
  // Copied before start-up, to show below that text already on the clipboard enters the history
  // without a new copy.
  desktop.clipboard().OtherProgramCopies("on the clipboard at start");
  Kopino kopino(desktop, kExecutable, store);

  // ASSERT rather than EXPECT, because the parts dereferenced next can be relied on only after a
  // successful start.
  ASSERT_TRUE(kopino.Start());

  const select::AppState& state = *kopino.state();
  const select::SelectPopup& popup = *kopino.popup();
  EXPECT_EQ(desktop.application().Title(), "Kopino");
  EXPECT_TRUE(desktop.application().HasOnDeactivate());
  // Still empty, although the history checked below already holds the clipboard's text.
  EXPECT_EQ(state.LastText(), "");
  EXPECT_EQ(state.Clip(), &desktop.clipboard());
  // Indices count from 0 at 'A', so 3 stands for 'D'. CalcKey's 3 stands for the digit '3'. Both
  // turn up in the registered hotkeys below.
  EXPECT_EQ(state.KeyIndex(), 3);
  EXPECT_EQ(state.HistoryMax(), 10);
  EXPECT_EQ(state.CalcMode(), FormulaMode::kOff);
  EXPECT_EQ(state.CalcKey(), 3);
  EXPECT_TRUE(state.Active());
  EXPECT_FALSE(popup.Armed());
  EXPECT_TRUE(popup.Idle());
  EXPECT_FALSE(popup.PreviewOn());
  EXPECT_EQ(desktop.clipboard_changes().Window(), popup.window().Handle());
  EXPECT_EQ(desktop.hotkeys().Registered(),
            (std::vector<HotkeyRegistration>{{popup.window().Handle(), 0x2001, 'D'},
                                             {popup.window().Handle(), 0x2011, '3'}}));
  EXPECT_EQ(state.HistorySnapshot(), Texts{"on the clipboard at start"});
  EXPECT_FALSE(AnyWindowShown());
  ASSERT_EQ(desktop.tray().Icons().size(), 1u);
  EXPECT_EQ(desktop.tray().Icons()[0]->Hint(), "Kopino");
  EXPECT_TRUE(desktop.message_boxes().Shown().empty());
  // The popup was shown once, centred, before the dialog's creation hid it.
  const auto& select = desktop.WindowCaptioned("Select");
  EXPECT_EQ(select.ShowCount(), 1);
  EXPECT_EQ(select.Position(), (desktop::Point{(1024 - select.OuterSize().width) / 2,
                                               (768 - select.OuterSize().height) / 2}));
  EXPECT_EQ(store.replaces, 0) << "start-up writes nothing";
}

// Both windows' creation handlers read the settings file. A file read is kept for the rest of
// start-up; one that another program held is tried again, as the second handler always did.
TEST_F(KopinoAppTest, StartUpReadsTheSettingsFileOnceUnlessItWasHeld) {
  struct Case {
    const char* name;
    bool present;
    bool held;
    int reads;
  };
  // A missing file settles the matter at the first attempt, so the count is 1. A held file fails
  // for the first creation handler and is tried again by the second, which makes 2.
  for (const Case& c : {Case{"present", true, false, 1}, Case{"missing", false, false, 1},
                        Case{"held by another program", true, true, 2}}) {
    SCOPED_TRACE(c.name);
    // A desktop and a store for each case, so that read counts, windows and icons do not carry
    // over from the case before.
    desktop::memory::MemoryDesktop fresh;
    testing::FakeFileStore files;
    if (c.present) files.files[std::string(kSettings)] = "[OPTION]\r\nKEY=70\r\n";
    files.held = c.held;
    Kopino kopino(fresh, kExecutable, files);

    ASSERT_TRUE(kopino.Start());

    EXPECT_EQ(files.reads, c.reads);
    // 70 is the code of 'F', five after 'A' at 65, hence index 5. A held file has the same
    // contents but they cannot be read, so the default 3 stands, as with a missing file.
    EXPECT_EQ(kopino.state()->KeyIndex(), c.present && !c.held ? 5 : 3);
  }
}

// Once start-up is over, each read goes to the file again: Quit keeps what was written into the
// file meanwhile, where a copy kept from start-up would write the old options back.
TEST_F(KopinoAppTest, QuitKeepsWhatWasWrittenIntoTheFileAfterStartUp) {
  store.files[std::string(kSettings)] = "[OPTION]\r\nKEY=70\r\n";
  // Queued ahead of the Quit, so the file changes after start-up has read KEY=70 and before Quit
  // saves the position into it.
  desktop.application().WhenRunning(
      [this] { store.files[std::string(kSettings)] = "[OPTION]\r\nKEY=71\r\n"; });
  WhenRunning(shell::TrayCommand::kQuit);

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  const std::string ini = store.files[std::string(kSettings)];
  EXPECT_NE(ini.find("KEY=71"), std::string::npos) << ini;
  // Shows that Quit did write the file. Without this check KEY=71 would also be found if nothing
  // had been saved at all.
  EXPECT_NE(ini.find("[WINDOW]"), std::string::npos) << ini;
}

TEST_F(KopinoAppTest, QuitSavesThePositionBesideTheExecutableAndEndsWithZero) {
  // The store starts empty, so whatever the file holds at the end was written by Quit.
  WhenRunning(shell::TrayCommand::kQuit);

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_EQ(desktop.application().RunCount(), 1);
  EXPECT_TRUE(desktop.application().Terminated());
  const std::string ini = store.files[std::string(kSettings)];
  EXPECT_NE(ini.find("[WINDOW]"), std::string::npos) << ini;
  // The size is that of the in-memory screen. Searching for the three lines as one string also
  // fixes their order and their CR LF endings.
  EXPECT_NE(ini.find("[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("[OPTION]"), std::string::npos) << "Quit writes no option";
  EXPECT_TRUE(desktop.hotkeys().Registered().empty());
  EXPECT_TRUE(desktop.tray().Icons().empty()) << "the icon goes with the dialog";
  EXPECT_TRUE(desktop.message_boxes().Shown().empty());
}

TEST_F(KopinoAppTest, QuitWithTheDialogOpenHidesItAndEndsTheProgram) {
  bool dialog_hidden_at_end = false;
  WhenRunning(shell::TrayCommand::kOptions);
  desktop.application().WhenRunning([&] {
    Choose(shell::TrayCommand::kQuit);
    // Looked at inside the loop, straight after the command, while the dialog's window still
    // exists to be asked.
    dialog_hidden_at_end = !desktop.WindowCaptioned("Option").Visible();
  });

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_TRUE(dialog_hidden_at_end);
  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_NE(store.files[std::string(kSettings)].find("LEFT="), std::string::npos);
}

// Alt+F4 on the open popup, or Close on its task-bar entry, closes the main window: the program
// ends as at Quit, its hotkeys and the clipboard's watch released, but without the
// Option dialog's close, so no position is written.
TEST_F(KopinoAppTest, ACloseRequestToTheOpenPopupEndsTheProgramWithoutSavingItsPlace) {
  desktop.application().WhenRunning([this] {
    desktop.clipboard().OtherProgramCopies("an entry");
    desktop.hotkeys().PressHotkey('D');
  });
  // A step of its own, since the popup opens only when the step that pressed the hotkey has
  // returned.
  desktop.application().WhenRunning(
      [this] { desktop::memory::UserRequestsClose(desktop.WindowCaptioned("Select")); });

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_TRUE(desktop.hotkeys().Registered().empty());
  EXPECT_FALSE(desktop.clipboard_changes().Watching());
  EXPECT_EQ(store.replaces, 0) << "no position written";
  EXPECT_TRUE(desktop.message_boxes().Shown().empty());
}

TEST_F(KopinoAppTest, ARefusedTrayIconEndsStartUpWithTheShellsError) {
  // Must come before Start, because the icon is added while the tray is being constructed.
  desktop.tray().RefuseIcons(true);
  // Made here rather than through RunKopino, so that what the failed start leaves behind can be
  // inspected.
  Kopino kopino(desktop, kExecutable, store);

  EXPECT_FALSE(kopino.Start());

  ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u);
  const auto& box = desktop.message_boxes().Shown()[0];
  EXPECT_EQ(box.kind, desktop::memory::BoxKind::kError);
  EXPECT_EQ(box.text, "Cannot Create System Shell Notification Icon.");
  EXPECT_EQ(box.caption, "Kopino");
  EXPECT_TRUE(kopino.popup()->window().Visible()) << "the popup is up and shown by then";
  // The refusal is thrown out of Tray's constructor, so no Tray exists, while the popup made
  // earlier remains.
  EXPECT_EQ(kopino.tray(), nullptr);
  EXPECT_TRUE(desktop.tray().Icons().empty());
}

TEST_F(KopinoAppTest, ARefusedTrayIconEndsTheProgramWithoutTheLoopOrTheStatesEnd) {
  desktop.tray().RefuseIcons(true);

  // The exit code is 0 here too; the error box is what tells the user of the failure.
  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_EQ(desktop.application().RunCount(), 0);
  EXPECT_TRUE(desktop.hotkeys().UnregisterCalls().empty()) << "the state goes without its end";
  // The popup was on the screen when the icon was refused, and it has gone by the time RunKopino
  // returns.
  EXPECT_TRUE(desktop.Windows().empty());
}

// The failed save is shown in a box by the dialog's close, after which Tray::Quit goes on to close
// the popup. That second close ends the loop, so a file that cannot be written does not keep the
// program running.
TEST_F(KopinoAppTest, QuitEndsTheProgramAlsoFromAReadOnlyFolder) {
  kopino::testing::TempFolder folder;
  const auto exe = folder.path() / "KOPINO.EXE";
  const auto ini = folder.path() / "KOPINO.INI";
  kopino::testing::WriteBytes(ini, "[OPTION]\r\nKEY=70\r\n");
  // Only the right to write is taken away. The file can still be read, so start-up raises no error
  // and the one box expected below comes from Quit.
  std::filesystem::permissions(ini, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  WhenRunning(shell::TrayCommand::kQuit);

  // No store is passed, so the program works on the real files of the temporary folder.
  EXPECT_EQ(RunKopino(desktop, kopino::testing::Utf8(exe)), 0);

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(),
            Texts{kopino::testing::Utf8(ini) + " に書き込めません."});
  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_TRUE(desktop.hotkeys().Registered().empty());
  // The failed save leaves the old file byte for byte as it was, neither emptied nor half written.
  EXPECT_EQ(kopino::testing::ReadBytes(ini), "[OPTION]\r\nKEY=70\r\n");
}

// The task bar shows one entry, the application's, while one of its windows is shown.
TEST_F(KopinoAppTest, TheTaskBarHasOneKopinoEntryWhileAWindowIsShown) {
  std::vector<std::vector<std::string>> seen;
  // Captures by reference, which holds because RunKopino runs every queued step before this test's
  // locals go out of scope.
  const auto look = [&] { seen.push_back(desktop.application().TaskbarEntries()); };
  desktop.clipboard().OtherProgramCopies("an entry");
  desktop.application().WhenRunning(look);
  WhenRunning(shell::TrayCommand::kOptions);
  desktop.application().WhenRunning(look);
  // The hotkey is queued like real input: it opens the popup once this step returns.
  desktop.application().WhenRunning([&] { desktop.hotkeys().PressHotkey('D'); });
  desktop.application().WhenRunning([&] {
    look();  // the popup and the dialog
    desktop.ActivateOtherProgram();
    look();  // the dialog
  });
  desktop.application().WhenRunning([&] {
    desktop::memory::UserClosesFromTitleBar(desktop.WindowCaptioned("Option"));
    look();
  });
  WhenRunning(shell::TrayCommand::kQuit);

  RunKopino(desktop, kExecutable, store);

  using Entries = std::vector<std::string>;
  // In order: nothing open, the dialog, the popup with the dialog, the dialog after the other
  // program became active, and nothing after the title bar's close. The third look has two windows
  // but still one entry.
  EXPECT_EQ(seen, (std::vector<Entries>{{}, {"Kopino"}, {"Kopino"}, {"Kopino"}, {}}));
}

// The request closes the main window directly and does not pass through Tray::Quit. The open
// dialog's own close, which would write the position, is therefore left out.
TEST_F(KopinoAppTest, ACloseRequestToTheApplicationEndsItWithoutSavingThePosition) {
  bool main_window_closed = false;
  WhenRunning(shell::TrayCommand::kOptions);
  desktop.application().WhenRunning([&] {
    desktop.application().UserClosesFromTaskbar();
    // Sampled at once, which ties the release to the close request itself and not to a later stage
    // of the program's end.
    main_window_closed =
        desktop.hotkeys().Registered().empty() && !desktop.clipboard_changes().Watching();
  });

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_TRUE(main_window_closed)
      << "closing the main window released the hotkeys and the clipboard's watch";
  EXPECT_EQ(store.replaces, 0) << "the dialog did not save the position";
}

// SIGTERM at log-off, or Ctrl+C in a terminal, on Linux.
TEST_F(KopinoAppTest, TheSessionEndingTheProgramEndsItAsQuitDoes) {
  bool main_window_closed = false;
  bool dialog_hidden = false;
  WhenRunning(shell::TrayCommand::kOptions);
  desktop.application().WhenRunning([&] {
    // Unlike the close from the task bar, this takes the dialog's close along, so the position is
    // written and the dialog hidden.
    desktop.application().SessionEnds();
    main_window_closed =
        desktop.hotkeys().Registered().empty() && !desktop.clipboard_changes().Watching();
    dialog_hidden = !desktop.WindowCaptioned("Option").Visible();
  });

  EXPECT_EQ(RunKopino(desktop, kExecutable, store), 0);

  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_TRUE(main_window_closed)
      << "closing the main window released the hotkeys and the clipboard's watch";
  EXPECT_NE(store.files[std::string(kSettings)].find("WIDTH="), std::string::npos)
      << "the dialog saved the position";
  EXPECT_TRUE(dialog_hidden);
}

TEST_F(KopinoAppTest, OptionsBringsTheMinimizedDialogBack) {
  // Records the state between the two Options commands. Without it the checks at the end would
  // also pass if minimising had done nothing.
  bool minimized_hides_everything = false;
  WhenRunning(shell::TrayCommand::kOptions);
  desktop.application().WhenRunning([&] {
    desktop.application().UserMinimizes();
    minimized_hides_everything = desktop.application().Minimized() &&
                                 !desktop.WindowCaptioned("Option").Visible() &&
                                 desktop.application().TaskbarEntries().empty();
  });
  WhenRunning(shell::TrayCommand::kOptions);
  Kopino kopino(desktop, kExecutable, store);
  ASSERT_TRUE(kopino.Start());

  // No Quit is queued, so Run comes back with the program still up, and the dialog can be examined
  // after the second Options.
  kopino.Run();

  EXPECT_TRUE(minimized_hides_everything);
  EXPECT_FALSE(desktop.application().Minimized());
  EXPECT_TRUE(desktop.WindowCaptioned("Option").Visible());
  EXPECT_TRUE(desktop.WindowCaptioned("Option").Active());
  EXPECT_EQ(desktop.application().TaskbarEntries(), std::vector<std::string>{"Kopino"});
}

}  // namespace
}  // namespace kopino::app
