#pragma once

#include <string>
#include <string_view>

#include "platform/core/ref.h"

namespace lh {

class Image;
class InputField;
class UIWindow;

/// What the profile windows share: how long a name may be, which names were never chosen, how the player's name and
/// picture are shown, and how the windows go away.
namespace profile {

/// In UTF-16 units, both included.
inline constexpr int kShortest = 3;
inline constexpr int kLongest = 20;

/// "User" is the profile's default name, so a name holding it was never chosen and may not be.
bool IsDefaultName(std::string_view name);
/// The toast's key for a name too short (`shortKey`), too long or holding a bad word; empty for a good one.
std::string JudgeLengthAndWords(std::string_view name, const std::string& shortKey);
/// A name from outside, such as the cloud's, keeps the rules of a typed one: its length, and no bad word. Names of the
/// default kind pass, as the game gives them itself.
bool MayTakeOutsideName(std::string_view name);
/// The player's chosen name, or an empty field (which shows its hint) while the profile holds the default.
void ShowChosenName(const Ref<InputField>& field);
/// A social sign-in is in place.
bool HasLogined();
/// A player signed in with a social account has its downloaded picture, once there is one; others the portrait they
/// chose.
void ShowUserPortrait(const Ref<Image>& portrait);
/// Closes the pop-up when the window is the current one, else hides the window.
void Close(UIWindow& window);

}  // namespace profile
}  // namespace lh
