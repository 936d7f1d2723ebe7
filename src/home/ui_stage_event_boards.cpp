// The boards beside the level-start window's panel: the level treasure, the sailing or rocket streak and the weekly
// race. A board is made from its template the first time the window shows while its event runs, and is shown or
// hidden by its event at every showing in start mode after that. A retry after a loss shows none of them.

#include <algorithm>
#include <string>

#include "elements/views/state_pool.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/level_treasure/ui_level_treasure.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race_board_cell.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "home/ui_stage.h"
#include "level_ui/window_tweens.h"
#include "platform/core/format.h"
#include "platform/render/particles.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

using Cache = GameObjectPool::CacheLevel;

constexpr const char* kDropSound = "sound_dropdown";
/// The rocket rides the arrow, turned a little further.
constexpr float kRocketTurn = 45;

template <class Manager>
bool Running() {
  return Manager::instance && Manager::instance->IsActive();
}

/// The streak as the boards show it: the sail's at most 3, the rocket's 0 to 5 whatever the store held.
int SailLevel() {
  return std::clamp(SettingSailManager::instance->TmpProgress, 0, StreakBoards::kSailMarks);
}

int RocketLevel(int progress) {
  return std::clamp(progress, 0, StreakBoards::kRocketLevels - 1);
}

bool RaceShown() {
  return StageRaceManager::instance && StageRaceManager::instance->IsShowInHUD();
}

Ref<Node> NodeOf(const Ref<Image>& image) {
  return image ? image->GetNode() : Ref<Node>();
}

template <class T>
Ref<T> PartOf(const Ref<Node>& node) {
  return node ? node->Get<T>() : Ref<T>();
}

void ShowCountdown(const Ref<Text>& text, std::string_view key, bool showDay) {
  if (text && text->GetNode()->IsActive() && CountDownManager::Instance) {
    text->SetText(CountDownManager::Instance->GetCountDownStr(std::string(key), CountDownType::Local, showDay));
  }
}

State& CurrentState() {
  return *App::Instance->CurentState();
}

}  // namespace

void UIStage::FindEventGroups() {
  m_upRightGroup = Find<Node>("HorUpRight");
  m_upLeftGroup = Find<Node>("HorUpLeft");
  // The home unloads the race's bundle with the race board's template; the board goes with it.
  MessageCenter::Instance().AddListener(MessageName::ON_STATE_CHANGE_DESTORY_GAMEOBJECT,
                                        Callback(this, &UIStage::ReleaseStageRaceBoard));
}

// ---- Making the boards

void UIStage::BuildEventBoards() {
  if (Running<LevelTreasureManager>() && !treasureObj) {
    BuildTreasureBoard();
  }
  if (Running<SettingSailManager>() && !settingSailObj) {
    BuildSettingSailBoard();
  }
  if (Running<RocketAssistedManager>() && !rocketAssistedObj) {
    BuildRocketAssistedBoard();
  }
  if (RaceShown() && !stageraceObj) {
    BuildStageRaceBoard();
  }
}

/// A copy of the template under its group, placed by the group; absent when the template is not loaded.
Ref<Node> UIStage::MakeEventBoard(const char* prefab, const Ref<Node>& group) {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> board = pool ? pool->CreatePrefab(prefab, Cache::NoCache) : Ref<Node>();
  if (!board) {
    return board;
  }
  board->SetParent(group, Keep::Local);
  board->SetLocalScale({1, 1, 1});
  return board;
}

void UIStage::BuildTreasureBoard() {
  treasureObj = MakeEventBoard("LevelTreasurePrefab", m_upRightGroup);
  if (!treasureObj) {
    return;
  }
  treasureEnter = treasureObj->Get<Button>();
  AddClickEvent(treasureEnter, [] { CurrentState().UI.PopSub<UILevelTreasure>(); });
  levelTreasure_progress = Find<Image>("LT_Progress");
  levelTreasure_time = Find<Text>("LT_Time");
  levelTreasure_progressCount = Find<Text>("LT_ProgressCount");
}

void UIStage::BuildSettingSailBoard() {
  settingSailObj = MakeEventBoard("SettingSailStagePrefab", m_upRightGroup);
  if (!settingSailObj) {
    return;
  }
  settingSailEnter = settingSailObj->Get<Button>();
  AddClickEvent(settingSailEnter, [] { CurrentState().UI.PopSub<UISettingSail>(); });
  settingSail_time = Find<Text>("SS_Time");
  settingSail_boatBefore = Find<Image>("SS_Boat1");
  settingSail_boatNow = Find<Image>("SS_Boat2");
  effect = PartOf<Particles>(Find<Node>("Effect_Sail"));
  for (int mark = 0; mark < StreakBoards::kSailMarks; ++mark) {
    settingSail_progress[static_cast<size_t>(mark)] =
        GetChildComponent<Image>("Lv" + std::to_string(mark + 1), settingSailObj);
  }
}

