// The selector's boards: the price of a new piece, its styles, and what a locked style asks.

#include "events/build_progress/ui_build_progress_reward.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map/map_overlay_parts.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_manager.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

// Runs the furniture selector: ChangeSelectorMode opens either the price board or the select
// board, whose style part and lock part take turns. A piece's price passes through the surcharge
// and the subscriber's share, or through the festival branch, before it is written, and the price
// board is then placed beside the piece inside the free part of the screen. Style buttons and lock
// texts come from the unlock state that UserChapterManager reports. The methods share m_curFur,
// which must be set before a mode that shows a piece, and m_currentSelectObj, with m_ObjOrigin as
// the style to fall back to.
constexpr const char* kTag = "MapManager";
/// How far the price board stands from the point of its piece.
constexpr float kBoardOffset = 116;
/// How far it keeps from the edges of the screen and from the counters.
constexpr float kBoardMargin = 12;
/// How near the board's side its pointer may come: the rounding of its corners.
constexpr float kArrowCorner = 48;
// Anchored positions of the price text. The plain pair is for a lone price, the discounted pair
// for when the full price is shown as well; PlacePriceText picks the one for the current skin.
constexpr Vec2 kPriceAtSkin1{5, 3};
constexpr Vec2 kPriceAt{40, 3};
constexpr Vec2 kDiscountedPriceAtSkin1{0, -12.9f};
constexpr Vec2 kDiscountedPriceAt{120, 3};
constexpr const char* kMiniSuffix = "_mini";
constexpr std::string_view kViewPrefix = "p_";

using BuildResult = UserChapterManager::BuildResult;

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

// False also when there is no festival manager. ShowFestivalPrice dereferences the manager
// unchecked, so it may run only after this has returned true.
bool InFestivalChapter() {
  const Ref<FestivalManager> festival = FestivalManager::instance;
  return festival && festival->IsFestivalChapter(LocalUser::Current().CurrentChapter);
}

bool IsSubscribed() {
  return SubscribeManager::IsPlayerSubscribed();
}

/// The price with the surcharge of the newest room, before any discount.
int TaxedPrice(int price) {
  const LocalUser& user = LocalUser::Current();
  // Chapter and room must both be the newest; going back to an earlier room of the newest chapter
  // brings the plain price.
  const bool newestRoom =
      user.CurrentChapter == user.AvailableChapter && user.CurrentRoomOrder == user.AvailableRoomOrder;
  if (CoinTaxManager::IsActive() && newestRoom) {
    // TaxPercent is used as a fraction, not divided by 100: at 0.2 a price of 500 becomes 600.
    return price + RoundToInt(user.TaxPercent * static_cast<float>(price));
  }
  return price;
}

/// Where a piece's button and board stand: its build point, or else its base object.
Vec3 PiecePoint(const FurnitureData& furniture) {
  return map_parts::IsUnset(furniture.buildPos) ? furniture.baseView.pos : furniture.buildPos;
}

/// The box's rectangle in the space of another node.
Rect RectIn(const Node& space, const Box& box) {
  // The bounds start inverted, so the first corner replaces both. Taking the extremes of all
  // corners gives an upright rectangle even when the box is turned relative to the other node.
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const DVec3& corner : box.WorldCorners()) {
    const Vec2 point(space.ToLocal(corner));
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

/// Where the piece asks, unless only the other side has room.
bool OpensBelow(PopDir asked, Vec2 point, float height, const Rect& room) {
  // For a board 200 high the reach is 316. In a room from -500 to 500, a piece at y 300 would need
  // 616 above but only -16 below, so the board opens below even if Up was asked. With room on both
  // sides or on neither, the asked side stands.
  const float reach = kBoardOffset + height;
  const bool roomAbove = point.y + reach <= room.Max().y;
  const bool roomBelow = point.y - reach >= room.y;
  return asked == PopDir::Down ? roomBelow || !roomAbove : !roomAbove && roomBelow;
}

/// The board's place moved just enough to lie inside `room`, where it can.
Vec2 KeptWithin(const Rect& room, const Box& board, Vec2 place) {
  const Vec2 size = board.Size();
  // The limits are for the pivot, not the edges: a board 400 wide with pivot x 0.5, in a room from
  // -360 to 360, may stand between -160 and 160.
  const Vec2 low = room.Min() + size * board.Pivot();
  const Vec2 high = room.Max() - size * (Vec2(1) - board.Pivot());
  // A board larger than the room would put high under low, and clamp needs ordered bounds; such a
  // board is held to the lower left.
  return glm::clamp(place, low, glm::max(low, high));
}

// Strips the view prefix if there is one and adds the suffix: "p_sofa" and "sofa" both give
// "sofa_mini".
std::string MiniSpriteName(const ViewData& view) {
  std::string_view name = view.resName;
  if (name.starts_with(kViewPrefix)) {
    name.remove_prefix(kViewPrefix.size());
  }
  return std::string(name) + kMiniSuffix;
}

std::string UnlockWaySprite(BuildResult state) {
  switch (state) {
    case BuildResult::Fail_Ads:
      return "c_video_icon";
    case BuildResult::Fail_Money:
      return "c_furniture_gem";
    case BuildResult::Faile_Task:
      return "c_task_icon";
    default:
      return {};
  }
}

}  // namespace

