#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lh {

/// Hands the key frames of the story layouts' animations to the story player: "RefreshName", "OnHeadChange:Left1"
/// (or another head slot), "OnBackgroundShow" and "OnBackgroundHide". It listens to the node's animator and clip
/// player; other cues are left to others.
class StoryDialogAnimationAction final : public Component {
 public:
  void RefreshName();
  void OnHeadChange(const std::string& pos);
  void OnBackgroundShow();
  void OnBackgroundHide();

  /// Does what the cue of that name asks; false for a cue that is not the story's.
  bool Receive(const std::string& cue);

 private:
  void OnWake() override;
};

/// Tells the story player that the dialog's closing animation is over, as the animator enters the closed state.
///
/// In a template: `state`, the full name of that state ("Base Layer.Closed").
class UIStoryDialogCloseMachine final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

 private:
  void OnWake() override;
  void OnStateEnter(const std::string& state);

  std::string m_state = "Base Layer.Closed";
};

}  // namespace lh
