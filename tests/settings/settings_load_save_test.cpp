// The load and save steps over an in-memory file: which keys, in which order, with which
// defaults and conversions.
#include "settings/settings_load_save.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fake_file_store.h"
#include "settings/settings_conversions.h"
#include "settings/settings_keys.h"

namespace kopino {
namespace {

using testing::FakeFileStore;

// Serves as the key into the fake store's map of files, and reappears at the start of the write
// error's message.
constexpr char kPath[] = "C:\\Kopino\\KOPINO.INI";

// Every key of the file holding the same value n: read number n (from 1) sees n everywhere, so
// the values that come out tell which reading they came from.
std::string AllKeysHold(int n) {
  // A header is written only when the section differs from that of the spec before, so this needs
  // the specs of one section to stand next to each other. Split up, they would produce a second
  // header of the same name, whose keys a lookup does not reach.
  std::string text;
  std::string_view section;
  for (const SettingSpec& spec : kSettingSpecs) {
    if (spec.section != section) text += "[" + std::string(spec.section) + "]\r\n";
    section = spec.section;
    text += std::string(spec.key) + "=" + std::to_string(n) + "\r\n";
  }
  return text;
}

TEST(LoadOptionsTest, TakesAllFourFromOneReading) {
  FakeFileStore store;
  // The script counts readings from 0, hence the + 1: the first reading holds 1 for every key, the
  // second would hold 2. An option taken from a second reading would show up as a 2 below.
  store.scriptedRead = [](int index) { return AllKeysHold(index + 1); };
  const LoadedOptions options = LoadOptions(IniFile(kPath, store).Load());
  EXPECT_EQ(options.letterCode, 1);
  EXPECT_EQ(options.historyMax, 1);
  EXPECT_EQ(options.calcMode, 1);
  EXPECT_EQ(options.calcKey, 1);
  EXPECT_FALSE(options.unread);
  // The values alone would not reveal an extra reading whose result was thrown away; the count
  // does.
  EXPECT_EQ(store.reads, 1);
}

// A file that is there but cannot be read (another program holds it) gives the defaults, marked
// as such, so that nothing takes them for the user's values; a missing file gives them unmarked.
TEST(LoadOptionsTest, AFileThatCannotBeReadGivesTheDefaultsMarkedUnread) {
  FakeFileStore store;
  // Both stored values differ from the defaults: KEY=74 would give 'J' and DEFAULT=1 would turn
  // remembering on. Getting 'D' and false below proves that nothing of the file leaked through.
  store.files[kPath] = "[OPTION]\r\nKEY=74\r\n[WINDOW]\r\nDEFAULT=1\r\n";
  store.held = true;
  // One snapshot feeds both load steps, so the unread mark has to travel with the snapshot and not
  // with the file object.
  const ProfileSnapshot held = IniFile(kPath, store).Load();
  const LoadedOptions options = LoadOptions(held);
  EXPECT_EQ(options.letterCode, 'D');
  EXPECT_TRUE(options.unread);
  const RememberedPlace place = RememberedPosition(held, {0, 0});
  EXPECT_FALSE(place.remember);
  EXPECT_TRUE(place.unread);

  // A store without files stands for a first start, where the defaults are the right answer and
  // may be treated as the user's settings.
  FakeFileStore empty;
  EXPECT_FALSE(LoadOptions(IniFile(kPath, empty).Load()).unread);
  EXPECT_FALSE(RememberedPosition(IniFile(kPath, empty).Load(), {0, 0}).unread);
}

// The expected values stand in the order letter code, history capacity, formula mode, formula
// hotkey. The unread mark is not compared here.
struct OptionsCase {
  const char* what;
  std::optional<std::string> file;  // nullopt: no file
  LoadedOptions expected;
};

class LoadOptionsValuesTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LoadOptionsValuesTest, ConvertsWhatIsStored) {
  FakeFileStore store;
  // With nullopt the store gets no entry at all, which keeps a missing file apart from an existing
  // empty one.
  if (GetParam().file) store.files[kPath] = *GetParam().file;
  const LoadedOptions options = LoadOptions(IniFile(kPath, store).Load());
  EXPECT_EQ(options.letterCode, GetParam().expected.letterCode);
  EXPECT_EQ(options.historyMax, GetParam().expected.historyMax);
  EXPECT_EQ(options.calcMode, GetParam().expected.calcMode);
  EXPECT_EQ(options.calcKey, GetParam().expected.calcKey);
}

std::string OptionsCaseName(const ::testing::TestParamInfo<OptionsCase>& info) {
  return info.param.what;
}

// The two key codes are cut to 8 bits, the letter as unsigned and the formula hotkey as signed.
// KEY=-91 becomes 256 - 91 = 165 and KEY=256 becomes 0; SPKEY=255 becomes -1, the value for no
// hotkey, and SPKEY=265 becomes 265 - 256 = 9. DCOUNT and CALC pass through without a range check,
// so 5 and 7 arrive unchanged. Text that is no number, such as "abc", gives the default.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadOptionsValuesTest,
    ::testing::Values(
        OptionsCase{"NoFile", std::nullopt, {'D', 10, 0, 3}},
        OptionsCase{"EmptyFile", "", {'D', 10, 0, 3}},
        OptionsCase{"LetterJ", "[OPTION]\r\nKEY=74\r\n", {'J', 10, 0, 3}},
        OptionsCase{"LetterJInHex", "[OPTION]\r\nKEY=0x4A\r\n", {'J', 10, 0, 3}},
        OptionsCase{"LetterJInDollarHex", "[OPTION]\r\nKEY=$4A\r\n", {'J', 10, 0, 3}},
        OptionsCase{"LetterNotANumber", "[OPTION]\r\nKEY=abc\r\n", {'D', 10, 0, 3}},
        OptionsCase{"LetterCodeZero", "[OPTION]\r\nKEY=0\r\n", {0, 10, 0, 3}},
        OptionsCase{"LetterCode256", "[OPTION]\r\nKEY=256\r\n", {0, 10, 0, 3}},
        OptionsCase{"LetterCodeNegative", "[OPTION]\r\nKEY=-91\r\n", {165, 10, 0, 3}},
        OptionsCase{"NoFormulaHotkey", "[OPTION]\r\nSPKEY=-1\r\n", {'D', 10, 0, -1}},
        OptionsCase{"FormulaHotkey255", "[OPTION]\r\nSPKEY=255\r\n", {'D', 10, 0, -1}},
        OptionsCase{"FormulaHotkey265", "[OPTION]\r\nSPKEY=265\r\n", {'D', 10, 0, 9}},
        OptionsCase{"CountsAndModesAsRead", "[OPTION]\r\nDCOUNT=5\r\nCALC=7\r\n", {'D', 5, 7, 3}},
        OptionsCase{"WholeFile",
                    "[OPTION]\r\nKEY=88\r\nDCOUNT=100\r\nCALC=2\r\nSPKEY=9\r\n",
                    {'X', 100, 2, 9}}),
    OptionsCaseName);

