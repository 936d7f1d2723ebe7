/*
 * Covers the screen while a scene is swapped and decides, frame by frame, when it may lift.
 * Callers set actions, a condition and an end time, then call ShowLoading. OnPreShow locks the map
 * and the HUD and picks a picture, OnShowOver runs the start action, and OnUpdate waits for
 * EndShow and the condition before it begins one of two hand-overs. Both go through Disarm, which
 * clears the condition, the end time and the progress flag, so these must be set anew for each
 * use.
 */
#include "shell/windows/ui_loading.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/safe_call.h"
#include "framework/util/app_extensions.h"
#include "home/map/map_manager.h"
#include "home_ui/hud_manager.h"
#include "home_ui/ui_contact_us.h"
#include "platform/anim/clip_player.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/windows/progress_line.h"

namespace lh {
namespace {

constexpr float kShortestDuration = 1;
constexpr float kStallSeconds = 15;
constexpr float kStallSecondsOnLowDevice = 20;
constexpr std::string_view kStallReportDayKey = "LogDownloadErrorDate";
constexpr const char* kCurtainSound = "sound_lodingcurtain";
// Indexed by picture number minus one. The size of this array also sets how many numbers can be
// drawn, so a new entry needs its own l_loading and l_item sprites.
const std::array kLeftPicturePositions{Vec3(-326, 31, 0), Vec3(-313, 27, 0), Vec3(-320, 27, 0)};

}  // namespace

UILoading& UILoading::OnStart(Action action) {
  m_onStart = std::move(action);
  return *this;
}

UILoading& UILoading::OnComplete(Action action) {
  m_onComplete = std::move(action);
  return *this;
}

UILoading& UILoading::OnCompleteRoutine(RoutineFactory work) {
  m_completeRoutine = std::move(work);
  return *this;
}

UILoading& UILoading::OnHide(Action action) {
  m_onHideOver = std::move(action);
  return *this;
}

UILoading& UILoading::SetCondition(Callback<bool()> endCondition) {
  m_endCondition = std::move(endCondition);
  // An end time that is already set is kept, so SetDuration may come before or after this call. At
  // time 100, an unarmed curtain gets 101.
  if (m_endTime <= 0) {
    m_endTime = Time::Now() + kShortestDuration;
  }
  return *this;
}

UILoading& UILoading::SetDuration(float duration) {
  // At time 100 with TrackValue 2, a duration of 0.5 is raised to 1 and the end time becomes 103.
  m_endTime = Time::Now() + std::max(duration, kShortestDuration) + static_cast<float>(TrackValue);
  return *this;
}

UILoading& UILoading::UseProcess() {
  m_showProgress = true;
  return *this;
}

bool UILoading::EndShow() const {
  return State == UIWindowState::Show && m_endTime > 0 && Time::Now() > m_endTime;
}

void UILoading::ShowLoading() {
  const Callback listener(this, &UILoading::OnProgress);
  // A repeated call before Disarm must not subscribe again, or each report would be handled twice.
  if (!GameBundleManager::OnBundleProgressChange.Contains(listener)) {
    GameBundleManager::OnBundleProgressChange.Add(listener);
  }
  Show(true);
}

void UILoading::HideLoading() {
  Disarm();
  SafeCall::Call(m_onComplete);
  Hide(true);
}

Routine UILoading::HideLoadingCoroutine() {
  // The routine is suspended across frames, so it holds the window itself; otherwise the window
  // could be freed before Hide.
  const std::shared_ptr<UIWindow> keptAlive = shared_from_this();
  Disarm();
  co_await Wait::NextFrame();
  co_await Wait::NextFrame();
  // Taken out before it runs, so that it runs once and any work registered meanwhile for the next
  // time is not lost.
  const RoutineFactory work = std::exchange(m_completeRoutine, {});
  if (work) {
    co_await work();
  }
  Hide(true);
}

void UILoading::Disarm() {
  GameBundleManager::OnBundleProgressChange.Remove(this, &UILoading::OnProgress);
  // Makes EndShow false, so that OnUpdate does not begin a second hand-over while the curtain
  // lifts.
  m_endTime = 0;
  m_endCondition = nullptr;
  m_showProgress = false;
  SetProgressVisible(false);
}

void UILoading::OnCreate() {
  m_loadingTip = Find<Text>("LoadingTips");
  m_loadingProgress = Find<Text>("LoadingProgress");
  m_helpBtn = Find<Button>("BtEmail");
  m_helpVerObj = Find<Node>("ImageHelpverticle");
  m_helpFlyObj = Find<Node>("ImageHelpfly");
  m_helpObj = Find<Node>("ImageHelp");
  AddClickEvent(m_helpBtn, [] { App::Instance->CurentState()->UI.Get<UIContactUs>()->OnClickSubmit(); });
  AppExtensions::SetActive(m_helpBtn, false);
}

void UILoading::OnPreShow() {
  GameAudioManager::PlaySound(kCurtainSound);
  transform->MakeLastSibling();
  MapManager::LockEvent();
  HudManager::LockEvent();
  if (App::Skin() == AppSkin::Skin1()) {
    ShowPairOfPictures();
  } else {
    ShowMovingPicture();
  }
  SetProgressVisible(false);
  m_helpTime = Time::Now();
}

void UILoading::ShowPairOfPictures() {
  // The draw has to exclude its upper bound to stay inside the array. A draw of 1 gives number 2:
  // l_loading_2 at (-313, 27, 0), together with l_item_2.
  const int number = Random::Range(0, static_cast<int>(kLeftPicturePositions.size())) + 1;
  const Ref<Image> left = GetChildComponent<Image>("BGleft", m_helpObj);
  AppExtensions::SetSprite(left, Format("l_loading_{0}", number));
  left->SetNativeSize();
  left->GetNode()->SetLocalPosition(kLeftPicturePositions[number - 1]);
  AppExtensions::SetSprite(GetChildComponent<Image>("Itemright", m_helpObj), Format("l_item_{0}", number));
  m_helpObj->SetActive(true);
}

void UILoading::ShowMovingPicture() {
  m_helpFlyObj->SetActive(false);
  m_helpVerObj->SetActive(false);
  const Ref<Node> picture = Random::Range(0, 2) == 0 ? m_helpFlyObj : m_helpVerObj;
  // It shrank away the last time.
  picture->SetLocalScale(Vec3(1));
  picture->SetActive(true);
  picture->Get<ClipPlayer>()->Play();
}

void UILoading::OnShowOver() {
  SafeCall::Call(m_onStart);
}

void UILoading::OnUpdate() {
  if (!EndShow()) {
    return;
  }
  // Once a remote load has been seen, the line stays on until Disarm, even if that load ends
  // earlier.
  m_showProgress = m_showProgress || GameBundleManager::IsRemoteLoading();
  SetProgressVisible(m_showProgress);
  if (!m_endCondition || m_endCondition()) {
    if (m_completeRoutine) {
      App::StartCoroutineWork(HideLoadingCoroutine());
    } else {
      HideLoading();
    }
  }
  ReportStall();
}

// Reached only after the duration is over, since OnUpdate returns early until then. With
// m_helpTime at 100 and a patience of 15, nothing is logged up to 115. After that the day is
// stored and one event goes out; later frames of the same day find it stored and stay silent.
void UILoading::ReportStall() const {
  const float patience = App::Instance->isLowDevice ? kStallSecondsOnLowDevice : kStallSeconds;
  if (Time::Now() - m_helpTime <= patience) {
    return;
  }
  const int today = WallClock::Now().DayOfYear();
  if (DB::GetInt(kStallReportDayKey) != today) {
    DB::SetInt(kStallReportDayKey, today);
    GA::LogEvent("DownloadError:TimeOut");
  }
}

void UILoading::OnProgress(const IBundleRequestState& request, float total) {
  if (request.GetState() == BundleRequestState::Download || request.GetState() == BundleRequestState::HotUpgrade) {
    return;
  }
  m_helpTime = Time::Now();
  if (m_showProgress) {
    m_loadingTip->SetText(ProgressLine(request, total));
  }
}

void UILoading::SetProgressVisible(bool visible) {
  AppExtensions::SetActive(m_loadingTip, visible);
  AppExtensions::SetActive(m_loadingProgress, visible);
}

void UILoading::OnPreHide() {
  GameAudioManager::PlaySound(kCurtainSound);
  for (const Ref<Node>& picture : {m_helpFlyObj, m_helpVerObj}) {
    if (picture->IsActiveSelf()) {
      picture->Get<UIAgileObject>()->Play("UILoading_HelpHide");
    }
  }
}

void UILoading::OnHideOver() {
  // Releases the locks taken in OnPreShow, before the hide action runs, so that the action finds
  // the map and the HUD unlocked.
  MapManager::UnLockEvent();
  HudManager::UnLockEvent();
  // Before the action, which may draw the curtain again.
  m_helpTime = 0;
  AppExtensions::SetActive(m_helpBtn, false);
  SafeCall::Call(m_onHideOver);
}

}  // namespace lh
