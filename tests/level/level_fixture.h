#pragma once

#include <memory>
#include <string_view>

#include "board/board_fixture.h"
#include "level/game_logic.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/time/count_down_manager.h"
#include "stage/config/match_config.h"

namespace lh {

/// A level set up by its controller from a text board (see board/board_fixture.h), with no windows, views or content:
/// the level goes on as if each window had been shown and closed at once, and each flight landed at once after its
/// delay. In the legend, 'o' is a cell that the fill gives a piece of a random colour.
class LevelTest : public BoardTest {
 protected:
  LevelTest();
  ~LevelTest() override;

  static BoardLegend Legend();

  /// Sets up a level of the text on a controller of its own, as the level state does.
  GameLogic& StartLevel(std::string_view text, int seed = 1);
  /// The same for a stage changed after `ParseStage`.
  GameLogic& StartLevel(std::shared_ptr<StageData> stage, int seed = 1);
  /// Ends the start wait and starts play.
  void BeginPlay();
  /// Sets up a level of the text and starts play, with one stone to collect that keeps it open.
  void Begin(std::string_view text);
  /// Sets the target of that slot.
  CollectItem& Target(int index, GameElements element, int targetNum, int currentNum = 0);
  /// Collects the stone of `Begin`, and checks the stage.
  void Win();
  /// Frames of the controller, `kFrame` apart, for that long.
  void RunLevel(float seconds);
  /// Frames until the flow is that one; false if it is not reached in that much time.
  bool RunUntilFlow(TGameFlow flow, float seconds = 30);

  GameArea& Board() { return *logic->gameArea; }

  // What a level calls besides the board: lives and the inventory.
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  std::shared_ptr<MatchConfig> config = std::make_shared<MatchConfig>();
  std::unique_ptr<GameLogic> logic;
};

}  // namespace lh
