/*
 * Drives a small list window on the in-memory desktop to pin down which window receives a key and
 * when the program learns that it lost the foreground. The desktop's calls play the user, the
 * window reacts through its message override and list callbacks, and each reaction goes to one
 * shared log. Tests compare the whole log, so order counts as much as content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

WindowSpec SelectSpec() {
  WindowSpec spec;
  spec.caption = "Select";
  spec.client = {137, 201};
  spec.topmost = true;
  return spec;
}

// A popup in miniature: it pastes on a key-up by hiding itself (or not, to show what a faulty
// paste would do) and typing Ctrl+V, and logs the key-ups and deactivations it sees.
class Popup : public WindowMessages {
 public:
  // Members are initialised in declaration order: window is made through the desktop and list is
  // made from window, so window must stay declared before list. The log comes earlier still,
  // because the callbacks write to it.
  explicit Popup(MemoryDesktop& desktop)
      : desktop_(desktop),
        window(desktop.NewWindow(SelectSpec(), *this)),
        list(static_cast<MemoryListBox&>(window->Controls().AddListBox(
            window->Controls().ClientArea(),
            {.bounds = {0, 0, 137, 201},
             .on_click = [this] { log.push_back("click " + std::to_string(list.ItemIndex())); },
             .on_key_press = [this](char32_t) { return takes_characters; }}))) {
    desktop.application().SetOnDeactivate([this] { log.push_back("deactivated"); });
  }

  void Open() {
    window->Show();
    window->BringToFront();
  }

  // Only 'P', code 80, starts a paste. If the popup is still in front, the typed Ctrl+V returns
  // here as key-ups 86 and 17, which stop at the early return, so one paste cannot set off
  // another.
  void KeyUp(std::uint16_t key, bool ctrl) override {
    log.push_back("key-up " + std::to_string(key) + (ctrl ? " ctrl" : ""));
    if (key != 'P') return;
    if (hide_before_paste) window->Hide();
    desktop_.keyboard().SendCtrlV();
    log.push_back("pasted");
  }

  bool hide_before_paste = true;
  // The list's on_key_press returns this; true keeps the character away from the type-ahead.
  bool takes_characters = false;
  std::vector<std::string> log;

 private:
  MemoryDesktop& desktop_;

 public:
  std::unique_ptr<Window> window;
  MemoryListBox& list;
};

class MemoryActivationTest : public testing::Test {
 protected:
  MemoryDesktop desktop;
  Popup popup{desktop};
  const WindowHandle editor = desktop.OtherProgramWindow();
};

TEST_F(MemoryActivationTest, HidingThePopupHandsTheActivationBackBeforeCtrlVIsTyped) {
  popup.Open();
  ASSERT_EQ(desktop.Foreground(), popup.window->Handle());

  // Hide runs inside this key-up, before SendCtrlV, so the editor is in front again by the time
  // the four keystrokes are aimed.
  EXPECT_TRUE(desktop.KeyUp('P', false));

  EXPECT_EQ(desktop.keyboard().Synthesized(),
            (std::vector<Keystroke>{{vk::kControl, false, editor},
                                    {vk::kV, false, editor},
                                    {vk::kV, true, editor},
                                    {vk::kControl, true, editor}}));
  EXPECT_EQ(popup.log, (std::vector<std::string>{"key-up 80", "pasted", "deactivated"}))
      << "the deactivation notice waits for the handler in progress";
  EXPECT_FALSE(desktop.KeyUp(vk::kControl, false)) << "the next key-up reaches the editor";
}

// V is released while Ctrl is still down, hence "key-up 86 ctrl", and then Ctrl itself comes up as
// 17 without the flag.
TEST_F(MemoryActivationTest, CtrlVTypedWhileThePopupIsStillInFrontReachesThePopup) {
  popup.hide_before_paste = false;
  popup.Open();

  desktop.KeyUp('P', false);

  EXPECT_EQ(desktop.keyboard().CtrlVTargets(), std::vector{popup.window->Handle()});
  EXPECT_EQ(popup.log,
            (std::vector<std::string>{"key-up 80", "pasted", "key-up 86 ctrl", "key-up 17"}));
}

// Hiding the opened popup gives the first notice and the switch after the second opening gives the
// other. Activating the editor while it is in front gives none, and Show without BringToFront does
// not take the keyboard.
TEST_F(MemoryActivationTest, OnlyLosingTheForegroundToAnotherProgramDeactivates) {
  desktop.ActivateOtherProgram();  // the editor was in front already
  popup.Open();
  popup.window->Hide();
  popup.window->Show();  // shown again, but not brought to the front
  EXPECT_FALSE(desktop.KeyUp('A', true));
  popup.Open();
  desktop.ActivateOtherProgram();

  EXPECT_EQ(popup.log, (std::vector<std::string>{"deactivated", "deactivated"}));
}

// With nothing selected at first, the five keys lead to 0, 1, 2, 2 and 1; the fourth stays at the
// end, so there are four clicks.
TEST_F(MemoryActivationTest, UpAndDownMoveTheSelectionWithoutWrapping) {
  for (const char* text : {"a", "b", "c"}) popup.list.Insert(popup.list.Count(), text);
  popup.Open();

  for (const auto key : {vk::kDown, vk::kDown, vk::kDown, vk::kDown, vk::kUp}) {
    EXPECT_TRUE(desktop.UserPressesUpDown(key));
  }

  EXPECT_EQ(popup.list.ItemIndex(), 1);
  EXPECT_EQ(popup.log, (std::vector<std::string>{"click 0", "click 1", "click 2", "click 1"}))
      << "a key that moves nothing raises no click";
}

// The thread's message queue: a key goes to the window that has the focus when it is typed and
// is dispatched after the handler in progress, to that window even if it hid meanwhile.
TEST_F(MemoryActivationTest, AKeyTypedDuringAHandlerWaitsForItAndGoesWhereTheFocusWas) {
  popup.Open();

  desktop.Deliver([&] {
    // True means the popup was chosen as the target; its handler has not run yet, as the log
    // shows.
    EXPECT_TRUE(desktop.KeyUp('A', true));
    popup.window->Hide();
    popup.log.push_back("handler done");
  });

  EXPECT_EQ(popup.log, (std::vector<std::string>{"handler done", "key-up 65 ctrl", "deactivated"}));
}

TEST_F(MemoryActivationTest, AnOpenBoxDispatchesTheQueuedInput) {
  popup.Open();

  desktop.Deliver([&] {
    desktop.KeyUp('A', true);
    // ShowMessage handles waiting input before it returns, so the key-up is logged ahead of "box
    // closed" although the outer handler has not finished.
    desktop.message_boxes().ShowMessage("a box");
    popup.log.push_back("box closed");
  });

  EXPECT_EQ(popup.log, (std::vector<std::string>{"key-up 65 ctrl", "box closed"}));
}

TEST_F(MemoryActivationTest, TypeAheadSelectsTheNextEntryBeginningWithTheCharacter) {
  for (const char* text : {" one", "two", " three", "Tee"}) {
    popup.list.Insert(popup.list.Count(), text);
  }
  popup.Open();

  // The search starts after the current entry: the spaces find 0, 2 and, past the end, 0 again;
  // then 't' finds "two" at 1 and "Tee" at 3.
  for (const char typed : {' ', ' ', ' ', 't', 't'}) EXPECT_TRUE(desktop.UserTypesCharacter(typed));
  popup.takes_characters = true;
  desktop.UserTypesCharacter(' ');

  EXPECT_EQ(popup.list.ItemIndex(), 3);
  EXPECT_EQ(popup.log,
            (std::vector<std::string>{"click 0", "click 2", "click 0", "click 1", "click 3"}))
      << "wrapping, letter case ignored; nothing once KeyPress takes the character";
}

TEST_F(MemoryActivationTest, TheFirstShowingCentresTheOuterWindowOnThePrimaryScreen) {
  struct Case {
    Size screen;
    Point centred;
  };
  // Outer size: 137 + 6 by 201 + 28.
  for (const auto& c :
       {Case{{1024, 768}, {440, 269}}, Case{{1280, 1024}, {568, 397}}, Case{{100, 100}, {0, 0}}}) {
    // Each case needs a new window, since only the first Show centres one.
    Popup fresh(desktop);
    desktop.shell().SetPrimaryScreenSize(c.screen);
    fresh.window->Show();
    EXPECT_EQ(fresh.window->Position(), c.centred) << c.screen.width << "x" << c.screen.height;
    fresh.window->Hide();
    fresh.window->SetLeft(5);
    fresh.window->Show();
    EXPECT_EQ(fresh.window->Position().x, 5) << "never centred again";
  }
}

}  // namespace
}  // namespace kopino::desktop::memory
