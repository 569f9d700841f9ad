/*
 * Plays the desktop for the tests: windows, the foreground, the user's input and the event queue.
 * Key input picks its target from foreground_ when it is made, then waits in posted_ until the
 * outermost nesting level ends, so it does not cut into a handler in progress unless something
 * inside that handler drains the queue. Selecting, double-clicking and activating act at once
 * inside a nesting level. Showing, hiding and destroying windows must keep windows_, foreground_
 * and in_front_before_ in step, since the lookups depend on all three.
 */
#include "tests/memory_desktop/memory_desktop.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace kopino::desktop::memory {

// Members are initialized in order of declaration, so other_program_ must be declared before
// foreground_, which copies it.
MemoryDesktop::MemoryDesktop() : other_program_(NewHandle()), foreground_(other_program_) {}

MemoryDesktop::~MemoryDesktop() = default;

std::unique_ptr<Window> MemoryDesktop::NewWindow(const WindowSpec& spec, WindowMessages& messages) {
  auto window = std::make_unique<MemoryWindow>(*this, NewHandle(), spec, messages);
  // The caller owns the window; this plain pointer has to be taken out by WindowDestroyed when the
  // window goes.
  windows_.push_back(window.get());
  return window;
}

std::vector<MemoryWindow*> MemoryDesktop::Windows() const {
  return windows_;
}

MemoryWindow* MemoryDesktop::WindowOf(WindowHandle handle) const {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const MemoryWindow* w) { return w->Handle() == handle; });
  // Null also for the other program's handle, which is how ActiveWindow tells that none of our
  // windows is in front.
  return found == windows_.end() ? nullptr : *found;
}

MemoryWindow& MemoryDesktop::WindowCaptioned(std::string_view caption) const {
  for (MemoryWindow* window : windows_) {
    if (window->Caption() == caption) return *window;
  }
  throw std::out_of_range("no window captioned " + std::string(caption));
}

MemoryWindow* MemoryDesktop::ActiveWindow() const {
  return WindowOf(foreground_);
}

bool MemoryDesktop::KeyUp(std::uint16_t key, bool ctrl) {
  keyboard_.UserHolds(key, false);
  keyboard_.UserHolds(vk::kControl, ctrl);  // for Ctrl's own key-up: the other Ctrl key
  MemoryWindow* focused = FocusedWindow();
  if (focused == nullptr) {
    keyboard_.RecordReachedOtherProgram({key, true, foreground_});
    return false;
  }
  QueueInput(focused->Handle(),
             [key, ctrl](MemoryWindow& window) { window.Messages().KeyUp(key, ctrl); });
  return true;
}

bool MemoryDesktop::KeyUp(const Window& window, std::uint16_t key, bool ctrl) {
  MemoryWindow* focused = FocusedWindow();
  // Without the focus nothing happens at all: the held keys stay as they were and no key is
  // recorded for the other program.
  if (focused == nullptr || focused->Handle() != window.Handle()) return false;
  return KeyUp(key, ctrl);
}

bool MemoryDesktop::UserPressesUpDown(std::uint16_t key) {
  keyboard_.UserHolds(key, true);
  MemoryWindow* focused = FocusedWindow();
  if (focused == nullptr || focused->FocusedListBox() == nullptr) {
    keyboard_.RecordReachedOtherProgram({key, false, foreground_});
    return false;
  }
  QueueInput(focused->Handle(), [key](MemoryWindow& window) {
    MemoryListBox& list = *window.FocusedListBox();
    if (list.Count() == 0) return;
    const int from = list.ItemIndex();
    // With 3 entries, no selection goes to 0 for either key; Down at 2 and Up at 0 stay put, and
    // then no click is raised.
    const int to = from < 0         ? 0
                   : key == vk::kUp ? std::max(0, from - 1)
                                    : std::min(list.Count() - 1, from + 1);
    if (to == from) return;
    list.SetItemIndex(to);
    // Called directly, not through Raise: QueueInput already runs this inside Deliver.
    if (list.Args().on_click) list.Args().on_click();
  });
  return true;
}

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The standard list's type-ahead: the next entry after the selected one, wrapping, that
// begins with `character`; -1 when none does.
int TypeAheadTarget(const MemoryListBox& list, char character) {
  const int count = list.Count();
  for (int step = 1; step <= count; ++step) {
    // Adding count keeps the sum from going negative before the remainder. With 4 entries and 2
    // selected the order is 3, 0, 1, 2; with none selected it starts at 0. The selected entry
    // comes last, so it is returned only when no other matches.
    const int index = (std::max(list.ItemIndex(), -1) + step + count) % count;
    const std::string& item = list.Items()[static_cast<std::size_t>(index)];
    if (!item.empty() && LowerAscii(item[0]) == LowerAscii(character)) return index;
  }
  return -1;
}

}  // namespace

bool MemoryDesktop::UserTypesCharacter(char character) {
  MemoryWindow* focused = FocusedWindow();
  if (focused == nullptr || focused->FocusedListBox() == nullptr) {
    keyboard_.RecordReachedOtherProgram({static_cast<std::uint8_t>(character), false, foreground_});
    return false;
  }
  QueueInput(focused->Handle(), [character](MemoryWindow& window) {
    MemoryListBox& list = *window.FocusedListBox();
    const auto& args = list.Args();
    // A handler that returns true has used up the character, and the type-ahead is skipped. The
    // cast keeps characters above 127 from turning negative.
    if (args.on_key_press && args.on_key_press(static_cast<unsigned char>(character))) return;
    const int to = TypeAheadTarget(list, character);
    if (to < 0 || to == list.ItemIndex()) return;
    list.SetItemIndex(to);
    if (args.on_click) args.on_click();
  });
  return true;
}

