/*
 * Runs the daily reward window from its first frame to the hand-over to the reward window.
 * OnPreShow hides the bags not yet opened and locks all six; OnShowOver then lets them pop in and
 * picks one of three ways: pay a full track, grow today's bar, or unlock the bags straight away. A
 * tap credits the prize through the manager first, and the opening tween and the ad are only
 * display on top of that. The bags share the idle and tween flags that OnUpdate and the delayed
 * callbacks consult, so a bag's state has to be set before its animation starts.
 */
#include "events/daily_reward/ui_daily_reward.h"

#include <string>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr const char* kClosedBag = "a_daily_item";
constexpr const char* kOpenBag = "a_daily_item_open";
constexpr float kIdleLongest = 2;
// A bag draws a delay between 0 and kIdleLongest and wiggles only if it comes out at or below
// this. With 1 out of 2, roughly half the draws of a pass lead to a wiggle.
constexpr float kIdleChance = 1;
constexpr float kIdleLength = 0.5f;
constexpr int kIdleAtOnce = 2;
constexpr int kFront = 1000;
constexpr Vec3 kBagEffectScale{100, 100, 100};
constexpr Vec3 kGiftEffectScale{33.3f, 33.3f, 33.3f};

DailyRewardManager& Daily() {
  return *DailyRewardManager::instance;
}

void StopAnimation(const Ref<Node>& node) {
  // The node may be null, and a node without an animation player is skipped, so callers need no
  // check of their own.
  if (const Ref<UIAgileObject> player = node ? node->Get<UIAgileObject>() : Ref<UIAgileObject>()) {
    player->Stop(false);
  }
}

void PlayEffect(const char* name, const Ref<Node>& on, Vec3 scale, float delay) {
  EffectManager::Instance->CreateEffect<ParticleEffect>(name)
      ->SetTarget(on, true)
      ->SetLocalPosition(Vec3(0))
      ->SetScale(scale)
      ->SetDelay(delay)
      ->Play();
}

/// When the reward window is done: back to the bags while an ad may open one more, else out. It runs even if this
/// window was taken down meanwhile.
void AfterTheRewardWindow() {
  StateUI& ui = App::Instance->CurentState()->UI;
  // The tap has already marked its box with the manager, so the flow read here is the next step,
  // not the one just opened.
  if (Daily().GetCurrentFlow() == UIDailyRewardFlow::Ads) {
    ui.Pop<UIDailyReward>();
  } else {
    ui.ClosePop();
  }
}

void ClosePopUp() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace

void UIDailyReward::OnCreate() {
  for (int index = 0; index < kBoxes; ++index) {
    BindBox(index);
  }
  m_finalBox = Find<Button>("GiftBtn");
  m_closeBtn = Find<Node>("CloseBtn");
  m_closeSubBtn = Find<Node>("CloseSubBtn");
  AddClickEvent("GiftBtn", [this] { ShowTips(); });
  AddClickEvent("CloseBtn", [] { ClosePopUp(); });
  AddClickEvent("CloseSubBtn", [this] { HideTips(); });
  AppExtensions::SetActive(Find<Node>("TestBtn"), false);
  for (int day = 0; day < kDays; ++day) {
    // The track's nodes are numbered from 1 while the arrays start at 0: day 0 binds "Progress1",
    // day 6 binds "Progress7". The bags in BindBox are numbered from 0.
    const std::string number = std::to_string(day + 1);
    m_progressImg.at(day) = Find<Image>("Progress" + number);
    m_dayTextBehind.at(day) = Find<Text>("DayTextB" + number);
    m_dayTextFront.at(day) = Find<Text>("DayText" + number);
  }
  m_subWindow = Find<Node>("TipBox");
  m_tip1 = Find<Node>("Tip1");
  m_tip2 = Find<Node>("Tip2");
  m_tips = Find<Text>("Tips");
  FillDayTexts();
}

void UIDailyReward::BindBox(int index) {
  DailyRewardBox& box = m_boxes.at(index);
  box.trans = Find<Node>("Bag" + std::to_string(index));
  box.img = GetChildComponent<Image>("Img", box.trans);
  box.adsSign = Find("AdsSign", box.trans);
  // The button sits on the picture's own node, so hiding the picture also takes the bag's button
  // away.
  box.btn = box.img->GetNode()->Get<Button>();
  AddClickEvent(box.btn, Callback(this, [this, index] { OnClickBox(index); }));
}

