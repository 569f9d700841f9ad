// The history shown in a list of the in-memory desktop: the list holds a one-line form of each
// entry and follows every insert, removal, move, selection and Clear; a selection the user makes
// in the list becomes the history's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clip/display_line.h"
#include "clip/history.h"
#include "select/history_list.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::select {
namespace {

using clip::DisplayLine;
using clip::History;
using clip::kDisplayLineChars;
using desktop::memory::MemoryDesktop;
using desktop::memory::MemoryListBox;

desktop::WindowSpec MainWindowSpec() {
  desktop::WindowSpec spec;
  spec.caption = "Kopino";
  return spec;
}

class HistoryListTest : public ::testing::Test, public desktop::WindowMessages {
 protected:
  HistoryListTest()
      : window(desktop.NewWindow(MainWindowSpec(), *this)),
        // The list's click as the popup handles it: the user's selection goes to the history.
        list(static_cast<MemoryListBox&>(
            window->Controls().AddListBox(window->Controls().ClientArea(), {.on_click = [this] {
                                            if (view) view->TakeUserSelection();
                                          }}))) {}

  void AttachList() { view.emplace(history, list); }

  // The list shows exactly the display form of every entry, and the same selection.
  void ExpectListFollows() {
    std::vector<std::string> lines;
    for (const std::string& entry : history.Snapshot()) lines.push_back(DisplayLine(entry));
    EXPECT_EQ(list.Items(), lines);
    EXPECT_EQ(list.ItemIndex(), history.ItemIndex());
  }

  MemoryDesktop desktop;
  std::unique_ptr<desktop::Window> window;
  MemoryListBox& list;
  std::int32_t history_max = 4;
  History history{history_max};
  std::optional<HistoryList> view;
};

TEST_F(HistoryListTest, ListFollowsEveryChange) {
  history.AddHistory("before the list");
  AttachList();
  ExpectListFollows();

  const std::string long_text = "first line\r\nsecond\tline\n" + std::string(100000, 'x');
  history.AddHistory(long_text);
  ExpectListFollows();
  EXPECT_TRUE(list.Items().at(0).starts_with("first line⏎second→line⏎xxx"));
  history.AddHistory("a");
  history.AddHistory(long_text);  // moved back to the top
  ExpectListFollows();

  // New texts, a repeat in other case, one beyond the capacity, a trim.
  for (const char* text : {"a", "b", "c", "A", "d", ""}) {
    history.AddHistory(text);
    ExpectListFollows();
  }

  history_max = 2;
  history.TrimToCapacity();
  ExpectListFollows();
  history.SetItemIndex(1);
  ExpectListFollows();
  history.Clear();
  ExpectListFollows();
}

TEST_F(HistoryListTest, SelectionMovedInTheListIsTheHistorysSelection) {
  AttachList();
  for (const char* text : {"c", "b", "a"}) history.AddHistory(text);
  desktop.UserSelects(list, 2);
  EXPECT_EQ(history.ItemIndex(), 2);
  EXPECT_EQ(history.Entry(history.ItemIndex()), "c");
}

TEST_F(HistoryListTest, ListHoldsOnlyTheBeginningOfABigEntry) {
  AttachList();
  const std::string big(4 << 20, 'y');
  history.AddHistory(big);
  EXPECT_EQ(history.Entry(0), big);
  EXPECT_LT(list.Items().at(0).size(), 2 * kDisplayLineChars);
}

TEST_F(HistoryListTest, DetachedListIsLeftAlone) {
  AttachList();
  history.AddHistory("a");
  view.reset();
  history.AddHistory("b");
  EXPECT_EQ(list.Items(), std::vector<std::string>{"a"});
  EXPECT_EQ(history.ItemIndex(), 0);
}

}  // namespace
}  // namespace kopino::select
