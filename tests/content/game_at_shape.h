#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drive/run.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class UIWindow;

/// A language of the game, by the name of its button in the language window and its number in the store.
struct Language {
  const char* name;
  int number;
};

/// Every language, in the order of their numbers.
extern const Language kLanguages[10];

/// The shapes of screen that the layout tests look at: 16:9, 4:3 and 21:9.
extern const IVec2 kShapes[3];

/// "1280x720".
std::string NameOf(IVec2 shape);

/// Plays `play` in a fresh game at the shape, in the language and the edition if they are given, on the driver's
/// seed and date.
void PlayAtShape(IVec2 shape, std::optional<Language> language, std::string edition,
                 const std::function<void(drive::Run&)>& play);

/// Where the window's words come closer than three tenths of their letters' size to what stands beside them or to
/// their ground's edge, and, for the current pop-up, where words of a window shown below it show through it.
std::vector<std::string> ClearanceFaultsOf(const Ref<UIWindow>& window);

}  // namespace lh
