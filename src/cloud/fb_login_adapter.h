#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/social_datas.h"
#include "cloud/social_login_adapter.h"
#include "platform/core/callback.h"
#include "platform/services/social_sign_in.h"

namespace lh {

/// Signs the player in with the social network: its login, then the profile and the picture from its graph. It keeps
/// the user id and access token in the preference store with a mark 45 days ahead, and can fetch the friends who play.
/// Nothing makes one at present. The token, and the picture address that carries it, are never logged.
class FBLoginAdapter final : public SocialLoginAdapter, public std::enable_shared_from_this<FBLoginAdapter> {
 public:
  static constexpr int kTokenDays = 45;

  /// The graph's address, ending in a slash: the setting `facebook_graph_url`.
  static std::string APIUrl();
  static inline std::string Token;
  /// Of the last successful login.
  static inline std::string UserId;

  FBLoginAdapter();

  void Authorize(int loginType) override;
  void CancelAuthorize() override;
  bool IsAuthorizedValid() override;
  void RefreshHead() override {}
  std::string GetSocialLoginID() override;
  void SaveAuthorizeState() override;

  /// Fills the friends who play into `SocialDatas`, then calls back with them. An answer that cannot be read delivers
  /// nothing.
  static void RequestFriendsInsideGame(Callback<void(const std::vector<SocialUser>&)> callback = {});
  /// Empty unless the text is an object whose "data" is an array. Throws for a friend without "id" or "name", or with
  /// a "picture" that holds no "data" object.
  static std::vector<SocialUser> GetFriends(const std::string& json);
  static std::string GetFaceBookHeadUrl(const std::string& userId);

  bool HasSocialToken() const;
  /// Less than a whole day left of the stored mark; false when there is none.
  static bool IsTokenTimeOut();
  void OnError();

 private:
  void OnLoginResult(const SocialSignIn::LoginResult& result);
  static void OnProfile(const std::string& raw);
  static void OnPicture(const SocialSignIn::GraphResult& result);
  static std::string OwnPictureUrl();
};

}  // namespace lh