// Gives 0 when no piece is chosen.
int MapManager::GetFurnitureId() {
  return m_curFur ? m_curFur->id : 0;
}

// The base price, before surcharge and subscriber's share. ShowCoinPrice applies those two; the
// festival branch shows this number as it is.
int MapManager::FurniturePrice(const FurnitureData& furniture) {
  return furniture.GetGold(ChapterManager::GetRoomLevel(-1, -1));
}

// Needs m_curFur. The state is asked for anew on each call, so a style unlocked in the meantime
// shows at the next refresh.
BuildResult MapManager::StyleState(const FurnitureData::Item& style) {
  const UserChapterManager& progress = *UserChapterManager::Instance;
  return progress.CheckObjUnlock(progress.GetUserFurnitureInfoItem(*m_curFur, style.id));
}

DVec3 MapManager::GetFurnitureObjPos() {
  if (!m_currentSelectObj) {
    return DVec3(0);
  }
  // Style ids count from 1 and buttons from 0, so style 3 stands at button 2. An id without a
  // button yields the zero point, the same as no selection.
  const int index = m_currentSelectObj->id - 1;
  if (index < 0 || index >= kStyleButtons) {
    return DVec3(0);
  }
  return m_furObjs[static_cast<size_t>(index)]->WorldPosition();
}

// Modes of the selector.

void MapManager::ChangeSelectorMode(MapSelectorMode mode) {
  if (m_lastSelectorMode == MapSelectorMode::None) {
    m_lastSelectorMode = mode;
  }
  if (mode != m_curSelectorMode) {
    // Both modes are stored before a board is shown, because ShowLockBoard and ChooseBoardStyle
    // read them. Going from UnlockObj to SelectObj leaves UnlockObj as the last mode, which is how
    // the style board knows to keep the selection.
    m_lastSelectorMode = m_curSelectorMode;
    m_curSelectorMode = mode;
    switch (mode) {
      case MapSelectorMode::UnlockFur:
        ShowPriceBoard();
        break;
      case MapSelectorMode::UnlockObj:
        ShowLockBoard();
        break;
      case MapSelectorMode::SelectObj:
        ShowStyleBoard();
        break;
      // The boards leave but the view stays on the piece, unlike None and Hide, which return it to
      // the middle of the room.
      case MapSelectorMode::PlayingAnim:
        FocusFurniture(*m_curFur, nullptr);
        BoardSetActive(m_selectBoard, false);
        BoardSetActive(m_selectUnlockBoard, false);
        break;
      case MapSelectorMode::None:
      case MapSelectorMode::Hide:
        BoardSetActive(m_selectBoard, false);
        BoardSetActive(m_selectUnlockBoard, false);
        FocusRoomCenter();
        break;
    }
  }
  // Reached on every call: repeating the current mode redraws no board but still asks the progress
  // window to hide.
  if (const Ref<UIBuildProgressReward> progress = map_parts::ProgressWindow()) {
    progress->TryHide();
  }
}

void MapManager::ShowLockBoard() {
  if (const Ref<UIBuildProgressReward> progress = map_parts::ProgressWindow()) {
    progress->ShowProgress();
  }
  m_unlockObjPart->SetActive(true);
  m_furPart->SetActive(false);
  m_unlockObjText->SetText(GetLockBoardTextStr());
  BoardSetActive(m_selectBoard, true);
  // Coming from UnlockFur, the price board is the one being replaced and closes through
  // BoardSetActive; from other modes it is just switched off.
  if (m_lastSelectorMode == MapSelectorMode::UnlockFur) {
    BoardSetActive(m_selectUnlockBoard, false);
  } else {
    m_selectUnlockBoard->SetActive(false);
  }
  FocusFurniture(*m_curFur, nullptr);
}

