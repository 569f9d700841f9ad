// Which of an offer's types the Wayland clipboard reads.
#include "desktop/wayland/offer_types_wayland.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kopino::desktop::wayland {
namespace {

struct TypesCase {
  const char* name;
  std::vector<std::string> offered;
  std::optional<std::string> read;
};

class TypeToReadTest : public ::testing::TestWithParam<TypesCase> {};

TEST_P(TypeToReadTest, TakesThePreferredTextTypeOrNone) {
  EXPECT_EQ(TypeToRead(GetParam().offered), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, TypeToReadTest,
    ::testing::Values(
        // GTK's order: the charset-tagged type wins wherever it stands.
        TypesCase{"gtk",
                  {"text/plain", "UTF8_STRING", "TEXT", "STRING", "text/plain;charset=utf-8"},
                  "text/plain;charset=utf-8"},
        TypesCase{
            "utf8_string_before_plain", {"STRING", "text/plain", "UTF8_STRING"}, "UTF8_STRING"},
        TypesCase{"plain_before_latin1", {"STRING", "text/plain"}, "text/plain"},
        TypesCase{"latin1_only", {"STRING"}, "STRING"},
        TypesCase{"no_text", {"image/png", "text/uri-list"}, std::nullopt},
        TypesCase{"nothing", {}, std::nullopt},
        // Asked for as offered, in whatever case.
        TypesCase{"charset_in_capitals",
                  {"TEXT", "text/plain;charset=UTF-8"},
                  "text/plain;charset=UTF-8"},
        TypesCase{"no_known_name", {"TEXT", "COMPOUND_TEXT"}, std::nullopt},
        // A password manager's copy is never read, wherever its hint stands.
        TypesCase{"password_hint_last",
                  {"text/plain;charset=utf-8", "UTF8_STRING", "x-kde-passwordManagerHint"},
                  std::nullopt},
        TypesCase{"password_hint_first", {"x-kde-passwordManagerHint", "STRING"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::wayland
