// The chords registered with a GlobalShortcuts portal (a mock on a private bus, started by
// portal_shortcuts_test.sh): the settings' letter and digit as preferred triggers, activations
// as triggers, and a change of the chords registered anew in a new session, once for each change
// of the hotkeys registered.
#include "desktop/linux/portal_shortcuts.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/linux/wayland_hotkeys.h"
#include "tests/desktop/linux/glib_wait.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/settings/temp_folder.h"

namespace kopino::desktop::linux_desktop {
namespace {

class PortalShortcutsTest : public ::testing::Test {
 protected:
  // The record starts with this test (a test before it closed its session on the way out).
  PortalShortcutsTest() { g_variant_unref(CallMock("Reset", nullptr)); }
  ~PortalShortcutsTest() override { g_object_unref(bus_); }

  bool RunUntil(const std::function<bool()>& done) { return testing::RunGlibUntil(done); }

  GVariant* CallMock(const char* method, GVariant* parameters) {
    return g_dbus_connection_call_sync(bus_, "org.freedesktop.portal.Desktop",
                                       "/org/freedesktop/portal/desktop", "org.kopino.MockPortal",
                                       method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
                                       nullptr, nullptr);
  }
  // What the portal was asked, one line each.
  std::string Record() {
    GVariant* reply = CallMock("Record", nullptr);
    if (!reply) return "<no portal>";
    const char* text = nullptr;
    g_variant_get(reply, "(&s)", &text);
    std::string record = text;
    g_variant_unref(reply);
    return record;
  }
  bool Bound(int times) {
    return RunUntil([&] {
      const std::string record = Record();
      int binds = 0;
      for (std::size_t at = record.find("bind "); at != std::string::npos;
           at = record.find("bind ", at + 1)) {
        ++binds;
      }
      return binds == times;
    });
  }
  void Activate(const std::string& session, const char* id) {
    GVariant* reply = CallMock("Activate", g_variant_new("(os)", session.c_str(), id));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
  }

