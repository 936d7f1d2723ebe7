#pragma once

#include <string>

namespace lh {

/// The one road from the social login to an outside login platform. `Authorize` ends by telling the social login
/// manager: on success first `FillUserData`, then `ChangeSDKState` with `LoginingToKii`; otherwise `ChangeSDKState`
/// with `Failed`. Whatever answers a platform gives, and however late, go that road.
class SocialLoginAdapter {
 public:
  virtual ~SocialLoginAdapter() = default;

  virtual void Authorize(int loginType) = 0;
  /// Signs out of the platform and forgets what was stored.
  virtual void CancelAuthorize() = 0;
  /// An authorisation is in place.
  virtual bool IsAuthorizedValid() = 0;
  virtual void RefreshHead() = 0;
  /// Empty when there is none.
  virtual std::string GetSocialLoginID() = 0;
  /// Keeps the authorisation; on entering `Success`.
  virtual void SaveAuthorizeState() = 0;
};

/// No social login chosen. The manager counts it as no adapter at all.
class EmptyAdapter final : public SocialLoginAdapter {
 public:
  void Authorize(int /*loginType*/) override {}
  void CancelAuthorize() override {}
  bool IsAuthorizedValid() override { return false; }
  void RefreshHead() override {}
  std::string GetSocialLoginID() override { return {}; }
  void SaveAuthorizeState() override {}
};

}  // namespace lh
