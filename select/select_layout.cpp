/*
 * Describes the popup's window and preview pane for their creation, with sizes taken from the
 * header's constants that ShowPreview also uses.
 */
#include "select/select_layout.h"

#include <string>

namespace kopino::select {

desktop::WindowSpec SelectWindowLayout() {
  desktop::WindowSpec window;
  window.caption = std::string(kSelectCaption);
  // 137 by 201 at first: the pane starts at x = 140, out of view until the width becomes 401.
  window.client = {kNarrowClientWidth, kHistoryListBounds.height};
  window.font = {std::string(kSelectFontFace), 12, false};
  window.topmost = true;
  window.dialog_frame = true;
  window.centre_on_first_show = true;
  window.dialog_keys = false;  // every key goes to the list
  return window;
}

desktop::LabelArgs PreviewPaneLayout() {
  desktop::LabelArgs pane;
  pane.bounds = kPreviewPaneBounds;
  pane.font = {std::string(kSelectFontFace), 13, true};
  pane.text_color = {255, 255, 255};
  pane.background = {0, 128, 128};
  return pane;
}

}  // namespace kopino::select
