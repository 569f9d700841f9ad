// What every desktop must do the same way: the in-memory desktop natively, the Win32 desktop
// under Wine, the X11 desktop on Xvfb and the Wayland desktop on headless sway run this one
// file. Where they disagreed, the Win32 desktop under Wine decided; where Wine is known to
// behave unlike Windows, the case says so. Where X11 or Wayland cannot behave as Windows does
// (no clipboard lock; on Wayland no key grabs and no keys seen outside our windows either), the
// stage says why and the case checks what that desktop does instead or is skipped with that
// reason. The rows about Windows' clipboard viewer chain run where there is one (Win32).
//
// The Win32 desktop delivers notifications when its messages are dispatched, so every check
// that something did not happen first awaits a later event that must come after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/errors.h"
#include "tests/desktop/contract/desktop_stage.h"

namespace kopino::desktop::contract {
namespace {

WindowSpec NamedWindow(std::string caption, Size client = {}) {
  WindowSpec spec;
  spec.caption = std::move(caption);
  spec.client = client;
  return spec;
}

class ContractTest : public ::testing::Test {
 protected:
  ContractTest() { desktop().application().SetTitle("Kopino"); }

  Desktop& desktop() { return stage_->desktop(); }
  bool Await(const std::function<bool()>& done, const char* what) {
    return stage_->Await(done, what);
  }

  std::unique_ptr<DesktopStage> stage_ = MakeStage();
  WindowMessages no_messages_;  // for windows that only hold controls
};

// --- The clipboard's changes.

// The window watching the clipboard logs each change with the text it finds.
class ChangesContract : public ContractTest {
 protected:
  ChangesContract() { desktop().clipboard().WriteText("before the watch"); }
  ~ChangesContract() override { changes().StopWatching(); }

  ClipboardChanges& changes() { return desktop().clipboard_changes(); }
  void Watch() {
    changes().Watch(window_->Handle(), [this] {
      log_.push_back("change " + desktop().clipboard().ReadText().value_or("<none>"));
    });
  }
  // Awaits the `count`th notification that found `text`.
  bool Seen(const std::string& text, int count = 1) {
    return Await([&] { return std::count(log_.begin(), log_.end(), "change " + text) >= count; },
                 text.c_str());
  }
  // Writes `text` and awaits its notification: every notification before it has come too.
  void WriteAndAwait(const std::string& text, int count = 1) {
    desktop().clipboard().WriteText(text);
    ASSERT_TRUE(Seen(text, count));
  }

  std::unique_ptr<Window> window_ = desktop().NewWindow(NamedWindow("watching"), no_messages_);
  std::vector<std::string> log_;
};

TEST_F(ChangesContract, WatchingNotifiesOfWhatTheClipboardHolds) {
  Watch();
  ASSERT_TRUE(Seen("before the watch"));
  WriteAndAwait("one copy");
  WriteAndAwait("another");
  EXPECT_EQ(log_, (std::vector<std::string>{"change before the watch", "change one copy",
                                            "change another"}));
}

// What is copied while not watching is not told; the next watch tells what the clipboard holds.
TEST_F(ChangesContract, StoppingEndsTheNotifications) {
  Watch();
  ASSERT_TRUE(Seen("before the watch"));
  changes().StopWatching();
  desktop().clipboard().WriteText("while stopped");
  Watch();
  ASSERT_TRUE(Seen("while stopped"));
  WriteAndAwait("after");
  EXPECT_EQ(log_, (std::vector<std::string>{"change before the watch", "change while stopped",
                                            "change after"}));
}

TEST_F(ChangesContract, WatchingTwiceOrStoppingTwiceChangesNothingMore) {
  changes().StopWatching();  // never watched
  Watch();
  Watch();
  WriteAndAwait("after two watches");
  changes().StopWatching();
  changes().StopWatching();
  Watch();
  ASSERT_TRUE(Seen("after two watches", 2));
  WriteAndAwait("after two stops");
  EXPECT_EQ(log_, (std::vector<std::string>{"change before the watch", "change after two watches",
                                            "change after two watches", "change after two stops"}));
}

// --- Windows' clipboard viewer chain.

// A member of the chain that behaves as every member must: it records what it gets in the log
// all members share, passes both notifications on and keeps its successor up to date.
class Viewer final : public win32::ViewerMessages {
 public:
  Viewer(Desktop& desktop, win32::ViewerChain& chain, std::string name,
         std::vector<std::string>& log)
      : desktop_(desktop),
        chain_(chain),
        name_(std::move(name)),
        log_(log),
        window_(desktop.NewWindow(NamedWindow(name_), no_messages_)) {}
  ~Viewer() override {
    if (joined_) Leave();
  }

