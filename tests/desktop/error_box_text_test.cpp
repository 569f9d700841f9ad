/*
 * Runs ErrorBoxText over a table of messages: "1" sorts after '.' and gains a full stop, while a
 * trailing space, '!' or '.' and an empty message stay unchanged.
 */
#include "desktop/errors.h"

#include <gtest/gtest.h>

namespace kopino::desktop {
namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterSortingAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // The Japanese message ends in a non-ASCII character, which must count as sorting after '.'.
  const Case cases[] = {
      {"クリップボードを開くことができません", "クリップボードを開くことができません."},
      {"a.", "a."},
      {"", ""},
      {"x!", "x!"},  // '!' sorts before '.'
      {"1", "1."},
      {"a ", "a "},
      {"Cannot Create System Shell Notification Icon",
       "Cannot Create System Shell Notification Icon."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << "message: \"" << c.message << '"';
  }
}

}  // namespace
}  // namespace kopino::desktop
