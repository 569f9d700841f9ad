// The whole desktop as the forms see it: services, the application object and a factory of
// windows. kopino.exe uses the Win32 desktop; the tests use the in-memory one.
#pragma once

#include <memory>

#include "desktop/application.h"
#include "desktop/services.h"
#include "desktop/window.h"

namespace kopino::desktop {

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual Clipboard& clipboard() = 0;
  virtual ClipboardChanges& clipboard_changes() = 0;
  virtual Hotkeys& hotkeys() = 0;
  virtual Keyboard& keyboard() = 0;
  virtual MessageBoxes& message_boxes() = 0;
  virtual Shell& shell() = 0;
  virtual Application& application() = 0;

  // A new hidden top-level window; `messages` must outlive it.
  virtual std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) = 0;
};

}  // namespace kopino::desktop