void UIDailyReward::FillDayTexts() {
  const std::string format = LocalizationManager::GetLocalizationStr("UIDailyReward_DayText");
  for (int day = 0; day < kDays; ++day) {
    const std::string text = Format(format, day + 1);
    m_dayTextBehind.at(day)->SetText(text);
    m_dayTextFront.at(day)->SetText(text);
  }
}

void UIDailyReward::OnPreShow() {
  // A bag opened earlier in this window's life comes back as an open one. The others stay hidden
  // until ShowBox brings them in one by one.
  for (DailyRewardBox& box : m_boxes) {
    if (box.collected) {
      AppExtensions::SetSprite(box.img, kOpenBag);
    }
    box.img->GetNode()->SetActive(box.collected);
    box.adsSign->SetActive(false);
  }
  m_closeBtn->SetActive(false);
  m_closeSubBtn->SetActive(false);
  m_subWindow->SetActive(false);
  m_showTips = false;
  const bool userB = GlobalVars::IsActivityBUser();
  m_tip1->SetActive(!userB);
  m_tip2->SetActive(userB);
  m_finalBox->GetNode()->SetActive(true);
  m_finalBox->SetInteractable(true);
  // Taps stay off until OnShowOver has settled the track; UnlockBoxes gives them back at the end
  // of whichever way it takes.
  LockBoxes();
  ShowProgress();
}

// Lights the bars of the days already counted, all full: a streak of 3 shows bars 0, 1 and 2.
// OnPreShow runs this before today's step is added, which leaves today's bar dark for GrowProgress
// to fill.
void UIDailyReward::ShowProgress() {
  const int streak = Daily().DailyProgress();
  for (int day = 0; day < kDays; ++day) {
    m_progressImg.at(day)->GetNode()->SetActive(day < streak);
    m_progressImg.at(day)->SetFillAmount(1);
  }
}

void UIDailyReward::OnShowOver() {
  Refresh();
  // A week whose last bar was filled but not paid, when the game ended during it, pays now.
  if (Daily().DailyProgress() >= kDays) {
    OpenFinalGift();
    return;
  }
  // False means that today's step was not added now, so no bar has to grow and the bags open for
  // taps at once. Otherwise they stay locked until GrowProgress is done.
  if (!Daily().AddProgress()) {
    UnlockBoxes();
    return;
  }
  m_progressGrow = true;
  progressPlayTime = progressGrowTime;
}

void UIDailyReward::Refresh() {
  const UIDailyRewardFlow flow = Daily().GetCurrentFlow();
  const bool ads = flow == UIDailyRewardFlow::Ads;
  m_tips->SetText(LocalizationManager::GetLocalizationStr(ads ? "UIDailyReward_Tip_Ads" : "UIDailyReward_Tip_Normal"));
  // Whatever is left of the day, there is a way out but while the free bag waits.
  m_closeBtn->SetActive(flow != UIDailyRewardFlow::Normal);
  m_subWindow->SetActive(false);
  if (ads) {
    AdsPlaySetting::IsActive(DailyRewardManager::kAdPoint, true);
  }
  // Grows only for bags that are still closed, so they follow one another without a gap where an
  // opened bag is skipped: 0.001, 0.151, 0.301 and so on.
  float delay = 0.001f;
  for (int index = 0; index < kBoxes; ++index) {
    DailyRewardBox& box = m_boxes.at(index);
    const Ref<Node> image = box.img->GetNode();
    // Puts the picture back to rest before any new tween. This stands ahead of the check for
    // opened bags because they need it as well.
    image->SetLocalAngles(Vec3(0));
    image->SetLocalPosition(Vec3(0));
    if (box.collected) {
      continue;
    }
    AppExtensions::SetSprite(box.img, kClosedBag);
    ShowBox(box, delay);
    delay += kBoxShowStagger;
    if (ads) {
      // The badge's delay goes by the bag's index, unlike the bag's own delay: bag 3 gets its
      // badge after 0.15 seconds, whichever bags are open.
      ShowBadge(box, static_cast<float>(index) * kBadgeStagger);
    } else {
      box.adsSign->SetActive(false);
    }
  }
  m_boxIdle = true;
}

