/*
 * Builds the home panel, tweens its six corner groups in and out, and guards its buttons against
 * unwanted taps. Create comes first: it stores the panel, groups and columns in the static fields
 * that the rest works on. Show raises m_playingShowAgile, which blocks taps until a show tween
 * completes, and sets isShow at its end, while the hides clear isShow with their tweens still to
 * run. Update then uses isShow and userInfoShowed to choose what to refresh in a frame.
 */
#include "home_ui/hud_manager.h"

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_made_buttons.h"
#include "home_ui/hud_menu_controller.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/game_audio_manager.h"
#include "resources/game_object_pool.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/states/map_state_selector.h"

namespace lh {
namespace {

constexpr float kCappedGroupScale = 0.8f;
constexpr int kIconsThatShrinkTheCorner = 5;

}  // namespace

Ref<Node> HudManager::Find(std::string_view name) {
  return m_hud ? AppExtensions::FindTransform(m_hud, name) : nullptr;
}

// Relies on Create having checked m_hud. A group that the layout lacks gives null, which ShowGroup
// and HideGroup skip.
Ref<UIAgileObject> HudManager::FindGroup(std::string_view name) {
  const Ref<Node> group = m_hud->FindPath(name);
  return group ? group->GetOrAdd<UIAgileObject>() : nullptr;
}

void HudManager::Create() {
  m_hud = GameObjectPool::Instance().CreatePrefab("HUD", UIWindowManager::Instance->layerNormal->GetNode(),
                                                  GameObjectPool::CacheLevel::NoCache);
  // isCreate stays false here, so Update does nothing, and Show and the hides with tweens return
  // on the null m_hud.
  if (!m_hud) {
    return;
  }
  m_hud->Get<Box>()->FillParent();
  // Activation lets the columns wake and list their children as icons. It comes before
  // MakeLackingButtons, which appends to that list: a column that woke later would list a made
  // button twice.
  m_hud->SetActive(true);
  m_left = FindGroup("Left");
  m_right = FindGroup("Right");
  m_topLeft = FindGroup("TopLeft");
  m_topRight = FindGroup("TopRight");
  m_bottomLeft = FindGroup("BottomLeft");
  m_bottomRight = FindGroup("BottomRight");
  m_leftMenu = AppExtensions::FindComponent<HUDMenuController>(m_hud, hud::ColumnName(HomeColumn::Left));
  m_rightMenu = AppExtensions::FindComponent<HUDMenuController>(m_hud, hud::ColumnName(HomeColumn::Right));
  hud::MakeLackingButtons(m_hud, LiveEvents());
  FindButtons();
  FindCounters();
  FindEventButtons();
  // ShowGroup plays only groups that are inactive, so they must start that way; the panel's own
  // node stays active.
  HideWithoutAnima();
  isCreate = true;
}

// Showing and hiding.

bool HudManager::ShowGroup(Ref<UIAgileObject> group, std::string_view animation) {
  // False means that no tween starts, so Show can't expect a call of EndShowTween from this group.
  if (!group || group->GetNode()->IsActiveSelf()) {
    return false;
  }
  group->GetNode()->SetActive(true);
  group->OnAllComplete(&HudManager::EndShowTween).Play(animation);
  return true;
}

// The first group to finish opens the panel to taps, without waiting for slower ones.
void HudManager::EndShowTween() {
  m_playingShowAgile = false;
}

// Outside map mode the group goes without a tween, and started keeps what earlier groups set.
void HudManager::ShowBottomGroup(Ref<UIAgileObject> group, std::string_view animation, bool& started) {
  if (MapStateSelector::IsMapMode()) {
    started |= ShowGroup(group, animation);
  } else {
    AppExtensions::SetActive(group, false);
  }
}

void HudManager::Show() {
  if (isShow || !m_hud) {
    return;
  }
  StayInFront(false);
  // Raised before the groups start: if a tween completed inside Play, raising it afterwards would
  // leave taps blocked.
  m_playingShowAgile = true;
  bool started = ShowGroup(m_left, "HUD_Left_Show");
  if (started) {
    AppExtensions::SetActive(Find("ImageAddMoney"), true);
  }
  started |= ShowGroup(m_right, "HUD_Right_Show");
  started |= ShowGroup(m_topLeft, "HUD_TopLeft_Show");
  started |= ShowGroup(m_topRight, "HUD_TopRight_Show");
  ShowBottomGroup(m_bottomLeft, "HUD_BottomLeft_Show", started);
  ShowBottomGroup(m_bottomRight, "HUD_BottomRight_Show", started);
  // With no tween under way nothing would call EndShowTween, and AcceptsClick would go on refusing
  // taps.
  if (!started) {
    m_playingShowAgile = false;
  }
  RefreshData();
  RefreshDesignQuest();
  RefreshButtonLayout();
  // The caps count active icons, so RefreshData has to settle which buttons show before this.
  if (App::Skin() == AppSkin::Skin1()) {
    ApplyIconCaps();
  }
  isShow = true;
}

void HudManager::ApplyIconCaps() {
  if (m_leftMenu) {
    m_leftMenu->OnPreshow();
    // OnPreshow has just set totalCount. Five visible icons scale the bottom left group to 0.8,
    // and four put it back to 1, which is why the scale is written both ways.
    const float scale = m_leftMenu->totalCount == kIconsThatShrinkTheCorner ? kCappedGroupScale : 1;
    m_bottomLeft->GetNode()->SetLocalScale(Vec3(scale));
  }
  if (m_rightMenu) {
    m_rightMenu->OnPreshow();
  }
}

void HudManager::HideGroup(Ref<UIAgileObject> group, std::string_view animation) {
  if (!group) {
    return;
  }
  const Ref<Node> node = group->GetNode();
  // The node goes inactive only as the tween completes. The callback holds its own reference, as
  // the local one is gone by then.
  group->OnAllComplete([node] { AppExtensions::SetActive(node, false); }).Play(animation);
}

void HudManager::Hide() {
  // After HideWithoutTopLeft isShow is already false, so Hide does nothing and the top left group
  // stays; HideTopLeft is what removes it.
  if (!isShow || !m_hud) {
    return;
  }
  HideGroup(m_left, "HUD_Left_Hide");
  HideGroup(m_right, "HUD_Right_Hide");
  HideGroup(m_topLeft, "HUD_TopLeft_Hide");
  HideGroup(m_topRight, "HUD_TopRight_Hide");
  HideGroup(m_bottomLeft, "HUD_BottomLeft_Hide");
  HideGroup(m_bottomRight, "HUD_BottomRight_Hide");
  userInfoShowed = false;
  isShow = false;
}

void HudManager::HideWithoutTopLeft() {
  if (!m_hud) {
    return;
  }
  // Keeps the heart timer refreshing in Update while isShow is false, since the top left group is
  // still on screen.
  userInfoShowed = true;
  isShow = false;
  HideGroup(m_left, "HUD_Left_Hide");
  HideGroup(m_right, "HUD_Right_Hide");
  HideGroup(m_topRight, "HUD_TopRight_Hide");
  HideGroup(m_bottomLeft, "HUD_BottomLeft_Hide");
  HideGroup(m_bottomRight, "HUD_BottomRight_Hide");
}

void HudManager::HideTopLeft() {
  if (!m_hud) {
    return;
  }
  userInfoShowed = false;
  isShow = false;
  HideGroup(m_topLeft, "HUD_TopLeft_Hide");
  HideGroup(m_topRight, "HUD_TopRight_Hide");
}

void HudManager::HideWithoutAnima() {
  for (const Ref<UIAgileObject>& group : {m_left, m_right, m_topLeft, m_topRight, m_bottomLeft, m_bottomRight}) {
    AppExtensions::SetActive(group, false);
  }
  isShow = false;
}

bool HudManager::IsReallyHide() {
  if (isShow) {
    return false;
  }
  // isShow falls as a hide starts, so the groups' own state tells whether a tween is still
  // running. A missing group counts as hidden.
  for (const Ref<UIAgileObject>& group : {m_left, m_right, m_topLeft, m_topRight, m_bottomLeft, m_bottomRight}) {
    if (group && group->GetNode()->IsActiveSelf()) {
      return false;
    }
  }
  return true;
}

void HudManager::UnLockEvent() {
  // The lock is still on while the deferred action runs, so taps are refused and IsLocked stays
  // true until it returns.
  if (isShow && LumenhalleApp::RealInstance) {
    LumenhalleApp::RealInstance->ExecUpExceptFlow();
  }
  m_lockEvent = false;
}

void HudManager::StayInFront(bool overPopUps) {
  // The home's own windows share the layer and come after the panel; the overlay stands over the pop-up of a level,
  // and its mask.
  UIWindowManager& windows = *UIWindowManager::Instance;
  const Ref<Node> layer = (overPopUps ? windows.layerPopUp : windows.layerNormal)->GetNode();
  // Update comes here in each frame that the panel is shown, so the parent and the order are
  // touched only when they differ.
  if (m_hud->Parent() != layer) {
    m_hud->SetParent(layer);
    m_hud->Get<Box>()->FillParent();
  }
  // Read after the move, as the index counts within the new parent. With four children on the
  // layer, index 3 is last and needs no change.
  if (m_hud->SiblingIndex() != layer->ChildCount() - 1) {
    m_hud->MakeLastSibling();
  }
}

// Clicks.

bool HudManager::AcceptsClick() {
  const Ref<GameRewardManager> rewards = GameRewardManager::Instance;
  if (m_playingShowAgile || m_lockEvent || (rewards && rewards->Flow == RewardFlow::PlayAnimation)) {
    return false;
  }
  // After a tap accepted at 10.0 seconds, one at 10.2 is refused and one at 10.4 passes.
  return Time::Now() - m_clickTime >= kClickInterval;
}

void HudManager::AddClickEvent(Ref<Button> button, Action action) {
  if (!button) {
    GameDebug::LogError(kTag, "bt is null!");
    return;
  }
  // The guard is asked at the tap, not as the button is set up, and the action is copied because
  // it outlives this call.
  button->OnClick().Add([action] {
    if (!AcceptsClick()) {
      return;
    }
    // Only an accepted tap moves the stamp, so a burst of refused ones does not lengthen the wait.
    m_clickTime = Time::Now();
    GameAudioManager::PlaySound("sound_button1");
    action();
  });
}

// The frame.

void HudManager::Update() {
  if (!isCreate) {
    return;
  }
  if (isShow || userInfoShowed) {
    RefreshHeartTime();
  }
  // The countdowns go on under a window that hides the panel, so that it comes back with the right times.
  RefreshCountdowns();
  if (!isShow) {
    return;
  }
  StayInFront(false);
  RefreshPreload();
  // This path does not go through AcceptsClick, so it tests the lock itself.
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest && !m_lockEvent) {
    OpenLevelStart();
  }
}

}  // namespace lh
