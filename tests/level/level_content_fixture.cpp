#include "level/level_content_fixture.h"

#include <string>

#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/state_steps.h"
#include "shell/time/timer.h"
#include "stage/config/match_config.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

/// Reads text boards for a level with all its content.
struct TextBoards : BoardTest {
  using BoardTest::ParseStage;
};

}  // namespace

LevelContentTest::LevelContentTest() {
  Boot();
  for (const char* bundle : {"ui/ui_game", "ui/ui_element", "effect/effects", "effect/game_animation"}) {
    LoadBundle(bundle);
  }
  LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
  LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
  StateSteps::FindSceneRoots();
  GlobalVars::EnterToGame();
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 100;
  GlobalVars::CurStageNum = 1;
}

LevelContentTest::~LevelContentTest() {
  if (logic) {
    logic->UnloadGame();
  }
  logic.reset();
  GlobalVars::CurStageData.reset();
  LumenhalleApp::SettingData.reset();
  LumenhalleApp::MatchConfig.reset();
}

GameLogic& LevelContentTest::Start(std::string_view text, BoardLegend legend) {
  legend.tiles['o'] = {GameElements::Block, TBlockColor::None};
  GlobalVars::CurStageData = TextBoards::ParseStage(text, legend);
  GlobalVars::CurStageData->ColorCount = 4;
  GlobalVars::CurStageData->TotalStep = kSteps;
  // A red piece, a colour that four do not reach, keeps the level open: a level without goals would be won at once.
  CollectItem& open = GlobalVars::CurStageData->CollectTargets[0];
  open.target = GameElements::Block;
  open.color = TBlockColor::Red;
  open.targetNum = 1;
  // The level before is left first, as the level state leaves it.
  if (logic) {
    logic->UnloadGame();
  }
  logic = std::make_unique<GameLogic>();
  logic->Init(1);
  return *logic;
}

void LevelContentTest::StartPlaying(int columns, int rows, float seconds) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      text += column == 0 ? (row == 0 ? "" : "\n") : " ";
      text += "o";
    }
  }
  Start(text);
  BeginPlay(seconds);
}

void LevelContentTest::BeginPlay(float seconds) {
  // The game runs a while behind the loading curtain before the board comes in.
  Play(0.5f);
  logic->PlayStartEffect();
  logic->startEffectDuration = 0;
  Play(seconds);
}

void LevelContentTest::Play(float seconds) {
  for (float run = 0; run < seconds; run += kFrame) {
    RunFrames(1);
    // The game's own clocks, which the shell moves on in a real run.
    Timer::Advance(kFrame);
    Timer::Update();
    logic->Update();
  }
}

}  // namespace lh
