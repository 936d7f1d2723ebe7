/*
 * Walks the kinds by number, then picks some by name, to hold each kind's tag to its name and to
 * whether it is listed in exports.
 */
#include <gtest/gtest.h>

#include "stage/game_elements_tag.h"

namespace lh {
namespace {

TEST(ElementTagsTest, ListTheObstaclesInExportsButNotThePiecesAndNameTheRetiredKinds) {
  using enum GameElements;
  int listed = 0;
  // The bound is inclusive, so the end marker Max needs a tag with a name as well.
  for (int kind = 0; kind <= static_cast<int>(Max); ++kind) {
    const GameElementsTag* tag = GameElementsTag::GetTag(static_cast<GameElements>(kind));
    ASSERT_NE(tag, nullptr) << kind;
    EXPECT_FALSE(tag->name.empty()) << kind;
    listed += tag->inCsv ? 1 : 0;
  }
  // The total catches a kind whose inCsv changes although neither list below names it.
  EXPECT_EQ(listed, 57);
  for (GameElements kind : {Stone, Curtain, IceCage, Wall, ChocolateBig, Pudding}) {
    EXPECT_TRUE(GameElementsTag::GetTag(kind)->inCsv) << EnumName(kind);
  }
  for (GameElements kind : {Block, Rainbow, Ice, Bubble, SupriseChest, Floor, Supply, FruitExit, ChocolateMedium,
                            ChocolateSmall, Reward, None, Max}) {
    EXPECT_FALSE(GameElementsTag::GetTag(kind)->inCsv) << EnumName(kind);
  }
  EXPECT_EQ(GameElementsTag::GetTag(Block)->name, "普通块");
  EXPECT_EQ(GameElementsTag::GetTag(XBomb)->name, "十字炸弹(弃用)");
  EXPECT_EQ(GameElementsTag::GetTag(FruitExit)->name, "掉落瓶出口(弃用)");
  EXPECT_EQ(GameElementsTag::GetTag(static_cast<GameElements>(-1)), nullptr);
}

}  // namespace
}  // namespace lh
