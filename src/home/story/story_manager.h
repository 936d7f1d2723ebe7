#pragma once

#include <memory>
#include <string>
#include <vector>

#include "home/story/story_types.h"
#include "platform/core/callback.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"

namespace lh {

class Node;
class StateMachine;
class UIStoryBackground;
class UIStoryDialog;

/// Plays the short illustrated stories of the home: the first one of a new player, and those of an unlocked room, a
/// finished room and a built piece. A story is data in the loaded bundles, "Story_" and its name: a state machine of
/// story actions, which talk to this manager. It keeps what lives across actions (the dialog, the background, the
/// route choice), the record of played stories, and the continuation of whoever started the story.
class StoryManager : public Tracked {
 public:
  static constexpr const char* storyTitle = "Story_";
  static constexpr const char* startTitle = "Start";
  static constexpr const char* roomUnlockTitle = "Room_Unlock_";
  static constexpr const char* roomFinishTitle = "Room_Finish_";
  static constexpr const char* furnitureTitle = "Furniture_";
  static constexpr const char* skipTitle = "S";
  static constexpr const char* storySplit = "_";
  static constexpr const char* roleNameColor = "<color=#007794>";
  static constexpr const char* roleNameColorEnd = "</color>";

  static inline Ref<StoryManager> Instance;

  /// Refuses a second one; reads the played stories.
  StoryManager();
  ~StoryManager() override;

  void Init();
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  bool IsPlaying() const { return !currentStory.empty(); }
  /// The story being played; empty while none is.
  const std::string& CurrentStoryName() const { return currentStory; }
  /// A story plays and has not reached its end: while the end runs its starter's continuation, the home is free again.
  bool HoldsTheHome() const { return IsPlaying() && !m_ending; }

  bool HasPlayed(const std::string& name) const;
  void SavePlayed(const std::string& name);
  void ClearPlayedStories();

  // Each is true when a story starts.
  bool TriggerFirstStory();
  bool TriggerUnlockRoom(int roomId);
  bool TriggerFinishRoom(int roomId);
  bool TriggerUnlockFurniture(int roomId, int furnitureId);
  bool StartStory(const std::string& name);
  /// Plays it whatever the record says.
  bool PlayStory(const std::string& name);
  bool HasFurnitureStory(int roomId, int furnitureId) const;

  /// Single slots: setting one replaces what was there; each runs once.
  void SetOnFinish(Action action) { onFinish = std::move(action); }
  void SetOnDialogClose(Action action) { onDialogClose = std::move(action); }

  // For the story actions.
  void NotifyStoryStart();
  bool ReadyToStart() const;
  void NotifyStoryFinish();
  void SkipCurrentStory();
  void SetFinishInGame(bool value) { finishInGame = value; }

  // The dialog.
  void CreateDialog();
  void DestroyDialog();
  void SetOnContinue(Action action);
  void SetDialog(RolePos speekPos, const std::string& dialogTxt, Role role, const std::string& headName);
  void SetHead(RolePos pos, Role role, const std::string& headName);
  void SetHeadL1(Role role, const std::string& name);
  void SetHeadL2(Role role, const std::string& name);
  void SetHeadR1(Role role, const std::string& name);
  void SetHeadR2(Role role, const std::string& name);
  void SetBG(DialogBGPos pos, const std::string& background);
  void RefreshName();
  void OnHeadChange(RolePos pos);
  void CloseDialog();
  void CloseDialogEnd();
  Ref<Node> GetDialogWindow() const;
  int GetDialogSibling() const;

  // The background.
  void CreateBackground();
  void SetBackground(DialogBGPos pos, const std::string& content);
  void ShowBackground(Action onShow);
  void HideBackground(Action onHide);
  void OnBackgroundShow();
  void OnBackgroundHide();
  void DestroyBackground();
  Ref<Node> GetBackgroundWindow() const;
  Ref<Node> GetCenterBG() const;

  // The route choice.
  void SetRouteType(FsmChooseRouteStart::RouteType type) { routeType = type; }
  FsmChooseRouteStart::RouteType GetRouteType() const { return routeType; }
  void SetRouteFurniture(std::vector<FsmChooseRouteStart::Route> routes) { routeFurniture = std::move(routes); }
  int GetChooseRoute() const { return chooseRoute; }
  void SetChooseRoute(int index);

  /// A story line, with the players' and the characters' names put in as plain text.
  std::string GetStoryLocalization(const std::string& key) const;

  std::string currentStory;
  Action onFinish;
  Action onDialogClose;
  bool finishInGame = false;

 private:
  void FinishCurrentStory();
  /// Shows the home again unless something else still covers it.
  void RestoreHome(bool wasInGame);
  /// Runs the starter's continuation once.
  void RunOnFinish();
  /// Takes the windows that only a story shows away, and the camera back to the whole room.
  void CloseStoryWindows(bool wasInGame);
  /// The machine of the playing story; null when none plays.
  StateMachine* CurrentMachine() const;
  /// Keeps a dialog or background that may still be inside a call of its own until the next story needs one.
  void Retire(std::unique_ptr<Tracked> window);

  OrderedMap<std::string, std::string> roleNames;
  bool m_isActive = false;
  /// The story's normal end is running its starter's continuation.
  bool m_ending = false;
  Ref<Node> currentFsm;
  std::unique_ptr<UIStoryDialog> dialogWindow;
  std::unique_ptr<UIStoryBackground> backgroundWindow;
  std::vector<std::unique_ptr<Tracked>> m_retired;
  OrderedSet<std::string> playedStories;
  FsmChooseRouteStart::RouteType routeType = FsmChooseRouteStart::RouteType::None;
  int chooseRoute = 0;
  std::vector<FsmChooseRouteStart::Route> routeFurniture;
};

}  // namespace lh
