/*
 * Runs two windows of the race: one presents and pays the final prize, the other explains the
 * event. The prize window picks its pictures by final rank before it shows, starts its particles
 * once shown, and settles the claim on either button or the back key. A claim goes through the
 * race manager, then the reward window, and ends in the manager's closing call. Both windows look
 * the race up at each show and leave their race-dependent parts as they are when there is none.
 */
#include <memory>
#include <string>

#include "cloud/portarit_manager.h"
#include "events/common/play_next_level.h"
#include "events/rewards/game_reward_manager.h"
#include "events/stage_race/stage_race_data.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

/// The box opens to a sequence of chimes, each at its moment after the window starts to show.
struct Cue {
  const char* sound;
  float seconds;
};
constexpr Cue kOpeningSounds[] = {
    {"sound_stagerace_gotoreward", 0}, {"sound_stagerace_reward1", 0.5f}, {"sound_stagerace_reward2", 1.5f},
    {"sound_stagerace_reward3", 3.0f}, {"sound_stagerace_reward4", 3.8f},
};
constexpr Vec3 kEffectScale{100, 100, 1};

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

// Null when there is no manager, and also when the manager holds no race, so callers test once for
// both.
std::shared_ptr<StageRaceData> Race() {
  return StageRaceManager::instance ? StageRaceManager::instance->CurrentData : nullptr;
}

// Holds no reference to a window, so the reward manager can run it later; the race manager is
// looked up at that moment.
void FinishClaim() {
  if (StageRaceManager::instance) {
    StageRaceManager::instance->OnFinishAcceptReward();
  }
}

}  // namespace

// ---- The prize

void UIStageRaceReward::OnCreate() {
  m_rankingBox = Find<Image>("RankingBox");
  m_rankingBox_Open1 = Find<Image>("open1");
  m_rankingBox_Open2 = Find<Image>("open2");
  m_portrait = Find<Image>("Portrait");
  m_portraitBG = Find<Image>("PortraitBG");
  m_ranking = Find<Image>("Ranking");
  m_rankingBoxRoot = Find<Node>("RankingBoxRoot");
  m_particleRoot = Find<Node>("ParticleRoot");
  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("ClaimBtn", [this] { OnBackKey(); });
}

void UIStageRaceReward::OnPreShow() {
  m_claimed = false;
  const std::shared_ptr<StageRaceData> race = Race();
  if (race) {
    // Entry 0 is read as the player's, so the list must not be empty. The rank becomes part of
    // each sprite name: rank 2 gives big_race_gift2, big_race_giftopen2_1, big_race_giftopen2 and
    // c_btn_race2.
    const std::string rank = std::to_string(race->userDatas[0].final_rank);
    AppExtensions::SetSprite(m_rankingBox, "big_race_gift" + rank);
    AppExtensions::SetSprite(m_rankingBox_Open1, "big_race_giftopen" + rank + "_1");
    AppExtensions::SetSprite(m_rankingBox_Open2, "big_race_giftopen" + rank);
    AppExtensions::SetSprite(m_ranking, "c_btn_race" + rank);
  }
  AppExtensions::SetSprite(m_portrait, PortaritManager::GetUserPortraitString());
  AppExtensions::SetSprite(m_portraitBG, PortaritManager::GetUserPortraitFrameString());
  for (const Cue& cue : kOpeningSounds) {
    // The whole sequence is queued at once, each sound with its own delay, so the last is due 3.8
    // seconds after this call.
    GameAudioManager::PlaySound(cue.sound, cue.seconds);
  }
}

void UIStageRaceReward::OnShowOver() {
  AppExtensions::SetActive(m_particleRoot, true);
  if (EffectManager::Instance && m_particleRoot) {
    EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_StageRaceReward")
        ->SetTarget(m_particleRoot, true)
        ->SetScale(kEffectScale)
        ->SetLocalPosition({0, 0, 0})
        ->Play();
  }
}

void UIStageRaceReward::OnHideOver() {
  AppExtensions::SetActive(m_particleRoot, false);
}

void UIStageRaceReward::OnBackKey() {
  if (m_claimed) {
    return;
  }
  // Set before the claim starts, so a further tap during this showing returns above; OnPreShow
  // clears it.
  m_claimed = true;
  GameRewardManager& rewards = *GameRewardManager::Instance;
  // A prize taken before (a second tap, or a restart before the reward window ended) is not paid again; the race is
  // then closed as the reward window would have closed it.
  if (!StageRaceManager::instance || !StageRaceManager::instance->AcceptReward() || !rewards.HasReward()) {
    FinishClaim();
    CurrentUI().ClosePop();
    return;
  }
  // Reached only after AcceptReward succeeded and a reward is waiting. The callback is registered
  // before Show, so the closing call is in place by the time the reward window ends.
  rewards.OnAllComplete(&FinishClaim);
  rewards.Show(WindowMode::Pop);
}

// ---- The explanation

void UIStageRaceHelp::OnCreate() {
  m_tips2 = Find<Text>("Tips2");
  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("CloseBtn", [this] { OnBackKey(); });
  AddClickEvent("PlayBtn", [this] { OnPlay(); });
}

void UIStageRaceHelp::OnPreShow() {
  const std::shared_ptr<StageRaceData> race = Race();
  if (race && m_tips2) {
    // The stage count is passed as text to fill the localized sentence: a race of 10 stages passes
    // "10".
    m_tips2->SetText(Format(LocalizationManager::GetLocalizationStr("UIStageRace_Help_Content2"),
                            std::to_string(race->total_stage)));
  }
}

void UIStageRaceHelp::OnPlay() {
  CurrentUI().ClearWindowStack();
  PlayNextLevel();
}

void UIStageRaceHelp::OnBackKey() {
  CurrentUI().ClosePop();
}

}  // namespace lh
