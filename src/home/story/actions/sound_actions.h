#pragma once

#include <string>

#include "home/story/actions/story_actions.h"

namespace lh {

class FsmPlayMusic final : public StoryAction {
 public:
  explicit FsmPlayMusic(const StoryStepValues& values);
  void OnEnter() override;

 private:
  std::string m_music;
};

/// Plays a sound after a while; the story goes on meanwhile.
class FsmPlaySound final : public StoryAction {
 public:
  explicit FsmPlaySound(const StoryStepValues& values);
  void OnEnter() override;

 private:
  std::string m_music;
  float m_delay;
};

class FsmStopMusic final : public StoryAction {
 public:
  explicit FsmStopMusic(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

}  // namespace lh
