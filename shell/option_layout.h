// The Option dialog's layout: the window, its four pages and every control on them, with their
// places (left, top, width, height in pixels at 96 dpi, relative to the control's container),
// texts and colours. OptionControls are built from these; the Win32 desktop scales them.
#pragma once

#include <array>
#include <string_view>

#include "desktop/label.h"
#include "desktop/types.h"
#include "desktop/window.h"

namespace kopino::shell {

inline constexpr std::string_view kOptionCaption = "Option";
inline constexpr desktop::Size kOptionClientSize{385, 177};
inline constexpr std::string_view kOptionFontFace = "ＭＳ Ｐゴシック";
inline constexpr int kOptionFontHeight = 12;

inline constexpr desktop::Color kBlack{0, 0, 0};
inline constexpr desktop::Color kWhite{255, 255, 255};
inline constexpr desktop::Color kTeal{0, 128, 128};
inline constexpr desktop::Color kBlue{0, 0, 255};
inline constexpr desktop::Color kRed{255, 0, 0};

// The window's own controls; close_button comes first in the tab order.
inline constexpr desktop::Bounds kCloseButtonBounds{232, 152, 153, 25};
inline constexpr std::string_view kCloseButtonCaption = "閉じる";
inline constexpr desktop::Bounds kPagesBounds{0, 0, 385, 153};
inline constexpr std::array<std::string_view, 4> kPageCaptions = {"基本設定", "クリップボード",
                                                                  "特殊機能", "バージョン情報"};

// basic_page, basic settings.
inline constexpr desktop::Bounds kHotkeyLabelBounds{8, 8, 185, 17};
inline constexpr std::string_view kHotkeyLabelCaption = "ホットキーの割り当て";
inline constexpr desktop::Bounds kLetterListBounds{8, 24, 177, 20};
inline constexpr desktop::Bounds kHistoryCountLabelBounds{8, 56, 185, 17};
inline constexpr std::string_view kHistoryCountLabelCaption = "履歴表示数";
inline constexpr desktop::Bounds kHistoryCountBounds{8, 72, 177, 21};
inline constexpr int kHistoryMaxLowest = 10;
inline constexpr int kHistoryMaxHighest = 100;
inline constexpr desktop::Bounds kRememberPositionBounds{8, 104, 361, 17};
inline constexpr std::string_view kRememberPositionCaption =
    "終了時にSelectウィンドウの位置を記憶する";
inline constexpr desktop::Bounds kBasicMemoBounds{192, 8, 185, 97};
inline constexpr std::string_view kBasicMemoText =
    "＜メモ＞\n"
    "CTRL+Z,X,C,V等はコピーや貼り付けなどの操作に用いられるため割り当てできません。\n"
    "履歴は１０件から最大１００件です。";

// clipboard_page, clipboard.
inline constexpr desktop::Bounds kHistoryListBounds{0, 0, 145, 121};
inline constexpr int kHistoryListItemHeight = 12;
inline constexpr desktop::Bounds kEntryViewerBounds{144, 0, 233, 121};

// formula_page, special functions. The radio buttons lie on the page, over the frame.
inline constexpr desktop::Bounds kFormulaModeFrameBounds{8, 8, 177, 73};
inline constexpr std::string_view kFormulaModeFrameCaption = "数式の自動処理";
inline constexpr desktop::Bounds kFormulaOffBounds{16, 24, 73, 17};
inline constexpr std::string_view kFormulaOffCaption = "行わない";
inline constexpr desktop::Bounds kFormulaOnCopyBounds{16, 40, 145, 17};
inline constexpr std::string_view kFormulaOnCopyCaption = "コピー時に処理";
inline constexpr desktop::Bounds kFormulaOnPasteBounds{16, 56, 113, 17};
inline constexpr std::string_view kFormulaOnPasteCaption = "貼り付け時に処理";
inline constexpr desktop::Bounds kFormulaHotkeyLabelBounds{8, 88, 177, 17};
inline constexpr std::string_view kFormulaHotkeyLabelCaption = "ホットキーによる数式処理実行";
inline constexpr desktop::Bounds kDigitListBounds{8, 104, 177, 20};
inline constexpr desktop::Bounds kFormulaMemoBounds{192, 8, 185, 113};
inline constexpr std::string_view kFormulaMemoText =
    "＜メモ＞\n"
    "コピー時に処理をチェックすると、直ちに計算結果の貼り付けが可能になります。\n"
    "貼り付け時に処理をチェックした場合は、履歴表示から数式を指定した時に計算が行われます。";

// version_page, version information: labels on a teal panel, white text unless said.
inline constexpr desktop::Bounds kVersionPanelBounds{0, 8, 377, 113};
inline constexpr desktop::Bounds kProductNameBounds{8, 8, 89, 17};
inline constexpr std::string_view kProductNameCaption = "KOPINO";
inline constexpr desktop::Bounds kMakerBounds{184, 8, 185, 17};
inline constexpr std::string_view kMakerCaption = "Kopino Project";
inline constexpr desktop::Bounds kVersionTitleBounds{8, 24, 49, 17};
inline constexpr std::string_view kVersionTitleCaption = "Version :";
inline constexpr desktop::Bounds kVersionNumberBounds{64, 24, 121, 17};
inline constexpr std::string_view kVersionNumberCaption = "1.3.0";
inline constexpr desktop::Bounds kHomePageLabelBounds{56, 56, 73, 17};
inline constexpr std::string_view kHomePageLabelCaption = "ホームページ";
inline constexpr desktop::Bounds kHomePageLinkBounds{136, 56, 155, 12};
inline constexpr std::string_view kHomePageLinkCaption = "kopino.example.org";
inline constexpr desktop::Bounds kMailLabelBounds{56, 80, 73, 17};
inline constexpr std::string_view kMailLabelCaption = "Ｅメール";
inline constexpr desktop::Bounds kMailLinkBounds{136, 80, 108, 12};
inline constexpr std::string_view kMailLinkCaption = "mail@example.org";
inline constexpr desktop::Bounds kFreewareBounds{248, 96, 129, 17};
inline constexpr std::string_view kFreewareCaption = "Freeware";

// What the two links open.
inline constexpr std::string_view kHomePageAddress = "https://kopino.example.org/";
inline constexpr std::string_view kMailAddress = "mailto:mail@example.org";

// Caption "Option", fixed single border with close and minimise buttons, button-face colour,
// centred on its first showing.
desktop::WindowSpec OptionWindowLayout();

// A label on a page: the dialog's font, black text on the page's own colour.
desktop::LabelArgs PageLabel(const desktop::Bounds& bounds);
// A memo label: white text on teal, its words wrapped.
desktop::LabelArgs MemoLabel(const desktop::Bounds& bounds);
// A label of the version page: white text on the panel, 12 pixels unless said.
desktop::LabelArgs VersionLabel(const desktop::Bounds& bounds, int height = 12, bool bold = false);

}  // namespace kopino::shell