TEST(RememberedPositionTest, TakesThePlaceFromOneReading) {
  FakeFileStore store;
  // As the screen passed below is 1 by 1, the sizes match only if they come from the first
  // reading; a second one would offer 2 and restore nothing.
  store.scriptedRead = [](int index) { return AllKeysHold(index + 1); };
  // DEFAULT=1 is on, WIDTH=1 and HEIGHT=1 match, TOP=1 and LEFT=1.
  const RememberedPlace place = RememberedPosition(IniFile(kPath, store).Load(), {1, 1});
  EXPECT_TRUE(place.remember);
  ASSERT_TRUE(place.position.has_value());
  EXPECT_EQ(place.position->top, 1);
  EXPECT_EQ(place.position->left, 1);
  EXPECT_EQ(store.reads, 1);
}

// The two results are independent: on another screen, remembering stays on while no position is
// restored. When left is nullopt, top is not compared.
struct PlaceCase {
  const char* what;
  std::optional<std::string> file;
  bool remember;
  std::optional<std::int32_t> left;  // the position is restored when set
  std::int32_t top;
};

class RememberedPositionRuleTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RememberedPositionRuleTest, RestoresOnlyOnTheSameScreenWithRememberingOn) {
  const PlaceCase& c = GetParam();
  FakeFileStore store;
  if (c.file) store.files[kPath] = *c.file;
  const RememberedPlace place = RememberedPosition(IniFile(kPath, store).Load(), {1024, 768});
  EXPECT_EQ(place.remember, c.remember);
  // Both must be present or both absent, and the test has to stop on a mismatch because the lines
  // below dereference the position.
  ASSERT_EQ(place.position.has_value(), c.left.has_value());
  if (c.left) {
    EXPECT_EQ(place.position->left, *c.left);
    EXPECT_EQ(place.position->top, c.top);
  }
}

std::string PlaceCaseName(const ::testing::TestParamInfo<PlaceCase>& info) {
  return info.param.what;
}

// The screen is fixed at 1024 by 768, so the sizes in each file decide. Width and height must both
// match: 1024 by 1024 restores nothing although the width agrees. A matching position is not
// pulled onto the screen, so -5000 and 9000 come back as stored, and a missing LEFT or TOP counts
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Files, RememberedPositionRuleTest,
    ::testing::Values(PlaceCase{"NoFile", std::nullopt, false, std::nullopt, 0},
                      PlaceCase{"SameScreenRememberingOn",
                                "[WINDOW]\r\nDEFAULT=1\r\nLEFT=200\r\nTOP=150\r\n"
                                "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n",
                                true, 200, 150},
                      PlaceCase{"TwoReadsAsTrue",
                                "[WINDOW]\r\nDEFAULT=2\r\nLEFT=200\r\nTOP=150\r\n"
                                "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n",
                                true, 200, 150},
                      PlaceCase{"OffScreenPositionUsedAsItIs",
                                "[WINDOW]\r\nDEFAULT=1\r\nLEFT=-5000\r\nTOP=9000\r\n"
                                "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n",
                                true, -5000, 9000},
                      PlaceCase{"MissingPositionIsZero",
                                "[WINDOW]\r\nDEFAULT=1\r\n[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n",
                                true, 0, 0},
                      PlaceCase{"RememberingOff",
                                "[WINDOW]\r\nDEFAULT=0\r\nLEFT=200\r\nTOP=150\r\n"
                                "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n",
                                false, std::nullopt, 0},
                      PlaceCase{"OtherWidth",
                                "[WINDOW]\r\nDEFAULT=1\r\nLEFT=200\r\nTOP=150\r\n"
                                "[SCREEN]\r\nWIDTH=1280\r\nHEIGHT=768\r\n",
                                true, std::nullopt, 0},
                      PlaceCase{"SameWidthOtherHeight",
                                "[WINDOW]\r\nDEFAULT=1\r\nLEFT=200\r\nTOP=150\r\n"
                                "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=1024\r\n",
                                true, std::nullopt, 0}),
    PlaceCaseName);

