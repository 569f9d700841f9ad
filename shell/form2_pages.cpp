// The clipboard page's viewer and the version page's links.
#include "shell/option_layout.h"
#include "shell/unit2.h"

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

void TForm2::ListBox1DblClick() {
  const int index = dialog_->ListBox1.ItemIndex();
  if (index < 0 || index >= static_cast<int>(snapshot_.size())) return;
  // The list shows one line of each entry; the viewer gets the whole text.
  dialog_->Memo1.SetText(snapshot_[static_cast<std::size_t>(index)]);
}

void TForm2::LhpMouseMove() {
  Highlight(dialog_->Lhp);
}

void TForm2::LEMailMouseMove() {
  Highlight(dialog_->LEMail);
}

// Only the bare panel resets the links: moving from a link onto another label leaves it red.
void TForm2::Panel1MouseMove() {
  Unhighlight(dialog_->Lhp);
  Unhighlight(dialog_->LEMail);
}

// The desktop's answer is not looked at; the underline stays until the mouse leaves the link.
void TForm2::LhpClick() {
  desktop_.shell().OpenAddress(kHomePageAddress);
  dialog_->Lhp.SetTextColor(kBlue);
}

void TForm2::LEMailClick() {
  desktop_.shell().OpenAddress(kMailAddress);
  dialog_->LEMail.SetTextColor(kBlue);
}

}  // namespace kopino::shell
