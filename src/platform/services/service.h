#pragma once

#include <memory>

#include "platform/core/callback.h"

namespace lh {

/// All outside services together.
class Services {
 public:
  /// Drops every service, with what it has not yet delivered. The next use makes a new stand-in.
  static void Clear();

 private:
  template <class Interface>
  friend class Service;

  static void OnClear(void (*drop)());
};

/// The base of each outside service's interface. `CrashReporter::Get()` is the one in use: the local stand-in, unless
/// another was put in its place. Every completion comes on the main thread, in a later frame.
template <class Interface>
class Service : public Tracked {
 public:
  static Interface& Get() { return s_current ? *s_current : Use(Interface::MakeStandIn()); }

  /// For a real service's adapter, or a test's double.
  template <class Implementation>
  static Implementation& Use(std::unique_ptr<Implementation> service) {
    Services::OnClear([] { delete std::exchange(s_current, nullptr); });
    Implementation& used = *service;
    delete std::exchange(s_current, service.release());
    return used;
  }

 private:
  /// No smart pointer: a service must not be torn down among the static objects, after those that it calls.
  static inline Interface* s_current = nullptr;
};

}  // namespace lh
