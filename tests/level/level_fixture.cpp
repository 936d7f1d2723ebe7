/*
 * Builds a level controller on global state and drives it by hand. The constructor fills the
 * globals before it makes the controller, and `StartLevel` then hands over a stage. `RunLevel`
 * moves the clocks on before each update, so the controller sees the new time.
 */
#include "level/level_fixture.h"

#include "shell/data/local_user.h"

namespace lh {

LevelTest::LevelTest() {
  config->StepRewardInterval = 0.2f;
  LumenhalleApp::MatchConfig = config;
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 100;
  GlobalVars::CurStageNum = 1;
  logic = std::make_unique<GameLogic>();
}

// Unloads while the stage data and config are still set; those globals are cleared last.
LevelTest::~LevelTest() {
  if (logic) {
    logic->UnloadGame();
  }
  logic.reset();
  GlobalVars::CurStageData.reset();
  LumenhalleApp::MatchConfig.reset();
}

BoardLegend LevelTest::Legend() {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['o'] = {GameElements::Block, TBlockColor::None};
  return legend;
}

GameLogic& LevelTest::StartLevel(std::string_view text, int seed) {
  return StartLevel(ParseStage(text, Legend()), seed);
}

GameLogic& LevelTest::StartLevel(std::shared_ptr<StageData> stage, int seed) {
  GlobalVars::CurStageData = std::move(stage);
  logic->Init(seed);
  return *logic;
}

// The wait is zeroed after `PlayStartEffect`, which sets it; one frame then ends it.
void LevelTest::BeginPlay() {
  logic->PlayStartEffect();
  logic->startEffectDuration = 0;
  RunLevel(kFrame);
}

void LevelTest::Begin(std::string_view text) {
  StartLevel(text);
  BeginPlay();
  Target(0, GameElements::Stone, 1);
}

CollectItem& LevelTest::Target(int index, GameElements element, int targetNum, int currentNum) {
  CollectItem& target = logic->gameArea->CollectTargets[index];
  target.target = element;
  target.targetNum = targetNum;
  target.currentNum = currentNum;
  return target;
}

void LevelTest::Win() {
  Target(0, GameElements::Stone, 1, 1);
  logic->CheckStageFinish();
}

void LevelTest::RunLevel(float seconds) {
  for (float run = 0; run < seconds; run += kFrame) {
    Timer::Advance(kFrame);
    Timer::Update();
    logic->Update();
  }
}

// Looks before each frame, so a flow already reached costs none; one entered and left within a
// single update is missed.
bool LevelTest::RunUntilFlow(TGameFlow flow, float seconds) {
  for (float run = 0; run < seconds; run += kFrame) {
    if (logic->m_gameFlow == flow) {
      return true;
    }
    RunLevel(kFrame);
  }
  return logic->m_gameFlow == flow;
}

}  // namespace lh
