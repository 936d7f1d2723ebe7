#pragma once

#include <memory>
#include <string>
#include <vector>

#include "home_ui/ftue/ftue_data.h"
#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace lh {

class Camera;
class Node;

/// Runs the tutorial: it holds the steps, chooses the one that a situation of the game starts, hands it to its
/// presenter (the overlay), records the steps that were finished, and turns the player's presses into events for the
/// presenter while a page waits for its action. The rest of the game asks it whether a step is working, to hold back
/// pop-ups, hints and the board.
///
/// A step starts in two beats: a source builds criteria with `Prepare()` and calls `Trigger`, which makes the first
/// matching step pending (state Prepare); when the moment has come the same source calls `Start` with the same type.
/// One step is pending or running at a time, and situations reported meanwhile are lost.
class FtueManager : public Tracked {
 public:
  using TriggerType = FtueData::FTUE::TriggerType;
  using ContinueType = FtueData::FTUE::ContinueType;

  LH_NESTED_ENUM(FtueState, None, Prepare, Playing, WaitingAction, Pause, End);

  /// What presents the steps. The engine calls it only as noted; the presenter calls back `WaitingAction` once a page
  /// waits for the player, `Pause` once the action was taken, and `End` after the last page (true) or a skip (false).
  class IFtueAdapter {
   public:
    virtual ~IFtueAdapter() = default;
    /// The step to present; first in `Start`.
    virtual void SetData(std::shared_ptr<const FtueData::FTUE> step) = 0;
    /// Presents it from its first page.
    virtual void Start() = 0;
    /// Undoes the highlights, unlocks the input, goes away.
    virtual void End() = 0;
    /// A press, double tap or drag on these nodes; only while a page waits.
    virtual void OnEventTrigger(const std::vector<Ref<Node>>& objects) = 0;
    /// Whether these nodes are what the page waits for; only asked while it waits.
    virtual bool IsFtueObj(const std::vector<Ref<Node>>& objects) const = 0;
    /// Presents the current page again.
    virtual void ContinuePauseFtue() = 0;
    /// The camera in which the current target was found.
    virtual Ref<Camera> GetCamera() const = 0;
    /// Whether the current page is completed by that action.
    virtual bool IsAction(ContinueType type) const = 0;
  };

  /// The criteria by which a situation chooses its step. Copies share them, so a chain of setters may start from
  /// `Prepare()` and end in `Trigger`.
  class FtuePrepare {
   public:
    FtuePrepare();

    FtuePrepare& Stage(int stage);
    FtuePrepare& Dimension(int dimension);
    FtuePrepare& Chapter(int chapterId);
    /// The room's order within its chapter.
    FtuePrepare& Room(int roomOrder);
    FtuePrepare& ShowUI(const std::string& window);
    FtuePrepare& HideUI(const std::string& window);
    FtuePrepare& Furniture(int furnitureId);

    /// Makes the first step that matches pending; false, changing nothing, when none does, when that step is finished,
    /// when the tutorial is off or its steps are not loaded, or while another step is pending.
    bool Trigger(TriggerType type);
    /// Makes this step pending without matching; none clears the pending step.
    void Test(std::shared_ptr<const FtueData::FTUE> step);
    /// The chosen step, or none.
    const std::shared_ptr<const FtueData::FTUE>& Data() const;

    /// Opaque outside the tutorial's own sources.
    struct Criteria;

   private:
    std::shared_ptr<const FtueData::FTUE> Select(TriggerType type) const;

    std::shared_ptr<Criteria> m_criteria;
  };

  /// The first engine made; a later one does not replace it.
  static inline Ref<FtueManager> Instance;
  /// The tutorial is switched on; the game sets it from its feature switch as it starts.
  static inline bool IsOpen = true;
  static inline bool LoadedMapData = false;
  static inline bool LoadedStageData = false;

  /// The store key, mirrored in the cloud save, of the finished ids: "1,2,7".
  static constexpr const char* kFinishedKey = "FinishedFtue";

  FtueManager();
  ~FtueManager() override;