  WindowHandle handle() const { return window_->Handle(); }
  const std::string& name() const { return name_; }

  WindowHandle Join() {
    joined_ = true;
    const WindowHandle former = chain_.Join(handle(), *this);
    next = former;
    return former;
  }
  void Leave() {
    joined_ = false;
    chain_.Leave(handle(), next);
  }

  void WMDrawClipboard() override {
    Clipboard& clipboard = desktop_.clipboard();
    const std::string text = clipboard.ReadText().value_or("<none>");
    log_.push_back(name_ + " draw " + text);
    if (on_draw) on_draw(text);
    chain_.PassDrawClipboard(next);
    log_.push_back(name_ + " passed " + text);
  }
  void WMChangeCBChain(WindowHandle removed, WindowHandle after) override {
    log_.push_back(name_ + " change");
    changes.push_back({removed, after});
    if (removed == next) {
      next = after;
    } else {
      chain_.PassChangeCBChain(next, removed, after);
    }
  }

  struct Change {
    WindowHandle removed;
    WindowHandle next;
    friend bool operator==(const Change&, const Change&) = default;
  };

  WindowHandle next = kNoWindow;
  std::vector<Change> changes;
  std::function<void(const std::string&)> on_draw;

 private:
  Desktop& desktop_;
  win32::ViewerChain& chain_;
  std::string name_;
  std::vector<std::string>& log_;
  WindowMessages no_messages_;
  std::unique_ptr<Window> window_;
  bool joined_ = false;
};

class ViewerChainContract : public ContractTest {
 protected:
  void SetUp() override {
    if (chain_ == nullptr) GTEST_SKIP() << stage_->WithoutViewerChain();
    desktop().clipboard().WriteText("before the chain");
    a_.emplace(desktop(), *chain_, "a", log_);
    b_.emplace(desktop(), *chain_, "b", log_);
    former_first_ = a_->Join();
    EXPECT_TRUE(Seen("a passed before the chain")) << "joining notifies the new viewer";
    EXPECT_EQ(b_->Join(), a_->handle()) << "Join returns the former first viewer";
    EXPECT_TRUE(Seen("b passed before the chain"));
  }

  bool Seen(const std::string& entry) {
    return Await([&] { return std::find(log_.begin(), log_.end(), entry) != log_.end(); },
                 entry.c_str());
  }
  // The log from `first` on, without the pass-on entries.
  std::vector<std::string> From(const std::string& first) const {
    std::vector<std::string> entries;
    bool started = false;
    for (const std::string& entry : log_) {
      started = started || entry == first;
      if (started && entry.find(" passed ") == std::string::npos) entries.push_back(entry);
    }
    return entries;
  }
  // A copy whose notification has gone all the way down the chain from `first`: everything
  // the chain did before it has been delivered too.
  void CopyAndAwait(const std::string& text, const Viewer& first) {
    desktop().clipboard().WriteText(text);
    ASSERT_TRUE(Seen(first.name() + " passed " + text));
  }
  // What the chain did since the last copy, as `expected` lists it from the first viewer down.
  void ExpectSinceCopy(const std::vector<std::string>& expected) const {
    EXPECT_EQ(From(expected.front()), expected);
  }

