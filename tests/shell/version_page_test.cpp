// The version page's two links: red and underlined under the mouse, blue again over the bare
// panel, blue (underline kept) once clicked, after asking the desktop to open their address.
#include <string>

#include "shell/option_layout.h"
#include "shell_fixture.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::shell {
namespace {

using desktop::memory::UserClicks;
using desktop::memory::UserMovesMouseOver;

// The links are reached through functions because the controls do not exist when the table below
// is built; each test makes its own dialog.
struct Link {
  const char* name;
  desktop::Label& (*label)(OptionControls&);
  desktop::Label& (*other)(OptionControls&);
  const char* address;
};

// The lambdas capture nothing, so they convert to the plain function pointers of Link, and the
// written return type keeps them returning the control itself rather than a copy.
const Link kLinks[] = {
    {"home page", [](OptionControls& f) -> desktop::Label& { return f.home_page_link; },
     [](OptionControls& f) -> desktop::Label& { return f.mail_link; },
     "https://kopino.example.org/"},
    {"e-mail", [](OptionControls& f) -> desktop::Label& { return f.mail_link; },
     [](OptionControls& f) -> desktop::Label& { return f.home_page_link; },
     "mailto:mail@example.org"},
};

class VersionPageTest : public ShellTest {
 protected:
  void SetUp() override {
    Start();
    // Options comes before the page change because Dialog() throws until the controls have been
    // made.
    Tray(kOptions);
    desktop::memory::UserShowsPage(Dialog().pages, 3);
  }
};

TEST_F(VersionPageTest, HoverTurnsALinkRedAndOnlyTheBarePanelTurnsItBack) {
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.name);
    desktop::Label& label = link.label(Dialog());

    UserMovesMouseOver(label);
    EXPECT_EQ(label.TextColor(), kRed);
    EXPECT_TRUE(Shown(label).Underlined());
    EXPECT_EQ(link.other(Dialog()).TextColor(), kBlue) << "the other link stays as it was";

    UserMovesMouseOver(Dialog().home_page_label);  // another label: no handler, the link stays red
    EXPECT_EQ(label.TextColor(), kRed);

    // Moving to the panel also gives the next pass of the loop its starting point, with both links
    // blue.
    UserMovesMouseOver(Dialog().version_panel);
    EXPECT_EQ(label.TextColor(), kBlue);
    EXPECT_FALSE(Shown(label).Underlined());
  }
}

TEST_F(VersionPageTest, AClickOpensTheAddressAndLeavesTheLinkBlueAndUnderlined) {
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.name);
    desktop::Label& label = link.label(Dialog());
    UserMovesMouseOver(label);

    UserClicks(label);

    // Opened() keeps growing over the loop, so its last address is the one this click asked for;
    // back() needs this assertion, as the list must not be empty.
    ASSERT_FALSE(desktop.shell().Opened().empty());
    EXPECT_EQ(desktop.shell().Opened().back(), link.address);
    EXPECT_EQ(label.TextColor(), kBlue);
    EXPECT_TRUE(Shown(label).Underlined()) << "until the next hover";

    UserMovesMouseOver(label);
    EXPECT_EQ(label.TextColor(), kRed) << "hovering works again";
    UserMovesMouseOver(Dialog().version_panel);
  }
  // Two links clicked once each make two openings, so no hover opened an address.
  EXPECT_EQ(desktop.shell().Opened().size(), 2u);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace kopino::shell
