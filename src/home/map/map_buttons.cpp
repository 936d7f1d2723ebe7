// The buttons over the room's pieces, and which pieces may be built now.

#include <climits>
#include <map>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map/map_overlay_parts.h"
#include "home/story/story_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "shell/data/local_user.h"
#include "shell/remind_dot_manager.h"
#include "shell/windows/ui_game_tips.h"

namespace lh {
namespace {

constexpr const char* kTag = "MapManager";
constexpr float kIconSize = 110;
constexpr float kLockIconSize = 80;
constexpr float kTipSeconds = 2;
/// At most this many pieces are offered at once.
constexpr size_t kMostOffered = 4;
constexpr int kFirstGroup = 1;
constexpr int kLastGroup = 10;
constexpr Vec3 kEffectScale{100, 100, 1};

// Needs the progress manager to exist, so callers that may run without it must check Instance
// first.
UserChapterManager& Progress() {
  return *UserChapterManager::Instance;
}

int CurrentRoomId() {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder);
}

bool IsBuilt(int furnitureId) {
  return Progress().ActiviteFurniture(furnitureId);
}

// Styles are numbered from 1 here, unlike the entries of iconDatas.
bool IsStyleUnlocked(const FurnitureData& furniture, int style) {
  const UserChapterManager& progress = Progress();
  return progress.CheckObjUnlock(progress.GetUserFurnitureInfoItem(furniture, style)) ==
         UserChapterManager::BuildResult::Success;
}

/// The pieces of one priority that are offered: by group, those of the lowest order.
using Offer = std::map<int, std::vector<const FurnitureData*>>;

// Finds the offer in one pass, without sorting. A lower priority throws away what was gathered;
// within a group a lower order replaces the pieces and an equal one joins them. Given priority 2,
// then three pieces of priority 1 in group 1 with orders 3, 2 and 2, only the last two remain. The
// offer holds plain pointers, so the room must outlive it.
void ConsiderPiece(const FurnitureData& piece, int& priority, Offer& offer) {
  if (piece.unlockPriority > priority) {
    return;
  }
  if (piece.unlockPriority < priority) {
    offer.clear();
    priority = piece.unlockPriority;
  }
  std::vector<const FurnitureData*>& group = offer[piece.unlockGroup];
  if (group.empty() || piece.unlockOrder < group.front()->unlockOrder) {
    group = {&piece};
  } else if (piece.unlockOrder == group.front()->unlockOrder) {
    group.push_back(&piece);
  }
}

}  // namespace

// The can-build list.

void MapManager::SetChooseFurnitureId(int furnitureId) {
  m_chooseFurnitureId = furnitureId;
  // The room is kept with the choice, so that the choice counts only while the player is in that
  // room.
  m_chooseRoomId = CurrentRoomId();
}

// On true the chosen piece has been added and is the sole offer. A choice made in another room is
// ignored but kept; one that has been built is forgotten, and the usual selection takes over.
bool MapManager::KeepChosenFurniture() {
  if (m_chooseFurnitureId <= 0 || m_chooseRoomId != CurrentRoomId()) {
    return false;
  }
  if (!IsBuilt(m_chooseFurnitureId)) {
    m_canBuildFurnituresId.Add(m_chooseFurnitureId);
    return true;
  }
  m_chooseFurnitureId = -1;
  return false;
}

void MapManager::AddLowestPriorityPieces() {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder);
  if (!room) {
    return;
  }
  // Starts at the highest int so that the first unbuilt piece sets the real priority.
  int priority = INT_MAX;
  Offer offer;
  for (const auto& piece : room->furnitures) {
    if (piece && !IsBuilt(piece->id)) {
      ConsiderPiece(*piece, priority, offer);
    }
  }
  // Groups are served in ascending order and share the limit of 4: with three pieces in group 1
  // and two in group 2, the second piece of group 2 is left out. Groups outside 1 to 10 are not
  // offered.
  for (int group = kFirstGroup; group <= kLastGroup; ++group) {
    const auto found = offer.find(group);
    if (found == offer.end()) {
      continue;
    }
    for (const FurnitureData* piece : found->second) {
      if (m_canBuildFurnituresId.size() >= kMostOffered) {
        return;
      }
      m_canBuildFurnituresId.Add(piece->id);
    }
  }
}

void MapManager::RefreshCanBuildList() {
  m_canBuildFurnituresId.clear();
  // The order of the two tests matters, since KeepChosenFurniture reaches the progress manager
  // through IsBuilt. Without that manager the list stays empty.
  if (!UserChapterManager::Instance || KeepChosenFurniture()) {
    return;
  }
  AddLowestPriorityPieces();
}

