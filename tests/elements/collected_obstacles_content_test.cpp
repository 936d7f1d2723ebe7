// The content has a picture for every name that the obstacle kinds look up in the states that play reaches: the
// kind's own picture at each of its hit points, and the goal icon of each kind that a level may collect.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite.h"
#include "resources/agile/agile_db.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

/// A kind, and whether a level may have it as a goal.
struct Kind {
  E element;
  bool collected;
};

const Kind kKinds[] = {
    {E::Cage, true},
    {E::Stone, true},
    {E::Wall, true},
    {E::IceCage, true},
    {E::Cream, true},
    {E::BandTape, true},
    {E::BlueBasket, false},
    {E::Crucible, false},
    {E::ChocolateBig, false},
    {E::ColorMachine, true},
    {E::CupsBox, true},
    {E::ExplodeBox, true},
    {E::Frame, true},
    {E::Fridge, false},
    {E::FruitBox, false},
    {E::FourFlower, true},
    {E::Flower, false},
    {E::IceBox, false},
    {E::Machine, true},
    {E::GrowGrass, false},
    {E::JuiceBox, true},
    {E::LampSocket, true},
    {E::HardMachine, true},
    {E::NoteBook, true},
    {E::Obelisk, true},
    {E::Palette, true},
    {E::SafeBox, true},
    {E::ScrollPainting, true},
    {E::SnowMaker, true},
    {E::ColorBottle, true},
    {E::FillColorBottle, true},
    {E::CandyBox, true},
    {E::Gloves, true},
    {E::SpBox, true},
    {E::Cake, true},
    {E::Incense, true},
    {E::UnderCream, true},
    {E::UnderCreamCan, true},
    {E::Hat, true},
    {E::Virus, true},
    {E::Pudding, true},
    {E::Chess, true},
    {E::Susliks, true},
    {E::HardIce, true},
    {E::Nut, true},
};

/// Kinds that the board shows in each colour of a piece.
const E kColoured[] = {E::ColorBottle, E::FillColorBottle};

/// The picture at every hit point that the kind shows, from full down to its last, and its goal icons.
std::vector<std::string> NamesOf(const Kind& kind) {
  std::vector<std::string> names;
  const int fullHp = std::max(1, GameUitil::GetElementMaxHp(kind.element));
  for (int hp = 1; hp <= fullHp; ++hp) {
    names.push_back(GameUitil::GetElementImgStr(kind.element, C::None, hp));
  }
  if (kind.collected) {
    names.push_back(GameUitil::GetCollectIcon(kind.element, C::None));
  }
  if (std::ranges::find(kColoured, kind.element) != std::end(kColoured)) {
    for (int color = 1; color <= 6; ++color) {
      names.push_back(GameUitil::GetElementImgStr(kind.element, static_cast<C>(color), 1));
    }
  }
  if (kind.element == E::Stone) {
    for (int color = 1; color <= 6; ++color) {
      for (int hp = 1; hp <= GameUitil::GetElementMaxHp(E::Stone); ++hp) {
        names.push_back(GameUitil::GetElementImgStr(kind.element, static_cast<C>(color), hp));
      }
      names.push_back(GameUitil::GetCollectIcon(kind.element, static_cast<C>(color)));
    }
  }
  if (kind.element == E::FourFlower) {
    for (int color = 1; color <= 6; ++color) {
      names.push_back(GameUitil::GetCollectIcon(kind.element, static_cast<C>(color)));
    }
  }
  std::erase(names, std::string());
  std::ranges::sort(names);
  names.erase(std::ranges::unique(names).begin(), names.end());
  return names;
}

class CollectedObstaclesContentTest : public FrameworkTest, public testing::WithParamInterface<bool> {};

TEST_P(CollectedObstaclesContentTest, EveryPictureThatTheKindsShowIsInTheContent) {
  m_changeBuild = [](BuildSettings& build) { build.Skin = GetParam() ? &AppSkin::Skin1() : &AppSkin::Starloft(); };
  StartApp();
  App::ABUser = 1;
  LoadBundle("ui/ui_element");
  for (const Kind& kind : kKinds) {
    for (const std::string& name : NamesOf(kind)) {
      EXPECT_TRUE(Assets::TryFind<Sprite>(name)) << EnumName(kind.element) << ": " << name;
    }
  }
}

// A tween that is missing stops the hit that plays it half way: a mole caught with it would never be counted.
TEST_P(CollectedObstaclesContentTest, EveryTweenThatTheCountingKindsPlayIsInTheContent) {
  Boot();
  for (const char* name : {"Susliks_Open", "Susliks_Close", "Susliks_Hide", "Candle_Jump", "Candle_Hide",
                           "SafeBox_Open", "SnowMaker_Grow", "SnowMaker_Hide"}) {
    EXPECT_TRUE(AgileDB::Instance()->Contains(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(ArtSets, CollectedObstaclesContentTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Second") : std::string("First"); });

}  // namespace
}  // namespace lh
