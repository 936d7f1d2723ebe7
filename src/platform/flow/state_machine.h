#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class StateMachine;

/// One step of a state. The machine enters it when its state becomes current, updates it every frame until it
/// finishes, and may drop it at any moment (the state is left by an event, or the machine is destroyed). A step that
/// waits on someone else hands them `FinishAction`, which reads as empty once the step is gone.
class StateAction : public Tracked {
 public:
  ~StateAction() override = default;

  virtual void OnEnter() = 0;
  virtual void OnUpdate() {}

  bool IsFinished() const { return m_finished; }

 protected:
  /// Marks the step done. The machine acts on it at its next update, never inside this call, so the caller may go on
  /// with what it was doing first.
  void Finish();
  /// `Finish` as a callback. Kept past a later entry of the same state, it does nothing.
  Action FinishAction();
  /// The machine takes the transition of that name at its next update.
  void SendEvent(std::string_view name);
  StateMachine& Machine() const { return *m_machine; }

 private:
  friend class StateMachine;

  void Enter(StateMachine& machine, int entry);

  StateMachine* m_machine = nullptr;
  int m_entry = 0;
  bool m_finished = false;
};

/// A machine of named states. Each state holds steps, a transition for each event that it listens to, and maybe a
/// finished transition, taken once all its steps are done; a state without one rests when they are. The first state
/// added is the first one entered, at the first update. Everything happens inside `Update`: entries, transitions and
/// the steps' updates, so nothing that a step calls can re-enter the machine.
class StateMachine : public Tracked {
 public:
  struct State {
    std::string name;
    std::vector<std::unique_ptr<StateAction>> actions;
    /// Empty for none.
    std::string finished;
    /// Event name to the state that it leads to.
    OrderedMap<std::string, std::string> events;
  };

  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  ~StateMachine() override;

  /// The names of states that the transitions give must be those of states added before the first update.
  void AddState(State state);

  void Update();
  /// Stops for good: no step is entered or updated after this, also not by the update that is running.
  void Stop() { m_stopped = true; }
  void SendEvent(std::string_view name);

  /// Empty before the first update.
  const std::string& CurrentState() const;
  bool IsStopped() const { return m_stopped; }

  /// Values that steps share by name.
  void SetVector(const std::string& name, Vec3 value) { m_vectors[name] = value; }
  const Vec3* FindVector(const std::string& name) const { return m_vectors.Find(name); }

 private:
  friend class StateAction;

  void Enter(size_t index);
  void TakeTransition();
  void UpdateActions();
  bool AllFinished() const;
  size_t IndexOf(const std::string& name) const;
  State& Current() { return m_states[m_current]; }
  bool IsCurrentEntry(const StateAction& action) const;

  static constexpr size_t kNone = SIZE_MAX;

  std::vector<State> m_states;
  OrderedMap<std::string, Vec3> m_vectors;
  size_t m_current = kNone;
  int m_entry = 0;
  std::string m_event;
  bool m_started = false;
  bool m_stopped = false;
};

/// Runs a machine every frame while its node is active; the machine goes with the node.
class StateMachineRunner final : public Component {
 public:
  StateMachineRunner() = default;
  /// Not copied with its node: a machine's steps are not.
  StateMachineRunner(const StateMachineRunner& original) : Component(original) {}

  StateMachine& Machine() { return *m_machine; }

 private:
  void Update() override { m_machine->Update(); }

  std::unique_ptr<StateMachine> m_machine = std::make_unique<StateMachine>();
};

}  // namespace lh
