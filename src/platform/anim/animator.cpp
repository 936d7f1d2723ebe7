/*
 * Runs a state machine for each layer and writes the poses of its clips to the nodes. In a frame,
 * each layer in turn moves its time, raises the cues it passed, shows its pose and takes at most
 * one transition, so a later layer writes over an earlier one. m_values runs parallel to the
 * controller's parameters and a layer's clips parallel to its states, which is why SetController
 * rebuilds them together. Listeners and node switches may destroy the animator, so the steps hold
 * a Ref to it and test that before they go on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <exception>

#include "platform/assets/asset.h"
#include "platform/assets/assets.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

using Test = AnimatorController::Condition::Test;

/// So that steps which add up to a clip's length, but for rounding, do end it.
constexpr double kRoundingSlack = 1e-5;

// A trigger is set when it is not zero, and `wanted` plays no part in that case.
bool Holds(Test test, int32_t value, int32_t wanted) {
  switch (test) {
    case Test::Trigger:
      return value != 0;
    case Test::Equals:
      return value == wanted;
    case Test::NotEquals:
      return value != wanted;
    case Test::Less:
      return value < wanted;
    case Test::Greater:
      return value > wanted;
  }
  return false;
}

// A null clip gives no match, so Sample can ask without checking first whether a fade is running.
const Clip::Track* MatchingTrack(const Clip* clip, const Clip::Track& track) {
  if (!clip) {
    return nullptr;
  }
  const auto found = std::ranges::find_if(clip->tracks, [&](const Clip::Track& other) {
    return other.path == track.path && other.channel == track.channel;
  });
  return found == clip->tracks.end() ? nullptr : &*found;
}

float ValueAt(const Clip& clip, const Clip::Track& track, double time) {
  return track.curve.Evaluate(WrapTime(clip.wrap, static_cast<float>(time), clip.length));
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_controller = std::move(controller);
  m_layers.clear();
  m_values.clear();
  if (!m_controller) {
    return;
  }
  for (const AnimatorController::Parameter& parameter : m_controller->parameters) {
    // A trigger starts unset even if the content gives it a value.
    m_values.push_back(parameter.kind == "trigger" ? 0 : parameter.value);
  }
  for (const AnimatorController::Layer& source : m_controller->layers) {
    Layer& layer = m_layers.emplace_back();
    for (const AnimatorController::State& state : source.states) {
      // A state whose clip is null still gets its entry, because the state's index is also the
      // index into `clips`.
      layer.clips.push_back(Assets::Find<Clip>(state.clip));
    }
  }
}

void Animator::SetTrigger(std::string_view name) {
  if (const std::optional<size_t> index = FindParameter(name)) {
    m_values[*index] = 1;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (const std::optional<size_t> index = FindParameter(name)) {
    m_values[*index] = 0;
  }
}

void Animator::SetInteger(std::string_view name, int32_t value) {
  if (const std::optional<size_t> index = FindParameter(name)) {
    m_values[*index] = value;
  }
}

int32_t Animator::GetInteger(std::string_view name) const {
  const std::optional<size_t> index = FindParameter(name);
  return index ? m_values[*index] : 0;
}

// An unknown name yields no index, which equals no state, so the answer is false.
bool Animator::IsInState(size_t layer, std::string_view name) const {
  return layer < m_layers.size() && m_controller->FindState(layer, name) == m_layers[layer].state;
}

std::string Animator::CurrentStateName(size_t layer) const {
  if (layer >= m_layers.size()) {
    return {};
  }
  const AnimatorController::Layer& source = m_controller->layers[layer];
  return source.name + "." + source.states[m_layers[layer].state].name;
}

// The first layer that knows the state takes it, and later layers are not touched. The new pose is
// not written here but by the next Update. Announce comes last because its listener may destroy
// the animator.
void Animator::CrossFade(std::string_view state, float seconds, std::optional<size_t> layer) {
  for (size_t index = 0; index < m_layers.size(); ++index) {
    const std::optional<size_t> found = m_controller->FindState(index, state);
    if (found && (!layer || *layer == index)) {
      Enter(index, *found, seconds);
      Announce(index);
      return;
    }
  }
  Log::ContentFault("Animator: no state \"" + std::string(state) + "\" to fade to on " + GetNode()->Name());
}

void Animator::Configure(const Attributes& attributes) {
  const std::optional<std::string> name = attributes.Text("controller");
  if (!name) {
    return;
  }
  const std::shared_ptr<TextAsset> text = Assets::Find<TextAsset>(*name);
  if (!text) {
    return;
  }
  try {
    // Decode throws before SetController runs, so a controller that does not read leaves the
    // present one in place.
    SetController(std::make_shared<AnimatorController>(AnimatorController::Decode(text->Text())));
  } catch (const std::exception& error) {
    Log::ContentFault("Animator: the controller " + *name + " does not read: " + error.what());
  }
}

/// The layers' first states are entered, and announced, as the node first runs.
void Animator::Start() {
  const Ref<Animator> self = this;
  for (size_t layer = 0; layer < m_layers.size() && self; ++layer) {
    // A CrossFade before the start has entered and announced its layer already, and this keeps
    // that from happening twice.
    if (!m_layers[layer].entered) {
      m_layers[layer].entered = true;
      Announce(layer);
    }
  }
}

void Animator::Update() {
  const Ref<Animator> self = this;
  for (size_t layer = 0; layer < m_layers.size(); ++layer) {
    if (!Advance(layer, Time::Delta())) {
      return;
    }
    // A state that ends shows its last pose before the next one takes over.
    Sample(layer);
    if (!self) {
      return;
    }
    // Transitions are tried after the old pose has been written. The new state is then announced
    // and sampled in the same frame at time 0. With a fade its weight is 0 at that point, so
    // tracks that both clips share do not jump.
    if (TryTransitions(layer)) {
      if (!Announce(layer)) {
        return;
      }
      Sample(layer);
      if (!self) {
        return;
      }
    }
  }
}

/// Moves the layer's time on and raises the cues that it passed; false once the animator is gone.
bool Animator::Advance(size_t layer, float seconds) {
  Layer& current = m_layers[layer];
  const double from = current.time;
  current.time += seconds;
  if (current.fade) {
    current.fade->fromTime += seconds;
    current.fade->elapsed += seconds;
    // Once the fade is dropped, Sample uses the new clip at full weight.
    if (current.fade->elapsed >= current.fade->length) {
      current.fade.reset();
    }
  }
  // This copy keeps the clip alive while listeners run, even if one of them replaces the
  // controller.
  const std::shared_ptr<const Clip> clip = current.clips[current.state];
  if (!clip) {
    return true;
  }
  // CuesBetween leaves out its upper bound, so a cue right at the end of a clamped clip would be
  // missed without the push past it. With length 1, from 0.98 and a new time of 0.999995, the
  // slack brings the sum to 1.000005, so the clip ends; `to` becomes 1.00002 and a cue at 1 is
  // raised.
  const bool ends = clip->wrap == Wrap::Clamp && from < clip->length && current.time + kRoundingSlack >= clip->length;
  const double to = ends ? clip->length + 2 * kRoundingSlack : current.time;
  const Ref<Animator> self = this;
  for (const std::string& cue : clip->CuesBetween(from, to)) {
    if (!self) {
      return false;
    }
    m_on_event.RaiseGuarded(cue);
  }
  return static_cast<bool>(self);
}

/// Takes the first transition that passes, from any state first: one a frame.
bool Animator::TryTransitions(size_t layer) {
  const AnimatorController::Layer& source = m_controller->layers[layer];
  Layer& current = m_layers[layer];
  const auto take = [&](const std::vector<AnimatorController::Transition>& transitions, bool fromAny) {
    for (const AnimatorController::Transition& transition : transitions) {
      // Decode has checked that each target exists in its layer, and this dereference relies on
      // it.
      const size_t target = *m_controller->FindState(layer, transition.to);
      // Without the first test, an `any` transition on an integer, such as "show == 1", would
      // enter its own state again each frame and hold the clip at its start.
      if ((fromAny && target == current.state) || !Passes(transition, current)) {
        continue;
      }
      for (const AnimatorController::Condition& condition : transition.conditions) {
        if (condition.test == Test::Trigger) {
          // Triggers are cleared only for the transition that is taken, so one that fails leaves
          // them set. All layers share the values, so a trigger taken here is gone for the layers
          // after this one.
          ResetTrigger(condition.parameter);
        }
      }
      Enter(layer, target, transition.fade);
      return true;
    }
    return false;
  };
  return take(source.any, true) || take(source.states[current.state].transitions, false);
}

// A transition without conditions passes at once, or with `exit` as soon as the clip has ended.
bool Animator::Passes(const AnimatorController::Transition& transition, const Layer& layer) const {
  if (transition.exit && !ClipEnded(layer)) {
    return false;
  }
  return std::ranges::all_of(transition.conditions, [this](const AnimatorController::Condition& condition) {
    const std::optional<size_t> index = FindParameter(condition.parameter);
    return index && Holds(condition.test, m_values[*index], condition.value);
  });
}

void Animator::Enter(size_t layer, size_t state, float fade) {
  Layer& current = m_layers[layer];
  if (fade > 0) {
    // The old state and its time must be saved before they are overwritten below. A fade still
    // under way is replaced, so no more than two clips are blended at once. The length is above
    // zero here, which the division in Sample needs.
    current.fade = Fade{current.state, current.time, fade, 0};
  } else {
    current.fade.reset();
  }
  current.state = state;
  current.time = 0;
  current.entered = true;
}

/// False once the animator is gone.
bool Animator::Announce(size_t layer) {
  const Ref<Animator> self = this;
  m_on_state_enter.RaiseGuarded(layer, CurrentStateName(layer));
  return static_cast<bool>(self);
}

/// Switching a node on or off calls into the game, which may destroy the animator.
void Animator::Sample(size_t layer) {
  Layer& current = m_layers[layer];
  const std::shared_ptr<const Clip> clip = current.clips[current.state];
  if (!clip) {
    return;
  }
  // Only tracks that the new clip has are written. One that the old clip lacks takes its new value
  // in full, and one that only the old clip has is left as it was.
  const std::shared_ptr<const Clip> old = current.fade ? current.clips[current.fade->from] : nullptr;
  const float weight = current.fade ? current.fade->elapsed / current.fade->length : 1;
  const Ref<Animator> self = this;
  for (const Clip::Track& track : clip->tracks) {
    if (!self) {
      return;
    }
    const Ref<Node> node = track.path.empty() ? GetNode() : GetNode()->FindPath(track.path);
    if (!node) {
      continue;
    }
    float value = ValueAt(*clip, track, current.time);
    if (const Clip::Track* before = MatchingTrack(old.get(), track)) {
      // A quarter of the way through a fade, 0.05 of 0.2 seconds, an old value of 10 and a new one
      // of 20 give 12.5. The old clip's time runs on during the fade.
      value = Lerp(ValueAt(*old, *before, current.fade->fromTime), value, weight);
    }
    if (track.channel == Clip::Channel::Active) {
      node->SetActive(value >= 0.5f);
    } else {
      TargetOf(current, track).Write(*node, track, value);
    }
  }
}

// Targets stay with the layer and are shared by the clips of its states. The reference holds only
// until the next target is added, so use it at once.
ClipTarget& Animator::TargetOf(Layer& layer, const Clip::Track& track) {
  const auto found =
      std::ranges::find_if(layer.targets, [&](const ClipTarget& target) { return target.Serves(track); });
  return found != layer.targets.end() ? *found : layer.targets.emplace_back(track);
}

// The index fits both the controller's parameters and m_values. With no controller set, each name
// counts as missing and is logged.
std::optional<size_t> Animator::FindParameter(std::string_view name) const {
  if (m_controller) {
    for (size_t index = 0; index < m_controller->parameters.size(); ++index) {
      if (m_controller->parameters[index].name == name) {
        return index;
      }
    }
  }
  Log::ContentFault("Animator: no parameter \"" + std::string(name) + "\" on " + GetNode()->Name());
  return std::nullopt;
}

// A state without a clip counts as ended from the start. The time is not folded, so a looping clip
// counts as ended from the close of its first round.
bool Animator::ClipEnded(const Layer& layer) const {
  const std::shared_ptr<const Clip> clip = layer.clips[layer.state];
  return !clip || layer.time + kRoundingSlack >= clip->length;
}

}  // namespace lh
