#pragma once

#include <string>
#include <vector>

#include "home/story/actions/story_actions.h"
#include "home/story/story_types.h"

namespace lh {

/// Hides the home, then waits until it is gone and no curtain is up.
class FsmStoryStart final : public StoryAction {
 public:
  explicit FsmStoryStart(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
  void OnUpdate() override;
};

/// Ends the story: the starter's continuation, the home back, the record.
class FsmStoryFinish final : public StoryAction {
 public:
  explicit FsmStoryFinish(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Offers the choices, and waits until one is taken and the window has gone.
class FsmChooseRouteStartAction final : public StoryAction {
 public:
  explicit FsmChooseRouteStartAction(const StoryStepValues& values);
  void OnEnter() override;

 private:
  FsmChooseRouteStart::RouteType m_type;
  std::vector<FsmChooseRouteStart::Route> m_routes;
};

/// Branches by the choice: "Route1" for the first one, and so on; a choice of a piece only goes on.
class FsmChooseRouteEnd final : public StoryAction {
 public:
  explicit FsmChooseRouteEnd(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Asks the player for a name.
class FsmChangeName final : public StoryAction {
 public:
  explicit FsmChangeName(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Starts the next level from the story, which then ends without bringing the home back.
class FsmGotoGame final : public StoryAction {
 public:
  explicit FsmGotoGame(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Draws a point with whole coordinates, for the steps after it.
class RandomVector2 final : public StoryAction {
 public:
  explicit RandomVector2(const StoryStepValues& values);
  void OnEnter() override;

 private:
  int32_t m_minX;
  int32_t m_maxX;
  int32_t m_minY;
  int32_t m_maxY;
  std::string m_storeResult;
};

/// Puts a node of the story's windows at a point that an earlier step stored.
class TransformLocalPosition final : public StoryAction {
 public:
  explicit TransformLocalPosition(const StoryStepValues& values);
  void OnEnter() override;

 private:
  std::string m_gameObject;
  std::string m_localPosition;
};

}  // namespace lh
