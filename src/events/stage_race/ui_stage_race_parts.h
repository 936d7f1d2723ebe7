#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace lh {

class Image;
class Text;
struct StageRaceUserData;

/// What the race's windows and rows share: how a racer is named and pictured, and how their parts are found.
namespace stage_race_parts {

/// The player's localized name, whole.
std::string PlayerName();
/// An opponent's own name, or the player's localized one, whole where the label has room, else cut to the most of
/// its first characters that fit with "...".
std::string ShortName(const StageRaceUserData& racer, const Text& label);
/// The racer's portrait and frame: an opponent's drawn ones, or the player's own.
std::string PortraitSprite(const StageRaceUserData& racer);
std::string FrameSprite(const StageRaceUserData& racer);
std::string CarSprite(const StageRaceUserData& racer);
/// A racer's place: a medal for the first three, the number for the others.
void ShowPlace(const Ref<Image>& medal, const Ref<Text>& number, int rank);
/// An opaque colour from 0-255 channels.
Color Rgb(int red, int green, int blue);

/// The component `T` of the child `name` of `root`, empty when the child or the component is missing.
template <class T>
void Bind(const Ref<Node>& root, std::string_view name, Ref<T>& part) {
  const Ref<Node> found = root ? root->Find(name) : Ref<Node>();
  if constexpr (std::is_same_v<T, Node>) {
    part = found;
  } else {
    part = found ? found->Get<T>() : Ref<T>();
  }
}

}  // namespace stage_race_parts
}  // namespace lh
