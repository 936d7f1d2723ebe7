// The content has a picture for every name that the collected kinds look up in the states that play reaches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

class CollectedObstaclesContentTest : public FrameworkTest, public testing::WithParamInterface<bool> {};

// The crate picture that the fruit box and the fridge share is left out: its name, "fruitbox_5", differs only in case
// from the fruit box's clip "FruitBox_5", and asset names ignore case.

/// The names of the pictures and goal icons of the kinds, in every state that they show.
std::vector<std::string> ReachableNames() {
  std::vector<std::string> names = {
      GameUitil::GetElementImgStr(E::Frame, C::None, 1),     GameUitil::GetCollectIcon(E::Frame, C::None),
      GameUitil::GetElementImgStr(E::Palette, C::None, 1),   GameUitil::GetCollectIcon(E::Palette, C::None),
      GameUitil::GetCollectIcon(E::FourFlower, C::None),     GameUitil::GetCollectIcon(E::SafeBox, C::None),
      GameUitil::GetCollectIcon(E::ScrollPainting, C::None),
  };
  for (int hp = 1; hp <= 2; ++hp) {
    names.push_back(GameUitil::GetElementImgStr(E::SafeBox, C::None, hp));
  }
  for (int hp = 1; hp <= 6; ++hp) {
    names.push_back(GameUitil::GetElementImgStr(E::ScrollPainting, C::None, hp));
  }
  for (int color = 1; color <= 6; ++color) {
    names.push_back(GameUitil::GetCollectIcon(E::FourFlower, static_cast<C>(color)));
  }
  return names;
}

TEST_P(CollectedObstaclesContentTest, EveryPictureThatTheKindsShowIsInTheContent) {
  m_changeBuild = [](BuildSettings& build) { build.Skin = GetParam() ? &AppSkin::Skin1() : &AppSkin::Starloft(); };
  StartApp();
  App::ABUser = 1;
  LoadBundle("ui/ui_element");
  for (const std::string& name : ReachableNames()) {
    EXPECT_TRUE(Assets::TryFind<Sprite>(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(ArtSets, CollectedObstaclesContentTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Second") : std::string("First"); });

}  // namespace
}  // namespace lh
