#pragma once

#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/math.h"

// What moves, matches and flying bombs show. A board without views or a level still plays by the same rules: every
// call here does nothing there, and the lengths of named animations come from the animation tables alone.

namespace lh {

class GameBlock;

namespace piece_views {

/// The length in seconds of a named animation of the animation tables; 0 before they are loaded.
float AnimationLength(std::string_view name);

/// Plays a named animation on the tile's animation part. `onStart` and `onComplete` run only if it plays; the tile may
/// have gone back to the pool by then, so they check their handles.
void PlayOnTile(GameBlock& tile, const std::string& name, Action onStart = {}, Action onComplete = {});
/// The same, moving the tile's picture between two world points.
void PlayOnTile(GameBlock& tile, const std::string& name, DVec3 from, DVec3 to, Action onStart = {},
                Action onComplete = {});
/// Plays a named animation on the tile that carries its picture to where another tile's picture is.
void PlayMergeInto(GameBlock& tile, const GameBlock& into, const std::string& name, Action onStart = {});
/// An effect on the tile, at its centre and full size.
void PlayEffectOnTile(GameBlock& tile, const std::string& name);
/// An effect among the level's pieces, at a local position, after a delay.
void PlayEffectAmongPieces(const std::string& name, Vec3 local, Vec3 scale, float delay, Vec3 rotation = {},
                           Action onStart = {});
void PlaySound(const std::string& name);
/// Flies a copy of a template from the state's pool along a named animation, from one world point to another, after a
/// delay. It turns to face the end point, or else takes a fixed turn along its path. Nothing flies without a running
/// state or views; whether it flies.
bool FlyCopy(const std::string& prefab, const std::string& name, DVec3 from, DVec3 to, float delay, bool faceTarget,
             Action onStart, Action onComplete);
/// Where the rope on the cell's right edge, or its lower edge, is drawn among the level's pieces.
Vec3 RopeEdgePosition(int x, int y, bool lowerEdge);
/// Draws the tile just under another.
void PutBelow(GameBlock& tile, const GameBlock& above);

}  // namespace piece_views
}  // namespace lh
