/*
 * Presents the next room to decorate, or congratulates the player once all areas are finished, and
 * leads on to the level-start window. OnPreShow sets the available room's picture first and
 * replaces the texts, and in Skin2 the picture, only in the finished case.
 */
#include "home/windows/ui_next_room.h"

#include <string>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/ui_stage.h"
#include "home/windows/chapter_pictures.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_myhome";
constexpr const char* kChapterBundle = "ui/ui_chapter";

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

bool IsSkin2() {
  return App::Skin() == AppSkin::Skin2();
}

}  // namespace

void UINextRoom::OnCreate() {
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  // Only Skin2 shows a chapter card in this window, so only it needs the chapter sprites.
  if (IsSkin2()) {
    GameBundleManager::LoadBundleSpriteAtlas(kChapterBundle);
  }
  btnClose = Find<Button>("CloseBtn");
  btnGo = Find<Button>("StartBtn");
  m_roomImage = Find<Image>("RoomImage");
  title = Find<Text>("Title");
  tipText = Find<Text>("Text");
  AddClickEvent(btnClose, [] { CurrentUI().ClosePop(); });
  AddClickEvent(btnGo, [this] { Go(); });
}

void UINextRoom::OnPreShow() {
  const LocalUser& user = LocalUser::Current();
  m_roomImage->SetColor(kWhite);
  const int roomId = ChapterManager::GetRoomId(user.AvailableChapter, user.AvailableRoomOrder);
  AppExtensions::SetSprite(m_roomImage, "m_r" + std::to_string(roomId));
  // While areas remain, title and tip are left as they are; the rest is for a player who has
  // finished them all.
  if (!user.FinishAllArea()) {
    return;
  }
  if (IsSkin2()) {
    AppExtensions::SetSprite(m_roomImage, ChapterPictures::Picture(user.AvailableChapter));
  }
  title->SetText(LocalizationManager::GetLocalizationStr("UINextRoom_Title_Congratulations"));
  // Finished areas do not mean finished stages, so the tip depends on whether there are still
  // levels to play.
  const char* tip = user.FinishAllStage ? "UINextRoom_Tip_FinishAllStage" : "UINextRoom_Tip_LastRoom";
  tipText->SetText(LocalizationManager::GetLocalizationStr(tip));
}

/// The level-start window takes this one's place.
void UINextRoom::Go() {
  // With every stage finished there is no level to start, so the button just closes the window.
  if (LocalUser::Current().FinishAllStage) {
    CurrentUI().ClosePop();
    return;
  }
  CurrentUI().Get<UIStage>()->PopStageInfo(false);
}

void UINextRoom::OnBackKey() {
  CurrentUI().ClosePop();
}

}  // namespace lh
