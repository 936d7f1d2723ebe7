/*
 * Uploads the player's cloud record, asks the backend to delete accounts, and decides when a piece
 * of cloud data is due for another request. Save fills in device facts and sends everything
 * through Update, while both Clear methods meet in ClearBy, which tells the login manager before
 * the caller. CloudDataState stands apart: its owner reports each request through SetState and
 * asks NeedRefresh before the next.
 */
#include "cloud/cloud_game_user.h"

#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_server_code_entry.h"
#include "framework/game_debug.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr std::string_view kAutomaticName = "User";

void EndUpload() {
  if (CloudLoginManager::Instance) {
    CloudLoginManager::Instance->IsUploadingUserData = false;
  }
}

}  // namespace

void CloudGameUser::Save(Action onSuccess, Action onError) {
  SetJson("Device", Json(Device::Facts().platform));
  SetJson("ConfigVersion", Json(GameBundleManager::LocalBundleVersionNum()));
  // With a NumberId of 57, the name "User" becomes "User57". Below 1 there is no number to append
  // yet, and the name stays.
  if (Contains(DisplayName(), kAutomaticName) && NumberId() >= 1) {
    SetDisplayName(std::string(kAutomaticName) + std::to_string(NumberId()));
  }
  Update([onSuccess, onError](std::shared_ptr<CloudUser>, const CloudRequestState& state) {
    // Over before the callbacks run, so that one of them may ask for the next upload.
    EndUpload();
    if (state.Result == WebRequestResult::Success) {
      GameDebug::Log("Cloud", "upload user data to server complete!");
      onSuccess();
    } else {
      onError();
    }
  });
}

void CloudGameUser::SetHeadUrl(const std::string& url) {
  SetJson("HeadUrl", Json(url));
}

void CloudGameUser::Clear(Action sucCallBack, FailedCallback failedCallBack) {
  ClearBy("clear_user", JsonObject{{"userid", UserId()}}, std::move(sucCallBack), std::move(failedCallBack));
}

// Deletes by login name instead of user id, and logs a tag in place of the name itself.
void CloudGameUser::Clear1(const std::string& acount, Action sucCallBack, FailedCallback failedCallBack) {
  GameDebug::Log("CloudData", "Delete:" + CloudTool::AccountTag(acount));
  ClearBy("clear_user1", JsonObject{{"loginName", acount}}, std::move(sucCallBack), std::move(failedCallBack));
}

void CloudGameUser::ClearBy(const std::string& code, const JsonObject& parameters, Action sucCallBack,
                            FailedCallback failedCallBack) {
  CloudServerCodeEntry().Execute(
      code, &parameters, [sucCallBack, failedCallBack](std::shared_ptr<JsonObject>, const CloudRequestState& state) {
        if (state.Result != WebRequestResult::Success) {
          failedCallBack(state);
          return;
        }
        if (CloudLoginManager::Instance) {
          // The manager handles the deletion first, so the caller's callback already runs with
          // that done.
          CloudLoginManager::Instance->OnAccountDeleted();
        }
        sucCallBack();
      });
  ClearCustomerData(true);
}

CloudDataState::CloudDataState(int interval, Callback<void(RequestState)> onStateChange, Callback<bool()> condition)
    : m_refreshInterval(interval),
      m_refreshCondition(std::move(condition)),
      m_onDataStateChange(std::move(onStateChange)) {}

// The listener runs before the time is stamped, and m_state is read again after it, so a listener
// that sets another state affects the stamp.
void CloudDataState::SetState(RequestState state) {
  m_state = state;
  m_onDataStateChange(state);
  if (m_state == RequestState::RequestSuccess) {
    m_refreshTime = GlobalVars::ServerTime();
  }
}

bool CloudDataState::NeedRefresh() {
  if (m_state == RequestState::Requesting || m_state == RequestState::RequestSuccess) {
    return false;
  }
  if (m_refreshCondition && !m_refreshCondition()) {
    // Set directly, so the listener doesn't hear of it.
    m_state = RequestState::Checked;
    return false;
  }
  if (m_ignoreInterval) {
    return true;
  }
  if (m_refreshInterval < 1) {
    return m_state != RequestState::Checked;
  }
  // With an interval of 300 and a last success at 12:00:00, this turns true at exactly 12:05:00.
  return m_refreshTime + TimeSpan::FromSeconds(m_refreshInterval) <= GlobalVars::ServerTime();
}

}  // namespace lh
