/*
 * Checks where the reward window places its entries, as plain arithmetic on the entry's index and
 * the total count, without a window.
 */
#include "home_ui/ui_new_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lh {
namespace {

using testing::ElementsAreArray;

// Collects the places of all entries for one count, in index order.
std::vector<Vec2> Places(int count) {
  std::vector<Vec2> places;
  for (int i = 0; i < count; ++i) {
    places.push_back(UINewItem::SlotPosition(i, count));
  }
  return places;
}

// Rows are centred on 0. Eight entries stand 220 apart, from -3.5 * 220 = -770; nine split into
// five above, 240 apart, and four below, 250 apart.
TEST(RewardWindowLayoutTest, EntriesFillOneRowOfEightThenTwoRowsTheTopOneLonger) {
  struct Case {
    int count;
    std::vector<Vec2> places;
  };
  const Case cases[] = {
      {1, {{0, 0}}},
      {2, {{-175, 0}, {175, 0}}},
      {3, {{-266, 0}, {0, 0}, {266, 0}}},
      {7, {{-600, 0}, {-400, 0}, {-200, 0}, {0, 0}, {200, 0}, {400, 0}, {600, 0}}},
      {8, {{-770, 0}, {-550, 0}, {-330, 0}, {-110, 0}, {110, 0}, {330, 0}, {550, 0}, {770, 0}}},
      {9,
       {{-480, 110},
        {-240, 110},
        {0, 110},
        {240, 110},
        {480, 110},
        {-375, -110},
        {-125, -110},
        {125, -110},
        {375, -110}}},
      {10,
       {{-480, 110},
        {-240, 110},
        {0, 110},
        {240, 110},
        {480, 110},
        {-480, -110},
        {-240, -110},
        {0, -110},
        {240, -110},
        {480, -110}}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.count);
    EXPECT_THAT(Places(entry.count), ElementsAreArray(entry.places));
  }
  // No distance for a lone entry, nor for a count beyond one row.
  EXPECT_EQ(UINewItem::GetDeltaDistance(9), 0);
  EXPECT_EQ(UINewItem::GetDeltaDistance(1), 0);
}

}  // namespace
}  // namespace lh
