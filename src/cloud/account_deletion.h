#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"

namespace lh {

class CloudGameUser;

/// The deletion of the player's account, carried through once it is sent. Its mark, the account's login name, is
/// stored in the frame that sends it, and goes with the rest of the store once the backend has deleted the account. A
/// deletion whose answer never came, or that a server error may have done, keeps its mark: the next start asks again
/// before any login, so that the device never registers the name anew with the data that the player asked to be gone.
class AccountDeletion {
 public:
  static constexpr std::string_view kPendingKey = "CloudAccountDeletion";

  /// Hears whether the account may be gone all the same: true when the answer was lost or the server failed, and the
  /// mark then stays; false when the backend refused it or it never left the device, and the mark then goes.
  using FailedCallback = Callback<void(bool mayBeGone)>;

  /// Marks and sends the deletion of the logged-in account.
  static void Send(const std::shared_ptr<CloudGameUser>& user, Action onDeleted, FailedCallback onFailed);

  static bool IsPending();

  /// At a start that finds the mark: logs in to the marked account with `password` and deletes it. An account that
  /// the backend no longer knows counts as deleted. `onFailed` as for `Send`: with true the next login asks again.
  static void CarryThrough(const std::string& password, Action onDeleted, FailedCallback onFailed);
};

}  // namespace lh