void UIStage::BuildRocketAssistedBoard() {
  rocketAssistedObj = MakeEventBoard("RocketAssistedPrefab", m_upRightGroup);
  if (!rocketAssistedObj) {
    return;
  }
  rocketAssistedEnter = rocketAssistedObj->Get<Button>();
  AddClickEvent(rocketAssistedEnter, [] { CurrentState().UI.PopSub<UIRocketAssisted>(); });
  rocketAssisted_time = Find<Text>("RA_Time");
  rocketAssisted_arrow = Find(std::string("Arrow"), rocketAssistedObj);
  rocketAssisted_fly = Find(std::string("Bomb"), rocketAssistedObj);
  for (int level = 0; level < StreakBoards::kRocketLevels; ++level) {
    rocketAssisted_progress[static_cast<size_t>(level)] =
        GetChildComponent<Image>("num" + std::to_string(level), rocketAssistedObj);
  }
}

void UIStage::BuildStageRaceBoard() {
  stageraceObj = MakeEventBoard("StageRacePrefab", m_upLeftGroup);
  if (!stageraceObj) {
    return;
  }
  stageraceRoot = Find<Node>("GridLayerRoot");
  stageraceCellObj = Find<Node>("UserItem");
  stagerace_title = Find<Text>("StageRaceTitle");
}

void UIStage::ReleaseStageRaceBoard() {
  if (stageraceObj) {
    stageraceObj->Destroy();
  }
  stageraceObj = {};
  stageraceRoot = {};
  stageraceCellObj = {};
  stagerace_title = {};
}

// ---- Showing them

void UIStage::RefreshEventBoards() {
  RefreshTreasureBoard();
  RefreshSettingSailBoard();
  RefreshRocketAssistedBoard();
  RefreshStageRaceBoard();
}

void UIStage::HideEventBoards() {
  for (const Ref<Node>& board : {treasureObj, settingSailObj, rocketAssistedObj, stageraceObj}) {
    AppExtensions::SetActive(board, false);
  }
}

void UIStage::RefreshTreasureBoard() {
  if (!treasureObj) {
    return;
  }
  if (!Running<LevelTreasureManager>()) {
    AppExtensions::SetActive(treasureObj, false);
    return;
  }
  GameAudioManager::PlaySound(kDropSound);
  AppExtensions::SetActive(treasureObj, true);
  const int passed = LevelTreasureManager::instance->PassedCount();
  const int needed = std::max(
      1, LumenhallSettingData::Current().Record(levelTreasureSetting).m_levelTreasureLevelConfigs.needPassLevel);
  if (levelTreasure_progress) {
    levelTreasure_progress->SetFillAmount(static_cast<float>(passed) / static_cast<float>(needed));
  }
  if (levelTreasure_progressCount) {
    levelTreasure_progressCount->SetText(std::to_string(passed) + "/" + std::to_string(needed));
  }
}

void UIStage::RefreshSettingSailBoard() {
  if (!settingSailObj) {
    return;
  }
  if (!Running<SettingSailManager>()) {
    AppExtensions::SetActive(settingSailObj, false);
    return;
  }
  GameAudioManager::PlaySound(kDropSound);
  AppExtensions::SetActive(settingSailObj, true);
  SettingSailOnPreShow();
  SetSettingSailEffect(true);
}

void UIStage::RefreshRocketAssistedBoard() {
  if (!rocketAssistedObj) {
    return;
  }
  const bool running = Running<RocketAssistedManager>();
  AppExtensions::SetActive(rocketAssistedObj, running);
  if (running) {
    RocketAssistedOnPreShow();
  }
}

void UIStage::RefreshStageRaceBoard() {
  if (!stageraceObj) {
    return;
  }
  const StageRaceManager* race = StageRaceManager::instance.Get();
  const bool shown = RaceShown() && race->CurrentData && App::Instance->Net() != App::NetState::None;
  AppExtensions::SetActive(stageraceObj, shown);
  if (!shown) {
    return;
  }
  GameAudioManager::PlaySound(kDropSound);
  if (stagerace_title) {
    stagerace_title->SetText(Format(LocalizationManager::GetLocalizationStr("UIStageRace_Board_Title"),
                                    std::to_string(race->CurrentData->total_stage)));
  }
  RefreshStageRaceRows();
}

// ---- The sailing streak

