/*
 * Drives named states by polling. Finished steps and events are merely noted when they happen, and
 * the next update reads them to choose a transition. Each entry into a state raises a counter
 * whose value is stamped on the steps as they enter; comparing the two shows whether a call comes
 * from the present visit or from one that is over.
 */
#include "platform/flow/state_machine.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lh {

// Machine and entry are set before `OnEnter`, so a step may finish or send an event from inside
// it.
void StateAction::Enter(StateMachine& machine, int entry) {
  m_machine = &machine;
  m_entry = entry;
  m_finished = false;
  OnEnter();
}

void StateAction::Finish() {
  if (m_machine && m_machine->IsCurrentEntry(*this)) {
    m_finished = true;
  }
}

// The entry is captured by value. If the step was entered as number 3 and again as number 5, the
// old callback compares 3 with 5 and does nothing; `Finish` alone could not tell, as the step
// itself now carries 5.
Action StateAction::FinishAction() {
  return Callback(this, [this, entry = m_entry] {
    if (entry == m_entry) {
      Finish();
    }
  });
}

void StateAction::SendEvent(std::string_view name) {
  if (m_machine && m_machine->IsCurrentEntry(*this)) {
    m_machine->SendEvent(name);
  }
}

StateMachine::~StateMachine() {
  // Steps that a callback still reaches must not find a machine half gone.
  m_stopped = true;
}

void StateMachine::AddState(State state) {
  m_states.push_back(std::move(state));
}

void StateMachine::Update() {
  if (m_stopped) {
    return;
  }
  if (!m_started) {
    m_started = true;
    if (m_states.empty()) {
      Stop();
      return;
    }
    Enter(0);
    return;
  }
  // A changed entry means that a new state was just entered; its steps get their first `OnUpdate`
  // in the next update.
  const int entry = m_entry;
  TakeTransition();
  if (entry == m_entry) {
    UpdateActions();
  }
}

// Only one event is kept: a later one before the next update replaces it.
void StateMachine::SendEvent(std::string_view name) {
  m_event = name;
}

const std::string& StateMachine::CurrentState() const {
  static const std::string kNoState;
  return m_current == kNone ? kNoState : m_states[m_current].name;
}

void StateMachine::Enter(size_t index) {
  m_current = index;
  ++m_entry;
  // An event meant for the state being left must not act on the new one.
  m_event.clear();
  const int entry = m_entry;
  for (const std::unique_ptr<StateAction>& action : Current().actions) {
    action->m_finished = false;
  }
  // By index: a step may stop the machine, or send an event that leaves the state before its later steps enter.
  for (size_t i = 0; i < Current().actions.size(); ++i) {
    if (m_stopped || entry != m_entry || !m_event.empty()) {
      return;
    }
    Current().actions[i]->Enter(*this, entry);
  }
}

// An event goes before the finished transition. One that the state does not know is logged and
// used up, and the state stays for this update even if all its steps are done.
void StateMachine::TakeTransition() {
  std::string target;
  if (!m_event.empty()) {
    const std::string* found = Current().events.Find(m_event);
    if (!found) {
      Log::Error(fmt::format("The state \"{}\" has no transition for the event \"{}\"", Current().name, m_event));
    }
    target = found ? *found : "";
    m_event.clear();
  } else if (AllFinished()) {
    target = Current().finished;
  }
  if (target.empty()) {
    return;
  }
  const size_t index = IndexOf(target);
  if (index == kNone) {
    Log::Error(fmt::format("A transition of \"{}\" leads to the unknown state \"{}\"", Current().name, target));
    Stop();
    return;
  }
  Enter(index);
}

void StateMachine::UpdateActions() {
  const int entry = m_entry;
  for (size_t i = 0; i < Current().actions.size(); ++i) {
    if (m_stopped || entry != m_entry) {
      return;
    }
    StateAction& action = *Current().actions[i];
    if (!action.m_finished) {
      action.OnUpdate();
    }
  }
}

// True for a state without steps, which therefore moves on at the update after its entry if it has
// a finished transition.
bool StateMachine::AllFinished() const {
  for (const std::unique_ptr<StateAction>& action : m_states[m_current].actions) {
    if (!action->m_finished) {
      return false;
    }
  }
  return true;
}

size_t StateMachine::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name == name) {
      return i;
    }
  }
  return kNone;
}

// Both entry numbers start at 0, so the check for `kNone` is what rules out a match before any
// state was entered.
bool StateMachine::IsCurrentEntry(const StateAction& action) const {
  return !m_stopped && action.m_entry == m_entry && m_current != kNone;
}

}  // namespace lh