  GDBusConnection* bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  std::vector<Trigger> received_;
  PortalShortcuts shortcuts_{bus_, [this](Trigger trigger) { received_.push_back(trigger); }};
};

TEST(PreferredTriggerTest, NamesCtrlAndTheKeyAsThePortalDoes) {
  EXPECT_EQ(PreferredTrigger('D'), "CTRL+d");
  EXPECT_EQ(PreferredTrigger('1'), "CTRL+1");
}

TEST_F(PortalShortcutsTest, BindsBothChordsWithTheSettingsKeys) {
  shortcuts_.Bind('D', '1');
  ASSERT_TRUE(Bound(1)) << Record();
  EXPECT_EQ(Record(), "bind " + shortcuts_.session() + " select=CTRL+d,formula=CTRL+1\n");
}

TEST_F(PortalShortcutsTest, ActivationsArriveAsTriggers) {
  shortcuts_.Bind('D', '1');
  ASSERT_TRUE(Bound(1)) << Record();
  Activate(shortcuts_.session(), "formula");
  Activate(shortcuts_.session(), "paste");  // not ours: ignored
  Activate(shortcuts_.session(), "select");
  ASSERT_TRUE(RunUntil([&] { return received_.size() >= 2; }));
  EXPECT_EQ(received_, (std::vector<Trigger>{Trigger::kFormula, Trigger::kSelect}));
}

TEST_F(PortalShortcutsTest, NewChordsAreBoundInANewSessionAndTheOldOneCloses) {
  shortcuts_.Bind('D', '1');
  ASSERT_TRUE(Bound(1)) << Record();
  const std::string old_session = shortcuts_.session();
  // The Option dialog: another letter, no formula key.
  shortcuts_.Bind('Q', std::nullopt);
  ASSERT_TRUE(Bound(2)) << Record();
  EXPECT_NE(shortcuts_.session(), old_session);
  EXPECT_EQ(Record(), "bind " + old_session + " select=CTRL+d,formula=CTRL+1\n" + "close " +
                          old_session + "\n" + "bind " + shortcuts_.session() + " select=CTRL+q\n");
  Activate(old_session, "select");  // a late activation of the old session: ignored
  Activate(shortcuts_.session(), "formula");
  Activate(shortcuts_.session(), "select");
  ASSERT_TRUE(RunUntil([&] { return !received_.empty(); }));
  EXPECT_EQ(received_, std::vector<Trigger>{Trigger::kSelect});
}

// Stop: the chords go back to the desktop, and nothing more arrives.
TEST_F(PortalShortcutsTest, UnbindingClosesTheSession) {
  shortcuts_.Bind('D', '1');
  ASSERT_TRUE(Bound(1)) << Record();
  const std::string session = shortcuts_.session();
  shortcuts_.Bind(std::nullopt, std::nullopt);
  EXPECT_EQ(shortcuts_.session(), "");
  ASSERT_TRUE(RunUntil([&] { return Record().find("close ") != std::string::npos; }));
  EXPECT_EQ(Record(), "bind " + session + " select=CTRL+d,formula=CTRL+1\nclose " + session + "\n");
  // Resumed: registered again, and only its activations count.
  shortcuts_.Bind('D', '1');
  ASSERT_TRUE(Bound(2)) << Record();
  Activate(session, "formula");
  Activate(shortcuts_.session(), "select");
  ASSERT_TRUE(RunUntil([&] { return !received_.empty(); }));
  EXPECT_EQ(received_, std::vector<Trigger>{Trigger::kSelect});
}

// The record without the sessions' names, which are new each time.
std::string WithoutSessions(const std::string& record) {
  std::istringstream lines(record);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t session = line.find(' ');
    const std::size_t after = line.find(' ', session + 1);
    result += line.substr(0, session) + (after == std::string::npos ? "" : line.substr(after));
    result += "\n";
  }
  return result;
}

// The hotkeys in force reach the portal once for each change of the chords: the Option dialog's
// new letter, Stop; registering a chord again as it was asks the portal nothing.
TEST_F(PortalShortcutsTest, WaylandHotkeysBindEachChangeOfTheChordsOnce) {
  constexpr WindowHandle kWindow = 7;
  constexpr int kSelectId = 0x1000, kFormulaId = 0x1001;
  kopino::testing::TempFolder runtime_dir;
  memory::MemoryDesktop desktop;
  gtk::WindowRegistry windows;
  WaylandHotkeys hotkeys(runtime_dir.path().c_str(), bus_, windows, desktop.message_boxes(),
                         [] { return kNoWindow; });
  hotkeys.Register(kWindow, kSelectId, 'D');
  ASSERT_TRUE(Bound(1)) << Record();
  hotkeys.Register(kWindow, kFormulaId, '1');
  ASSERT_TRUE(Bound(2)) << Record();
  hotkeys.Register(kWindow, kSelectId, 'D');  // the same again: no change
  hotkeys.Register(kWindow, kSelectId, 'Q');
  ASSERT_TRUE(Bound(3)) << Record();
  hotkeys.Unregister(kWindow, kSelectId);
  ASSERT_TRUE(Bound(4)) << Record();
  hotkeys.Unregister(kWindow, kFormulaId);
  hotkeys.Unregister(kWindow, kFormulaId);  // not registered: no change
  ASSERT_TRUE(RunUntil([&] {
    return WithoutSessions(Record()).ends_with("formula=CTRL+1\nclose\n");
  })) << Record();
  EXPECT_EQ(WithoutSessions(Record()),
            "bind select=CTRL+d\nclose\n"
            "bind select=CTRL+d,formula=CTRL+1\nclose\n"
            "bind select=CTRL+q,formula=CTRL+1\nclose\n"
            "bind formula=CTRL+1\nclose\n");
}

}  // namespace
}  // namespace kopino::desktop::linux_desktop