void UIStage::SettingSailOnPreShow() {
  SettingSailManager& sail = *SettingSailManager::instance;
  const int level = SailLevel();
  AppExtensions::SetActive(settingSailEnter ? settingSailEnter->GetNode() : Ref<Node>(), true);
  if (settingSail_boatBefore) {
    settingSail_boatBefore->GetNode()->SetLocalScale({1, 1, 1});
  }
  // Without the rocket event the sailing never closes, so its level stands where its time would.
  const bool alwaysOpen = GlobalVars::SettingSailAlwaysOpen();
  const Ref<Text> levelText = GetChildComponent<Text>("SS_Level", settingSailObj);
  AppExtensions::SetActive(settingSail_time ? settingSail_time->GetNode() : Ref<Node>(), !alwaysOpen);
  AppExtensions::SetActive(levelText ? levelText->GetNode() : Ref<Node>(), alwaysOpen);
  if (alwaysOpen && levelText) {
    levelText->SetText(sail.TmpProgress > 2
                           ? LocalizationManager::GetLocalizationStr("SettingSail_MaxEnergy")
                           : Format(LocalizationManager::GetLocalizationStr("SettingSail_Level"), level));
  }
  if (level == 0) {
    sail.needPlayEffectOnUIStage = false;
  } else {
    const StreakBoards::SailLayout layout = StreakBoards::SailLayoutFor(level);
    for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
      const Ref<Box> box = PartOf<Box>(NodeOf(settingSail_progress[mark]));
      if (box && layout.placed[mark]) {
        box->SetAnchoredPosition(layout.marks[mark]);
      }
    }
  }
  ShowSailBoats();
}

/// An advance still to play shows the boat that was, and the marks before it; the window's show plays the rest.
void UIStage::ShowSailBoats() {
  const int level = SailLevel();
  const bool advance = SettingSailManager::instance->needPlayEffectOnUIStage;
  if (advance) {
    AppExtensions::SetActive(NodeOf(settingSail_boatBefore), true);
    AppExtensions::SetAlpha(settingSail_boatBefore, 1);
    AppExtensions::SetSprite(settingSail_boatBefore, SettingSailManager::BoatSprite(level - 1));
    AppExtensions::SetActive(NodeOf(settingSail_boatNow), false);
  } else {
    AppExtensions::SetActive(NodeOf(settingSail_boatBefore), false);
    AppExtensions::SetActive(NodeOf(settingSail_boatNow), true);
  }
  AppExtensions::SetSprite(settingSail_boatNow, SettingSailManager::BoatSprite(level));
  const int marksShown = advance ? level - 1 : level;
  for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
    AppExtensions::SetActive(NodeOf(settingSail_progress[mark]), static_cast<int>(mark) < marksShown);
  }
}

/// Only the first edition's boats carry their own glow, the one of the boat's place, once the window has shown.
void UIStage::SetSettingSailEffect(bool preShow) {
  if (App::Skin() != AppSkin::Skin1()) {
    return;
  }
  const int level = SailLevel();
  for (int boat = 1; boat <= StreakBoards::kSailMarks; ++boat) {
    const Ref<Node> glow = Find("Effect_Boat" + std::to_string(boat), NodeOf(settingSail_boatNow));
    const bool on = !preShow && boat == level;
    AppExtensions::SetActive(glow, on);
    if (const Ref<Particles> particles = PartOf<Particles>(on ? glow : Ref<Node>())) {
      particles->Play();
    }
  }
}

void UIStage::SettingSailOnShowOver() {
  SettingSailManager& sail = *SettingSailManager::instance;
  const int level = SailLevel();
  if (sail.needPlayEffectOnUIStage) {
    sail.needPlayEffectOnUIStage = false;
    if (effect) {
      effect->Play();
    }
    for (size_t mark = 0; mark < settingSail_progress.size(); ++mark) {
      AppExtensions::SetActive(NodeOf(settingSail_progress[mark]), static_cast<int>(mark) < level);
    }
    AppExtensions::SetAlpha(settingSail_boatNow, 0);
    AppExtensions::SetActive(NodeOf(settingSail_boatNow), true);
    PlayOn("Sail_BoatIn", NodeOf(settingSail_boatNow));
    const Ref<Node> before = NodeOf(settingSail_boatBefore);
    PlayOn("Sail_Boat", settingSailEnter ? settingSailEnter->GetNode() : Ref<Node>(),
           {this, [before] { AppExtensions::SetActive(before, false); }});
    PlayOn("Sail_BubbleShow", NodeOf(settingSail_progress[static_cast<size_t>(level - 1)]));
  }
  SetSettingSailEffect(false);
}

// ---- The rocket's dial