void MapManager::ShowStyleBoard() {
  if (const Ref<UIBuildProgressReward> progress = map_parts::ProgressWindow()) {
    progress->ShowProgress();
  }
  m_furPart->SetActive(true);
  m_unlockObjPart->SetActive(false);
  // Settles the selected style and fills the buttons before the board is activated.
  RefreshFurObjBoard();
  BoardSetActive(m_selectBoard, true);
  m_selectUnlockBoard->SetActive(false);
  FocusFurniture(*m_curFur, nullptr);
}

// The price board.

void MapManager::ShowPriceBoard() {
  BoardSetActive(m_selectUnlockBoard, true);
  m_selectBoard->SetActive(false);
  m_unlockObjPart->SetActive(false);
  m_furPart->SetActive(false);
  const int price = FurniturePrice(*m_curFur);
  if (InFestivalChapter()) {
    ShowFestivalPrice(price);
  } else {
    ShowCoinPrice(price);
  }
  PlacePriceBoard();
  m_furName->SetText(map_parts::Localized(m_curFur->nickName));
  // The progress window is held only when the selector was entered from the preview mode.
  HoldProgress(m_lastMode == MapMode::Preview);
  FocusRoomCenter();
}

void MapManager::ShowFestivalPrice(int price) {
  const FestivalManager& festival = *FestivalManager::instance;
  const std::string name = festival.GetFestivalStr();
  const int coins = festival.GetCoin(name);
  const bool runsHere =
      festival.IsActive() && festival.IsActivitingFestivalChapter(LocalUser::Current().CurrentChapter);
  // Cases where one currency covers the whole price. While the festival runs in this chapter the
  // festival coin is shown however few the player has; otherwise it takes a full purse. With no
  // coins at all the price is entirely in gems.
  if (runsHere || coins >= price || coins == 0) {
    m_festivalCoinNotEnough->SetActive(false);
    m_coinIcon->GetNode()->SetActive(true);
    AppExtensions::SetSprite(m_coinIcon, runsHere || coins >= price ? "c_" + name : "c_diamond_1");
    m_furUnlockNum->SetText(std::to_string(price));
    m_subscribeDiscount->SetActive(false);
    m_discountCoinText->GetNode()->SetActive(false);
    PlacePriceText(kPriceAtSkin1, kPriceAt);
    return;
  }
  // Part in festival coins, the rest in gems; the plain price stays as it was.
  m_coinIcon->GetNode()->SetActive(false);
  m_festivalCoinNotEnough->SetActive(true);
  AppExtensions::SetSprite(AppExtensions::FindComponent<Image>(m_festivalCoinNotEnough, "FestivalCoinIcon"),
                           "c_" + name);
  AppExtensions::FindComponent<Text>(m_festivalCoinNotEnough, "FestivalCoinCount")->SetText(std::to_string(coins));
  // With a price of 300 and 120 festival coins left after the festival, the board reads 120 coins
  // and 180 gems. The conditions above keep both numbers over zero here.
  AppExtensions::FindComponent<Text>(m_festivalCoinNotEnough, "MoneyCount")->SetText(std::to_string(price - coins));
}

void MapManager::ShowCoinPrice(int price) {
  m_festivalCoinNotEnough->SetActive(false);
  m_coinIcon->GetNode()->SetActive(true);
  AppExtensions::SetSprite(m_coinIcon, "c_coin_1");
  // The surcharge comes first and the subscriber's share is taken of the rounded result. At a
  // share of 0.8, a taxed price of 600 is shown as 480.
  const int taxed = TaxedPrice(price);
  const bool subscribed = IsSubscribed();
  m_subscribeDiscount->SetActive(subscribed);
  m_discountCoinText->GetNode()->SetActive(subscribed);
  if (subscribed) {
    // Despite its name this text carries the full price; the discounted one goes to
    // m_furUnlockNum, which in each branch holds what is to be paid.
    m_discountCoinText->SetText(std::to_string(taxed));
    PlacePriceText(kDiscountedPriceAtSkin1, kDiscountedPriceAt);
    const int discounted = RoundToInt(static_cast<float>(taxed) * CoinTaxManager::kSubscriberShare);
    m_furUnlockNum->SetText(std::to_string(discounted));
    return;
  }
  PlacePriceText(kPriceAtSkin1, kPriceAt);
  m_furUnlockNum->SetText(std::to_string(taxed));
}

