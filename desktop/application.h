// The application object: title, main window, the event loop and the deactivation notice.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kopino::desktop {

class Window;

class Application {
 public:
  virtual ~Application() = default;

  // Caption of every message box and error box.
  virtual void SetTitle(std::string_view title) = 0;
  virtual std::string Title() const = 0;

  // Runs whenever the application as a whole loses the foreground.
  virtual void SetOnDeactivate(std::function<void()> handler) = 0;

  // Runs the event loop until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
};

}  // namespace kopino::desktop
