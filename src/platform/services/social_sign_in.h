#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service.h"

namespace lh {

class Texture;

/// The social network's login and its graph of people, as the game uses them; its app events are `SocialEvents`.
/// The stand-in asks on a card ("Sign in" with an editable id and name, "Fail", "Cancel") and answers the graph from
/// what was entered there: the profile, no picture, and no friends.
class SocialSignIn : public Service<SocialSignIn> {
 public:
  static std::unique_ptr<SocialSignIn> MakeStandIn();

  struct LoginResult {
    bool cancelled = false;
    /// Empty unless it failed.
    std::string error;
    std::string raw;
  };
  struct AccessToken {
    std::string token;
    std::string userId;
  };
  struct GraphResult {
    /// Empty on success.
    std::string error;
    std::string raw;
    /// Only for pictures.
    std::shared_ptr<Texture> texture;
  };

  virtual void SetAutoLogging(bool appEvents, bool advertiserId) = 0;
  /// Told when the network's own screen comes over the game (true) and leaves it.
  virtual void SetOnGameViewHidden(Callback<void(bool hidden)> listener) = 0;
  /// Asks the player for those permissions; `done` comes once, whenever the player answers.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        Callback<void(const LoginResult&)> done) = 0;
  /// None while logged out.
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  /// A GET of the graph by path ("me?fields=id,name").
  virtual void GraphGet(const std::string& path, Callback<void(const GraphResult&)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogOut() = 0;
};

}  // namespace lh
