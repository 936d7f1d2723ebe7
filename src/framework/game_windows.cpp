#include "framework/game_windows.h"

#include "cloud/ui_change_name.h"
#include "cloud/ui_change_name_and_portrait.h"
#include "cloud/ui_delete_account.h"
#include "devtools/panel/ui_develop.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "events/battle_pass/ui_battle_pass_end.h"
#include "events/battle_pass/ui_battle_pass_help.h"
#include "events/battle_pass/ui_battle_pass_info.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "events/build_progress/ui_build_progress_reward.h"
#include "events/champion_league/ui_champion_help.h"
#include "events/champion_league/ui_champion_league.h"
#include "events/champion_league/ui_champion_tips.h"
#include "events/daily_reward/ui_daily_reward.h"
#include "events/design_quest/ui_design_quest.h"
#include "events/design_quest/ui_quest_progress.h"
#include "events/endless_rewards/ui_endless_rewards.h"
#include "events/level_treasure/ui_level_treasure.h"
#include "events/lucky_draw/ui_lucky_draw.h"
#include "events/mail/ui_mail.h"
#include "events/notice/ui_notice.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "events/piggy_bank/ui_piggy_buy.h"
#include "events/piggy_bank/ui_piggy_game.h"
#include "events/piggy_bank/ui_piggy_info.h"
#include "events/piggy_bank/ui_piggy_upgrade.h"
#include "events/return_reward/ui_return_reward.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "events/stage_race/ui_stage_race.h"
#include "events/suprise_chest/ui_suprise_chest.h"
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
#include "shop/subscription/ui_subscription.h"
#include "shop/subscription/ui_subscription_daily_reward.h"
#include "shop/volatile_gift/ui_christmas_gift.h"
#include "shop/volatile_gift/ui_first_day_gift.h"
#include "shop/volatile_gift/ui_volatile_gift.h"
#include "teams/windows/ui_team_about.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_edit.h"
#include "teams/windows/ui_team_help.h"
#include "teams/windows/ui_team_info.h"
#include "teams/windows/ui_team_list.h"
#include "teams/windows/ui_team_lives.h"
#include "teams/windows/ui_team_logo.h"
#include "teams/windows/ui_team_search.h"

namespace lh {

void RegisterGameWindows() {
  WindowTypes::Register<UIWaiting, UILogin, UILoginB, UIMessageBox, UIOpenIDFA, UIGameTips, UILoading, UIMask,
                        UIPreloadInfo, UILoginFacebook>();
  WindowTypes::Register<UIGameRight, UIGiveUp, UIUnlockItem, UILevelPassEffect, UIGameWin, UIBuyItem, UIAddStep,
                        UIAddStepDraw, UIStageTarget, UIStepLimit, UIGameLeft, UIQuickEnd>();
  WindowTypes::Register<UIStage, UIStoryPhoto, UIChooseRoute, UIStoryWaiting, UINextRoom, UIMyChapter, UIMyHome,
                        UIMenuMode>();
  WindowTypes::Register<UIFtue, UISetting, UIContactUs, UIBackGroundSelector, UIScreenShot, UIChangeLanguage,
                        UINotEnoughCoins, UIFinishAllStage, UIGetMoreHeart, UIRateUs, UICurtain, UINewItem,
                        UIPrivacyPolicy>();
  WindowTypes::Register<UIPiggyGame, UIPiggyBank, UILuckyDraw, UILevelTreasure, UIReturnReward, UIDesignQuest,
                        UIEndlessRewards, UIDailyReward, UIMail, UISupriseChest, UIBattlePass, UIBattlePassEnd,
                        UIBuildProgressReward, UIChampionTips, UIChampionLeague, UISettingSail, UINotice, UIStageRace,
                        UIStageRaceHelp, UIStageRaceReward>();
  WindowTypes::Register<UIBattlePassTicket, UIBattlePassInfo, UIBattlePassHelp, UIPiggyBuy, UIPiggyInfo, UIPiggyUpgrade,
                        UIRocketAssisted>();
  WindowTypes::Register<UIChampionHelp, UIQuestProgress>();
  WindowTypes::Register<UIDeleteAccount, UIChangeNameAndPortrait, UIChangeName>();
  WindowTypes::Register<UITeamLives, UITeamHelp, UITeamList, UITeamSearch, UITeamInfo, UITeamDialog, UITeamAbout,
                        UITeamEdit, UITeamLogo>();
  WindowTypes::Register<UIVolatileGift, UIChristmasGift, UIFirstDayGift, UIShop, UISubscriptionDailyReward,
                        UISubscription, UIMockADS>();
  WindowTypes::Register<UIDevelop>();
}

}  // namespace lh
