// Kopino's handles on the Win32 desktop: the owners release each handle once, the tray icon's
// picture goes with the icon, and opening and closing the popup and the Option dialog many times
// leaves the counts of GDI and USER objects where they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/kopino_app.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/tray_icon_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::PumpFor;
using testing::WaitFor;

std::string TempPath(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

bool IconAlive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

struct GuiObjects {
  DWORD gdi;
  DWORD user;
};

GuiObjects Count() {
  return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
          GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
}

bool GdiObjectAlive(HGDIOBJ object) {
  return GetObjectType(object) != 0;
}

// A handle moved between owners is released once, by the last one; a reset releases the old one.
TEST(OwnedTest, ReleasesEachHandleOnceWhateverMovesItOrReplacesIt) {
  const HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
  const HBRUSH second = CreateSolidBrush(RGB(4, 5, 6));
  {
    OwnedBrush owner(first);
    OwnedBrush moved(std::move(owner));
    EXPECT_FALSE(owner) << "the moved-from owner holds nothing";
    OwnedBrush assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(GdiObjectAlive(first)) << "no owner let go of it on the way";
    assigned.reset(second);
    EXPECT_FALSE(GdiObjectAlive(first)) << "the replaced brush is released";
    assigned.reset(second);
    EXPECT_TRUE(GdiObjectAlive(second)) << "taking the same brush again keeps it";
  }
  EXPECT_FALSE(GdiObjectAlive(second)) << "released at the end";
}

TEST(OwnedTest, ASelectedObjectIsReplacedByTheOneBeforeAtTheEnd) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ before = GetCurrentObject(dc, OBJ_BRUSH);
  const OwnedBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
  {
    const SelectedObject selected(dc, brush.get());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.get());
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), before);
  DeleteDC(dc);
}

// The Win32 desktop on which Ctrl reads as held throughout, as the user holds it while the
// popup is open: a popup that opens with Ctrl up pastes at once. (Keys typed with SendInput reach
// Wine's key state only while a window of ours is in front.)
class CtrlHeldDesktop final : public Desktop, public Keyboard {
 public:
  explicit CtrlHeldDesktop(std::unique_ptr<Desktop> inner) : inner_(std::move(inner)) {}

  Clipboard& clipboard() override { return inner_->clipboard(); }
  ClipboardChanges& clipboard_changes() override { return inner_->clipboard_changes(); }
  Hotkeys& hotkeys() override { return inner_->hotkeys(); }
  Keyboard& keyboard() override { return *this; }
  MessageBoxes& message_boxes() override { return inner_->message_boxes(); }
  Shell& shell() override { return inner_->shell(); }
  Application& application() override { return inner_->application(); }
  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    return inner_->NewWindow(spec, messages);
  }

  void SendCtrlV() override { inner_->keyboard().SendCtrlV(); }
  bool IsKeyDown(std::uint16_t key) override {
    return key == vk::kControl || inner_->keyboard().IsKeyDown(key);
  }

 private:
  std::unique_ptr<Desktop> inner_;
};

class HandlesTest : public ::testing::Test {
 protected:
  HandlesTest() {
    DeleteFileA(TempPath("kopino-handles.INI").c_str());
    kopino_ = std::make_unique<app::Kopino>(*desktop_, TempPath("kopino-handles.exe"));
  }

  std::unique_ptr<Desktop> desktop_ =
      std::make_unique<CtrlHeldDesktop>(MakeWin32Desktop(GetModuleHandleW(nullptr)));
  std::unique_ptr<app::Kopino> kopino_;
};

TEST_F(HandlesTest, TheTrayIconsPictureGoesWithTheIcon) {
  ASSERT_TRUE(kopino_->Start());
  const HICON picture = dynamic_cast<Win32TrayIcon&>(kopino_->tray()->icon()).picture();
  ASSERT_TRUE(IconAlive(picture));
  ASSERT_NE(picture, LoadIconW(nullptr, IDI_APPLICATION)) << "the program's own picture";

  kopino_.reset();

  EXPECT_FALSE(IconAlive(picture));
}

TEST_F(HandlesTest, OpeningAndClosingThePopupAndTheDialogLeavesTheCountsFlat) {
  ASSERT_TRUE(kopino_->Start());
  select::AppState& state = *kopino_->state();
  select::SelectPopup& popup = *kopino_->popup();
  shell::OptionDialog& dialog = *kopino_->dialog();
  desktop_->clipboard().WriteText("an entry to show\twith a tab");
  ASSERT_TRUE(WaitFor([&] { return state.history().Count() > 0; }, "the copy captured"));
  const auto cycle = [&] {
    popup.WMHotKey(select::AppState::kSelectKeyId);
    if (popup.Idle()) ADD_FAILURE() << "the popup did not stay open";
    popup.KeyUp('D', true);  // arms
    popup.KeyUp(' ', true);  // the preview pane
    PumpFor(20);
    popup.CloseSelect();
    dialog.Open();
    PumpFor(20);
    dialog.Close();
  };
  cycle();  // what the first opening creates once
  const GuiObjects before = Count();
  if (before.gdi == 0 && before.user == 0) {
    GTEST_SKIP() << "GetGuiResources reports no objects on this system";
  }

  for (int i = 0; i < 100; ++i) cycle();

  const GuiObjects after = Count();
  std::printf("GDI objects %lu -> %lu, USER objects %lu -> %lu over 100 openings\n", before.gdi,
              after.gdi, before.user, after.user);
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.user, before.user);
}

}  // namespace
}  // namespace kopino::desktop::win32
