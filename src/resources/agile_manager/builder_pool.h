#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace lh {

/// Owns every builder or group of one class, and queues the idle ones. None is ever freed: callers read a builder after
/// `Play`, and a run that is cut off with its object never comes back, though it lets go of its caller's callbacks.
template <class Builder>
class BuilderPool {
 public:
  /// The one that has been idle longest, or a new one.
  static Builder& Take() {
    if (Idle().empty()) {
      return Make();
    }
    Builder& builder = *Idle().front();
    Idle().pop_front();
    return builder;
  }

  static Builder& Make() {
    static std::vector<std::unique_ptr<Builder>> all;
    return *all.emplace_back(std::make_unique<Builder>());
  }

  static void GiveBack(Builder& builder) { Idle().push_back(&builder); }

 private:
  static std::deque<Builder*>& Idle() {
    static std::deque<Builder*> idle;
    return idle;
  }
};

}  // namespace lh
