#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/service.h"

namespace lh {

/// The screen of the application package that a call into the package runs against.
struct PluginActivity {
  std::string name;
};

/// One argument of a call into the package: a flag, a text, or the current screen.
using PluginArgument = std::variant<bool, std::string, PluginActivity>;

/// The ad-mediation plug-in that ships in the phone's application package. The game calls static methods of one of
/// its classes by name, and the plug-in answers with texts that it addresses to named entry points of a scene object;
/// they arrive on the main thread, in later frames.
///
/// The stand-in pretends to be that package: it answers the start of each platform, loads every unit a frame after it
/// was asked, shows an ad as a stand-in card ("Watch" or "Skip") for as long as the player takes, and reports the
/// revenue of each shown ad in the form of the platform that showed it. The driver scripts what no card asks
/// (`Script`).
class MediationPlugin : public Service<MediationPlugin> {
 public:
  /// Gets (entry point, message), such as ("AdCallback", "admob|2|10002|unit|network").
  using Receiver = Callback<void(const std::string& entry, const std::string& message)>;

  static std::unique_ptr<MediationPlugin> MakeStandIn();

  /// Whether the game runs inside the phone package at all.
  virtual bool OnAndroid() const = 0;
  /// Absent while the package shows no screen of its own.
  virtual std::optional<PluginActivity> CurrentActivity() const = 0;

  /// Finds the plug-in's class; from then on its messages go to `receiver`. Throws `std::runtime_error` when the
  /// package lacks the class.
  virtual void Attach(const std::string& className, Receiver receiver) = 0;
  /// A static call on the attached class. Calls before `Attach` go nowhere.
  virtual void Call(const std::string& method, const std::vector<PluginArgument>& arguments) = 0;

  /// For the driver and tests: "init CODE" and "load CODE" choose how later starts and loads end; "InitCallback TEXT",
  /// "AdCallback TEXT" and "AdRevenueCallback TEXT" send a message of the plug-in's own. Throws
  /// `std::invalid_argument` for anything else.
  virtual void Script(const std::string& what, const std::string& value) = 0;
};

}  // namespace lh
