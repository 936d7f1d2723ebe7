/*
 * Hands the game's window classes to `WindowTypes`, first in fixed lists and then through the
 * functions that live events bring along. The fixed lists go roughly by area: shell, level, home
 * and story, home menus, account, shop and the developer panel. Events are walked last, and each
 * one registers its own windows, so this code needs no include for them.
 */
#include "framework/game_windows.h"

#include "cloud/ui_change_name.h"
#include "cloud/ui_change_name_and_portrait.h"
#include "cloud/ui_delete_account.h"
#include "devtools/panel/ui_develop.h"
#include "framework/ui/window_types.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"
#include "home/ui_menu_mode.h"
#include "home/ui_stage.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home/windows/ui_next_room.h"
#include "home_ui/background_selector/ui_back_ground_selector.h"
#include "home_ui/ftue/ui_ftue.h"
#include "home_ui/photo/ui_screen_shot.h"
#include "home_ui/ui_change_language.h"
#include "home_ui/ui_contact_us.h"
#include "home_ui/ui_curtain.h"
#include "home_ui/ui_get_more_heart.h"
#include "home_ui/ui_new_item.h"
#include "home_ui/ui_not_enough_coins.h"
#include "home_ui/ui_privacy_policy.h"
#include "home_ui/ui_rate_us.h"
#include "home_ui/ui_setting.h"
#include "level_ui/ui_add_step.h"
#include "level_ui/ui_add_step_draw.h"
#include "level_ui/ui_buy_item.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_right.h"
#include "level_ui/ui_game_win.h"
#include "level_ui/ui_give_up.h"
#include "level_ui/ui_level_pass_effect.h"
#include "level_ui/ui_quick_end.h"
#include "level_ui/ui_stage_target.h"
#include "level_ui/ui_step_limit.h"
#include "level_ui/ui_unlock_item.h"
#include "shell/features/live_event.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"
#include "shell/windows/ui_login.h"
#include "shell/windows/ui_login_facebook.h"
#include "shell/windows/ui_mask.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/ui_open_idfa.h"
#include "shell/windows/ui_preload_info.h"
#include "shell/windows/ui_waiting.h"
#include "shop/ads/ui_mock_ads.h"
#include "shop/shop_window/ui_shop.h"

namespace lh {

void RegisterGameWindows() {
  // `UILoginB` here, and `UIFinishAllStage` further down, have no include of their own name. They
  // come in with another window's header, so removing an include can break a list that does not
  // seem to use it.
  WindowTypes::Register<UIWaiting, UILogin, UILoginB, UIMessageBox, UIOpenIDFA, UIGameTips, UILoading, UIMask,
                        UIPreloadInfo, UILoginFacebook>();
  WindowTypes::Register<UIGameRight, UIGiveUp, UIUnlockItem, UILevelPassEffect, UIGameWin, UIBuyItem, UIAddStep,
                        UIAddStepDraw, UIStageTarget, UIStepLimit, UIGameLeft, UIQuickEnd>();
  WindowTypes::Register<UIStage, UIStoryPhoto, UIChooseRoute, UIStoryWaiting, UINextRoom, UIMyChapter, UIMyHome,
                        UIMenuMode>();
  WindowTypes::Register<UIFtue, UISetting, UIContactUs, UIBackGroundSelector, UIScreenShot, UIChangeLanguage,
                        UINotEnoughCoins, UIFinishAllStage, UIGetMoreHeart, UIRateUs, UICurtain, UINewItem,
                        UIPrivacyPolicy>();
  WindowTypes::Register<UIDeleteAccount, UIChangeNameAndPortrait, UIChangeName>();
  WindowTypes::Register<UIShop, UIMockADS>();
  WindowTypes::Register<UIDevelop>();
  // The live events' windows are registered whether or not an event is running: nothing here looks
  // at dates or state.
  for (const LiveEvent& event : LiveEvents()) {
    // An event may have no windows of its own. Its `windows` is then empty, and there is nothing
    // to call.
    if (event.windows) {
      event.windows();
    }
  }
}

}  // namespace lh
