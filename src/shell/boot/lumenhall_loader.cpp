/*
 * Subscribes to focus changes after the base loader has woken and passes them on as messages;
 * losing focus sends ON_GAME_PAUSE, on which ZuvazOzezadezAnalytics reports the player's balances.
 */
#include "shell/boot/lumenhall_loader.h"

#include "framework/message_center.h"
#include "platform/scene/loop.h"
#include "shell/boot/lumenhalle_app.h"

namespace lh {

std::unique_ptr<App> LumenhallLoader::CreateApp() {
  return std::make_unique<LumenhalleApp>();
}

void LumenhallLoader::OnWake() {
  AppLoader::OnWake();
  Loop::OnFocus().Add(this, &LumenhallLoader::OnApplicationFocus);
}

void LumenhallLoader::OnApplicationFocus(bool focused) {
  MessageCenter::Instance().SendMessage(focused ? MessageName::ON_GAME_RESUME : MessageName::ON_GAME_PAUSE);
}

}  // namespace lh
