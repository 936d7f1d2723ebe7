/*
 * Shows the old and the new piggy and goes on to the bank window on a tap or the back key. Both
 * pictures are chosen from the player's level at each showing, so the level has to be raised
 * before this window opens.
 */
#include "events/piggy_bank/ui_piggy_upgrade.h"

#include <string>

#include "events/piggy_bank/piggy_windows.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

void ShowPiggy(const Ref<Image>& image, int level) {
  AppExtensions::SetSprite(image, "a_bank_piggy_big" + std::to_string(level));
  if (image) {
    // Comes after the sprite is set, so that the size is the new picture's.
    image->SetNativeSize();
  }
}

}  // namespace

void UIPiggyUpgrade::OnCreate() {
  m_mainImg = Find<Image>("PiggyAfter");
  m_subImg = Find<Image>("PiggyBefore");
  m_underBtn = Find<Button>("UnderBtn");
  AddClickEvent(m_underBtn, [this] { OnBackKey(); });
}

void UIPiggyUpgrade::OnPreShow() {
  piggy_windows::PlayContinueLine(Find<Node>("ContinueText"));
  // The purchase has raised the level already: the new piggy, and the one that was bought.
  const int level = LocalUser::Current().PiggyLevel;
  // Sprite names count from 1: when the purchase moves the level from 0 to 1, this shows
  // a_bank_piggy_big2 and the line below a_bank_piggy_big1.
  ShowPiggy(m_mainImg, level + 1);
  ShowPiggy(m_subImg, level);
}

void UIPiggyUpgrade::OnBackKey() {
  App::Instance->CurentState()->UI.Pop<UIPiggyBank>();
}

}  // namespace lh