void MapManager::PlacePriceText(Vec2 skin1, Vec2 others) {
  m_furUnlockNum->GetNode()->Get<Box>()->SetAnchoredPosition(IsSkin1() ? skin1 : others);
}

void MapManager::PlacePriceBoard() {
  // The depth is dropped, and the point is compared directly with coordinates in the space of the
  // board's parent, the space PriceBoardRoom returns.
  const Vec2 point(PiecePoint(*m_curFur));
  const Ref<Box> board = m_selectUnlockBoard->Get<Box>();
  const Rect room = PriceBoardRoom(*board->GetNode()->Parent());
  const bool below = OpensBelow(m_curFur->popdir, point, board->Size().y, room);
  m_arrowUp->SetActive(below);
  m_arrowDown->SetActive(!below);
  // The pivot goes to the edge facing the piece, so kBoardOffset measures the gap to that edge: a
  // board below a piece at y 300 has its top at 184. It must be set before KeptWithin, which reads
  // it.
  board->SetPivot(Vec2(0.5f, below ? 1.0f : 0.0f));
  const Vec2 place = KeptWithin(room, *board, Vec2(point.x, point.y + (below ? -kBoardOffset : kBoardOffset)));
  board->SetAnchoredPosition(place);
  // Passes how far the piece lies from the board's centre; zero unless the board was moved aside.
  PointArrowAt(point.x - place.x, board->Size().x);
}

/// The screen in the board's space, less the band of the counters and the settings at its top.
Rect MapManager::PriceBoardRoom(const Node& space) {
  Rect room = RectIn(space, *m_selector->Get<Box>());
  // Lowered to the bottom of the lowest active group. With the screen's top at 960 and groups
  // reaching down to 840 and 860, the ceiling is 840, and 828 after the margin.
  float ceiling = room.Max().y;
  for (const char* group : {"TopLeft", "TopRight"}) {
    const Ref<Node> node = HudManager::Find(group);
    if (node && node->IsActive()) {
      ceiling = std::min(ceiling, RectIn(space, *node->Get<Box>()).y);
    }
  }
  room.height = ceiling - room.y;
  return Rect::FromCorners(room.Min() + kBoardMargin, room.Max() - kBoardMargin);
}

/// A board moved aside still points at its piece, as far as its rounded corners let it.
void MapManager::PointArrowAt(float x, float boardWidth) {
  // Both arrows are moved, though PlacePriceBoard shows only one of them.
  for (const Ref<Node>& arrow : {m_arrowUp, m_arrowDown}) {
    const Ref<Box> box = arrow->Get<Box>();
    // A board 400 wide with an arrow 40 wide gives 200 - 48 - 20 = 132: a piece 90 aside is met
    // exactly, one 170 aside only as far as 132. The floor of zero keeps the clamp's bounds in
    // order on a narrow board.
    const float reach = std::max(0.0f, boardWidth / 2 - kArrowCorner - box->Size().x / 2);
    box->SetAnchoredPosition(Vec2(std::clamp(x, -reach, reach), box->AnchoredPosition().y));
  }
}

// The style board.

void MapManager::ChooseBoardStyle() {
  const bool fromLockBoard =
      m_lastSelectorMode == MapSelectorMode::UnlockObj || m_curSelectorMode == MapSelectorMode::UnlockObj;
  if (fromLockBoard) {
    // A style that was only tried and is still locked gives way to m_ObjOrigin; one that has just
    // been unlocked stays selected.
    if (m_currentSelectObj && StyleState(*m_currentSelectObj) != BuildResult::Success) {
      m_currentSelectObj = m_ObjOrigin;
    }
    return;
  }
  const UserChapterManager& progress = *UserChapterManager::Instance;
  const std::shared_ptr<FurnitureInfo> built =
      progress.currentUserRoom ? progress.currentUserRoom->Get(m_curFur->id) : nullptr;
  // A piece already built opens on the style it wears; an id of 0 counts as no style yet.
  if (built && built->currentObjId != 0) {
    for (const FurnitureData::Item& style : m_curFur->iconDatas) {
      if (style.id == built->currentObjId) {
        m_currentSelectObj = style;
        m_ObjOrigin = style;
      }
    }
    return;
  }
  for (const FurnitureData::Item& style : m_curFur->iconDatas) {
    // For a piece not built yet, the first unlocked style in configuration order wins.
    if (StyleState(style) == BuildResult::Success) {
      m_currentSelectObj = style;
      m_ObjOrigin = style;
      return;
    }
  }
  // Reached when every style of an unbuilt piece is locked, which is an error in the
  // configuration. The selection is left untouched.
  GameDebug::LogError(kTag, m_curFur->nickName + "家具需要一个没有解锁条件的款式,请策划检查配置！");
}

