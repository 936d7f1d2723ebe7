#pragma once

#include "bake/unit.h"

namespace lh::bake {

/// Holds every view that a piece of furniture of the catalogue "RoomSetting" shows, each style and what stands in its
/// place before it is built, to what the home needs of it: a layout of that name, a `ClipPlayer` on its root, which
/// plays the builds that the home waits for, and a `ChapterEvent` beside a collider on the layer "Map", which a tap
/// on the piece finds. A fault of a layout is blamed on the layout, an unknown name on the catalogue's line. Rooms
/// whose bundle "room/roomN" has nothing yet are left out.
void CheckRoomViews(const std::vector<Unit>& units, Errors& errors);

}  // namespace lh::bake