// The list of buttons.

void MapManager::MapBtnList::Init() {
  for (int i = 0; i < kButtonCount; ++i) {
    m_mapBtns.push_back(std::make_unique<MapBtn>(m_defaultBtn));
  }
}

void MapManager::MapBtnList::OnRoomChange(int chapterId, int roomOrder) {
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(chapterId, roomOrder);
  const size_t count = room ? room->furnitures.size() : 0;
  // Button i serves piece i. Buttons beyond the room's pieces get null, which clears the piece
  // they had in the last room; pieces beyond the number of buttons get none.
  for (size_t i = 0; i < m_mapBtns.size(); ++i) {
    m_mapBtns[i]->OnRoomChange(i < count ? room->furnitures[i] : nullptr);
  }
}

void MapManager::MapBtnList::Show() {
  for (const auto& button : m_mapBtns) {
    // The mode has to come first, as both the icon and the effect are chosen by it. It is worked
    // out anew because the can-build list may have changed.
    button->AutoChangeMode();
    button->RefreshPrefab();
    button->SetCanBuildEffect(true);
  }
}

void MapManager::MapBtnList::Hide() {
  for (const auto& button : m_mapBtns) {
    button->Hide();
  }
}

// The list keeps ownership of the button. Null means that no button serves this piece in the
// current room.
MapManager::MapBtn* MapManager::MapBtnList::GetMapBtn(int furnitureId) {
  for (const auto& button : m_mapBtns) {
    if (button->Furniture() && button->Furniture()->id == furnitureId) {
      return button.get();
    }
  }
  return nullptr;
}

// One button.

MapManager::MapBtn::MapBtn(Ref<Node> templateButton) {
  m_obj = templateButton->Clone(templateButton->Parent());
  m_obj->SetActive(true);
  const Ref<Node> btn = AppExtensions::FindTransform(m_obj, "Btn");
  m_img = btn->Get<Image>();
  m_btn = btn->Get<Button>();
  m_anim = btn->Get<ClipPlayer>();
  btn->SetActive(true);
  // The callback holds this button's address, so the button must not be moved or copied; the list
  // keeps each one behind its own pointer for that.
  AddClickEvent(m_btn, Callback<bool()>([this] { return OnClickBtn(); }));
  m_percentText = AppExtensions::FindComponent<Text>(m_obj, "unlockPrecent");
  AppExtensions::SetActive(m_percentText, false);
  m_storyTips = AppExtensions::FindTransform(m_obj, "StoryTips");
  AppExtensions::SetActive(m_storyTips, false);
  // In the two skins without the tag m_finishTag stays null, and ShowBuiltIcon picks the other
  // look by that.
  if (IsUseFinishTag()) {
    m_finishTag = AppExtensions::FindTransform(m_obj, "FinishTag");
  }
}

bool MapManager::MapBtn::IsUseFinishTag() {
  const AppSkin& skin = App::Skin();
  return skin != AppSkin::Skin2() && skin != AppSkin::Skin3();
}

void MapManager::MapBtn::OnRoomChange(std::shared_ptr<FurnitureData> furniture) {
  m_furniture = std::move(furniture);
  if (m_furniture) {
    // A piece without a build position of its own gets its button where its base object stands.
    const bool onBase = map_parts::IsUnset(m_furniture->buildPos);
    m_obj->SetLocalPosition(onBase ? m_furniture->baseView.pos : m_furniture->buildPos);
    m_obj->SetName("BtnObj" + std::to_string(m_furniture->id));
  }
  // The node and m_isShow are reset together. Were m_isShow left true, the next ShowAgile would
  // return early and the button would stay inactive.
  m_obj->SetActive(false);
  m_isShow = false;
  AutoChangeMode();
}

void MapManager::MapBtn::AutoChangeMode() {
  if (!m_furniture) {
    m_mode = MapBtnMode::None;
    return;
  }
  const bool offered = m_canBuildFurnituresId.Contains(m_furniture->id);
  // Outside Preview only offered pieces have a button. In Preview the others show too: a built
  // piece as CanChange or, with styles still locked, ShowPercent, and an unbuilt one that is not
  // offered as Lock.
  if (m_curMode != MapMode::Preview) {
    m_mode = offered ? MapBtnMode::CanBuild : MapBtnMode::Hide;
  } else if (IsBuilt(m_furniture->id)) {
    m_mode = AllObjUnlocked() ? MapBtnMode::CanChange : MapBtnMode::ShowPercent;
  } else {
    m_mode = offered ? MapBtnMode::CanBuild : MapBtnMode::Lock;
  }
}

