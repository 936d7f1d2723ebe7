// The panel's buttons: where each one is, when it shows, and what a tap on it opens.

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/champion_league/ui_champion_league.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/design_quest/ui_design_quest.h"
#include "events/design_quest/ui_quest_progress.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/endless_rewards/ui_endless_rewards.h"
#include "events/festival/festival_manager.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/lucky_draw/ui_lucky_draw.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/message_center.h"
#include "framework/records/chapter_data.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/animation_extensions.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map_pop_manager.h"
#include "home/ui_stage.h"
#include "home/user_chapter_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/home_toast.h"
#include "home_ui/hud_manager.h"
#include "home_ui/hud_menu_controller.h"
#include "home_ui/photo/ui_screen_shot.h"
#include "home_ui/ui_setting.h"
#include "platform/anim/clip_player.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/remind_dot_manager.h"
#include "shell/states/map_state_selector.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/ui_preload_info.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/ui_subscription.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/stage_data.h"
#include "teams/team_manager.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_list.h"

namespace lh {
namespace {

constexpr float kLooseSpacing = 10;
constexpr float kTightSpacing = -5;
constexpr int kIconsOfATightColumn = 4;
constexpr Color kGreyedOut{0.5f, 0.5f, 0.5f, 1};

/// The buttons and what they carry, as the layout names them.
struct Buttons {
  Ref<Button> setting;
  Ref<Node> settingDot;
  Ref<Button> start;
  Ref<Text> levelText;
  Ref<Button> map;
  Ref<Node> mapDot;
  Ref<Button> world;
  Ref<Node> worldDot;
  Ref<Button> festivalBack;
  Ref<Button> subscription;
  Ref<Button> preview;
  Ref<Button> screenShot;
  Ref<Button> luckyDraw;
  Ref<Node> luckyDrawDot;
  Ref<Button> festival;
  Ref<Text> textFestivalTime;
  Ref<Button> battlePass;
  Ref<Text> textBattlePassTime;
  Ref<Node> battlePassDot;
  Ref<Text> textBattlePassCount;
  Ref<Button> piggyBank;
  Ref<Text> piggyBankCountText;
  Ref<Node> piggyBankFullText;
  Ref<Button> stageRace;
  Ref<Text> textStageRaceTime;
  Ref<Image> stageRaceRank;
  Ref<Image> stageRaceRankOld;
  Ref<ClipPlayer> stageRaceRankClips;
  Ref<Button> rocketAssisted;
  Ref<Text> textRocketAssistedTime;
  Ref<Button> settingSail;
  Ref<Text> textSettingSailTime;
  Ref<Image> settingSailBoat;
  Ref<Button> league;
  Ref<Text> textLeagueLevel;
  Ref<Text> textVolatileGiftTime;
  Ref<Button> quest;
  Ref<Button> volatileGift;
  Ref<Button> preload;
  Ref<Text> textPreload;
  Ref<Button> rewardStage;
  Ref<Text> textRewardStage;
  Ref<Button> team;
  Ref<Image> teamIcon;
  Ref<Node> teamMessageDot;
  Ref<Text> teamMessageCount;
  Ref<Button> endless;
  Ref<Text> textEndlessTime;
  Ref<Node> changeRoomLeft;
  Ref<Node> changeRoomRight;
};

Buttons& Panel() {
  static Buttons buttons;
  return buttons;
}

State& CurrentState() {
  return *App::Instance->CurentState();
}

/// A node is no component of itself: asked for a node, this gives the node of that name.
template <class T>
Ref<T> FindIn(Ref<Node> parent, std::string_view name) {
  if constexpr (std::is_same_v<T, Node>) {
    return AppExtensions::FindTransform(parent, name);
  } else {
    return AppExtensions::FindComponent<T>(parent, name);
  }
}

Ref<Node> NodeOf(const Ref<Button>& button) {
  return button ? button->GetNode() : nullptr;
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) {
    label->SetText(text);
  }
}

/// Writes a countdown only while its button is on, also while the panel itself is hidden.
void SetCountdown(const Ref<Button>& button, const Ref<Text>& label, const std::string& text) {
  if (button && button->GetNode()->IsActiveSelf()) {
    SetText(label, text);
  }
}

Ref<Button> FindButton(std::string_view name) {
  return FindIn<Button>(HudManager::Root(), name);
}

void OpenLuckyDraw() {
  GA::LogEvent("spin:click");
  FireBaseDimension::LogEvent("spin_click");
  CurrentState().UI.Pop<UILuckyDraw>();
}

void OpenRocketAssisted() {
  CurrentState().UI.Pop<UIRocketAssisted>();
}

void OpenBattlePass() {
  CurrentState().UI.Pop<UIBattlePass>();
}

void OpenPiggyBank() {
  CurrentState().UI.Pop<UIPiggyBank>();
}

// The piggy's button tells of gems that a won level dropped in, and shines while the piggy is full.
constexpr std::string_view kPiggyFilled = "HUD_PiggyBankAdd";
constexpr std::string_view kPiggyFull = "AniHUDPiggyFull";
constexpr std::string_view kPiggyTurnedFull = "AniHUDPiggyAdd";
constexpr std::string_view kPiggyFullEffect = "Effect_HUDPiggyFull";
constexpr Vec3 kPiggyEffectScale{100, 100, 1};
constexpr float kPiggyEffectDelay = 0.3f;
/// From the effect's start to the full piggy's own shine.
constexpr float kPiggyShineAfterEffect = 3;

/// In the one edition whose piggy has a picture of its own below the frame, that picture; else the frame's icon.
Ref<Image> PiggyIcon(const Ref<Node>& button) {
  const Ref<Image> own = App::Skin() == AppSkin::Skin2() ? FindIn<Image>(button, "PiggyIcon") : nullptr;
  return own ? own : FindIn<Image>(button, "Icon");
}

void PlayPiggyFull(const Ref<ClipPlayer>& clips) {
  if (clips) {
    AnimationExtensions::CustomPlay(clips, std::string(kPiggyFull))->Start();
  }
}

/// The gems go in; once they have, a piggy that is full now says so.
void PlayPiggyFilled(const Ref<Node>& button, const Ref<ClipPlayer>& clips) {
  const Ref<Node> fullLabel = Panel().piggyBankFullText;
  AgileManager::Mode2(std::string(kPiggyFilled), button)
      .OnAllComplete([fullLabel, clips] {
        if (PiggyBankManager::instance && PiggyBankManager::instance->Full()) {
          AppExtensions::SetActive(fullLabel, true);
          PlayPiggyFull(clips);
        }
      })
      .Play();
}

/// The level that filled the piggy to the top: it bursts with sparks, then shines as a full piggy does.
void PlayPiggyTurnedFull(const Ref<Node>& button, const Ref<ClipPlayer>& clips) {
  AnimationExtensions::CustomPlay(clips, std::string(kPiggyTurnedFull))->Start();
  if (!EffectManager::Instance) {
    PlayPiggyFull(clips);
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(std::string(kPiggyFullEffect))
      ->SetTarget(button, true)
      ->SetScale(kPiggyEffectScale)
      ->SetDelay(kPiggyEffectDelay)
      ->SetCallBack([clips] { PlayPiggyFull(clips); }, kPiggyShineAfterEffect)
      ->Play();
}

// The race's button tells of a won race level: a "+1" rises from it, and once it has, the medal moves to the new
// rank. The effect's callback runs whether or not the panel is still there, so it checks the panel's handles.
constexpr std::string_view kStageRaceAdd = "Effect_StageRaceAdd";
constexpr std::string_view kStageRaceAddSound = "sound_stagerace_winstage";
constexpr std::string_view kStageRaceRankClip = "StageRace_HudRank";
/// From the "+1" to the medal's move.
constexpr float kStageRaceRankAfterAdd = 1.8f;

/// A medal for each of the first three places: the new rank, and the old one while it differs.
void ShowStageRaceRanks() {
  constexpr int kRanksWithAMedal = 3;
  const StageRaceManager& race = *StageRaceManager::instance;
  const int oldRank = race.GetUserOldRank();
  const int rank = race.GetUserRank();
  const auto showRank = [](const Ref<Image>& image, int shown, bool visible) {
    AppExtensions::SetActive(image, visible);
    if (visible) {
      AppExtensions::SetSprite(image, "c_btn_race" + std::to_string(shown));
    }
  };
  const auto hasMedal = [](int shown) { return shown >= 1 && shown <= kRanksWithAMedal; };
  const bool oldShown = hasMedal(oldRank) && oldRank != rank;
  showRank(Panel().stageRaceRankOld, oldRank, oldShown);
  if (oldShown) {
    AppExtensions::SetAlpha(Panel().stageRaceRankOld, 1);
  }
  showRank(Panel().stageRaceRank, rank, hasMedal(rank));
}

void PlayStageRaceRank() {
  const StageRaceManager& race = *StageRaceManager::instance;
  const Ref<ClipPlayer> clips = Panel().stageRaceRankClips;
  if (clips && race.GetUserOldRank() != race.GetUserRank()) {
    AnimationExtensions::CustomPlay(clips, std::string(kStageRaceRankClip))->Start();
  }
}

void MoveStageRaceRank() {
  ShowStageRaceRanks();
  PlayStageRaceRank();
  StageRaceManager::instance->SyncUserRank();
}

void PlayStageRaceAdd(const Ref<Node>& button) {
  if (!EffectManager::Instance) {
    MoveStageRaceRank();
    return;
  }
  EffectManager::Instance->CreateEffect<AnimationEffect>(std::string(kStageRaceAdd))
      ->SetTarget(button, true)
      ->SetLocalPosition(Vec3(0))
      ->SetAudio(std::string(kStageRaceAddSound))
      ->SetCallBack(MoveStageRaceRank, kStageRaceRankAfterAdd)
      ->Play();
}

/// The medals stand at rest before the rank check shows them: the new one whole, the old one unseen.
void RestStageRaceRank() {
  Buttons& panel = Panel();
  AppExtensions::SetAlpha(panel.stageRaceRankOld, 0);
  AppExtensions::SetAlpha(panel.stageRaceRank, 1);
  if (panel.stageRaceRank) {
    panel.stageRaceRank->GetNode()->SetLocalScale(Vec3(1));
  }
}

// A level won in a sailing streak lights the start button once the home is clear.
constexpr std::string_view kStartGlow = "Effect_StartBtnGlow";
constexpr float kStartGlowDelay = 0.2f;
constexpr Vec3 kStartGlowScale{100, 100, 1};

void PlayStartGlow() {
  if (!EffectManager::Instance) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(std::string(kStartGlow))
      ->SetTarget(NodeOf(Panel().start), true)
      ->SetDelay(kStartGlowDelay)
      ->SetScale(kStartGlowScale)
      ->Play();
}

/// The endless rewards are a feature of the decorated home only, shown while their window runs.
void RefreshEndless() {
  Buttons& panel = Panel();
  const Ref<EndlessRewardsManager> endless = EndlessRewardsManager::Instance;
  const bool shown = endless && endless->IsActive() && MapStateSelector::IsMapState(App::Instance->CurentState());
  AppExtensions::SetActive(panel.endless, shown);
}

void OpenSubscription() {
  CurrentState().UI.Pop<UISubscription>();
}

void OpenSettings() {
  CurrentState().UI.Pop<UISetting>();
}

void OpenMyHome() {
  CurrentState().UI.Get<UIMyHome>()->SetChapter(LocalUser::Current().CurrentChapter);
  CurrentState().UI.Pop<UIMyHome>();
}

void OpenChapters() {
  HudManager::Hide();
  CurrentState().UI.Pop<UIMyChapter>();
}

/// The room of the festival's chapter that the player works on: the first one not yet finished, else its last.
int FestivalRoomOrder(int chapterId) {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  const int rooms = chapter ? chapter->roomsId.Count() : 1;
  for (int order = 1; order < rooms; ++order) {
    if (!UserChapterManager::Instance->IsFinishedRoom(chapterId, order)) {
      return order;
    }
  }
  return rooms;
}

/// Into the running festival's chapter, as "FestivalBackBt" leads back. The level list has no rooms to enter.
void EnterFestival() {
  const int chapterId = FestivalManager::instance->GetActivedFestivalChapterId();
  if (chapterId <= 0 || !MapStateSelector::IsMapState(App::Instance->CurentState())) {
    return;
  }
  MapManager::ChangeMode(MapMode::Hide);
  HudManager::Hide();
  UserChapterManager::Instance->ChangeRoom(chapterId, FestivalRoomOrder(chapterId));
}

void BackFromFestival() {
  MapManager::ChangeMode(MapMode::Hide);
  HudManager::Hide();
  const LocalUser& user = LocalUser::Current();
  UserChapterManager::Instance->ChangeRoom(user.AvailableChapter, user.AvailableRoomOrder);
}

void OpenPreview() {
  MapManager::ChangeMode(MapMode::Preview);
}

void OpenPhotoMode() {
  HudManager::Hide();
  MapManager::ChangeMode(MapMode::Hide);
  CurrentState().UI.Show<UIScreenShot>();
}

void OpenStageRace() {
  if (App::Instance->Net() == App::NetState::None) {
    ShowHomeToast("Team_NetworkError");
    return;
  }
  CurrentState().UI.Pop<UIStageRace>();
  StageRaceManager::instance->AnalyticsClick();
}

void OpenSettingSail() {
  CurrentState().UI.Pop<UISettingSail>();
}

void OpenChampionLeague() {
  CurrentState().UI.Pop<UIChampionLeague>();
}

void OpenDesignQuest() {
  if (DesignQuestManager::instance->IsActive()) {
    CurrentState().UI.Pop<UIDesignQuest>();
  } else {
    ShowHomeToast("Tip_DesignQuest_NotUnlock");
  }
}

void OpenTeams() {
  TeamManager& teams = *TeamManager::Instance;
  if (teams.NoNetwork()) {
    ShowHomeToast("Team_NoNetwork");
    return;
  }
  if (IsBlank(LocalUser::Current().GetTeamId())) {
    CurrentState().UI.Pop<UITeamList>();
  } else if (teams.GetCurrentTeam()) {
    CurrentState().UI.Pop<UITeamDialog>();
  } else {
    ShowHomeToast("Team_NoNetwork");
    return;
  }
  teams.SaveReplyFailedMessage();
}

void OpenPreloadInfo() {
  CurrentState().UI.Pop<UIPreloadInfo>();
}

bool IsRewardStage() {
  return GlobalVars::CurStageData && GlobalVars::CurStageData->Type == StageType::TimeReward;
}

}  // namespace

void HudManager::OpenLevelStart() {
  CurrentState().UI.Get<UIStage>()->PopStageInfo(false);
}

void HudManager::FindButtons() {
  Buttons& panel = Panel();
  panel.setting = FindIn<Button>(m_topRight->GetNode(), "SettingBt");
  AddClickEvent(panel.setting, OpenSettings);
  panel.settingDot = FindIn<Node>(panel.setting->GetNode(), "SettingRedDot");
  panel.start = FindButton("ButtonStart");
  AddClickEvent(panel.start, OpenLevelStart);
  panel.map = FindButton("MapBt");
  AddClickEvent(panel.map, OpenMyHome);
  panel.world = FindButton("WorldBt");
  AddClickEvent(panel.world, OpenChapters);
  panel.festivalBack = FindButton("FestivalBackBt");
  AppExtensions::SetActive(panel.festivalBack, false);
  AddClickEvent(panel.festivalBack, BackFromFestival);
  panel.subscription = FindButton("SubscriptionBt");
  AddClickEvent(panel.subscription, OpenSubscription);
  AppExtensions::SetActive(panel.subscription, SubscribeManager::IsActive());
  panel.preview = FindButton("PreviewBt");
  AddClickEvent(panel.preview, OpenPreview);
  panel.levelText = FindIn<Text>(m_bottomRight->GetNode(), "ButtonStart/Text");
}

void HudManager::FindEventButtons() {
  Buttons& panel = Panel();
  const auto hiddenEvent = [](std::string_view name, Action action) {
    const Ref<Button> button = FindButton(name);
    AppExtensions::SetActive(button, false);
    AddClickEvent(button, std::move(action));
    return button;
  };
  panel.luckyDraw = hiddenEvent("LuckyDrawBt", OpenLuckyDraw);
  panel.luckyDrawDot = Find("LuckyDrawDot");
  panel.festival = hiddenEvent("FestivalBt", EnterFestival);
  panel.textFestivalTime = FindIn<Text>(NodeOf(panel.festival), "TimeText");
  panel.battlePass = hiddenEvent("BattlePassBt", OpenBattlePass);
  panel.textBattlePassTime = FindIn<Text>(NodeOf(panel.battlePass), "TimeText");
  panel.battlePassDot = Find("BattlePassDot");
  panel.textBattlePassCount = FindIn<Text>(m_hud, "BattlePassCount");
  panel.stageRace = FindButton("StageRaceBt");
  AppExtensions::SetActive(panel.stageRace, false);
  if (ModuleSwitch::Instance().Get("StageRace").IsActive()) {
    AddClickEvent(panel.stageRace, OpenStageRace);
    panel.textStageRaceTime = FindIn<Text>(m_hud, "StageRaceTimeText");
    panel.stageRaceRank = FindIn<Image>(m_hud, "StageRaceRank");
    panel.stageRaceRankOld = FindIn<Image>(m_hud, "StageRaceRankOld");
    panel.stageRaceRankClips = FindIn<ClipPlayer>(NodeOf(panel.stageRace), "Rank");
  }
  panel.rocketAssisted = hiddenEvent("RocketAssistedBt", OpenRocketAssisted);
  panel.textRocketAssistedTime = FindIn<Text>(m_hud, "RocketAssistedTimeText");
  if (App::Skin() == AppSkin::Skin1()) {
    panel.settingSail = hiddenEvent("SettingSailBt", OpenSettingSail);
    panel.textSettingSailTime = FindIn<Text>(m_hud, "SettingSailTimeText");
  }
  OnStageChange();
  MessageCenter::Instance().AddListener(MessageName::ON_STAGE_NUMBER_CHANGE, Action(&HudManager::OnStageChange));
  panel.league = FindButton("ButtonLeague");
  AddClickEvent(panel.league, OpenChampionLeague);
  panel.textLeagueLevel = FindIn<Text>(NodeOf(panel.league), "Text");
  panel.quest = FindButton("ButtonQuest");
  AddClickEvent(panel.quest, OpenDesignQuest);
  panel.volatileGift = FindButton("ButtonVolatileGift");
  AddClickEvent(panel.volatileGift, [] { VolatileGiftManager::Instance->PopGiftPackage(); });
  panel.textVolatileGiftTime = FindIn<Text>(NodeOf(panel.volatileGift), "TimeText");
  RefreshGiftButton();
  MessageCenter::Instance().AddListener(MessageName::ON_VOLATILE_GIFT_REFRESH, Action(&HudManager::RefreshGiftButton));
  panel.preload = FindButton("ButtonPreload");
  AddClickEvent(panel.preload, OpenPreloadInfo);
  panel.textPreload = FindIn<Text>(m_hud, "TextPreload");
  GameBundleManager::OnBundleProgressChange.Add([](const IBundleRequestState& request, float progress) {
    if (request.GetState() == BundleRequestState::Download) {
      OnPreloadProgressChange(progress);
    }
  });
  RecordFlyTargets();
  if (App::Skin() != AppSkin::Skin1()) {
    panel.settingSailBoat = FindIn<Image>(m_hud, "SS_Boat");
  }
  panel.piggyBank = hiddenEvent("PiggyBankBt", OpenPiggyBank);
  panel.endless = hiddenEvent("ButtonEndLess", [] { CurrentState().UI.Pop<UIEndlessRewards>(); });
  panel.textEndlessTime = FindIn<Text>(NodeOf(panel.endless), "EndLessTimeText");
  panel.piggyBankCountText = FindIn<Text>(NodeOf(panel.piggyBank), "PiggyDiamondCount");
  panel.piggyBankFullText = FindIn<Node>(NodeOf(panel.piggyBank), "PiggyDiamondFull");
  panel.mapDot = Find("MapBtnDot");
  AppExtensions::SetActive(panel.mapDot, false);
  panel.worldDot = Find("WorldBtnDot");
  AppExtensions::SetActive(panel.worldDot, false);
  panel.screenShot = FindButton("ScreenShotBtn");
  AddClickEvent(panel.screenShot, OpenPhotoMode);
  AppExtensions::SetActive(panel.screenShot, ModuleSwitch::Instance().Get("ScreenShot").IsActive());
  panel.rewardStage = FindButton("ButtonRewardStage");
  AddClickEvent(panel.rewardStage, OpenLevelStart);
  panel.textRewardStage = FindIn<Text>(panel.rewardStage->GetNode(), "TextRewardStage");
  if (App::Skin() == AppSkin::Skin1()) {
    panel.changeRoomLeft = Find("QuickChangeRoomLeft");
    panel.changeRoomRight = Find("QuickChangeRoomRight");
  }
  // Every edition: a member's one road back to the team.
  panel.team = FindButton("ButtonTeam");
  AddClickEvent(panel.team, OpenTeams);
  panel.teamIcon = FindIn<Image>(panel.team->GetNode(), "Icon");
  panel.teamMessageDot = FindIn<Node>(panel.team->GetNode(), "TeamMessageDot");
  panel.teamMessageCount = FindIn<Text>(panel.teamMessageDot, "TeamMessageCount");
}

// Refreshing.

void HudManager::RefreshData() {
  RefreshPiggyBank();
  RefreshLuckyDraw();
  RefreshSettingSailIcon();
  RefreshFestival();
  RefreshBattlePass();
  RefreshRocketAssisted();
  RefreshStageRace();
  RefreshRewardStage();
  RefreshChampionLeague();
  RefreshEndless();
  RefreshTeam();
  RefreshDots();
  if (App::Skin() == AppSkin::Skin1()) {
    AppExtensions::SetActive(Panel().changeRoomLeft, App::DevelopMode());
    AppExtensions::SetActive(Panel().changeRoomRight, App::DevelopMode());
  }
}

void HudManager::RefreshPiggyBank() {
  Buttons& panel = Panel();
  PiggyBankManager& bank = *PiggyBankManager::instance;
  if (!bank.IsActive()) {
    AppExtensions::SetActive(panel.piggyBank, false);
    return;
  }
  AppExtensions::SetActive(panel.piggyBank, true);
  const Ref<Node> button = NodeOf(panel.piggyBank);
  const Ref<ClipPlayer> clips = button->GetOrAdd<ClipPlayer>();
  AnimationExtensions::ResetAnimation(clips, kPiggyFull);
  AppExtensions::SetSprite(PiggyIcon(button),
                           "c_bank_piggy_icon" + std::to_string(LocalUser::Current().PiggyLevel + 1));
  SetText(panel.piggyBankCountText, std::to_string(bank.CurDiamondCount()));
  if (std::exchange(bank.needPlayAddAnimWhenHudShow, false)) {
    PlayPiggyFilled(button, clips);
    return;
  }
  if (!bank.Full()) {
    return;
  }
  // Only a new piggy empties the label; the panel never does.
  AppExtensions::SetActive(panel.piggyBankFullText, true);
  if (std::exchange(bank.needPlayFullEffectWhenHudShow, false)) {
    PlayPiggyTurnedFull(button, clips);
  } else {
    PlayPiggyFull(clips);
  }
}

void HudManager::RefreshLuckyDraw() {
  AppExtensions::SetActive(Panel().luckyDraw, LuckyDrawManager::instance->IsActive());
}

void HudManager::RefreshSettingSailIcon() {
  SettingSailManager& sail = *SettingSailManager::instance;
  if (App::Skin() == AppSkin::Skin1()) {
    AppExtensions::SetActive(Panel().settingSail, !GlobalVars::SettingSailAlwaysOpen() && sail.IsActive());
    return;
  }
  const Ref<Image> boat = Panel().settingSailBoat;
  if (!boat) {
    return;
  }
  if (IsRewardStage() || !sail.IsActive()) {
    AppExtensions::SetActive(boat, false);
    return;
  }
  AppExtensions::SetSprite(boat, SettingSailManager::BoatSprite(sail.TmpProgress));
  AppExtensions::SetActive(boat, true);
  if (sail.needPlayEffectonHUD && !MapPopManager::NeedPopWindowInMap(false)) {
    sail.needPlayEffectonHUD = false;
    PlayStartGlow();
  }
}

namespace {

// The experience of a won level rises over the pass's button as "+N"; as it fades, the button takes it in.
constexpr std::string_view kPassExpEffect = "Effect_BattlePassAdd";
constexpr std::string_view kPassExpTakenIn = "ItemFly_IconSmall";
constexpr float kPassExpTakenInAfter = 1.25f;

void PlayPassExpTakenIn(const Ref<Node>& button) {
  if (button) {
    AnimationExtensions::CustomPlay(button->GetOrAdd<ClipPlayer>(), std::string(kPassExpTakenIn))->Start();
  }
  GameAudioManager::PlaySound("sound_collect");
}

void PlayPassExpFlight(const Ref<Node>& button, int exp) {
  if (!EffectManager::Instance || !button) {
    return;
  }
  const auto effect = EffectManager::Instance->CreateEffect<AnimationEffect>(std::string(kPassExpEffect));
  SetText(FindIn<Text>(effect->EffectObj(), "Num"), "+" + std::to_string(exp));
  effect->SetTarget(button, true)
      ->SetLocalPosition({0, 0, 0})
      ->SetCallBack([button] { PlayPassExpTakenIn(button); }, kPassExpTakenInAfter)
      ->Play();
}

}  // namespace

void HudManager::RefreshBattlePass() {
  Buttons& panel = Panel();
  BattlePassManager& pass = *BattlePassManager::instance;
  if (!pass.IsActive()) {
    AppExtensions::SetActive(panel.battlePass, false);
    return;
  }
  AppExtensions::SetActive(panel.battlePass, true);
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  const int rewards = dots ? dots->BattlePassRewardCount() : 0;
  // An empty badge hides, and keeps its last number.
  if (rewards >= 1) {
    SetText(panel.textBattlePassCount, std::to_string(rewards));
  }
  AppExtensions::SetActive(panel.battlePassDot, rewards >= 1);
  if (pass.lastAddExp >= 1) {
    PlayPassExpFlight(NodeOf(panel.battlePass), std::exchange(pass.lastAddExp, 0));
  }
}

void HudManager::RefreshRocketAssisted() {
  AppExtensions::SetActive(Panel().rocketAssisted, RocketAssistedManager::instance->IsActive());
}

void HudManager::RefreshStageRace() {
  if (!ModuleSwitch::Instance().Get("StageRace").IsActive()) {
    return;
  }
  Buttons& panel = Panel();
  StageRaceManager& race = *StageRaceManager::instance;
  if (!race.IsShowInHUD()) {
    AppExtensions::SetActive(panel.stageRace, false);
    return;
  }
  AnimationExtensions::ResetAnimation(panel.stageRaceRankClips, kStageRaceRankClip);
  AppExtensions::SetActive(panel.stageRace, true);
  if (std::exchange(race.IsShowHudAdd, false)) {
    PlayStageRaceAdd(NodeOf(panel.stageRace));
    return;
  }
  RestStageRaceRank();
  CheckStageRaceRank();
  PlayStageRaceRank();
  race.SyncUserRank();
}

void HudManager::CheckStageRaceRank() {
  ShowStageRaceRanks();
}

void HudManager::RefreshRewardStage() {
  Buttons& panel = Panel();
  const bool rewardStage = IsRewardStage();
  AppExtensions::SetActive(panel.start, !rewardStage);
  AppExtensions::SetActive(panel.rewardStage, rewardStage);
  if (rewardStage) {
    SetText(panel.textRewardStage, std::to_string(GlobalVars::CurStageNum));
  }
}

void HudManager::RefreshChampionLeague() {
  Buttons& panel = Panel();
  const ChampionLeagueManager& league = *ChampionLeagueManager::instance;
  const bool active = league.IsActive();
  AppExtensions::SetActive(panel.start, !active);
  AppExtensions::SetActive(panel.league, active);
  if (active) {
    SetText(panel.textLeagueLevel, std::to_string(league.m_currentStage));
  }
}

void HudManager::RefreshFestival() {
  LocalUser& user = LocalUser::Current();
  user.RefreshFestivalCoin(0);
  const FestivalManager& festivals = *FestivalManager::instance;
  const bool inFestival = festivals.IsFestivalChapter(user.CurrentChapter);
  Buttons& panel = Panel();
  AppExtensions::SetActive(panel.festival, !inFestival && festivals.IsActive());
  AppExtensions::SetActive(panel.map, !inFestival);
  AppExtensions::SetActive(panel.festivalBack, inFestival);
  AppExtensions::SetActive(Find("ButtonFestivalCoin"), inFestival);
  AppExtensions::SetActive(Find("ButtonCoin"), !inFestival);
  AppExtensions::SetActive(panel.world, !inFestival);
  if (inFestival) {
    AppExtensions::SetSprite(iconFestivalCoins, "c_" + festivals.GetFestivalStr());
  }
}

void HudManager::RefreshTeam() {
  const Buttons& panel = Panel();
  const TeamManager& teams = *TeamManager::Instance;
  AppExtensions::SetActive(panel.team, teams.IsActive());
  if (!teams.IsActive()) {
    return;
  }
  const bool offline = teams.NoNetwork();
  AppExtensions::SetSprite(panel.teamIcon, offline ? "m_btn_team_1" : "m_btn_team");
  const int pending = offline ? 0 : teams.GetPendingMessageCount();
  AppExtensions::SetActive(panel.teamMessageDot, pending > 0);
  if (pending > 0) {
    panel.teamMessageCount->SetText(std::to_string(pending));
  }
}

void HudManager::RefreshDots() {
  Buttons& panel = Panel();
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  AppExtensions::SetActive(panel.mapDot, dots && dots->MapBtnActive());
  AppExtensions::SetActive(panel.worldDot, dots && dots->WorldBtnActive());
  AppExtensions::SetActive(panel.luckyDrawDot, dots && dots->LuckyDrawDotActive());
  AppExtensions::SetActive(panel.settingDot, dots && dots->SettingDotActive());
}

void HudManager::RefreshDesignQuest() {
  const Ref<Button> quest = Panel().quest;
  if (!quest) {
    return;
  }
  if (!ModuleSwitch::Instance().Get("DesignQuest").IsActive()) {
    AppExtensions::SetActive(quest, false);
    return;
  }
  AppExtensions::SetActive(quest, true);
  const Ref<Image> image = quest->GetNode()->Get<Image>();
  if (DesignQuestManager::instance->IsActive()) {
    image->SetColor(Color(1));
    ShowQuestProgress();
  } else if (!LocalUser::Current().FinishAllStage) {
    image->SetColor(kGreyedOut);
  } else {
    AppExtensions::SetActive(quest, false);
  }
}

/// The quest's progress shows over a bare home only; over a pop-up, what it had to show counts as shown.
void HudManager::ShowQuestProgress() {
  StateUI& ui = CurrentState().UI;
  if (ui.CurrentPop()) {
    UIQuestProgress::SetTaskIndex(-1);
  } else if (UIQuestProgress::GetTaskIndex() >= 0) {
    ui.Show<UIQuestProgress>();
  }
}

void HudManager::RefreshButtonLayout() {
  const Ref<Column> column = m_rightMenu ? m_rightMenu->GetNode()->Get<Column>() : nullptr;
  if (!column) {
    return;
  }
  int active = 0;
  for (const Ref<Node>& child : column->GetNode()->Children()) {
    active += child->IsActiveSelf() ? 1 : 0;
  }
  column->SetSpacing(active < kIconsOfATightColumn ? kLooseSpacing : kTightSpacing);
}

void HudManager::RefreshGiftButton() {
  const Ref<Button> gift = Panel().volatileGift;
  const std::shared_ptr<VolatileGiftManager::PackageItem> package = VolatileGiftManager::Instance->GetCurrentPackage();
  const bool shown = package && package->showIcon;
  if (shown) {
    const bool christmas = package->type == VolatileGiftManager::PackageType::Christmas;
    AppExtensions::SetSprite(gift->GetNode()->Get<Image>(), christmas ? "christmasgift_icon" : "c_btn_gift");
  }
  AppExtensions::SetActive(gift, shown);
}

void HudManager::OnStageChange() {
  if (const Ref<Text> label = Panel().levelText) {
    label->SetText(std::to_string(GlobalVars::CurStageNum));
  }
}

void HudManager::RefreshPreload() {
  const Ref<Button> preload = Panel().preload;
  const bool downloading = GameBundleManager::IsDownloading();
  if (preload && preload->GetNode()->IsActiveSelf() != downloading) {
    preload->GetNode()->SetActive(downloading);
  }
}

void HudManager::OnPreloadProgressChange(float progress) {
  if (const Ref<Text> label = Panel().textPreload) {
    constexpr float kPercent = 100;
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.2f%%", static_cast<double>(progress * kPercent));
    label->SetText(text.data());
  }
}

void HudManager::RefreshCountdowns() {
  constexpr bool kWithDays = true;
  Buttons& panel = Panel();
  if (FestivalManager::instance->IsActive()) {
    SetText(panel.textFestivalTime, FestivalManager::instance->GetDeltaTime(kWithDays));
  }
  SetCountdown(panel.battlePass, panel.textBattlePassTime, BattlePassManager::instance->GetDeltaTime(kWithDays));
  if (ModuleSwitch::Instance().Get("StageRace").IsActive()) {
    SetCountdown(panel.stageRace, panel.textStageRaceTime, StageRaceManager::instance->GetDeltaTime(kWithDays));
  }
  const CountDownManager& clocks = *CountDownManager::Instance;
  SetCountdown(panel.rocketAssisted, panel.textRocketAssistedTime,
               clocks.GetCountDownStr("RocketAssistedTime", CountDownType::Local, kWithDays));
  if (App::Skin() == AppSkin::Skin1()) {
    SetCountdown(panel.settingSail, panel.textSettingSailTime,
                 clocks.GetCountDownStr("SettingSailTime", CountDownType::Local, kWithDays));
  }
  SetCountdown(panel.volatileGift, panel.textVolatileGiftTime, VolatileGiftManager::Instance->GetPackageCountDownStr());
  if (const Ref<EndlessRewardsManager> endless = EndlessRewardsManager::Instance; endless && endless->IsActive()) {
    SetCountdown(panel.endless, panel.textEndlessTime, endless->GetCdStr());
  }
}

}  // namespace lh
