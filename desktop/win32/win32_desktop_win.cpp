/*
 * Gathers the Win32 services in one object behind the Desktop interface. The services are its
 * members, so the references it hands out last as long as it does, while a window from NewWindow
 * belongs to the caller. Members are built in the order of declaration, and each one that takes
 * another by reference is declared after it.
 */
#include "desktop/win32/win32_desktop_win.h"

#include <objbase.h>

#include "desktop/win32/application_win.h"
#include "desktop/win32/clipboard_viewer.h"
#include "desktop/win32/clipboard_win.h"
#include "desktop/win32/hotkeys_win.h"
#include "desktop/win32/keyboard_win.h"
#include "desktop/win32/message_boxes_win.h"
#include "desktop/win32/shell_win.h"
#include "desktop/win32/viewer_chain_win.h"
#include "desktop/win32/window_win.h"

namespace kopino::desktop::win32 {
namespace {

// COM for the UI thread: ShellExecuteW may hand an address to a shell extension.
class ComApartment {
 public:
  ComApartment()
      : initialized_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    // Every successful CoInitializeEx needs its CoUninitialize, including S_FALSE (COM was already
    // initialized on this thread); a failed one must have none.
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_;
};

class Win32Desktop final : public Desktop {
 public:
  explicit Win32Desktop(HINSTANCE instance) : instance_(instance), application_(instance) {
    // The message boxes are built from the application, so it can get its error box only here,
    // once both exist.
    application_.SetErrorBox(message_boxes_);
  }

  Clipboard& clipboard() override { return clipboard_; }
  ClipboardChanges& clipboard_changes() override { return clipboard_viewer_; }
  Hotkeys& hotkeys() override { return hotkeys_; }
  Keyboard& keyboard() override { return keyboard_; }
  MessageBoxes& message_boxes() override { return message_boxes_; }
  Shell& shell() override { return shell_; }
  Application& application() override { return application_; }

  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    // The window keeps references to the application and the message boxes, so it must be
    // destroyed before this desktop.
    return std::make_unique<Win32Window>(WindowContext{instance_, application_, message_boxes_},
                                         spec, messages);
  }

 private:
  HINSTANCE instance_;
  // Declared ahead of the application and the services, so that COM is closed only after they are
  // destroyed.
  ComApartment com_;
  Win32Application application_;
  Win32MessageBoxes message_boxes_{application_};
  Win32Clipboard clipboard_;
  Win32ViewerChain viewer_chain_;
  ClipboardViewer clipboard_viewer_{viewer_chain_, message_boxes_};
  Win32Hotkeys hotkeys_;
  Win32Keyboard keyboard_;
  Win32Shell shell_;
};

}  // namespace

std::unique_ptr<Desktop> MakeWin32Desktop(HINSTANCE instance) {
  return std::make_unique<Win32Desktop>(instance);
}

}  // namespace kopino::desktop::win32
