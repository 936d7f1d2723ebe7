/*
 * Shows the links to the terms and the privacy policy and, in consent mode, records the player's
 * agreement. OnCreate fills in the skin's addresses, SetPrivacyPolicy may then replace them and
 * set the mode, and OnPreShow shows the close button to match the mode.
 */
#include "home_ui/ui_privacy_policy.h"

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shop/ads/ads_adapter.h"

namespace lh {

// Call it after OnCreate, which writes the skin's addresses over both links, and before the window
// shows, since OnPreShow reads the mode.
void UIPrivacyPolicy::SetPrivacyPolicy(bool consentMode, const std::string& serviceUrl, const std::string& privacyUrl) {
  isGdpr = consentMode;
  urlService = serviceUrl;
  urlPrivacy = privacyUrl;
}

void UIPrivacyPolicy::OnCreate() {
  urlService = App::Skin().Url_UserService;
  urlPrivacy = App::Skin().Url_PrivacyPolicy;
  AddClickEvent("ButtonAccept", {this, &UIPrivacyPolicy::OnAccept});
  // The address is read at the tap, not here, so one set later by SetPrivacyPolicy is the one that
  // opens.
  AddClickEvent("ButtonService", Callback(this, [this] { Device::OpenUrl(urlService); }));
  AddClickEvent("ButtonPrivacy", Callback(this, [this] { Device::OpenUrl(urlPrivacy); }));
  // A layout may leave the close button out.
  buttonClose = GetChildComponent<Button>("ButtonClose", transform);
  if (buttonClose) {
    AddClickEvent(buttonClose, {this, &UIPrivacyPolicy::OnClose});
  }
}

void UIPrivacyPolicy::OnPreShow() {
  AppExtensions::SetActive(buttonClose, isGdpr);
}

/// The back key always leaves, and stores nothing either.
void UIPrivacyPolicy::OnBackKey() {
  ClosePop();
}

void UIPrivacyPolicy::OnAccept() {
  // Outside consent mode there is nothing to agree to, so the tap neither stores nor closes.
  if (!isGdpr) {
    return;
  }
  DB::SetInt(kConsentKey, 1);
  // Consent is already stored by now, so it is kept even when no ads adapter exists.
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SendAcceptGdpr();
  }
  ClosePop();
}

void UIPrivacyPolicy::OnClose() {
  if (isGdpr) {
    ClosePop();
  }
}

void UIPrivacyPolicy::ClosePop() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace lh