void UIStage::RocketAssistedOnPreShow() {
  RocketAssistedManager& rocket = *RocketAssistedManager::instance;
  const int level = RocketLevel(rocket.TmpProgress);
  AppExtensions::SetActive(Find(std::string("Cross"), rocketAssistedObj), false);
  if (!rocket.needPlayEffectOnUIStage) {
    PointRocketDial(level);
    HighlightRocketLevel(level);
    return;
  }
  rocket.needPlayEffectOnUIStage = false;
  // A win turns the dial one stop on; a loss turns it back from the streak that was lost.
  const int from = level > 0 ? level - 1 : RocketLevel(rocket.LosedProgress);
  TurnRocketDial(from, level);
}

void UIStage::TurnRocketDial(int from, int to) {
  HighlightRocketLevel(from);
  PointRocketDial(from);
  const float start = StreakBoards::RocketArrowAngle(from);
  const float target = StreakBoards::RocketArrowAngle(to);
  if (rocketAssisted_arrow) {
    AgileManager::Mode2("RA_RotateToTarget", rocketAssisted_arrow)
        .RotateFromTo({0, 0, start}, {0, 0, target})
        .OnAllComplete({this, [this, to] { HighlightRocketLevel(to); }})
        .Play();
  }
  if (rocketAssisted_fly) {
    AgileManager::Mode2("RA_RotateToTarget", rocketAssisted_fly)
        .RotateFromTo({0, 0, start + kRocketTurn}, {0, 0, target + kRocketTurn})
        .Play();
  }
}

void UIStage::PointRocketDial(int level) {
  const float angle = StreakBoards::RocketArrowAngle(level);
  if (rocketAssisted_arrow) {
    rocketAssisted_arrow->SetLocalAngles({0, 0, angle});
  }
  if (rocketAssisted_fly) {
    rocketAssisted_fly->SetLocalAngles({0, 0, angle + kRocketTurn});
  }
}

void UIStage::HighlightRocketLevel(int level) {
  for (int stop = 0; stop < StreakBoards::kRocketLevels; ++stop) {
    AppExtensions::SetSprite(rocketAssisted_progress[static_cast<size_t>(stop)],
                             StreakBoards::RocketNumberSprite(stop, level));
  }
}

// ---- The race

/// The rows are made anew, from the last place up; each starts where its racer stood when the board last showed,
/// and moves to its place now.
void UIStage::RefreshStageRaceRows() {
  StageRaceManager& race = *StageRaceManager::instance;
  const Ref<Node> places = Find<Node>("GridLayerPos");
  const std::vector<Ref<Node>> placeNodes = places ? places->Children() : std::vector<Ref<Node>>{};
  if (!stageraceRoot || !stageraceCellObj || placeNodes.size() < UIStageRaceBoardCell::kPlaces) {
    GameDebug::LogError("UIStage", "The race board lacks its rows or their places");
    return;
  }
  UIStageRaceBoardCell::Places slots;
  for (size_t place = 0; place < slots.size(); ++place) {
    slots[place] = placeNodes[place]->WorldPosition();
  }
  for (const Ref<Node>& row : stageraceRoot->Children()) {
    if (row != stageraceCellObj) {
      row->Destroy();
    }
  }
  StateObjectPool* pool = CurrentStatePool();
  for (int rank = UIStageRaceBoardCell::kPlaces; rank >= 1 && pool; --rank) {
    const std::shared_ptr<StageRaceUserData> racer = race.GetUserDataByRank(rank);
    if (!racer) {
      continue;
    }
    const Ref<Node> row = pool->CreateObject(stageraceCellObj, Cache::NoRelease);
    row->SetParent(stageraceRoot, Keep::Local);
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    row->SetWorldPosition(slots[static_cast<size_t>(std::clamp(racer->id, 0, UIStageRaceBoardCell::kPlaces - 1))]);
    if (const Ref<UIStageRaceBoardCell> cell = row->Get<UIStageRaceBoardCell>()) {
      cell->SetUserData(race.CurrentData, race.GetUserData(racer->id), slots);
    }
  }
  race.SyncAllRank();
  stageraceCellObj->SetActive(false);
}

// ---- Every frame

void UIStage::UpdateEventBoards() {
  if (treasureObj && treasureObj->IsActive()) {
    ShowCountdown(levelTreasure_time, LevelTreasureManager::TREASURE_TIME, false);
  }
  if (settingSailObj && settingSailObj->IsActive()) {
    ShowCountdown(settingSail_time, SettingSailManager::SETTING_SAIL_TIME, true);
  }
  if (rocketAssistedObj && rocketAssistedObj->IsActive()) {
    ShowCountdown(rocketAssisted_time, RocketAssistedManager::ROCKET_ASSISTED_TIME, true);
  }
}

}  // namespace lh
