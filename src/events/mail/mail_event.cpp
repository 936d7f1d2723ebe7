// The mail as the rest of the game meets it: the notices of an old version and of the remote mail come by it.

#include <exception>

#include "cloud/cloud_login_manager.h"
#include "events/mail/mail_manager.h"
#include "events/mail/ui_mail.h"
#include "events/return_reward/return_reward_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/features/live_event.h"
#include "shell/flags/cloud_flag.h"

namespace lh {
namespace {

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

}  // namespace

/// The mail is a plain notice: a mail that opens an address would need one, and never shows without it.
void MapPopManager::SetLowVersionTip() {
  const Ref<CloudLoginManager> cloud = CloudLoginManager::Instance;
  if (!cloud || !cloud->IsLowVersion) {
    return;
  }
  UIMailData mail;
  mail.id = "LowVersionTip";
  mail.type = UIMailData::NoticeType::Normal;
  mail.title = Localized("UILowVersion_Title");
  mail.content = Format(Localized("UILowVersion_Tip"), cloud->CurrentUser->AppVer());
  MailManager::SetConfig(mail);
}

/// A remote mail that is not a valid record is left out, and the visit goes on.
void MapPopManager::SetCloudMail() {
  const std::string key = Format("CloudMail_{0}", LocalizationManager::CurLanguage());
  const std::string text = CloudFlag::Instance().GetStringFlag(key);
  if (IsBlank(text)) {
    return;
  }
  UIMailData mail;
  try {
    ReadJsonText(text, mail);
  } catch (const std::exception& error) {
    Log::Warning("MapPopManager: the remote mail " + key + " is not a mail, and is left out: " + error.what());
    return;
  }
  MailManager::SetConfig(mail);
}

void MapPopManager::PopMail() {
  if (MailManager::WaitingPop()) {
    SetPopWindowInMap<UIMail>(5, false, false);
  }
}

namespace {

bool MailIsWaiting() {
  const std::string flag = Format("CloudMail_{0}", LocalizationManager::CurLanguage());
  return IsOn(ReturnRewardManager::instance) || CloudLoginManager::Instance->IsLowVersion ||
         !IsBlank(CloudFlag::Instance().GetStringFlag(flag));
}

}  // namespace

LiveEvent MailEvent() {
  return {.name = "mail",
          .bundles = {{100, "ui/ui_mail", MailIsWaiting}},
          .windows = [] { WindowTypes::Register<UIMail>(); },
          .onHomeVisit = {20, [] {
                            MapPopManager::SetLowVersionTip();
                            MapPopManager::SetCloudMail();
                            MapPopManager::PopMail();
                          }}};
}

}  // namespace lh
