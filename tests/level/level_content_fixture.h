#pragma once

#include <memory>
#include <string_view>

#include "board/board_fixture.h"
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/time/count_down_manager.h"

namespace lh {

/// A level of a text board (see board/board_fixture.h), set up by its controller in the real first scene with the
/// baked content of the board, its pieces and effects: views are built, tweens and clips play, flights fly.
class LevelContentTest : public FrameworkTest {
 protected:
  LevelContentTest();
  ~LevelContentTest() override;

  /// Sets the level of the text up, with few enough colours that a board always has a move and is never shuffled
  /// under a test, `kSteps` steps and a goal that keeps it open; 'o' is a piece of a random colour.
  GameLogic& Start(std::string_view text, BoardLegend legend = BoardLegend::Default());
  /// Sets up a plain board of that size and plays into the level as if the goals had been tapped away, for that long.
  void StartPlaying(int columns, int rows, float seconds);
  /// Plays into a level that is set up, as if the goals had been tapped away, for that long.
  void BeginPlay(float seconds);
  /// Frames of the game with the controller's own.
  void Play(float seconds);

  static constexpr float kFrame = 1.0f / 60;
  /// The steps of a level of text.
  static constexpr int kSteps = 20;

  // What a level calls besides the board: lives and the inventory.
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  std::unique_ptr<GameLogic> logic;
};

}  // namespace lh
