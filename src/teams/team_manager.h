#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The player's team: its members, chat and help.
class TeamManager : public Tracked {
 public:
  static inline Ref<TeamManager> Instance;

  TeamManager() { Instance = this; }

  // TODO(teams): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(teams): the stored data, the requests and their polling.
  void InitData() {}
  void RequestData() {}
  void Update() {}

  // TODO(teams): the lives that team mates have sent, and whether the team server can be reached.
  int ReceivedLivesCount() const { return 0; }
  bool NoNetwork = true;
  /// The player has no team, and the teams could be loaded.
  bool NeedPopTeam() const { return false; }

  // TODO(teams): the developers' switches: every poller starting over, polling without waiting, and joinable teams of
  // every language.
  void ResetRefreshTime() {}
  bool GetIgnoreRefreshInterval() const { return false; }
  void SetIgnoreRefreshInterval(bool /*ignore*/) {}
  bool GetJoinIgnoreLanguage() const { return false; }
  void SetJoinIgnoreLanguage(bool /*ignore*/) {}
};

}  // namespace lh
