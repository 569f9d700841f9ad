// The application object: title, the event loop, the deactivation notice and the application's
// own task-bar entry.
//
// The entry, titled with the application's title, shows while one of the application's windows
// is shown and the application is not minimized; the windows have no entries of their own. A
// minimize command (the user minimizing one of the windows, or the entry's own menu) hides every
// shown window and the entry; Restore shows them again and brings them to the front.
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

  // Runs when the application itself is asked to close (from its task-bar entry, say).
  virtual void SetOnCloseRequest(std::function<void()> handler) = 0;

  // Runs when the session asks the program to end (SIGTERM at log-off on Linux): the program
  // ends as Quit ends it. A desktop whose session ends it otherwise never runs it.
  virtual void SetOnEndRequest(std::function<void()> handler) { (void)handler; }

  virtual bool Minimized() const = 0;
  // Shows the windows a minimize hid, with the task-bar entry, and brings them to the front.
  // Nothing when the application is not minimized.
  virtual void Restore() = 0;

  // Runs the event loop until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
};

}  // namespace kopino::desktop