void UIDailyReward::ShowBox(DailyRewardBox& box, float delay) {
  // An animation still running on the picture would compete with the entrance for the same node,
  // so it is stopped first.
  StopAnimation(box.img->GetNode());
  PlayEffect("Effect_DailyBonus_BagShow", box.trans, kBagEffectScale, delay);
  // Set before the delay begins, so an idle wiggle cannot start on a bag that is still waiting for
  // its entrance. The callback may hold a reference to the bag because the bags live in a member
  // array that does not move.
  box.playingAgile = true;
  AgileManager::Mode2("UIDailyReward_BoxShow", box.img->GetNode())
      .Delay(delay)
      .Sound("sound_packagepop")
      .OnStart({this, [](Ref<Node> image) { image->SetActive(true); }})
      .OnAllComplete({this, [&box] { box.playingAgile = false; }})
      .Play();
}

void UIDailyReward::ShowBadge(DailyRewardBox& box, float delay) {
  box.dontIdle = true;
  box.adsSign->SetActive(true);
  AgileManager::Mode2("UIDailyReward_AdsImgShow", box.adsSign)
      .Depth(kFront)
      .Delay(delay)
      .OnAllComplete({this, [&box] { box.dontIdle = false; }})
      .Play();
}

void UIDailyReward::ShowTips() {
  m_subWindow->SetActive(true);
  AgileManager::Mode2("UIDailyReward_ShowTips", m_subWindow).Play();
  // Another tap on the gift starts the full 1.5 seconds afresh.
  subDuration = kTipsShown;
  m_showTips = true;
  m_closeSubBtn->SetActive(true);
}

void UIDailyReward::HideTips() {
  AgileManager::Mode2("UIDailyReward_HideTips", m_subWindow)
      .OnAllComplete({this, [this] { m_subWindow->SetActive(false); }})
      .Play();
  // Cleared at once and not at the tween's end; OnUpdate would otherwise call this again on every
  // frame of the hiding.
  m_showTips = false;
  m_closeSubBtn->SetActive(false);
}

void UIDailyReward::OnUpdate() {
  const float delta = Time::Delta();
  if (m_showTips) {
    subDuration -= delta;
    if (subDuration <= 0) {
      HideTips();
    }
  }
  if (m_boxIdle) {
    idleAnimFixTime -= delta;
    if (idleAnimFixTime <= 0) {
      // The timer starts at 0, so the first pass comes on the first update after the bags are
      // shown, and the later ones 1.2 seconds apart.
      idleAnimFixTime = kIdlePass;
      RunIdlePass();
    }
  }
  if (m_progressGrow) {
    GrowProgress();
  }
}

// Each closed bag may wiggle within the next seconds, two at most at a time.
void UIDailyReward::RunIdlePass() {
  for (int index = 0; index < kBoxes; ++index) {
    if (m_boxes.at(index).collected) {
      continue;
    }
    // The one number decides both whether and when: 0.4 wiggles after 0.4 seconds and frees its
    // slot at 0.9, while 1.6 sits this pass out.
    const float after = Random::Range(0.0f, kIdleLongest);
    if (after > kIdleChance || playingIdleCount >= kIdleAtOnce) {
      continue;
    }
    // The slot is taken when the wiggle is planned, not when it plays, and is given back by its
    // own timer even if PlayIdle then declines.
    ++playingIdleCount;
    Timer::AddDelayFunc(after, Callback(this, [this, index] { PlayIdle(index); }));
    Timer::AddDelayFunc(after + kIdleLength, Callback(this, [this] { --playingIdleCount; }));
  }
}

void UIDailyReward::PlayIdle(int index) {
  const DailyRewardBox& box = m_boxes.at(index);
  // Checked again here because up to a second has passed since the pass chose this bag: it may
  // have been tapped, or its badge may be coming in.
  if (!m_boxIdle || box.collected || box.playingAgile || box.dontIdle) {
    return;
  }
  AgileManager::Mode2("UIDailyReward_BoxIdle", box.img->GetNode()).Play();
}

