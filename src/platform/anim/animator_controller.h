#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The states of an `Animator`, by layers, and its parameters: a JSON text asset of the content.
///
///     {"parameters": [{"name": "show", "kind": "int"}, {"name": "leave", "kind": "trigger"}],
///      "layers": [{"name": "Base Layer",
///                  "states": [{"name": "Shown", "clip": "PanelIdle",
///                              "transitions": [{"to": "Leaving", "when": ["leave"]}]},
///                             {"name": "Leaving", "clip": "PanelOut", "transitions": [{"to": "Closed", "exit":
///                             true}]},
///                             {"name": "Closed"}],
///                  "any": [{"to": "Shown", "when": ["show == 1"], "fade": 0.2}]}]}
///
/// A layer starts in its first state. A condition is a trigger's name, or an integer compared with `==`, `!=`, `<` or
/// `>`; a transition takes all of its conditions, and `exit` waits for the state's clip to end as well. The layer's
/// `any` transitions are tried first, from whatever state, but never to the state that the layer is in.
struct AnimatorController {
  struct Parameter {
    std::string name;
    std::string kind = "int";  ///< "int" or "trigger".
    int32_t value = 0;         ///< An integer's first value.
    LH_JSON_FIELDS(name, kind, value);
  };

  /// One condition, read.
  struct Condition {
    enum class Test { Trigger, Equals, NotEquals, Less, Greater };
    std::string parameter;
    Test test = Test::Trigger;
    int32_t value = 0;
  };

  struct Transition {
    std::string to;
    std::vector<std::string> when;
    bool exit = false;
    float fade = 0;  ///< Seconds in which the old state's pose gives way to the new.
    LH_JSON_FIELDS(to, when, exit, fade);

    /// `when`, read by `Decode`.
    std::vector<Condition> conditions;
  };

  struct State {
    std::string name;
    std::string clip;  ///< None for a state that only waits.
    std::vector<Transition> transitions;
    LH_JSON_FIELDS(name, clip, transitions);
  };

  struct Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> any;
    LH_JSON_FIELDS(name, states, any);
  };

  /// Reads the conditions too. Throws `std::runtime_error` on a condition that does not read, or on a name that the
  /// controller lacks.
  static AnimatorController Decode(std::string_view text);
  static Condition ReadCondition(std::string_view text);

  const Parameter* FindParameter(std::string_view name) const;
  /// The index of a state of the layer; none if it has no such state.
  std::optional<size_t> FindState(size_t layer, std::string_view name) const;

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
  LH_JSON_FIELDS(parameters, layers);
};

}  // namespace lh
