// The desktop contract's stage on the in-memory desktop.
#include <memory>

#include "tests/desktop/contract/desktop_stage.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::desktop::contract {
namespace {

class MemoryStage final : public DesktopStage {
 public:
  Desktop& desktop() override { return desktop_; }

  std::string WithoutViewerChain() const override {
    return "the in-memory desktop plays no viewer chain: it tells the watching window of each "
           "change itself";
  }

  // Everything is delivered before the call that caused it returns; queued notices go now.
  bool Await(const std::function<bool()>& done, const char*) override {
    desktop_.DeliverPosted();
    return done();
  }

  void WhileOtherProgramHoldsClipboard(const std::function<void()>& action) override {
    desktop_.clipboard().HoldOpen(true);
    action();
    desktop_.clipboard().HoldOpen(false);
  }

  void OtherProgramTakesHotkey(std::uint16_t key) override {
    desktop_.hotkeys().HoldHotkeyByOtherProgram(key);
  }
  void OtherProgramReleasesHotkey(std::uint16_t key) override {
    desktop_.hotkeys().ReleaseHotkeyByOtherProgram(key);
  }

  void AnswerNextBox(const std::string&, BoxButton button) override {
    // Only yes/no answers are queued, true for kYes and false for kNo; kOk leaves the queue as it
    // is.
    if (button != BoxButton::kOk) {
      desktop_.message_boxes().AnswerNextConfirm(button == BoxButton::kYes);
    }
    // AnsweredBox tells a new box from older ones by this count alone, so this has to run before
    // the action that shows the box.
    boxes_before_ = desktop_.message_boxes().Shown().size();
  }
  std::optional<SeenBox> AnsweredBox() override {
    const auto& shown = desktop_.message_boxes().Shown();
    // With 2 boxes counted beforehand, a size of 2 means none has shown since, while 3 means the
    // last one is new. Nothing is taken off the list, so asking again gives the same box until
    // another shows or AnswerNextBox counts anew.
    if (shown.size() <= boxes_before_) return std::nullopt;
    return SeenBox{shown.back().caption, shown.back().text};
  }

  std::vector<std::string> Items(ListBox& list) override {
    // The cast is to a reference, so a list box of another kind throws std::bad_cast rather than
    // being misread.
    return dynamic_cast<memory::MemoryListBox&>(list).Items();
  }

  void UserClicks(Window&, RadioButton& button, const std::string&) override {
    memory::UserClicks(button);
  }

  void UserHoldsKey(std::uint16_t key, bool down) override {
    desktop_.keyboard().UserHolds(key, down);
  }

 private:
  memory::MemoryDesktop desktop_;
  std::size_t boxes_before_ = 0;
};

}  // namespace

std::unique_ptr<DesktopStage> MakeStage() {
  return std::make_unique<MemoryStage>();
}

}  // namespace kopino::desktop::contract
