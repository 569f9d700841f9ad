// What the desktop learns of the compositor: the data-control name it offers (ext preferred,
// wlr otherwise) or none, as on GNOME, where the clipboard cannot be made and says why.
#include "desktop/wayland/connection_wayland.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/errors.h"
#include "desktop/wayland/clipboard_wayland.h"

namespace kopino::desktop::wayland {
namespace {

// Headless sway (wlroots 0.15): the wlr name only, and a virtual keyboard.
TEST(OnSway, OffersWlrDataControlAndAVirtualKeyboard) {
  WaylandConnection connection;
  EXPECT_EQ(connection.data_control_name(), "zwlr_data_control_manager_v1");
  EXPECT_TRUE(connection.offers_virtual_keyboard());
  EXPECT_NO_THROW(WaylandClipboard clipboard(connection));
}

// Headless weston: no data-control at all.
TEST(WithoutDataControl, TheClipboardSaysWhatTheCompositorLacks) {
  WaylandConnection connection;
  EXPECT_EQ(connection.data_control_name(), "");
  try {
    WaylandClipboard clipboard(connection);
    ADD_FAILURE() << "a clipboard without data-control";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), "the Wayland compositor offers no data-control protocol");
  }
}

TEST(WithoutACompositor, ConnectingSaysSo) {
  const std::string saved = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  setenv("WAYLAND_DISPLAY", "kopino-no-such-display", 1);
  EXPECT_THROW(WaylandConnection connection, NoCompositorError);
  setenv("WAYLAND_DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace kopino::desktop::wayland
