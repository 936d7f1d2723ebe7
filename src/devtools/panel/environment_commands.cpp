#include "cloud/cloud_game_user.h"
#include "cloud/cloud_login_manager.h"
#include "devtools/panel/ui_develop.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/scene/loop.h"
#include "shell/data/db.h"
#include "shell/time/timer.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_message_box.h"

namespace lh {
namespace {

constexpr std::string_view kBundleServerKey = "BundleServerType";
constexpr std::string_view kGroupKey = "UserAB";
constexpr float kToastSeconds = 2;
constexpr float kSecondsBeforeQuit = 0.5f;

void ShowToast(const std::string& text) {
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(text, kToastSeconds, false);
}

/// Ends the game once this frame has been saved; the next start reads what the command stored.
void QuitGame() {
  Loop::Quit();
}

// Whatever would still write in the frames before the quit is kept out, so the next start finds nothing of the player.
void OnAccountDeleted() {
  ShowToast("Delete Data Success!");
  DB::DeleteAllBeforeQuit();
  Timer::AddDelayFunc(kSecondsBeforeQuit, &QuitGame);
}

}  // namespace

void UIDevelop::CloseDevelopMode() {
  App::SetDevelopMode(false);
  DB::DeleteKey(kBundleServerKey);
  QuitGame();
}

void UIDevelop::ChangeBundleServer(int entry) {
  App::SetBundleServerType(static_cast<RemoteServerType>(entry));
  QuitGame();
}

void UIDevelop::AskToDelete(bool allData) {
  const Action deletion = allData ? Action(this, &UIDevelop::DeleteAllData) : Action(this, &UIDevelop::DeleteLocalData);
  App::Instance->CurentState()
      ->UI.Get<UIMessageBox>()
      ->SetTitle(allData ? "Delete All Data?" : "Delete Local Data?")
      .SetRightButton(deletion)
      .SetLeftButton()
      .SetTips("Conirm to delete?")
      .ShowMessage();
}

// A failed deletion on the cloud leaves everything here as it was, and says nothing.
void UIDevelop::DeleteAllData() {
  const std::shared_ptr<CloudGameUser> user = CloudLoginManager::Instance->CurrentUser;
  if (!user) {
    return;
  }
  user->Clear1(user->Account(), &OnAccountDeleted, nullptr);
}

void UIDevelop::DeleteLocalData() {
  DB::DeleteAllBeforeQuit();
  QuitGame();
}

void UIDevelop::ChangeABUser() {
  App::ABUser = App::ABUser == 1 ? 0 : 1;
  DB::SetInt(kGroupKey, App::ABUser);
  ShowToast(std::string("Switch To User") + (App::ABUser == 1 ? "B" : "A"));
  QuitGame();
}

}  // namespace lh