  /// Reads the finished ids from the store again.
  void Init();
  /// Each asset once a run: "MapFtueData" of "datas/gamedatas", then "StageFtueData" of "datas/stage". Their steps go
  /// to the end of the one list. A malformed asset, or a step that cannot be played, is logged and left out.
  void LoadMapData();
  void LoadStageData();
  /// Adds the steps of an asset's text to the end of the list, leaving out those that cannot be played; a text that
  /// is no step list adds none. Both loads come here.
  void ReadSteps(std::string_view text, const std::string& assetName);
  /// Replaces the finished ids from a stored text. A blank one keeps them; an entry that is no number is logged and
  /// skipped.
  void LoadFinishId(const std::string& text);
  bool IsFinishedFTUE(int id) const;
  const std::vector<int>& FinishedIds() const { return m_finishedIds; }

  /// The presenter: anything tracked that implements `IFtueAdapter`. The engine holds it weakly.
  void SetFtue(const Ref<Tracked>& adapter);
  FtueState GetState() const { return m_state; }
  /// New criteria, all unset; the state stays.
  FtuePrepare Prepare() { return FtuePrepare(); }
  /// A presenter is set and a step is pending or running.
  bool Working() const;

  /// While a page waits: the presenter's answer. Otherwise false.
  bool IsFtueObj(const std::vector<Ref<Node>>& objects) const;
  /// With a pending step: whether its current page is completed by that action.
  bool IsAction(ContinueType type) const;
  /// While a page waits: hands the action to the presenter.
  void OnEventTrigger(const std::vector<Ref<Node>>& objects);

  /// Hands the pending step of that type to the presenter. A window's show or hide starts only a step still waiting
  /// to start, since any window (the overlay too) reaching Show or Hide would otherwise begin a running step anew;
  /// the other types start a running step again from its first page, as a level begun again does.
  bool Start(TriggerType type);
  /// Ends the running step, recording it unless a level's step was skipped; then runs and clears `onFinish`.
  void End(bool saveFinished);
  /// A level begins: a step of the home or its windows still pending has lost what it points at (its window's button
  /// was tapped before the step got to it), so it ends as done, and cannot hold the level's touches. A level's own
  /// step stays, for a level begun again.
  void EndStepLeftAtHome();
  void Save() const;
  void Pause();
  void WaitingAction();
  void ChangeState(FtueState state);
  /// Presents the current page again, once the board has settled after the player's move.
  void ContinuePauseFtue();
  /// Records a step as finished; a running one goes on.
  void JumpFtue(int id);
  /// Whether the first GameStart step of that level and variant exists and, unless `ignoreFinish`, is unfinished.
  bool HasStageFtue(int stage, int dimension, bool ignoreFinish = false) const;
  /// Runs once when the current step ends; replaces an earlier one.
  void SetOnFinish(Action action) { onFinish = std::move(action); }
  /// Each frame: while a page waits, a press that began this frame goes to the presenter if it lands on a node
  /// marked by `FtuePressReceiver`.
  void Update();

  /// The pending or running step, or none.
  std::shared_ptr<const FtueData::FTUE> PendingStep() const;
  const std::vector<std::shared_ptr<FtueData::FTUE>>& Steps() const { return m_Datas.ftues; }

  /// With the new state, after each change.
  Event<FtueState> OnStateChanged;
  Action onFinish;

 private:
  IFtueAdapter* Adapter() const;
  void LoadAsset(const char* bundle, const char* asset, bool& loaded);
  void AddSteps(const FtueData& data, const std::string& assetName);
  Ref<Node> PressedReceiverNode(Vec2 screenPoint) const;

  FtueData m_Datas;
  FtueState m_state = FtueState::None;
  std::vector<int> m_finishedIds;
  Ref<Tracked> m_adapter;

  /// The criteria of the pending or running step.
  static inline std::shared_ptr<FtuePrepare::Criteria> m_prepare;
};

/// Short names for the callers that report situations and actions.
using FtueTriggerType = FtueManager::TriggerType;
using FtueContinueType = FtueManager::ContinueType;
using FtuePrepare = FtueManager::FtuePrepare;

}  // namespace lh