int MapManager::MapBtn::UnlockedStyles() const {
  int unlocked = 0;
  for (size_t style = 1; style <= m_furniture->iconDatas.size(); ++style) {
    unlocked += IsStyleUnlocked(*m_furniture, static_cast<int>(style)) ? 1 : 0;
  }
  return unlocked;
}

bool MapManager::MapBtn::AllObjUnlocked() const {
  return UnlockedStyles() == static_cast<int>(m_furniture->iconDatas.size());
}

// With 2 of 3 styles unlocked this gives "2/3", and with 3 of 3 an empty string.
std::string MapManager::MapBtn::GetUnlockPrecentStr() const {
  const int unlocked = UnlockedStyles();
  const int all = static_cast<int>(m_furniture->iconDatas.size());
  return unlocked == all ? std::string() : std::to_string(unlocked) + "/" + std::to_string(all);
}

void MapManager::MapBtn::ShowIcon(const std::string& sprite, float size) {
  AppExtensions::SetSprite(m_img, sprite);
  m_img->GetNode()->Get<Box>()->SetSize(Vec2(size));
}

// The plain sprite is used only where there is no finish tag; otherwise the piece's own icon is
// shown with the tag on it.
void MapManager::MapBtn::ShowBuiltIcon(const std::string& plainSprite) {
  if (m_finishTag) {
    ShowIcon(m_furniture->iconResName, kIconSize);
    m_finishTag->SetActive(true);
  } else {
    ShowIcon(plainSprite, kIconSize);
  }
}

void MapManager::MapBtn::RefreshPrefab() {
  // Both marks go off first and only the modes that need them turn them on, so none is left from
  // the mode before.
  AppExtensions::SetActive(m_storyTips, false);
  AppExtensions::SetActive(m_finishTag, false);
  switch (m_mode) {
    case MapBtnMode::None:
      m_obj->SetActive(false);
      break;
    case MapBtnMode::CanBuild:
      m_anim->Play("Icon_Idle");
      AppExtensions::SetActive(m_percentText, false);
      ShowIcon(m_furniture->iconResName, kIconSize);
      if (StoryManager::Instance && StoryManager::Instance->HasFurnitureStory(CurrentRoomId(), m_furniture->id)) {
        m_storyTips->SetActive(true);
      }
      ShowAgile();
      break;
    case MapBtnMode::Hide:
      AppExtensions::SetActive(m_percentText, false);
      // The node goes inactive only after the hide animation has ended. Hide also reaches buttons
      // without a piece, so this case must not read m_furniture.
      HideAgile(Callback(m_obj, [obj = m_obj] { obj->SetActive(false); }));
      break;
    case MapBtnMode::ShowPercent:
      ShowBuiltIcon("c_room_replace2");
      m_percentText->GetNode()->SetActive(true);
      m_percentText->SetText(GetUnlockPrecentStr());
      ShowAgile();
      break;
    case MapBtnMode::CanChange:
      AppExtensions::SetActive(m_percentText, false);
      ShowBuiltIcon("c_room_replace1");
      // The icon may still be playing "Icon_Idle" from its time as CanBuild. ShowAgile runs the
      // completion even if the button is already visible, so the clip is stopped either way.
      ShowAgile([this] { StopFrameAnimation(); });
      break;
    case MapBtnMode::Lock:
      AppExtensions::SetActive(m_percentText, false);
      ShowIcon("c_room_replace_lock", kLockIconSize);
      ShowAgile([this] { StopFrameAnimation(); });
      break;
  }
}

void MapManager::MapBtn::StopFrameAnimation() {
  if (m_anim) {
    m_anim->Stop();
  }
}

void MapManager::MapBtn::ShowAgile(Action completion) {
  // m_isShow turns true when the animation starts, not when it ends. A second call during it
  // therefore plays nothing and runs its completion at once.
  if (m_isShow) {
    if (completion) {
      completion();
    }
    return;
  }
  m_isPlayingAgile = true;
  m_isShow = true;
  m_obj->SetActive(true);
  AgileManager::Mode2("previewBtnShow", m_obj)
      .OnAllComplete([completion] {
        // The lambda captures only the completion: m_isPlayingAgile is static and shared by the
        // buttons.
        m_isPlayingAgile = false;
        if (completion) {
          completion();
        }
      })
      .Play();
}

void MapManager::MapBtn::HideAgile(Action completion) {
  StopFrameAnimation();
  // A button already hidden skips the animation, yet its completion still runs, so callers can
  // rely on it for their follow-up.
  if (!m_isShow) {
    if (completion) {
      completion();
    }
    return;
  }
  m_isShow = false;
  m_isPlayingAgile = true;
  AgileManager::Mode2("previewBtnHide", m_obj)
      .OnAllComplete([completion] {
        m_isPlayingAgile = false;
        if (completion) {
          completion();
        }
      })
      .Play();
}

