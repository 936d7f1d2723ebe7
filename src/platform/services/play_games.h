#pragma once

#include <memory>
#include <string>

#include "platform/core/enum_names.h"
#include "platform/services/service.h"

namespace lh {

/// How a sign-in without any prompt ended.
LH_ENUM(SignInStatus, Success = 0, SignInRequired = 1, Canceled = 2, Failed = 3);

/// The games service's sign-in, as the game uses it. Each sign-in calls back once, whenever the player answers. The
/// stand-in asks on a card ("Sign in" with an editable id and name, "Fail", "Cancel") and remembers the player signed
/// in across runs, in "play_games.json" of the data folder, as the service does on a phone.
class PlayGames : public Service<PlayGames> {
 public:
  static std::unique_ptr<PlayGames> MakeStandIn();

  virtual void SetDebugLog(bool on) = 0;
  /// Asks the player; `done` gets whether it worked and, if not, why.
  virtual void SignIn(Callback<void(bool success, const std::string& message)> done) = 0;
  /// Never asks.
  virtual void SignInSilently(Callback<void(SignInStatus)> done) = 0;
  /// Asks the player, like `SignIn`, and tells only whether it worked.
  virtual void Authenticate(Callback<void(bool success)> done) = 0;
  virtual void SignOut() = 0;

  virtual bool IsAuthenticated() const = 0;
  /// Empty while nobody is signed in.
  virtual std::string PlayerId() const = 0;
  virtual std::string DisplayName() const = 0;
  virtual std::string AvatarUrl() const = 0;
};

}  // namespace lh
