/*
 * Tests handles, callbacks and events whose targets may disappear while something still refers to
 * them. Deriving from Tracked lets a Ref notice that its object is gone and lets a callback bound
 * to an owner fall silent with it. Events build on such callbacks and must also cope with
 * listeners that alter or destroy the event during a raise.
 */
#include <gmock/gmock.h>

#include "platform/core/event.h"

namespace lh {
namespace {

using testing::ElementsAre;

struct Counter : Tracked {
  void Add(int amount) { total += amount; }
  void Subtract(int amount) { total -= amount; }

  int total = 0;
};

TEST(Ref, StaysEmptyWhenItsSlotIsReused) {
  auto first = std::make_unique<Counter>();
  const Ref<Counter> stale = first.get();
  first.reset();
  // May take over the slot that the first counter has just released; the old handle must neither
  // come back to life nor equal a handle to this one.
  Counter second;

  EXPECT_FALSE(stale);
  EXPECT_EQ(stale, nullptr);
  EXPECT_NE(stale, Ref<Counter>(&second));
  EXPECT_THROW(stale->Add(1), NullError);
}

TEST(Ref, DoesNotFollowACopy) {
  Counter original;
  const Ref<Counter> handle = &original;
  // Copying and assigning must leave each object its own identity. If the copy shared it,
  // destroying the copy would empty the handle to the original.
  auto copy = std::make_unique<Counter>(original);
  *copy = original;
  copy.reset();

  EXPECT_EQ(handle.Get(), &original);
}

TEST(Callback, IsDroppedWithItsOwner) {
  int calls = 0;
  auto owner = std::make_unique<Counter>();
  const Action before_drop = Callback(owner.get(), [&calls] { calls += 1; });
  // Cuts off callbacks bound so far, not the owner itself: one bound afterwards works until the
  // owner dies. Of the three calls only the middle one counts, giving 10.
  owner->DropBoundCallbacks();
  const Action after_drop = Callback(owner.get(), [&calls] { calls += 10; });
  before_drop();
  after_drop();
  owner.reset();
  after_drop();

  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(after_drop);
}

TEST(Callback, MayReplaceItselfWhileItRuns) {
  std::string seen;
  Action slot;
  slot = [&, text = std::string(64, 'x')] {
    // Clears the slot that holds the running closure, yet the captured text is read afterwards, so
    // the call has to keep the closure alive until it returns.
    slot = nullptr;
    seen = text;
  };
  slot();

  EXPECT_EQ(seen, std::string(64, 'x'));
  EXPECT_FALSE(slot);
}

TEST(Callback, IsIdentifiedByOwnerAndMethodOrByDescent) {
  Counter a;
  Counter b;
  const auto lambda = [] {};
  const Action original = lambda;

  EXPECT_EQ(Callback(&a, &Counter::Add), Callback(&a, &Counter::Add));
  EXPECT_NE(Callback(&a, &Counter::Add), Callback(&b, &Counter::Add));
  EXPECT_NE(Callback(&a, &Counter::Add), Callback(&a, &Counter::Subtract));
  // A closure cannot be compared, so identity passes only through copying an Action; wrapping the
  // same lambda a second time makes a different one.
  EXPECT_EQ(original, Action(original));
  EXPECT_NE(original, Action(lambda));
}

TEST(Event, RemovesOneListenerByIdentity) {
  Counter counter;
  Event<int> event;
  event.Add(&counter, &Counter::Add);
  event.Add(&counter, &Counter::Add);
  // Takes away one of the two equal entries, so raising 5 adds 5, not 0 or 10.
  event.Remove(&counter, &Counter::Add);
  event.Raise(5);

  EXPECT_EQ(counter.total, 5);
}

TEST(Event, SurvivesListenersThatChangeOrDestroyIt) {
  std::vector<int> calls;
  auto victim = std::make_unique<Counter>();
  auto event = std::make_unique<Event<>>();
  // The first listener adds another, destroys the second one's owner and then the event itself.
  // The third still runs, while the second is skipped and the newly added one is not called in
  // this raise.
  event->Add([&] {
    calls.push_back(1);
    event->Add([&] { calls.push_back(4); });
    victim.reset();
    event.reset();
  });
  event->Add(victim.get(), [&] { calls.push_back(2); });
  event->Add([&] { calls.push_back(3); });
  event->Raise();

  EXPECT_THAT(calls, ElementsAre(1, 3));
}

}  // namespace
}  // namespace lh
