#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/scene/component.h"

namespace lh {

/// Which dialect the cloud backend speaks: `Kii` sends the app key and a bearer token, `Torvinex` (our own server)
/// its own token header. `None` configures nothing that works: every request under it fails.
LH_ENUM(CloudServerType, None = 0, Kii = 1, Torvinex = 2);

/// What a request needs for its address and headers. Buckets, users and server-code calls copy it when they are made,
/// so a token that a later login brings does not reach them.
struct HeadParameters {
  std::string Token;
  std::string AppId;
  std::string Appkey;
  CloudServerType ServerType = CloudServerType::None;
  std::string Url;
};

/// Where the cloud is, and who the game is to it: a component of the first scene. Its attributes name the kind, the
/// site and the app; the settings may replace each, and alone hold the app key and the endpoints:
///
/// | setting | holds |
/// |---|---|
/// | `cloud.kind`, `cloud.site`, `cloud.app_id` | the kind (`Kii`, `Torvinex`), the region key, the app id |
/// | `cloud.app_key` | the app key, sent on the Kii kind only; a secret |
/// | `cloud.password`, `cloud.mail_domain` | the device accounts' one password (a secret), the numbers' mail domain |
/// | `cloud.kii.SITE`, `cloud.torvinex.SITE` | the base address of an endpoint; by default the game's own server |
///
/// Attributes: `kind`, `site`, `appId`, `debug`.
class CloudInitializing : public Component {
 public:
  /// The most recently made configuration.
  static inline Ref<CloudInitializing> Instance;

  CloudInitializing() { Instance = this; }

  void Configure(const Attributes& attributes) override;

  /// The base address for `Site` under that kind; empty for a site the kind does not have.
  std::string GetUrlByServerType(CloudServerType type) const;
  /// Takes the token that the last login stored.
  void DetectToken();
  /// The values that a request made now would carry.
  HeadParameters Snapshot() const;
  /// The one password of the game's device accounts, `cloud.password`. A secret: never log it.
  static std::string AccountPassword();
  /// What follows "@" in a player's number on the Kii kind, `cloud.mail_domain`.
  static std::string MailDomain();

  std::string AppID;
  std::string AppKey;
  std::string Site;
  /// Absolute, without a trailing slash; empty when the site is unknown to the kind.
  std::string Url;
  /// Of the account logged in; empty before a login.
  std::string Token;
  /// Keeps each request's body for its log line (never one that holds a password).
  bool IsDebug = false;
  CloudServerType ServerType = CloudServerType::None;

 protected:
  void Start() override;
};

}  // namespace lh
