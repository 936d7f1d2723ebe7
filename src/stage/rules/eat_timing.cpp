// How long it takes to eat each kind of element.

#include "framework/app/app.h"
#include "stage/config/match_config.h"
#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;

// Gives the seconds that eating an element takes and the delay before its effect, both chosen by
// kind and remaining hit points. A duration comes from the skin's exception first, then from the
// table, and last from the match configuration.
constexpr float kSkin1CandleSeconds = 0.65f;
constexpr float kCanOpeningSeconds = 0.25f;

/// As long as a plain piece takes.
constexpr std::optional<float> kUsual;

// An empty value means the configured time, while 0.0f is a real duration of no time.
// `UnderCreamCan` at 2 therefore needs its row ahead of the 0.33 one.
constexpr Rule<std::optional<float>> kEatSeconds[] = {
    {Rainbow, kAlways, 0.5f},
    {Duck, kAlways, 0.42f},
    {Palette, HpIs(1), 0.6f},
    {Frame, HpIs(1), 1.5f},
    {ColorBottle, kAlways, 0.25f},
    {Obelisk, HpIs(1), 1.6f},
    {SafeBox, HpIs(2), 0.333f},
    {JuiceBox, kAlways, 0.05f},
    {Candle, HpIs(1), 0.5667f},
    {Candle, kAlways, 0.3833f},
    {UnderCreamCan, HpIs(2), kUsual},
    {UnderCreamCan, kAlways, 0.33f},
    {SpBox, kAlways, 0.1f},
    {ChocolateBig, HpIs(1), 0.4667f},
    {ChocolateBig, HpIs(2), 0.6667f},
    {ChocolateBig, HpIs(3), 0.6f},
    {ChocolateBig, HpIs(4), 0.4167f},
    {ChocolateBig, kAlways, 0.0f},
    {ChocolateMedium, HpIs(1), 0.4667f},
    {BandTape, kAlways, 0.4667f},
    {Fridge, kAlways, 0.4667f},
    {FruitBox, HpIs(1), 0.4667f},
    {FruitBox, kAlways, 0.05f},
    {ScrollPainting, kAlways, 0.4f},
    {ExplodeBox, HpIs(1), 0.7f},
    {ExplodeBox, kAlways, 0.01f},
};

}  // namespace

float GameUitil::GetEatEffectDelay(GameElements special, int32_t hp) {
  // A can at 2 hit points waits 0.25 seconds, at 1 not at all.
  return special == UnderCreamCan && hp != 1 ? kCanOpeningSeconds : 0.0f;
}

float GameUitil::GetEatDuration(GameElements element, int32_t hp) {
  // Must come before the table, whose own row would give 0.5667.
  if (element == Candle && hp == 1 && App::Skin() == AppSkin::Skin1()) {
    return kSkin1CandleSeconds;
  }
  const std::optional<float> seconds = Decide(kEatSeconds, element, TBlockColor::None, hp, kUsual);
  // Tests whether a value is present, not whether it is nonzero, so a zero duration is kept.
  return seconds ? *seconds : MatchConfig::Instance()->EatTime;
}

}  // namespace lh