void MapManager::RefreshFurObjBoard() {
  // All buttons go off first, so a piece with fewer styles does not show leftovers of the one
  // before.
  for (const Ref<Node>& button : m_furObjs) {
    button->SetActive(false);
  }
  ChooseBoardStyle();
  if (!m_currentSelectObj) {
    return;
  }
  // Styles beyond the number of buttons are not shown.
  const size_t count = std::min(m_curFur->iconDatas.size(), static_cast<size_t>(kStyleButtons));
  for (size_t i = 0; i < count; ++i) {
    FillStyleButton(static_cast<int>(i));
  }
}

// The index serves both the button and the style list and is not checked here; RefreshFurObjBoard
// keeps it below both sizes.
void MapManager::FillStyleButton(int index) {
  const Ref<Node> button = m_furObjs[static_cast<size_t>(index)];
  const FurnitureData::Item& style = m_curFur->iconDatas[static_cast<size_t>(index)];
  button->SetActive(true);
  const Ref<Image> picture = AppExtensions::FindComponent<Image>(button, "IconImg");
  picture->SetSprite(GameBundleManager::GetSprite(MiniSpriteName(style.view)));
  if (!IsSkin1()) {
    picture->SetNativeSize();
  }
  SetStyleFrame(index);
  const BuildResult state = StyleState(style);
  const Ref<Image> way = AppExtensions::FindComponent<Image>(button, "IconUnlockWay");
  if (state == BuildResult::Success) {
    way->GetNode()->SetActive(false);
  } else if (state == BuildResult::Fail_Ads || state == BuildResult::Fail_Money || state == BuildResult::Faile_Task ||
             state == BuildResult::Faile_Activity) {
    way->GetNode()->SetActive(true);
    AppExtensions::SetSprite(way, UnlockWaySprite(state));
  }
}

// Builds the sprite name from two independent facts: a locked style that is selected gets
// "c_furniture_gem_frame_selected".
void MapManager::SetStyleFrame(int index) {
  const FurnitureData::Item& style = m_curFur->iconDatas[static_cast<size_t>(index)];
  const bool unlocked = StyleState(style) == BuildResult::Success;
  const bool chosen = m_currentSelectObj && m_currentSelectObj->id == style.id;
  const std::string frame =
      std::string(unlocked ? "c_furniture_frame" : "c_furniture_gem_frame") + (chosen ? "_selected" : "");
  AppExtensions::SetSprite(AppExtensions::FindComponent<Image>(m_furObjs[static_cast<size_t>(index)], "IconBg"), frame);
}

// The lock board.

std::string MapManager::AdsCountKey(int furnitureId, int styleId) {
  // Chapter 2, room 3, piece 14 and style 2 give "c2_r3_f14_obj2_AdsCount". Counts are looked up
  // by this text, so another form would no longer find those already stored.
  const LocalUser& user = LocalUser::Current();
  return "c" + std::to_string(user.CurrentChapter) + "_r" + std::to_string(user.CurrentRoomOrder) + "_f" +
         std::to_string(furnitureId) + "_obj" + std::to_string(styleId) + "_AdsCount";
}

std::string MapManager::GetLockBoardTextStr() {
  if (!m_curFur || !m_currentSelectObj) {
    return {};
  }
  const UserChapterManager& progress = *UserChapterManager::Instance;
  const std::shared_ptr<FurnitureInfo::Item> record =
      progress.GetUserFurnitureInfoItem(*m_curFur, m_currentSelectObj->id);
  switch (progress.CheckObjUnlock(record)) {
    case BuildResult::Fail_Ads: {
      const int watched = DB::GetInt(AdsCountKey(m_curFur->id, m_currentSelectObj->id));
      // Of 3 required ads, 2 watched select the text for the last one, which takes no number; 1
      // watched fills in 2 remaining.
      if (record->ads == watched + 1) {
        return map_parts::Localized("UnlockObj_Ads_Last");
      }
      return Format(map_parts::Localized("UnlockObj_Ads"), record->ads - watched);
    }
    case BuildResult::Fail_Money:
      return Format(map_parts::Localized("UnlockObj_Money"), record->money);
    default:
      return {};
  }
}

}  // namespace lh
