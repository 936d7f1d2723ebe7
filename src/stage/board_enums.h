#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"
#include "stage/block_color.h"
#include "stage/game_elements.h"

// Level files store these values, so they must not change.

namespace lh {

/// The four straight directions run clockwise from 0, so the opposite of `d` is (d + 2) % 4. Up is y - 1.
LH_ENUM(TDirection, None = -2, EDir_InSitu = -1, EDir_Up, EDir_Right, EDir_Down, EDir_Left, EDir_RightUp,
        EDir_RightDown, EDir_LeftDown, EDir_LeftUp);

/// What hits a cell. `Item` is a booster, `SideMatch` a match next door, and `GenSpecial` the making of a special
/// piece.
LH_ENUM(HitType, None, Match, LineBomb, Bomb, Rainbow, Item, FlyBomb, SideMatch, DoubleRainbow, EatSelf, GenSpecial,
        CreationPumpkin);

/// An index into a cell's flags. A flag is set when its entry is above 0.
LH_ENUM(GridFlag, Generate, Exit, Portal, FlyBombTarget, FruitExit, SpBoxTarget, FruitBoxTarget, BlueBasketLine,
        CrucibleLine, Max);

/// A layer of a cell. An element always takes the stage's layer for its kind, whichever of these a caller passes.
LH_ENUM(GameLayer, None, Layer1, Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Layer8, Layer9, Layer10, Max);

/// How a piece on a drop path is moving. `Slant` is a slide past an obstacle.
enum class PathDropType : uint8_t { None, Path, Slant, Portal };

/// A stage is limited by steps, or is a timed reward stage.
LH_ENUM(StageType, Normal, TimeReward);

/// The lengths of the arrays that are indexed by kind, by flag and by layer.
inline constexpr int kElementCount = static_cast<int>(GameElements::Max);
inline constexpr int kGridFlagCount = static_cast<int>(GridFlag::Max);
inline constexpr int kLayerCount = static_cast<int>(GameLayer::Max);

/// The colours that pieces have, `Purple` to `Blue`.
inline constexpr int kPieceColorCount = static_cast<int>(TBlockColor::Blue);

}  // namespace lh