TEST(SaveTest, OptionsAndPositionWriteTheirKeysInOrder) {
  FakeFileStore store;
  IniFile file(kPath, store);
  // Letter index 9 is 'J', stored as 65 + 9 = 74. The last member, true, is the remembering switch
  // and ends up as DEFAULT=1 under WINDOW, not under OPTION.
  SaveOptions(file, {LetterCodeToStore(9), 25, 1, -1, true});
  // LEFT and TOP join the WINDOW section that the first save created, behind DEFAULT, and the
  // screen size is stored along with them because a later load compares it.
  SavePosition(file, {-3, 40}, {1920, 1080});
  EXPECT_EQ(store.files[kPath],
            "[OPTION]\r\nKEY=74\r\nDCOUNT=25\r\nCALC=1\r\nSPKEY=-1\r\n"
            "[WINDOW]\r\nDEFAULT=1\r\nLEFT=-3\r\nTOP=40\r\n"
            "[SCREEN]\r\nWIDTH=1920\r\nHEIGHT=1080\r\n");
  EXPECT_EQ(store.replaces, 2) << "each step reaches the file in one replace";
}

TEST(SaveTest, AFailedSaveLeavesTheFileAsItWas) {
  FakeFileStore store;
  store.files[kPath] = "[OPTION]\r\nKEY=70\r\n";
  // From replace number 0 on means that the very first one fails.
  store.failReplacesFrom = 0;
  IniFile file(kPath, store);
  try {
    SaveOptions(file, {LetterCodeToStore(9), 25, 1, -1, true});
    // FAIL records the failure and returns without throwing, so it cannot land in the handler
    // below. An exception of another type is not caught here either and fails the test.
    FAIL() << "the failed write was not reported";
  } catch (const SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), std::string(kPath) + " に書き込めません");
  }
  EXPECT_EQ(store.files[kPath], "[OPTION]\r\nKEY=70\r\n") << "no key is written alone";
}

// Storing adds the index to 'A' (65) and keeps the result as a signed 8-bit number, so index -1
// gives 64, which is '@'. Reading goes back to the unsigned byte.
TEST(SettingsConversionsTest, StoredLetterAndDigitCodes) {
  EXPECT_EQ(LetterCodeToStore(0), 'A');
  EXPECT_EQ(LetterCodeToStore(3), 68);
  EXPECT_EQ(LetterCodeToStore(25), 'Z');
  EXPECT_EQ(LetterCodeToStore(-1), '@');   // no letter selected
  EXPECT_EQ(LetterCodeToStore(100), -91);  // 165 as a signed 8-bit value
  EXPECT_EQ(LetterCodeFromStored(LetterCodeToStore(100)), 165);
  // Only the low byte counts: 0x14A loses its 0x100 and leaves 0x4A, which is 74 or 'J'.
  EXPECT_EQ(LetterCodeFromStored(0x14A), 'J');
  EXPECT_EQ(CalcKeyFromStored(-1), -1);
  EXPECT_EQ(CalcKeyFromStored(0x103), 3);
  // The hotkey's byte is signed, so 128 is the first value that wraps to the negative side.
  EXPECT_EQ(CalcKeyFromStored(128), -128);
}

TEST(SettingsKeysTest, DefaultsAreThoseOfAFirstStart) {
  FakeFileStore store;
  const IniFile file(kPath, store);
  EXPECT_EQ(ReadSetting(file.Load(), Setting::kOptionKey), 'D');
  EXPECT_EQ(ReadSetting(file.Load(), Setting::kOptionDCount), 10);
  EXPECT_EQ(ReadSetting(file.Load(), Setting::kOptionCalc), 0);
  EXPECT_EQ(ReadSetting(file.Load(), Setting::kOptionSpKey), 3);
  EXPECT_FALSE(ReadSettingBool(file.Load(), Setting::kWindowDefault));
  // A default screen size of 0 by 0 matches no real screen, so a file that lacks its SCREEN
  // section restores no position.
  for (const Setting s :
       {Setting::kWindowLeft, Setting::kWindowTop, Setting::kScreenWidth, Setting::kScreenHeight}) {
    EXPECT_EQ(ReadSetting(file.Load(), s), 0);
  }
}

}  // namespace
}  // namespace kopino
