/*
 * Runs the reward window as a chain of callbacks. OnPreShow puts the box and the button back to
 * their starting state and starts the flight, whose completion enables the button. A click then
 * starts a second timeline with two timed actions, which swap the box's picture and then pay. The
 * button's interactable state keeps these steps in order: Open relies on it and has no flag of its
 * own. OnCreate has to run first, because the later steps use the nodes it finds.
 */
#include "shop/subscription/ui_subscription_daily_reward.h"

#include "events/rewards/game_reward_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_subscription";
constexpr const char* kClosedBox = "c_room_progress_gift3";
constexpr const char* kOpenBox = "c_room_progress_gift3_empty";
constexpr Vec3 kEffectScale{100, 100, 100};

void PlayEffect(const char* name, const Ref<Node>& on) {
  EffectManager::Instance->CreateEffect<ParticleEffect>(name)->SetTarget(on, true)->SetScale(kEffectScale)->Play();
}

}  // namespace

void UISubscriptionDailyReward::OnCreate() {
  // The open box is only set by code, and the club's pictures load on demand.
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  AddClickEvent("ButtonGetReward", [this] { Open(); });
  m_buttonGetReward = Find<Button>("ButtonGetReward");
  m_rewardBox = Find<Image>("ImageRewardBox");
  m_boxTarget = Find<Node>("BoxTarget");
  m_subscribeIcon = Find<Node>("ImageIcon");
  m_animation = m_rewardBox ? m_rewardBox->GetNode()->Get<ClipPlayer>() : Ref<ClipPlayer>();
}

// An earlier show leaves the open picture on a visible box, so both are reset before the flight
// starts.
void UISubscriptionDailyReward::OnPreShow() {
  AppExtensions::SetSprite(m_rewardBox, kClosedBox);
  m_rewardBox->GetNode()->SetActive(false);
  m_buttonGetReward->SetInteractable(false);
  PlayEffect("Effect_VIPGlow", m_subscribeIcon);
  FlyIn();
}

void UISubscriptionDailyReward::FlyIn() {
  // OnPreShow has hidden the box, so the start callback must activate it before its clip plays.
  AgileManager::Mode2("SubscribeRewardFly", m_rewardBox->GetNode())
      .MoveFromTo(m_subscribeIcon->WorldPosition(), m_boxTarget->WorldPosition())
      .Delay(kFlyDelay)
      .OnStart({this,
                [this](Ref<Node> box) {
                  box->SetActive(true);
                  m_animation->Play("UISubscriptionDR_BoxFly");
                }})
      .OnAllComplete({this, &UISubscriptionDailyReward::OnLanded})
      .Play();
}

void UISubscriptionDailyReward::OnLanded() {
  m_buttonGetReward->SetInteractable(true);
  m_animation->Play("UISubscriptionDR_BoxIdle");
}

void UISubscriptionDailyReward::Open() {
  // Asleep until the next show: a second tap before the reward is paid would pay it again.
  m_buttonGetReward->SetInteractable(false);
  // The actions are 0.79 - 0.67 = 0.12 apart, so the open picture is set before the rewards
  // appear; moving kLidOffAt past kRewardAt would reverse that.
  AgileManager::Mode2("SubscribeRewardOpen", m_rewardBox->GetNode())
      .TimeAction(kLidOffAt, {this, [this](Ref<Node>) { TakeLid(); }})
      .TimeAction(kRewardAt, {this, [this](Ref<Node>) { PayReward(); }})
      .Play();
}

void UISubscriptionDailyReward::TakeLid() {
  PlayEffect("Effect_TreasureOpen", m_rewardBox->GetNode());
  AppExtensions::SetSprite(m_rewardBox, kOpenBox);
}

// The daily reward is sent first, then shown popping out from wherever the box stands at that
// moment.
void UISubscriptionDailyReward::PayReward() {
  SubscribeManager::Instance->SendDailyReward();
  GameRewardManager::Instance->RewardAgile("SubscribeGetReward")
      .FromPos(Vec3(m_rewardBox->GetNode()->WorldPosition()))
      .Show(WindowMode::Pop);
}

}  // namespace lh