void MapManager::MapBtn::SetCanBuildEffect(bool show) {
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  const bool affordable = m_furniture && dots && dots->BuildPosDotActive(*m_furniture);
  if (show && m_mode == MapBtnMode::CanBuild && affordable) {
    // A living effect is kept, so repeated calls do not stack new ones; it is made again only when
    // its object is gone.
    if (!m_effect || !m_effect->EffectObj()) {
      m_effect = EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_Icon");
      m_effect->SetTarget(m_obj, true);
      m_effect->SetLocalPosition(Vec3(0));
      m_effect->SetScale(kEffectScale);
      m_effect->Play();
    }
    return;
  }
  if (m_effect) {
    AppExtensions::SetActive(m_effect->EffectObj(), false);
    m_effect.reset();
  }
}

// Sets the mode directly instead of through AutoChangeMode, which could give CanBuild again for an
// offered piece.
void MapManager::MapBtn::Hide() {
  m_mode = MapBtnMode::Hide;
  RefreshPrefab();
  SetCanBuildEffect(false);
}

// Clicks.

bool MapManager::MapBtn::OpenBuilt() {
  const std::shared_ptr<FurnitureInfo> record = Progress().currentUserRoom->Get(m_furniture->id);
  m_curFur = m_furniture;
  const auto styles = m_furniture->iconDatas;
  for (const FurnitureData::Item& style : styles) {
    // Preselects the style the player has in place. Without a record or a matching style, the
    // earlier selection stays.
    if (record && style.id == record->currentObjId) {
      m_currentSelectObj = style;
    }
  }
  ChangeMode(MapMode::FurnitureSelector);
  ChangeSelectorMode(MapSelectorMode::SelectObj);
  SetCloseBtnActive(false);
  return true;
}

bool MapManager::MapBtn::OpenUnbuilt() {
  m_curFur = m_furniture;
  const UserChapterManager& progress = Progress();
  for (const auto& record : progress.furnitureInfosDefault) {
    if (!record || record->furnitureId != m_furniture->id) {
      continue;
    }
    // Entry k of unlockObjIds belongs to entry k of iconDatas, so the loop ends with the shorter
    // list. The first style that may be unlocked becomes both the selection and the origin.
    for (size_t k = 0; k < record->unlockObjIds.size() && k < m_furniture->iconDatas.size(); ++k) {
      if (progress.CheckObjUnlock(record->unlockObjIds[k]) == UserChapterManager::BuildResult::Success) {
        m_currentSelectObj = m_furniture->iconDatas[k];
        m_ObjOrigin = m_furniture->iconDatas[k];
        ChangeMode(MapMode::FurnitureSelector);
        ChangeSelectorMode(MapSelectorMode::UnlockFur);
        return true;
      }
    }
    // Only the first default record of the piece counts, so the search ends here even if none of
    // its styles could be used.
    break;
  }
  // Reached when no style can be unlocked: the message asks for the configuration to give each
  // piece at least one style without an unlock condition.
  GameDebug::LogError(kTag, m_furniture->nickName + "家具至少需要一个没有解锁条件的款式,请策划检查配置！");
  return false;
}

bool MapManager::MapBtn::TellLocked() {
  const std::string tip =
      Format(map_parts::Localized("UIPreview_NotUnlockTip"), map_parts::Localized(m_furniture->nickName));
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(tip, kTipSeconds, false);
  return false;
}

// False means that the piece could not be opened, because it is locked or has no usable style. A
// click in a mode without an action gives true.
bool MapManager::MapBtn::OnClickBtn() {
  switch (m_mode) {
    case MapBtnMode::ShowPercent:
    case MapBtnMode::CanChange:
      return OpenBuilt();
    case MapBtnMode::CanBuild:
      return OpenUnbuilt();
    case MapBtnMode::Lock:
      return TellLocked();
    case MapBtnMode::None:
    case MapBtnMode::Hide:
      break;
  }
  return true;
}

std::string map_parts::Localized(const std::string& key) {
  return LocalizationManager::GetLocalizationStr(key);
}

bool map_parts::IsUnset(Vec3 point) {
  constexpr float kUnsetDistance = 1e-10f;
  // Compares the squared length, so the limit is a distance of 0.00001: (0.001, 0, 0) gives
  // 0.000001 and counts as set, while the origin counts as unset.
  return point.x * point.x + point.y * point.y + point.z * point.z < kUnsetDistance;
}

}  // namespace lh
