#pragma once

#include <string_view>

#include "level/level_fixture.h"
#include "platform/input/gestures.h"
#include "platform/input/input.h"

namespace lh {

/// A level that a finger plays: touches go through the input and the gesture recogniser to the controller, as on a
/// device. Without a game camera a screen point is a world point. `Dump` and `Put` work on the level's own board.
class LevelInputTest : public LevelTest {
 protected:
  ~LevelInputTest() override { board = m_testBoard; }

  /// Sets the level up from the text and starts play, with a stone to collect that keeps it open.
  void Play(std::string_view text, int seed = 1) {
    StartLevel(text, seed);
    KeepOpen();
    BeginPlay();
  }

  /// A level without targets is won at once: one stone to collect keeps it going.
  void KeepOpen() {
    Target(0, GameElements::Stone, 1);
    board = logic->gameArea;
  }

  static void Feed() {
    Input::BeginFrame();
    Gestures::Update(+[](Vec2) { return false; });
  }

  Vec2 At(Position cell) const {
    const DVec3 world = logic->GetCellTouchPoint(cell);
    return {world.x, world.y};
  }

  void Drag(Position from, Position to) {
    constexpr int kMoves = 4;
    Input::Press(At(from));
    Feed();
    for (int move = 1; move <= kMoves; ++move) {
      Input::Move(Lerp(At(from), At(to), static_cast<float>(move) / kMoves));
      Feed();
    }
    Input::Release(At(to));
    Feed();
  }

  void TapCell(Position cell) {
    Input::Press(At(cell));
    Feed();
    Input::Release(At(cell));
    Feed();
  }

  /// Frames until the swap has played and the board rests.
  void RunMove() { RunLevel(2); }

 private:
  std::shared_ptr<GameArea> m_testBoard = board;
};

}  // namespace lh
