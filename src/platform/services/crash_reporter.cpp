/*
 * Turns errors and uncaught exceptions into entries of the crash journal. Info lines gather as
 * breadcrumbs, while error lines, errors seen by the log and an exception that ends the program go
 * to `Report`, which adds the user, the breadcrumbs and the context. `Start` hooks the log and the
 * terminate handler.
 */
#include "platform/services/crash_reporter.h"

#include <deque>
#include <exception>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

std::string UncaughtExceptionText() {
  // Rethrowing is how the current exception's type and message are reached. Termination can also
  // come without an exception, hence the last return.
  try {
    if (const std::exception_ptr exception = std::current_exception()) {
      std::rethrow_exception(exception);
    }
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception of an unknown type";
  }
  return "no exception";
}

[[noreturn]] void ReportAndAbort() {
  CrashReporter::Get().Write(CrashSeverity::Error, "The game has stopped: " + UncaughtExceptionText());
  // A terminate handler must not return.
  std::abort();
}

class LocalCrashReporter final : public CrashReporter {
 public:
  ~LocalCrashReporter() override {
    if (m_outer_handler) {
      std::set_terminate(m_outer_handler);
    }
  }

  void Start(const std::string&, bool debug) override {
    m_debug = debug;
    // A second `Start` changes only the debug flag. Hooking again would save `ReportAndAbort` as
    // its own outer handler.
    if (!m_outer_handler) {
      m_outer_handler = std::set_terminate(&ReportAndAbort);
      Log::SetErrorWatcher(Callback(this, &LocalCrashReporter::Report));
    }
  }

  void SetContextSource(Callback<Context()> source) override { m_context_source = std::move(source); }
  void SetUserId(const std::string& user_id) override { m_user_id = user_id; }
  void SetCollectionEnabled(bool enabled) override { m_is_collecting = enabled; }
  bool IsCollectionEnabled() const override { return m_is_collecting; }

  void Write(CrashSeverity severity, const std::string& line) override {
    if (severity == CrashSeverity::Error) {
      // Reported before it is logged: when the log's watcher brings the same line back, `Report`
      // drops it as a repeat.
      Report(line);
      Log::Error(line);
      return;
    }
    m_breadcrumbs.push_back(Utf16Substring(line, 0, kLongestLine));
    // The 51st breadcrumb pushes out the oldest.
    if (m_breadcrumbs.size() > kMostBreadcrumbs) {
      m_breadcrumbs.pop_front();
    }
  }

 private:
  static constexpr size_t kMostBreadcrumbs = 50;
  static constexpr int kLongestLine = 2000;

  void Report(std::string_view line) {
    // An error that comes again in every frame would soon push all others out of the journal.
    if (!m_is_collecting || m_is_reporting || line == m_last_reported) {
      return;
    }
    // Guards against recursion: an error logged while the context is gathered would come back here
    // through the watcher.
    m_is_reporting = true;
    // Only the latest line is compared, so A, A, B, A makes three reports.
    m_last_reported = line;
    EventValues values = {{"user", m_user_id}, {"debug", m_debug}, {"breadcrumbs", Join(m_breadcrumbs, "\n")}};
    Guarded("Crash report context", [&] {
      for (const auto& [key, value] : m_context_source()) {
        // A context key such as "user" replaces the value set above.
        values[key] = value;
      }
    });
    Journal::Crashes().Add("crash", "report", Utf16Substring(line, 0, kLongestLine), std::move(values));
    m_is_reporting = false;
  }

  Callback<Context()> m_context_source;
  std::terminate_handler m_outer_handler = nullptr;
  std::deque<std::string> m_breadcrumbs;
  std::string m_user_id;
  std::string m_last_reported;
  bool m_debug = false;
  bool m_is_collecting = true;
  bool m_is_reporting = false;
};

}  // namespace

std::unique_ptr<CrashReporter> CrashReporter::MakeStandIn() {
  return std::make_unique<LocalCrashReporter>();
}

}  // namespace lh
