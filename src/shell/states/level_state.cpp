#include "shell/states/level_state.h"

#include "framework/localization/localization_manager.h"
#include "level/game_logic.h"
#include "shell/data/global_vars.h"
#include "shell/windows/ui_message_box.h"

namespace lh {
namespace {

/// Leaves the choice of the random seed to the stage.
constexpr int kNoSeed = -1;

}  // namespace

LevelState::LevelState() = default;

LevelState::~LevelState() = default;

void LevelState::OnUpdate() {
  if (GameLogic::Instance) {
    GameLogic::Instance->Update();
  }
}

void LevelState::SubscribeLevelBundles(bool autoLoadElementAtlas) {
  SubscribeBundle(kGameBundle, true);
  SubscribeBundle(kElementBundle, autoLoadElementAtlas);
  SubscribeBundle(kAddStepDrawBundle, true);
  SubscribeBundleWitchCondition(
      "ui/ui_beginnergift", [] { return GlobalVars::CanBuyAddStepGift(); }, true);
}

void LevelState::LoadGame() {
  if (GlobalVars::CurStageData) {
    m_logic = std::make_unique<GameLogic>();
    // A controller that was left registered refuses the new one, and sets the level up itself.
    GameLogic::Instance->Init(kNoSeed);
  }
}

void LevelState::StartGame() {
  if (GameLogic::Instance) {
    GameLogic::Instance->PlayStartEffect();
    return;
  }
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle({})
      .SetTips(LocalizationManager::GetLocalizationStr("level_unavailable"))
      .SetCenterButton({this, &LevelState::LeaveWithoutLevel})
      .ShowMessage();
}

void LevelState::UnloadGame() {
  if (GameLogic::Instance) {
    GameLogic::Instance->UnloadGame();
  }
  m_logic.reset();
}

}  // namespace lh
