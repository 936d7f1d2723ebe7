#pragma once

#include <string>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class Node;
class UIFtue;

/// What a tutorial step waits for before it goes on.
enum class FtueContinueType { None, DoubleClick };

/// What starts a tutorial step.
enum class FtueTriggerType { None, ShowUI, HideUI, ActiveRoom, GameStart, BuildFinished, EnterFestivalRoom };

/// Gathers the criteria by which a tutorial step is chosen.
// TODO(home_ui): keep the criteria, and choose the step.
class FtuePrepare {
 public:
  FtuePrepare& ShowUI(const std::string& /*window*/) { return *this; }
  FtuePrepare& HideUI(const std::string& /*window*/) { return *this; }
  FtuePrepare& Stage(int /*stage*/) { return *this; }
  FtuePrepare& Chapter(int /*chapterId*/) { return *this; }
  FtuePrepare& Room(int /*roomOrder*/) { return *this; }
  FtuePrepare& Dimension(int /*dimension*/) { return *this; }
  FtuePrepare& Furniture(int /*furnitureId*/) { return *this; }
  /// True when a step matches and is now pending.
  bool Trigger(FtueTriggerType /*type*/) { return false; }
};

/// Runs the tutorial, one step at a time.
class FtueManager : public Tracked {
 public:
  enum class FtueState { None, Prepare, Playing, WaitingAction, Pause, End };

  static inline Ref<FtueManager> Instance;
  static inline bool IsOpen = false;

  FtueManager() { Instance = this; }

  // TODO(home_ui): the steps, and playing them.
  void LoadMapData() {}
  void LoadStageData() {}
  bool HasStageFtue(int /*stage*/, int /*dimension*/, bool /*ignoreFinish*/ = false) const { return false; }
  FtuePrepare Prepare() { return {}; }
  bool Start(FtueTriggerType /*type*/) { return false; }
  void Update() {}
  /// Resumes a step that paused while the board was busy.
  void ContinuePauseFtue() {}
  FtueState GetState() const { return FtueState::None; }
  /// A step is set up and neither waits to begin nor has ended.
  bool Working() const { return false; }
  // TODO(home_ui): the objects of the current step, and what it waits for.
  /// The step waits for an action on these objects.
  bool IsFtueObj(const Ref<Node>& /*first*/, const Ref<Node>& /*second*/) const { return false; }
  bool IsAction(FtueContinueType /*type*/) const { return false; }
  /// The player acted on the step's objects: the step goes on.
  void OnEventTrigger(const Ref<Node>& /*first*/, const Ref<Node>& /*second*/) {}

  /// Runs once when the step being played ends; setting it replaces what was there.
  // TODO(home_ui): run it at the end of a step.
  void SetOnFinish(Action action) { onFinish = std::move(action); }

  Action onFinish;
  /// What presents the steps; the home installs it.
  Ref<UIFtue> m_adapter;
};

}  // namespace lh