  win32::ViewerChain* chain_ = stage_->viewer_chain();
  std::vector<std::string> log_;
  std::optional<Viewer> a_;
  std::optional<Viewer> b_;
  WindowHandle former_first_ = kNoWindow;
};

// The join's notification reaches the new viewer before Join returns its successor, so the
// viewer has no one to pass it on to: the viewers further down hear nothing of it.
TEST_F(ViewerChainContract, JoiningNotifiesOnlyTheNewViewer) {
  EXPECT_EQ(From("b draw before the chain"), std::vector<std::string>{"b draw before the chain"});
}

TEST_F(ViewerChainContract, AChangeGoesFromTheFirstViewerDownTheChain) {
  CopyAndAwait("one copy", *b_);
  ExpectSinceCopy({"b draw one copy", "a draw one copy"});
}

// A viewer that writes the clipboard while handling a change (as the on-copy mode does) gets
// the new change nested, while the first one is still being passed on.
TEST_F(ViewerChainContract, AWriteDuringAChangeArrivesNested) {
  a_->on_draw = [&](const std::string& text) {
    if (text == "1+2") desktop().clipboard().WriteText("3");
  };
  CopyAndAwait("1+2", *b_);
  ASSERT_TRUE(Seen("a passed 3"));
  EXPECT_EQ(From("b draw 1+2"),
            (std::vector<std::string>{"b draw 1+2", "a draw 1+2", "b draw 3", "a draw 3"}));
}

TEST_F(ViewerChainContract, ALeavingMemberIsTakenOutByItsPredecessor) {
  a_->Leave();
  ASSERT_TRUE(Await([&] { return !b_->changes.empty(); }, "b told of a's leave"));
  EXPECT_EQ(b_->changes, (std::vector<Viewer::Change>{{a_->handle(), former_first_}}));
  EXPECT_EQ(b_->next, former_first_);
  CopyAndAwait("after a left", *b_);
  ExpectSinceCopy({"b draw after a left"});
}

TEST_F(ViewerChainContract, TheFirstViewerLeavingMakesItsSuccessorFirst) {
  b_->Leave();
  CopyAndAwait("after b left", *a_);
  ExpectSinceCopy({"a draw after b left"});
}

// a leaves while b is handling a change that b has not yet passed on to a: b learns of the
// leave in the middle, and the change never reaches a.
TEST_F(ViewerChainContract, AMemberLeavingWhileAChangeIsOnItsWayMissesIt) {
  b_->on_draw = [&](const std::string& text) {
    if (text == "in flight") a_->Leave();
  };
  CopyAndAwait("in flight", *b_);
  EXPECT_EQ(From("b draw in flight"), (std::vector<std::string>{"b draw in flight", "b change"}));
  EXPECT_EQ(b_->next, former_first_);
}

// Joining again without leaving makes the viewer its own successor: the desktop does not
// know who is a member, only who is first.
TEST_F(ViewerChainContract, JoiningTwiceReturnsItself) {
  const WindowHandle successor = b_->next;
  EXPECT_EQ(chain_->Join(b_->handle(), *b_), b_->handle());
  // b must not pass on to itself: it keeps its real successor.
  b_->next = successor;
  CopyAndAwait("after the second join", *b_);
  ExpectSinceCopy({"b draw after the second join", "a draw after the second join"});
}

TEST_F(ViewerChainContract, LeavingTwiceChangesNothingMore) {
  a_->Leave();
  a_->Leave();
  CopyAndAwait("after two leaves", *b_);
  EXPECT_EQ(b_->next, former_first_);
  ExpectSinceCopy({"b draw after two leaves"});
}

TEST_F(ViewerChainContract, LeavingWithoutBeingAMemberChangesNoSuccessor) {
  std::vector<std::string> outsider_log;
  Viewer outsider(desktop(), *chain_, "outsider", outsider_log);
  outsider.Leave();
  CopyAndAwait("after the outsider", *b_);
  EXPECT_EQ(b_->next, a_->handle());
  EXPECT_EQ(a_->next, former_first_);
  ExpectSinceCopy({"b draw after the outsider", "a draw after the outsider"});
}

// --- The clipboard.

struct RoundTrip {
  const char* name;
  std::string written;
  std::string read;
};

class ClipboardRoundTrip : public ContractTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ClipboardRoundTrip, ReadsBackWhatWasWritten) {
  Clipboard& clipboard = desktop().clipboard();
  clipboard.WriteText(GetParam().written);
  EXPECT_EQ(clipboard.ReadText(), GetParam().read);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardRoundTrip,
    ::testing::Values(RoundTrip{"japanese", "日本語のテキスト「コピー」",
                                "日本語のテキスト「コピー」"},
                      RoundTrip{"emoji", "😀 and 🇯🇵", "😀 and 🇯🇵"},
                      RoundTrip{"tab_and_crlf", "a\tb\r\nc", "a\tb\r\nc"},
                      // A lone surrogate, as Windows texts may hold one, stays as it is.
                      RoundTrip{"lone_surrogate",
                                "a\xED\xA0\xBD"
                                "b",
                                "a\xED\xA0\xBD"
                                "b"},
                      // The text ends at its first NUL.
                      RoundTrip{"embedded_nul", "ab\0cd"s, "ab"}, RoundTrip{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a lock (X11) the holder is a program that owns the clipboard and hangs: the read
// gives up on it, and a write takes the clipboard over.
TEST_F(ContractTest, AClipboardHeldByAnotherProgramCannotBeReadOrWritten) {
  Clipboard& clipboard = desktop().clipboard();
  const bool lock = stage_->WithoutClipboardLock().empty();
  clipboard.WriteText("kept");
  stage_->WhileOtherProgramHoldsClipboard([&] {
    EXPECT_THROW(clipboard.ReadText(), ClipboardError);
    if (lock) {
      EXPECT_THROW(clipboard.WriteText("lost"), ClipboardError);
    } else {
      clipboard.WriteText("taken over");
    }
  });
  EXPECT_EQ(clipboard.ReadText(), lock ? "kept" : "taken over") << stage_->WithoutClipboardLock();
}

// --- Hotkeys.

// Without key grabs (Wayland) no other program holds a hotkey: only our own registering and
// unregistering is checked, and the case is then skipped with the reason.
TEST_F(ContractTest, AHotkeyAnotherProgramHoldsIsRefusedUntilItLetsGo) {
  const std::unique_ptr<Window> owner =
      desktop().NewWindow(NamedWindow("hotkey owner"), no_messages_);
  Hotkeys& hotkeys = desktop().hotkeys();
  constexpr std::uint16_t kKey = 'K';
  const std::string no_grabs = stage_->WithoutHotkeyGrabs();
  if (no_grabs.empty()) {
    stage_->OtherProgramTakesHotkey(kKey);
    EXPECT_FALSE(hotkeys.Register(owner->Handle(), 0x2001, kKey));
    stage_->OtherProgramReleasesHotkey(kKey);
  }
  EXPECT_TRUE(hotkeys.Register(owner->Handle(), 0x2001, kKey));
  hotkeys.Unregister(owner->Handle(), 0x2001);
  hotkeys.Unregister(owner->Handle(), 0x2011);  // never registered: no error
  EXPECT_TRUE(hotkeys.Register(owner->Handle(), 0x2011, kKey)) << "released by Unregister";
  hotkeys.Unregister(owner->Handle(), 0x2011);
  if (!no_grabs.empty()) GTEST_SKIP() << no_grabs;
}

// --- The keyboard.

// The keys as the user holds them, read from the keyboard itself: a key reads as down from its
// key-down to its key-up, whichever window has them. Where keys are told only to the window
// that has the keyboard, Ctrl must keep reading as held (a popup opened now would otherwise
// paste at once) and no other key as down, and the stage returns from each key only once all
// that our windows could be told of it has been handled.
TEST_F(ContractTest, TheKeyboardReadsTheKeysTheUserHolds) {
  Keyboard& keyboard = desktop().keyboard();
  const std::string unseen = stage_->WithoutKeysOutsideOurWindows();
  constexpr std::uint16_t kKey = 'K';
  struct Move {
    std::uint16_t key;
    bool down;
    bool ctrl_after;
    bool key_after;
  };
  for (const Move& move : {Move{vk::kControl, true, true, false}, Move{kKey, true, true, true},
                           Move{kKey, false, true, false}, Move{vk::kControl, false, false, false},
                           Move{kKey, true, false, true}, Move{kKey, false, false, false}}) {
    stage_->UserHoldsKey(move.key, move.down);
    const bool ctrl = unseen.empty() ? move.ctrl_after : true;
    const bool key = unseen.empty() && move.key_after;
    const auto as_held = [&] {
      return keyboard.IsKeyDown(vk::kControl) == ctrl && keyboard.IsKeyDown(kKey) == key;
    };
    EXPECT_TRUE(stage_->Await(as_held, "the keys as held"))
        << (move.down ? "pressed " : "released ") << move.key << ": Ctrl reads "
        << keyboard.IsKeyDown(vk::kControl) << ", K reads " << keyboard.IsKeyDown(kKey) << ". "
        << unseen;
  }
}

// --- The list box.

class ListBoxContract : public ContractTest {
 protected:
  ListBoxContract() {
    for (const char* entry : {"zero", "one", "two"}) list_.Insert(Count(), entry);
  }
  std::vector<std::string> Items() const { return stage_->Items(list_); }
  int Count() const { return static_cast<int>(Items().size()); }

  std::unique_ptr<Window> window_ =
      desktop().NewWindow(NamedWindow("list", {137, 201}), no_messages_);
  ListBox& list_ = window_->Controls().AddListBox(window_->Controls().ClientArea(),
                                                  {.bounds = {0, 0, 137, 201}});
};

TEST_F(ListBoxContract, InsertsRemovesAndClearsUnicodeEntries) {
  list_.Insert(0, "日本語 😀");
  list_.Insert(2, "b\xED\xA0\xBD");
  list_.Insert(Count(), "last");
  EXPECT_EQ(Items(),
            (std::vector<std::string>{"日本語 😀", "zero", "b\xED\xA0\xBD", "one", "two", "last"}));
  list_.Remove(0);
  list_.Remove(Count() - 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{"zero", "b\xED\xA0\xBD", "one", "two"}));
  list_.Clear();
  EXPECT_EQ(Count(), 0);
}

struct SelectionCase {
  const char* name;
  int selected;  // before the edit
  std::function<void(ListBox&)> edit;
  int expected;
};

class ListBoxSelection : public ListBoxContract,
                         public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ListBoxSelection, FollowsItsEntryOrGoes) {
  list_.SetItemIndex(GetParam().selected);
  ASSERT_EQ(list_.ItemIndex(), GetParam().selected);
  GetParam().edit(list_);
  EXPECT_EQ(list_.ItemIndex(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ListBoxSelection,
    ::testing::Values(
        SelectionCase{"none_at_first", -1, [](ListBox&) {}, -1},
        SelectionCase{"insert_above_moves_it_down", 1, [](ListBox& l) { l.Insert(0, "new"); }, 2},
        SelectionCase{"insert_below_keeps_it", 1, [](ListBox& l) { l.Insert(2, "new"); }, 1},
        SelectionCase{"remove_above_moves_it_up", 2, [](ListBox& l) { l.Remove(0); }, 1},
        SelectionCase{"remove_below_keeps_it", 0, [](ListBox& l) { l.Remove(2); }, 0},
        SelectionCase{"remove_the_selected_leaves_none", 1, [](ListBox& l) { l.Remove(1); }, -1},
        SelectionCase{"clear_leaves_none", 1, [](ListBox& l) { l.Clear(); }, -1},
        SelectionCase{"select_none", 1, [](ListBox& l) { l.SetItemIndex(-1); }, -1},
        // The list box refuses an index beyond its end and keeps what it had.
        SelectionCase{"select_beyond_the_end_keeps_it", 1, [](ListBox& l) { l.SetItemIndex(3); },
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Radio groups.

class RadioContract : public ContractTest {
 protected:
  RadioButton& Radio(Container& parent, const char* caption, int top) {
    return window_->Controls().AddRadioButton(parent, {{8, top, 120, 20}, caption});
  }
  std::vector<bool> Checks(std::initializer_list<RadioButton*> buttons) {
    std::vector<bool> checks;
    for (RadioButton* button : buttons) checks.push_back(button->Checked());
    return checks;
  }

  std::unique_ptr<Window> window_ =
      desktop().NewWindow(NamedWindow("radios", {300, 200}), no_messages_);
  Container& client_ = window_->Controls().ClientArea();
  RadioButton& none_ = Radio(client_, "none", 8);
  RadioButton& copy_ = Radio(client_, "on copy", 32);
  RadioButton& paste_ = Radio(client_, "on paste", 56);
  Panel& panel_ = window_->Controls().AddPanel(client_, {.bounds = {150, 0, 150, 100}});
  RadioButton& left_ = Radio(panel_, "left", 8);
  RadioButton& right_ = Radio(panel_, "right", 32);
};

TEST_F(RadioContract, CheckingOneUnchecksTheRestOfItsContainerOnly) {
  EXPECT_EQ(Checks({&none_, &copy_, &paste_, &left_, &right_}),
            (std::vector<bool>{false, false, false, false, false}));
  left_.SetChecked(true);
  copy_.SetChecked(true);
  EXPECT_EQ(Checks({&none_, &copy_, &paste_, &left_, &right_}),
            (std::vector<bool>{false, true, false, true, false}));
  paste_.SetChecked(true);
  EXPECT_EQ(Checks({&none_, &copy_, &paste_}), (std::vector<bool>{false, false, true}));
  paste_.SetChecked(false);
  EXPECT_EQ(Checks({&none_, &copy_, &paste_, &left_}),
            (std::vector<bool>{false, false, false, true}))
      << "unchecking leaves the group with none";
}

TEST_F(RadioContract, TheUsersClickChecksOneOfTheGroup) {
  window_->Show();
  none_.SetChecked(true);
  stage_->UserClicks(*window_, paste_, "on paste");
  ASSERT_TRUE(Await([&] { return paste_.Checked(); }, "the click checking it"));
  EXPECT_EQ(Checks({&none_, &copy_, &paste_, &left_, &right_}),
            (std::vector<bool>{false, false, true, false, false}));
}

// --- Message boxes.

struct BoxAnswer {
  const char* name;
  BoxButton button;
  bool confirmed;
};

class ConfirmContract : public ContractTest, public ::testing::WithParamInterface<BoxAnswer> {};

TEST_P(ConfirmContract, OnlyYesConfirms) {
  stage_->AnswerNextBox("確認", GetParam().button);
  EXPECT_EQ(desktop().message_boxes().Confirm("履歴のクリアを実行します", "確認"),
            GetParam().confirmed);
  const std::optional<SeenBox> seen = stage_->AnsweredBox();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text, "履歴のクリアを実行します");
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmContract,
                         ::testing::Values(BoxAnswer{"yes", BoxButton::kYes, true},
                                           BoxAnswer{"no", BoxButton::kNo, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContractTest, MessageAndErrorBoxesCarryTheApplicationsTitle) {
  stage_->AnswerNextBox("Kopino", BoxButton::kOk);
  desktop().message_boxes().ShowMessage("このキーには設定できません");
  std::optional<SeenBox> seen = stage_->AnsweredBox();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text, "このキーには設定できません");

  stage_->AnswerNextBox("Kopino", BoxButton::kOk);
  desktop().message_boxes().ShowError("クリップボードを開くことができません");
  seen = stage_->AnsweredBox();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text, "クリップボードを開くことができません.");
}

}  // namespace
}  // namespace kopino::desktop::contract
