/*
 * Keeps the queue of letters for the home screen and credits each letter's rewards. SetConfig
 * filters what comes in, TakeNext moves the first letter into currentConfig, and Collect stores
 * the read mark that later calls of SetConfig test.
 */
#include "events/mail/mail_manager.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "shell/data/db.h"

namespace lh {

void MailManager::SetConfig(const UIMailData& mail) {
  // Done before the checks, so a letter that is then refused still becomes the current one.
  currentConfig = mail;
  if (!mail.IsAvailable()) {
    return;
  }
  if (mail.IsOnceOnly() && HasBeenRead(mail)) {
    return;
  }
  if (IsQueued(mail.id)) {
    return;
  }
  configs.push_back(mail);
}

bool MailManager::TakeNext() {
  if (configs.empty()) {
    return false;
  }
  // Copied before the erase, which destroys the element in the queue.
  currentConfig = configs.front();
  configs.erase(configs.begin());
  return true;
}

bool MailManager::HasBeenRead(const UINoticeData& mail) {
  return DB::GetInt(ReadKey(mail)) != 0;
}

bool MailManager::Collect(const UIMailData& mail) {
  if (mail.IsOnceOnly() && HasBeenRead(mail)) {
    GameDebug::Log("Mail", "The mail \"" + mail.id + "\" was collected before; nothing is credited");
    return false;
  }
  // Stored for a letter without rewards too, although the call then returns false.
  DB::SetInt(ReadKey(mail), 1);
  if (!mail.rewards) {
    return false;
  }
  for (const CommonReward& reward : *mail.rewards) {
    reward.Accept(kSource);
  }
  return !mail.rewards->empty();
}

bool MailManager::IsQueued(const std::string& id) {
  return std::any_of(configs.begin(), configs.end(), [&id](const UIMailData& queued) { return queued.id == id; });
}

std::string MailManager::ReadKey(const UINoticeData& mail) {
  return std::string(kReadKey) + mail.id;
}

}  // namespace lh
