#pragma once

#include <functional>

#include "framework/ui/ui_window.h"
#include "platform/scene/routine.h"

namespace lh {

class IBundleRequestState;
class Text;

/// The curtain that covers a change of scene. A caller arms it and lets it drive the hand-over:
///
///     curtain->SetCondition(loaded).SetDuration(1).OnStart(load).OnComplete(build).OnHide(begin).ShowLoading();
///
/// It runs the start action once it covers the screen, waits for both the duration and the condition, however long that
/// takes, runs the completion work, lifts, and runs the hide action. Each action runs once.
class UILoading final : public UIWindow {
 public:
  using RoutineFactory = std::function<Routine()>;

  UILoading& OnStart(Action action);
  UILoading& OnComplete(Action action);
  /// Work that takes several frames. It runs in place of the completion action, which is kept for the next time.
  UILoading& OnCompleteRoutine(RoutineFactory work);
  UILoading& OnHide(Action action);
  /// Without a duration, the curtain stays for a second.
  UILoading& SetCondition(Callback<bool()> endCondition);
  /// From now, and a second at the least.
  UILoading& SetDuration(float duration);
  /// Shows the progress line once the duration is over, even without a download.
  UILoading& UseProcess();

  void ShowLoading();
  void HideLoading();
  Routine HideLoadingCoroutine();

  /// It covers the screen, and its duration is over.
  bool EndShow() const;
  bool IsHide() const { return State == UIWindowState::Hide; }

  /// Seconds added to every duration.
  static inline int TrackValue = 0;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnUpdate() override;

  void ShowPairOfPictures();
  void ShowMovingPicture();
  void SetProgressVisible(bool visible);
  void OnProgress(const IBundleRequestState& request, float total);
  void ReportStall() const;
  void Disarm();

  RoutineFactory m_completeRoutine;
  Action m_onComplete;
  Callback<bool()> m_endCondition;
  Action m_onStart;
  Action m_onHideOver;
  bool m_showProgress = false;
  float m_endTime = 0;   ///< 0 while it is not armed.
  float m_helpTime = 0;  ///< When it was shown, or last saw progress.

  Ref<Text> m_loadingTip;
  Ref<Text> m_loadingProgress;
  Ref<Button> m_helpBtn;
  Ref<Node> m_helpVerObj;
  Ref<Node> m_helpFlyObj;
  Ref<Node> m_helpObj;
};

}  // namespace lh
