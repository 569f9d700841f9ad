// The Select window's layout: a narrow window holding the history list, which widens to show
// the preview pane beside it. Sizes are pixels at 96 dpi.
#pragma once

#include <string_view>

#include "desktop/label.h"
#include "desktop/types.h"
#include "desktop/window.h"

namespace kopino::select {

inline constexpr std::string_view kSelectCaption = "Select";
inline constexpr std::string_view kSelectFontFace = "ＭＳ Ｐゴシック";

// The history list fills the narrow window; the preview pane lies to its right, past a
// 3-pixel strip of window background.
inline constexpr desktop::Bounds kHistoryListBounds{0, 0, 137, 201};
inline constexpr desktop::Bounds kPreviewPaneBounds{140, 0, 261, 201};

// Client widths with the pane closed (137) and open (401).
inline constexpr int kNarrowClientWidth = kHistoryListBounds.width;
inline constexpr int kWideClientWidth = kPreviewPaneBounds.left + kPreviewPaneBounds.width;

// Caption "Select", dialog frame, always on top, centred on its first showing, narrow; its
// list takes every key.
desktop::WindowSpec SelectWindowLayout();

// The preview pane: white bold text on teal, empty at start.
desktop::LabelArgs PreviewPaneLayout();

}  // namespace kopino::select
