#pragma once

#include <string>
#include <vector>

namespace lh {

/// A person on the social network.
struct SocialUser {
  std::string Name;
  std::string Id;
  std::string ImgUrl;
};

/// The player on the social network.
struct SocialMe {
  std::string Id;
  std::string Name;
  std::string Email;
  std::string Gender;
  std::string Locale;
  std::string HeadUrl;
};

/// What the social network told of the player and their friends. Only the friends who play are ever filled in, by the
/// social network's login.
class SocialDatas {
 public:
  static SocialDatas& Instance();

  SocialMe Me;
  std::vector<SocialUser> FriendsOutsideGameList;
  std::vector<SocialUser> FriendsInsideGameList;
};

}  // namespace lh
