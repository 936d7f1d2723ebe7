#include "cloud/account_deletion.h"

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_login_manager.h"
#include "framework/game_debug.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
/// A password login's answer to a name that has no account (or a wrong password, which the device's own is not).
constexpr int kNoSuchAccount = 400;

/// Drops the mark of a deletion that certainly did nothing: the account stands as it was.
void Fail(const CloudRequestState& state, const AccountDeletion::FailedCallback& onFailed) {
  const bool mayBeGone = !state.DidNothing();
  if (!mayBeGone) {
    DB::DeleteKey(AccountDeletion::kPendingKey);
  }
  onFailed(mayBeGone);
}

void Delete(const std::shared_ptr<CloudGameUser>& user, const std::string& account, const Action& onDeleted,
            const AccountDeletion::FailedCallback& onFailed) {
  user->Clear1(account, onDeleted, [onFailed](const CloudRequestState& state) { Fail(state, onFailed); });
}

}  // namespace

void AccountDeletion::Send(const std::shared_ptr<CloudGameUser>& user, Action onDeleted, FailedCallback onFailed) {
  const std::string account = user->Account();
  DB::SetString(kPendingKey, account);
  Delete(user, account, onDeleted, onFailed);
}

bool AccountDeletion::IsPending() {
  return !DB::GetString(kPendingKey).empty();
}

void AccountDeletion::CarryThrough(const std::string& password, Action onDeleted, FailedCallback onFailed) {
  const std::string account = DB::GetString(kPendingKey);
  GameDebug::Log(kTag, "A deletion of the account that was sent earlier is carried through");
  auto user = std::make_shared<CloudGameUser>();
  user->SetAccount(account);
  user->SetPassword(password);
  user->Login([user, account, onDeleted, onFailed](std::shared_ptr<CloudUser> found, const CloudRequestState& state) {
    if (found && state.Result == WebRequestResult::Success) {
      Delete(user, account, onDeleted, onFailed);
      return;
    }
    if (state.ResponseCode != kNoSuchAccount) {
      // Neither the account nor its absence is known: the next login asks again.
      onFailed(true);
      return;
    }
    // Gone already, by the deletion whose answer was lost.
    if (CloudLoginManager::Instance) {
      CloudLoginManager::Instance->OnAccountDeleted();
    }
    onDeleted();
  });
}

}  // namespace lh