namespace {

MemoryListBox& AsMemoryListBox(ListBox& list) {
  auto* memory_list = dynamic_cast<MemoryListBox*>(&list);
  if (memory_list == nullptr) throw std::invalid_argument("not a list box of this desktop");
  return *memory_list;
}

}  // namespace

void MemoryDesktop::UserSelects(ListBox& list, int index) {
  MemoryListBox& memory_list = AsMemoryListBox(list);
  Nest([&] {
    Activate(memory_list.Factory().window());
    memory_list.SetItemIndex(index);
    // Raised even when the entry was already selected, unlike the arrow keys, which raise a click
    // only on a change.
    memory_list.Factory().Raise(memory_list.Args().on_click);
  });
}

void MemoryDesktop::UserDoubleClicks(ListBox& list, int index) {
  MemoryListBox& memory_list = AsMemoryListBox(list);
  // A double click arrives as a click and then the double click. The outer level keeps events
  // queued by the first handler from being delivered between the two by the inner level's end.
  Nest([&] {
    UserSelects(list, index);
    memory_list.Factory().Raise(memory_list.Args().on_double_click);
  });
}

void MemoryDesktop::UserActivates(const Window& window) {
  MemoryWindow* ours = WindowOf(window.Handle());
  if (ours == nullptr) throw std::invalid_argument("not a window of this desktop");
  Nest([&] { Activate(*ours); });
}

void MemoryDesktop::ActivateOtherProgram() {
  Nest([&] {
    // Read before foreground_ changes, because ActiveWindow looks at it. When another program was
    // already in front, no deactivation is raised.
    const bool was_ours = ActiveWindow() != nullptr;
    foreground_ = other_program_;
    if (was_ours) application_.RaiseDeactivate();
  });
}

void MemoryDesktop::DeliverPosted() {
  // A box opened by a queued event runs this again inside: it takes the rest of the queue.
  while (!posted_.empty()) {
    // Taken out of the queue before it runs, since the notice may itself post events or drain the
    // queue.
    auto notice = std::move(posted_.front());
    posted_.pop_front();
    Nest(notice);
  }
}

void MemoryDesktop::QueueInput(WindowHandle to, std::function<void(MemoryWindow&)> input) {
  // Nested, so that input typed while nothing is handled is dispatched on return.
  Nest([&] {
    Post([this, to, input = std::move(input)] {
      // Looked up again by handle at delivery: an earlier event may have destroyed the window, and
      // its input is then dropped.
      MemoryWindow* window = WindowOf(to);
      if (window != nullptr) Deliver([&] { input(*window); });
    });
  });
}

MemoryWindow* MemoryDesktop::FocusedWindow() const {
  MemoryWindow* active = ActiveWindow();
  // A hidden window gets no keys, even while it is still the foreground one.
  return active != nullptr && active->Visible() ? active : nullptr;
}

void MemoryDesktop::Activate(MemoryWindow& window) {
  // Returning here also keeps a window from being recorded as its own predecessor, which would
  // send the activation back to itself when it hides.
  if (foreground_ == window.Handle()) return;
  in_front_before_[window.Handle()] = foreground_;
  foreground_ = window.Handle();
}

void MemoryDesktop::WindowHidden(MemoryWindow& window) {
  if (foreground_ != window.Handle()) return;
  // The activation goes back to the window that was in front before this one came forward.
  WindowHandle back = other_program_;
  const auto before = in_front_before_.find(window.Handle());
  if (before != in_front_before_.end() && before->second != kNoWindow) {
    const MemoryWindow* ours = WindowOf(before->second);
    // A handle not found among our windows counts as another program's and is taken as it is. If A
    // was in front before B, hiding B gives A the foreground, but if A is hidden by then,
    // other_program_ gets it.
    if (ours == nullptr || ours->Visible()) back = before->second;
  }
  foreground_ = back;
  // A window of another program in front: the application lost the foreground. The notice is
  // queued behind the handler in progress.
  if (ActiveWindow() == nullptr) Post([this] { application_.RaiseDeactivate(); });
}

void MemoryDesktop::WindowDestroyed(MemoryWindow& window) {
  // From here on WindowOf no longer finds the window, so input still queued for it is dropped.
  std::erase(windows_, &window);
  in_front_before_.erase(window.Handle());
  if (foreground_ == window.Handle()) foreground_ = other_program_;
}

void MemoryDesktop::Enter() {
  // Thrown before the count goes up, so a refused Enter must not be matched by an Exit.
  if (nesting_ >= kMaxNesting) {
    throw DesktopMisuse{"events nested too deeply: the handlers probably cause each other"};
  }
  ++nesting_;
}

void MemoryDesktop::Exit() {
  --nesting_;
  // While an exception is unwinding, the queue is left for a later outermost Exit: a handler run
  // now could throw a second one, and an exception escaping a destructor during unwinding ends the
  // program.
  if (nesting_ == 0 && std::uncaught_exceptions() == 0) DeliverPosted();
}

}  // namespace kopino::desktop::memory
