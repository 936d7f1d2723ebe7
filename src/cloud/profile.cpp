/*
 * Holds the checks and display steps that the profile windows have in common. Name checks answer
 * with a toast key, and the display functions write straight into the widget they are given. The
 * user, login and window state is read afresh at each call, so a window has to call again to show
 * a change.
 */
#include "cloud/profile.h"

#include "cloud/cloud_login_manager.h"
#include "cloud/filter_word.h"
#include "cloud/portarit_manager.h"
#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "shell/data/local_user.h"

namespace lh::profile {

bool IsDefaultName(std::string_view name) {
  return Contains(name, "User");
}

std::string JudgeLengthAndWords(std::string_view name, const std::string& shortKey) {
  // A character outside the basic plane takes two units: two of them make 4 and reach the minimum,
  // eleven make 22 and are too long.
  const int length = Utf16Length(name);
  if (length < kShortest) {
    return shortKey;
  }
  if (length > kLongest) {
    return "Name_TooLong";
  }
  const bool isClean = !FilterWord::Instance || FilterWord::Instance->IsIllegal(name);
  return isClean ? "" : "Name_Illegal";
}

bool MayTakeOutsideName(std::string_view name) {
  // The key must not be empty, since an empty answer means a pass.
  return JudgeLengthAndWords(name, "User_WrongName").empty();
}

void ShowChosenName(const Ref<InputField>& field) {
  const std::string& name = LocalUser::Current().NickName;
  field->SetValue(IsDefaultName(name) ? std::string_view() : std::string_view(name));
}

bool HasLogined() {
  return SocialLoginManager::Instance && SocialLoginManager::Instance->HasLogined();
}

void ShowUserPortrait(const Ref<Image>& portrait) {
  const Ref<CloudLoginManager> login = CloudLoginManager::Instance;
  if (HasLogined() && login && login->MyHeadImg()) {
    portrait->SetSprite(Sprite::FromTexture(login->MyHeadImg(), "MyHead"));
  } else {
    AppExtensions::SetSprite(portrait, PortaritManager::GetUserPortraitString());
  }
}

void Close(UIWindow& window) {
  State& state = *App::Instance->CurentState();
  // `ClosePop` takes no window, so it may run only when this window is the current pop-up;
  // otherwise it would close another one.
  if (state.UI.CurrentPop().Get() == &window) {
    state.UI.ClosePop();
  } else {
    window.Hide(true);
  }
}

}  // namespace lh::profile
