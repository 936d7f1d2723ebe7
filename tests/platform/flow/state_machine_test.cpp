/*
 * Drives a state machine by hand, one Update at a time, with steps that write what happens to them
 * into a journal: "+" for entering and "~" for updating. Finishes and events only ask for a change
 * of state, and the next Update carries it out. The tests call in from outside, from within a
 * step, from an earlier entry and after the machine is gone.
 */
#include "platform/flow/state_machine.h"

#include <gtest/gtest.h>

#include <string>

namespace lh {
namespace {

/// A step that notes what happens to it, and that the test finishes or sends on by hand.
class Probe final : public StateAction {
 public:
  Probe(std::string& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

  void OnEnter() override {
    m_journal += m_name + "+ ";
    // Runs while the machine is still entering the state, so a test can finish, send or stop from
    // inside that call.
    if (onEnter) {
      onEnter(*this);
    }
  }
  void OnUpdate() override { m_journal += m_name + "~ "; }

  void Done() { Finish(); }
  void Send(std::string_view event) { SendEvent(event); }
  Action Later() { return FinishAction(); }

  std::function<void(Probe&)> onEnter;

 private:
  std::string& m_journal;
  std::string m_name;
};

class StateMachineTest : public testing::Test {
 protected:
  // The machine takes over the probe, but the object itself stays where it is, so the returned
  // reference holds as long as the machine keeps the state.
  Probe& Add(const std::string& state, const std::string& finished, OrderedMap<std::string, std::string> events = {}) {
    auto probe = std::make_unique<Probe>(m_journal, state);
    Probe& kept = *probe;
    StateMachine::State added{.name = state, .finished = finished, .events = std::move(events)};
    added.actions.push_back(std::move(probe));
    m_machine.AddState(std::move(added));
    return kept;
  }

  // Hands out the entries and empties the journal, so each check sees only what came since the
  // last one.
  std::string Journal() { return std::exchange(m_journal, ""); }

  // Declared before the machine and so destroyed after it, because the probes hold a reference to
  // it.
  std::string m_journal;
  StateMachine m_machine;
};

TEST_F(StateMachineTest, AFinishIsTakenAtTheNextUpdateAndNeverInsideTheCall) {
  Probe& first = Add("a", "b");
  Add("b", "");
  EXPECT_EQ(Journal(), "");
  // The first Update enters the first state added; adding alone entered nothing. An Update that
  // enters a state does not also update it.
  m_machine.Update();
  EXPECT_EQ(Journal(), "a+ ");
  first.Done();
  EXPECT_EQ(Journal(), "") << "the next state waits for the machine's update";
  EXPECT_EQ(m_machine.CurrentState(), "a");
  m_machine.Update();
  EXPECT_EQ(Journal(), "b+ ");
  m_machine.Update();
  EXPECT_EQ(Journal(), "b~ ");
}

TEST_F(StateMachineTest, AnEventLeavesTheStateBeforeItsLaterStepsEnter) {
  Probe& ask = Add("ask", "", {{"Route1", "one"}, {"Route2", "two"}});
  Add("one", "");
  Add("two", "");
  ask.onEnter = [](Probe& probe) { probe.Send("Route2"); };
  m_machine.Update();
  m_machine.Update();
  EXPECT_EQ(m_machine.CurrentState(), "two");
  EXPECT_EQ(Journal(), "ask+ two+ ");
}

TEST_F(StateMachineTest, AFinishKeptFromAnEarlierEntryDoesNothing) {
  Probe& loop = Add("loop", "", {{"Again", "loop"}});
  m_machine.Update();
  // Taken during the first entry and called during the second, where it must not finish the step.
  const Action stale = loop.Later();
  m_machine.SendEvent("Again");
  m_machine.Update();
  stale();
  m_machine.Update();
  EXPECT_FALSE(loop.IsFinished());
  EXPECT_EQ(Journal(), "loop+ loop+ loop~ ");
}

TEST_F(StateMachineTest, AStopFromInsideAStepEndsEverything) {
  Probe& last = Add("end", "after");
  Add("after", "");
  last.onEnter = [this](Probe& probe) {
    probe.Done();
    // The stop also drops the finish asked for just before, so "after" is not entered.
    m_machine.Stop();
  };
  m_machine.Update();
  m_machine.Update();
  EXPECT_EQ(Journal(), "end+ ");
  EXPECT_EQ(m_machine.CurrentState(), "end");
}

TEST_F(StateMachineTest, AStepGoneWithItsMachineLeavesItsCallbackEmpty) {
  Action later;
  {
    StateMachine machine;
    auto probe = std::make_unique<Probe>(m_journal, "a");
    Probe& kept = *probe;
    StateMachine::State state{.name = "a"};
    state.actions.push_back(std::move(probe));
    machine.AddState(std::move(state));
    machine.Update();
    later = kept.Later();
  }
  EXPECT_FALSE(later);
  // Calling the emptied callback must do nothing, where an empty std::function would throw.
  later();
}

}  // namespace
}  // namespace lh
