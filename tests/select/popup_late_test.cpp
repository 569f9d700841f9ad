// A popup that opens late: the user pressed and released keys before Kopino got to the hotkey
// (a program in front that answered slowly, a press of a few milliseconds). The key-ups went to
// the program in front; the popup reads the keyboard as it stands when it opens.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "select_fixture.h"

namespace kopino::select {
namespace {

using desktop::vk::kControl;

struct LateCase {
  const char* name;
  std::function<void(SelectTest&)> while_busy;  // typed before Kopino handles any of it
  int pasted_at_once;                           // Ctrl+Vs once Kopino has caught up
  std::function<void(SelectTest&)> then;        // typed afterwards
  const char* pasted;                           // the clipboard at the end; nullptr: no paste
  std::vector<std::uint16_t> reached_program;   // key-ups of `then` the program in front got
};

void PrintTo(const LateCase& c, std::ostream* out) {
  *out << c.name;
}

class PopupLateTest : public SelectTest, public ::testing::WithParamInterface<LateCase> {};

constexpr std::uint16_t kKeyY = 0x59;
constexpr std::uint16_t kKeyZ = 0x5A;

void CtrlAndLetterTapped(SelectTest& t) {
  t.PressSelectHotkey();
  t.KeyUp(t.Letter(), true);
  t.ReleaseCtrl();
}
void CtrlReleasedFirst(SelectTest& t) {
  t.PressSelectHotkey();
  t.ReleaseCtrl();
}
void LetterTapped(SelectTest& t) {
  t.PressSelectHotkey();
  t.KeyUp(t.Letter(), true);
}
void HotkeyPressed(SelectTest& t) {
  t.PressSelectHotkey();
}
void Nothing(SelectTest&) {}

void TypeXyz(SelectTest& t) {
  for (const std::uint16_t key : {kKeyX, kKeyY, kKeyZ}) t.KeyUp(key, false);
}
void LetterUpThenX(SelectTest& t) {
  t.KeyUp(t.Letter(), false);
  t.KeyUp(kKeyX, false);
}
auto TapsThenRelease(int taps) {
  return [taps](SelectTest& t) {
    for (int i = 0; i < taps; ++i) t.Tap();
    t.ReleaseCtrl();
  };
}
void LetterUpTapThenRelease(SelectTest& t) {
  t.KeyUp(t.Letter(), true);
  TapsThenRelease(1)(t);
}
void OpenTapThenRelease(SelectTest& t) {
  t.PressSelectHotkey();
  LetterUpTapThenRelease(t);
}

TEST_P(PopupLateTest, PastesWhatTheKeysAskedAndLosesNoKey) {
  const LateCase& c = GetParam();
  StartWithHistory({"gamma", "beta", "alpha"});

  desktop.Nest([&] { c.while_busy(*this); });  // the queue waits until the moves are done
  EXPECT_EQ(CtrlVs(), c.pasted_at_once) << "pastes once Kopino has caught up";
  const std::size_t reached_before = desktop.keyboard().ReachedOtherPrograms().size();
  c.then(*this);

  EXPECT_EQ(State(), kClosed);
  EXPECT_EQ(CtrlVs(), c.pasted ? 1 : 0);
  if (c.pasted != nullptr) {
    EXPECT_EQ(desktop.clipboard().ReadText().value_or(""), std::string(c.pasted));
  }
  std::vector<std::uint16_t> reached;
  const auto& keys = desktop.keyboard().ReachedOtherPrograms();
  for (std::size_t i = reached_before; i < keys.size(); ++i) {
    if (keys[i].up) reached.push_back(keys[i].key);
  }
  EXPECT_EQ(reached, c.reached_program) << "the keys typed after reach the program in front";
  EXPECT_TRUE(Boxes().empty());
}

using L = LateCase;
INSTANTIATE_TEST_SUITE_P(
    Popup, PopupLateTest,
    ::testing::Values(
        L{"CtrlAndLetterTappedPasteAtOnce",
          CtrlAndLetterTapped,
          1,
          TypeXyz,
          "gamma",
          {kKeyX, kKeyY, kKeyZ}},
        L{"CtrlReleasedBeforeTheLetterPastesAtOnce",
          CtrlReleasedFirst,
          1,
          LetterUpThenX,
          "gamma",
          {kKeyD, kKeyX}},
        L{"LetterTappedOpensArmedSoATapSteps", LetterTapped, 0, TapsThenRelease(1), "beta", {}},
        L{"LetterTappedTwoTapsStepTwice", LetterTapped, 0, TapsThenRelease(2), "alpha", {}},
        L{"LetterStillHeldOpensWaiting", HotkeyPressed, 0, LetterUpTapThenRelease, "beta", {}},
        L{"HotkeyHandledAtOnceAsAlways", Nothing, 0, OpenTapThenRelease, "beta", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::select
