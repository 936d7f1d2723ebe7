/*
 * Turns the JSON text of a controller into states, transitions and conditions that are checked for
 * use. Decode reads the record, checks the kinds of the parameters, then has ReadTransitions
 * resolve each target and parse each condition. Whatever does not fit throws, so an Animator can
 * index states without looking again. The two lookups serve the decoding as well as the running
 * animator.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/text.h"

namespace lh {
namespace {

using Test = AnimatorController::Condition::Test;

struct Operator {
  std::string_view symbol;
  Test test;
};

// ReadCondition takes the first symbol in this order that it finds. None is part of another now; a
// longer one such as "<=" would have to stand before "<".
constexpr Operator kOperators[] = {
    {"==", Test::Equals},
    {"!=", Test::NotEquals},
    {"<", Test::Less},
    {">", Test::Greater},
};

// Strips spaces but no other blanks; text of nothing but spaces becomes empty.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ReadTransitions(const AnimatorController& controller, size_t layer,
                     std::vector<AnimatorController::Transition>& transitions) {
  for (AnimatorController::Transition& transition : transitions) {
    if (!controller.FindState(layer, transition.to)) {
      throw std::runtime_error("no state \"" + transition.to + "\" in layer " + controller.layers[layer].name);
    }
    transition.conditions.clear();
    for (const std::string& text : transition.when) {
      const AnimatorController::Condition condition = AnimatorController::ReadCondition(text);
      const AnimatorController::Parameter* parameter = controller.FindParameter(condition.parameter);
      // The kinds must agree both ways. For a trigger `leave`, "leave" passes and "leave == 1"
      // throws; for an integer `show`, "show" alone throws.
      if (!parameter || (parameter->kind == "trigger") != (condition.test == Test::Trigger)) {
        throw std::runtime_error("the condition \"" + text + "\" names no parameter of its kind");
      }
      transition.conditions.push_back(condition);
    }
  }
}

}  // namespace

AnimatorController AnimatorController::Decode(std::string_view text) {
  AnimatorController controller = FromJsonText<AnimatorController>(text);
  // Kinds come first, because ReadTransitions takes whatever is not a trigger for an integer.
  for (const Parameter& parameter : controller.parameters) {
    if (parameter.kind != "int" && parameter.kind != "trigger") {
      throw std::runtime_error("the parameter " + parameter.name + " is neither int nor trigger");
    }
  }
  for (size_t layer = 0; layer < controller.layers.size(); ++layer) {
    // An Animator starts each layer at state 0 without a check, so there has to be one.
    if (controller.layers[layer].states.empty()) {
      throw std::runtime_error("the layer " + controller.layers[layer].name + " has no state");
    }
    ReadTransitions(controller, layer, controller.layers[layer].any);
    for (State& state : controller.layers[layer].states) {
      ReadTransitions(controller, layer, state.transitions);
    }
  }
  return controller;
}

// "show == 1" splits at position 5 into "show" and "1", which gives Equals with 1. Text without an
// operator becomes a trigger's name in full, and a typing error in it comes to light in
// ReadTransitions.
AnimatorController::Condition AnimatorController::ReadCondition(std::string_view text) {
  for (const Operator& op : kOperators) {
    const size_t at = text.find(op.symbol);
    if (at == text.npos) {
      continue;
    }
    const std::optional<int32_t> value = TryParse<int32_t>(Trimmed(text.substr(at + op.symbol.size())));
    if (!value) {
      throw std::runtime_error("the condition \"" + std::string(text) + "\" compares with no integer");
    }
    return {std::string(Trimmed(text.substr(0, at))), op.test, *value};
  }
  return {std::string(Trimmed(text)), Test::Trigger, 0};
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &Parameter::name);
  return found == parameters.end() ? nullptr : &*found;
}

/// A state answers to its own name, and to the layer's name, a dot and its own.
std::optional<size_t> AnimatorController::FindState(size_t layer, std::string_view name) const {
  // A layer index past the end throws here.
  const Layer& found = layers.at(layer);
  const std::string prefix = found.name + ".";
  // Only this layer's own prefix is cut: in "Base Layer", the name "Base Layer.Shown" finds
  // "Shown", while another layer's prefix stays on and the search looks for the whole text.
  const std::string_view shortName = name.starts_with(prefix) ? name.substr(prefix.size()) : name;
  const auto state = std::ranges::find(found.states, shortName, &State::name);
  return state == found.states.end() ? std::nullopt : std::optional(state - found.states.begin());
}

}  // namespace lh
