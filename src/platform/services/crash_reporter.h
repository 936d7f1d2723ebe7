#pragma once

#include <string>

#include "platform/core/ordered_map.h"
#include "platform/services/service.h"

namespace lh {

enum class CrashSeverity { Info, Error };

/// Collects reports of what went wrong on a player's device. The stand-in writes them to `Journal::Crashes()`, and
/// repeats its error lines in the engine log, where a developer, a test or the driver will see them.
class CrashReporter : public Service<CrashReporter> {
 public:
  using Context = OrderedMap<std::string, std::string>;

  static std::unique_ptr<CrashReporter> MakeStandIn();

  /// From now on the engine log's errors, and an exception that nothing catches, are reported too.
  virtual void Start(const std::string& app_id, bool debug) = 0;

  /// Asked for each report.
  virtual void SetContextSource(Callback<Context()> source) = 0;
  virtual void SetUserId(const std::string& user_id) = 0;

  /// On unless switched off.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool IsCollectionEnabled() const = 0;

  /// An info line is a breadcrumb, which goes with the reports that follow; an error line is a report.
  virtual void Write(CrashSeverity severity, const std::string& line) = 0;
};

}  // namespace lh
