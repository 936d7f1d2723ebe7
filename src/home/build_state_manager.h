#pragma once

#include <cstdint>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

enum class EnterRoomState : uint8_t {
  None,
  StartEnterRoom,
  FirstPlayStory,
  UnlockRoomStory,
  UnlockRoomFtue,
  PopWindow,
  EnterRoomFinish
};
enum class UnlockFurnitureState : uint8_t {
  None,
  StartUnlock,
  UnlockEffect,
  UnlockStory,
  ProgressEffect,
  SendReward,
  UnlockFtue,
  UnlockFinish
};
enum class FinishRoomState : uint8_t {
  None,
  StartFinishRoom,
  FinishRoomEffect,
  FinishRoomStory,
  EnterNewRoom,
  FinishRoom
};

/// Runs what happens around the player's progress at home, one named step after another: on arriving in a room
/// (stories, tutorials, waiting windows), after a piece was built (its story, the progress bar and its rewards, the
/// build tutorial) and once that piece finished the room (the celebration, its story, the way on). A step runs the
/// next at once or hands it to what it waits for; there are no timers.
class BuildStateManager : public Tracked {
 public:
  static inline Ref<BuildStateManager> Instance;

  /// Refuses a second one.
  BuildStateManager();

  void SetEnterRoomState(EnterRoomState state);
  void SetUnlockFurnitureState(UnlockFurnitureState state);
  void SetFinishRoomState(FinishRoomState state);

  // The steps on arriving in a room.
  void StateStartEnterRoom();
  void StateFirstPlayStory();
  void StateUnlockRoomStory();
  void StateUnlockRoomFtue();
  void StatePopWindow();
  void StateEnterRoomFinish();

  // The steps after a piece was built.
  void StateStartUnlock();
  void StateUnlockEffect();
  void StateUnlockStory();
  void StateProgressEffect();
  void StateSendReward();
  void StateUnlockFtue();
  void StateUnlockFinish();

  // The steps once the room is finished.
  void StateStartFinishRoom();
  void StateFinishRoomEffect();
  void StateFinishRoomStory();
  void StateEnterNewRoom();
  void StateFinishRoom() {}

  /// `None` outside a build.
  UnlockFurnitureState CurrnetBuildState = UnlockFurnitureState::None;
  /// A tutorial step waits for the piece just built.
  bool hasFtue = false;

 private:
  /// Stores the step, then runs it.
  void GoTo(UnlockFurnitureState state, void (BuildStateManager::*step)());
  /// A continuation that runs the step later, if this manager still lives.
  Action Later(void (BuildStateManager::*step)());
  Action LaterUnlock(UnlockFurnitureState state, void (BuildStateManager::*step)());
  /// A continuation of the arrival that runs only if the player is still in the home it began in: a level begun
  /// meanwhile leaves it, and the home arrives afresh when the player comes back.
  Action LaterInThisHome(void (BuildStateManager::*step)());
};

}  // namespace lh
