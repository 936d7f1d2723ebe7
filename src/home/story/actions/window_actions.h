#pragma once

#include <string>

#include "home/story/actions/story_actions.h"
#include "home/story/story_types.h"

namespace lh {

/// Shows a picture behind the dialog, and waits for it to have come in.
class FsmShowBG final : public StoryAction {
 public:
  explicit FsmShowBG(const StoryStepValues& values);
  void OnEnter() override;

 private:
  DialogBGPos m_pos;
  std::string m_background;
};

/// Takes the picture away; it stays, hidden, until the story ends.
class FsmHideBG final : public StoryAction {
 public:
  explicit FsmHideBG(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

class FsmShowPhoto final : public StoryAction {
 public:
  explicit FsmShowPhoto(const StoryStepValues& values);
  void OnEnter() override;

 private:
  std::string m_photo;
};

/// Hides the photo, and lets it go once it has gone.
class FsmHidePhoto final : public StoryAction {
 public:
  explicit FsmHidePhoto(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Darkens the screen with a caption; goes on after a while, and leaves the screen dark.
class FsmWaitingStart final : public StoryAction {
 public:
  explicit FsmWaitingStart(const StoryStepValues& values);
  void OnEnter() override;

 private:
  float m_duration;
  std::string m_content;
};

/// Holds the story for a while without darkening.
class FsmWaitingTime final : public StoryAction {
 public:
  explicit FsmWaitingTime(const StoryStepValues& values);
  void OnEnter() override;

 private:
  float m_duration;
};

/// Lifts the darkening.
class FsmWaitingEnd final : public StoryAction {
 public:
  explicit FsmWaitingEnd(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

}  // namespace lh
