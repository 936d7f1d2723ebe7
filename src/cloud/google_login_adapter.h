#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cloud/social_login_adapter.h"

namespace lh {

/// Signs the player in with the games service, and keeps a mirror of the result in the preference store, so that
/// after a restart the sign-in counts as present without asking the service again.
class GoogleLoginAdapter final : public SocialLoginAdapter, public std::enable_shared_from_this<GoogleLoginAdapter> {
 public:
  static constexpr std::string_view KEY_Authenticated = "KeyGoogleAuthenticated";
  static constexpr std::string_view KEY_UserId = "KeyGoogleUserId";
  static constexpr std::string_view KEY_HasCheckSilentLogin = "KeyGoogleSilentLogin";

  enum class SilentAuthorizeState : uint8_t { None = 0, Loading = 1, Finished = 2 };

  /// Reads the stored mirror.
  GoogleLoginAdapter();

  bool IsAuthenticated() const { return m_isAuthenticated; }
  void SetIsAuthenticated(bool authenticated);
  const std::string& UserId() const { return m_userId; }
  void SetUserId(const std::string& id);

  void Authorize(int loginType) override;
  void CancelAuthorize() override;
  /// From the stored mirror alone.
  bool IsAuthorizedValid() override;
  void RefreshHead() override {}
  std::string GetSocialLoginID() override;
  /// Takes the service's present answer into the mirror.
  void SaveAuthorizeState() override;

  /// Only the first answer of an installation may lead to a sign-in that the player sees.
  static void AuthorizeSilent();
  static bool HasCheckSilentLogin();
  /// The silent sign-in of this process has answered, and the service has the player.
  static bool IsAuthorized();
  static SilentAuthorizeState SilentState() { return m_silentAuthorizeState; }

 private:
  void OnLogin(bool success, const std::string& message);

  static inline SilentAuthorizeState m_silentAuthorizeState = SilentAuthorizeState::None;

  bool m_isAuthenticated = false;
  std::string m_userId;
};

}  // namespace lh
