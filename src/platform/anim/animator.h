#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_target.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace lh {

/// Plays the states of an `AnimatorController` on its node and those below: several layers at once, each in one state
/// that plays its clip, moved on by triggers and integers that the game sets. A layer's clips are laid over those of
/// the layers before it. It announces each state that a layer enters, and the cues of the clips, which is how content
/// calls back into the game at a key frame.
///
/// In a template: `controller`, the name of the text asset that holds the controller.
class Animator final : public Component {
 public:
  /// Every layer goes back to its first state, and every parameter to its first value.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* GetController() const { return m_controller.get(); }

  /// A trigger stays set until a transition takes it. A name that the controller lacks is a content fault.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;

  size_t LayerCount() const { return m_layers.size(); }
  /// The layer's state, by its own name or by the layer's name, a dot and its own.
  bool IsInState(size_t layer, std::string_view name) const;
  /// "Layer.State"; empty for a layer that the controller lacks.
  std::string CurrentStateName(size_t layer) const;

  /// Goes to that state at once, and lays its clip over the pose of the state before for `seconds`. A name with its
  /// layer's name in front finds the layer; without, the state is looked for in `layer`, or else in every layer.
  void CrossFade(std::string_view state, float seconds, std::optional<size_t> layer = {});

  /// The layer's index and the state's full name. A listener may destroy the node.
  Event<size_t, const std::string&>& OnStateEnter() { return m_on_state_enter; }
  /// The name of a cue of a clip that a state plays. A listener may destroy the node.
  Event<const std::string&>& OnEvent() { return m_on_event; }

  void Configure(const Attributes& attributes) override;

 private:
  struct Fade {
    size_t from = 0;
    double fromTime = 0;
    float length = 0;
    float elapsed = 0;
  };

  struct Layer {
    size_t state = 0;
    double time = 0;
    bool entered = false;
    std::optional<Fade> fade;
    std::vector<std::shared_ptr<const Clip>> clips;
    std::vector<ClipTarget> targets;
  };

  void Start() override;
  void Update() override;

  bool Advance(size_t layer, float seconds);
  bool TryTransitions(size_t layer);
  bool Passes(const AnimatorController::Transition& transition, const Layer& layer) const;
  void Enter(size_t layer, size_t state, float fade);
  bool Announce(size_t layer);
  void Sample(size_t layer);
  ClipTarget& TargetOf(Layer& layer, const Clip::Track& track);
  std::optional<size_t> FindParameter(std::string_view name) const;
  bool ClipEnded(const Layer& layer) const;

  std::shared_ptr<const AnimatorController> m_controller;
  std::vector<Layer> m_layers;
  std::vector<int32_t> m_values;
  Event<size_t, const std::string&> m_on_state_enter;
  Event<const std::string&> m_on_event;
};

}  // namespace lh