void UIDailyReward::GrowProgress() {
  progressPlayTime -= Time::Delta();
  const int streak = Daily().DailyProgress();
  // The clamp keeps the index inside the array: a streak of 7 takes bar 6, and a streak of 0 would
  // take bar 0.
  const Ref<Image> bar = m_progressImg.at(std::clamp(streak, 1, kDays) - 1);
  bar->GetNode()->SetActive(true);
  // The time counts down, so 0.25 seconds left of 1 gives a fill of 0.75. The last frame may
  // overshoot, and the fill is set to exactly 1 below.
  bar->SetFillAmount((progressGrowTime - progressPlayTime) / progressGrowTime);
  if (progressPlayTime > 0) {
    return;
  }
  m_progressGrow = false;
  bar->SetFillAmount(1);
  if (streak >= kDays) {
    OpenFinalGift();
  } else {
    UnlockBoxes();
  }
}

void UIDailyReward::UnlockBoxes() {
  for (DailyRewardBox& box : m_boxes) {
    box.btn->SetInteractable(!box.collected);
  }
}

void UIDailyReward::LockBoxes() {
  for (DailyRewardBox& box : m_boxes) {
    box.btn->SetInteractable(false);
  }
}

void UIDailyReward::OnClickBox(int index) {
  // Read before GetReward, which moves the day on. OpenBox needs the step that was tapped to know
  // whether an ad comes first.
  const UIDailyRewardFlow flow = Daily().GetCurrentFlow();
  if (flow != UIDailyRewardFlow::Normal && flow != UIDailyRewardFlow::Ads) {
    return;
  }
  m_boxIdle = false;
  // Locks all six bags, so a second tap during the tween or the ad cannot open another one.
  LockBoxes();
  GameAudioManager::PlaySound("sound_openbox");
  // Credited now: the bag's tween, and before it the ad, only show it.
  Daily().GetReward(flow);
  OpenBox(index, flow);
}

void UIDailyReward::OpenBox(int index, UIDailyRewardFlow flow) {
  DailyRewardBox& box = m_boxes.at(index);
  box.collected = true;
  StopAnimation(box.img->GetNode());
  // Kept as an action because it either runs at once, for the free bag, or is handed to the ad to
  // run afterwards.
  const Action open(this, [this, &box] {
    AgileManager::Mode2("UIDailyReward_BagHide", box.img->GetNode())
        .Depth(kFront)
        .OnSubItemComplete(Callback<void(int)>(this, [&box](int) { AppExtensions::SetSprite(box.img, kOpenBag); }))
        .OnAllComplete({this, &UIDailyReward::OnBoxOpened})
        .Play();
  });
  if (flow != UIDailyRewardFlow::Ads) {
    open();
    return;
  }
  if (!GlobalVars::Ads || !GlobalVars::Ads->ShowAds(DailyRewardManager::kAdPoint, open)) {
    Log("the ad could not be shown; the bag's prize waits for the next reward window");
  }
}

void UIDailyReward::OnBoxOpened() {
  GameRewardManager& rewards = *GameRewardManager::Instance;
  // The handler is set before the window is shown, and it captures nothing of this one, which may
  // be gone by the time it runs.
  rewards.OnAllComplete([] { AfterTheRewardWindow(); });
  rewards.Show(WindowMode::Pop);
}

void UIDailyReward::OpenFinalGift() {
  LockBoxes();
  // Paid before any animation, so closing the game midway does not cost the player the gift. The
  // track restarts here too, but the seven bars stay lit until ShowFinalGift redraws them.
  Daily().AcceptFinalReward();
  m_finalBox->SetInteractable(false);
  AgileManager::Mode2("UIDailyReward_GiftOpen", m_finalBox->GetNode())
      .OnAllComplete({this,
                      [this] {
                        m_finalBox->GetNode()->SetActive(false);
                        UnlockBoxes();
                      }})
      .Play();
  PlayEffect("Effect_DailyBonus_GiftOpen", m_finalBox->GetNode(), kGiftEffectScale, kGiftEffectDelay);
  // Comes 0.17 seconds after the effect's own delay of 1.83, so the prize flies out of a gift that
  // is already bursting.
  Timer::AddDelayFunc(kGiftShownAfter, Callback(this, [this] { ShowFinalGift(); }));
}

void UIDailyReward::ShowFinalGift() {
  m_finalBox->SetInteractable(true);
  GameRewardManager::Instance->FromPos(Vec3(m_finalBox->GetNode()->WorldPosition())).Show(WindowMode::Normal);
  ShowProgress();
}

}  // namespace lh
