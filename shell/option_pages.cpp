// The clipboard page's viewer and the version page's links.
#include "shell/option_dialog.h"
#include "shell/option_layout.h"

namespace kopino::shell {
namespace {

void Highlight(desktop::Label& link) {
  if (link.TextColor() != kBlue) return;
  link.SetTextColor(kRed);
  link.SetUnderlined(true);
}

void Unhighlight(desktop::Label& link) {
  if (link.TextColor() != kRed) return;
  link.SetTextColor(kBlue);
  link.SetUnderlined(false);
}

}  // namespace

void OptionDialog::ShowWholeEntry() {
  const int index = controls_->history_list.ItemIndex();
  if (index < 0 || index >= static_cast<int>(snapshot_.size())) return;
  // The list shows one line of each entry; the viewer gets the whole text.
  controls_->entry_viewer.SetText(snapshot_[static_cast<std::size_t>(index)]);
}

void OptionDialog::MouseOverHomePage() {
  Highlight(controls_->home_page_link);
}

void OptionDialog::MouseOverMail() {
  Highlight(controls_->mail_link);
}

// Only the bare panel resets the links: moving from a link onto another label leaves it red.
void OptionDialog::MouseOverPanel() {
  Unhighlight(controls_->home_page_link);
  Unhighlight(controls_->mail_link);
}

// The desktop's answer is not looked at; the underline stays until the mouse leaves the link.
void OptionDialog::OpenHomePage() {
  desktop_.shell().OpenAddress(kHomePageAddress);
  controls_->home_page_link.SetTextColor(kBlue);
}

void OptionDialog::OpenMail() {
  desktop_.shell().OpenAddress(kMailAddress);
  controls_->mail_link.SetTextColor(kBlue);
}

}  // namespace kopino::shell
