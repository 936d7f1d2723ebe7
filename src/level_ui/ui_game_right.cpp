/*
 * Runs the booster buttons beside the board, along with the settings fold-out, the tips and the
 * dim mask. A tap goes to OnClickItem, which cancels an armed booster, arms one the player holds,
 * or offers to sell one. Arming stores the booster in the level's UsingItem and calls OnUseItem,
 * which puts up the mask and the info card; SelectTarget then applies the booster to a cell,
 * disarms it and charges the inventory if it worked. Between those calls the state lives in
 * UsingItem, currentIndex, m_isItemUsed and m_exchangeFirstPos, so they have to be set before the
 * mask goes up and the first cell is picked.
 */
#include "level_ui/ui_game_right.h"

#include <string>

#include "board/game_area.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/background_selector/ui_back_ground_selector.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_buy_item.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_give_up.h"
#include "platform/core/enum_names.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_game_tips.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr float kLockedToastSeconds = 2;
// Anchored positions of the info card: x is -330 while it is away and 70 while it is shown.
constexpr Vec2 kInfoAway{-330, 0};
constexpr Vec2 kInfoShown{70, 0};
/// The dim layer on the board's side is drawn under the board while idle, and over it while a booster is armed.
constexpr int kBoardMaskIdleOrder = 100;
constexpr int kBoardMaskArmedOrder = -6;

GameLogic* Logic() {
  return GameLogic::Instance.Get();
}

const LumenhallSettingData* Settings() {
  return LumenhalleApp::SettingData.get();
}

// Gives None before the settings are loaded or for a slot beyond the configured list.
GameItem BoosterOf(int index) {
  const LumenhallSettingData* settings = Settings();
  const auto slot = static_cast<size_t>(index);
  return settings && slot < settings->InGameBoosters.size() ? settings->InGameBoosters[slot] : GameItem::None;
}

// A slot without an entry gets level 0, which IsUnlocked passes for an available stage of 0 or
// more.
int UnlockLevelOf(int index) {
  const LumenhallSettingData* settings = Settings();
  const auto slot = static_cast<size_t>(index);
  return settings && slot < settings->InGameBoosterLevel.size() ? settings->InGameBoosterLevel[slot] : 0;
}

GameUserItemManager* Inventory() {
  return GameUserItemManager::Instance.Get();
}

bool IsTimeRewardStage() {
  const GameLogic* logic = Logic();
  return logic && logic->gameArea && logic->gameArea->StageType == StageType::TimeReward;
}

// Does nothing for an empty node or one without a Box, so callers can pass the result of a lookup
// as it is.
void SetAnchored(const Ref<Node>& node, Vec2 position) {
  if (const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>()) {
    box->SetAnchoredPosition(position);
  }
}

void SetExtraSize(const Ref<Node>& node, Vec2 size) {
  if (const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>()) {
    box->SetExtraSize(size);
  }
}

void StopAgile(const Ref<Node>& node) {
  if (const Ref<UIAgileObject> player = node ? node->Get<UIAgileObject>() : Ref<UIAgileObject>()) {
    player->Stop(true);
  }
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void SetMaskOrder(const Ref<Canvas>& canvas, int order) {
  if (canvas) {
    canvas->SetSortingOrder(order);
  }
}

// The squared distance is 1 only for cells that share an edge: (3,4) and (3,5) give 1, a diagonal
// pair gives 2, and a cell with itself gives 0.
bool IsNeighbour(Position a, Position b) {
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  return dx * dx + dy * dy == 1;
}

}  // namespace

void UIGameRight::OnCreate() {
  Instance = this;
  BindSetting();
  BindBoosters();
  itemInfo = Find<Box>("ImageInfo");
  imageBoosterIcon = Find<Image>("ImageBoosterIcon");
  textBoosterName = Find<Text>("TextBoosterName");
  textBoosterDes = Find<Text>("TextBoosterDes");
  boosterContent = Find<Node>("BoosterContent");
  boosterUsingContent = Find<Node>("BoosterUsingContent");
  BindMasks();
  BindTips();
  // Subscribes last, because RefreshView works on the nodes bound above. OnDestroy has to remove
  // the same object and method pair.
  MessageCenter::Instance().AddListener(MessageName::ON_USER_ITEM_CHANGE, Callback(this, &UIGameRight::RefreshView));
}

void UIGameRight::OnDestroy() {
  MessageCenter::Instance().RemoveListener(MessageName::ON_USER_ITEM_CHANGE, Callback(this, &UIGameRight::RefreshView));
}

// The music and effect buttons are each looked up twice, once as a node and once as the image on
// that node. The mask and the cloned button both close the board again.
void UIGameRight::BindSetting() {
  settingBoard = Find<Node>("SettingBoard");
  buttonSettingMask = Find<Image>("ButtonSettingMask");
  AddClickEvent("ButtonSettingMask", [this] { HideSetting(); });
  AddClickEvent("ButtonSettingClone", [this] { HideSetting(); });
  AddClickEvent("ButtonSetting", [this] { ShowSetting(); });
  buttonQuit = Find<Node>("ButtonQuit");
  AddClickEvent("ButtonQuit", [this] { OnQuit(); });
  buttonMusic = Find<Node>("ButtonMusic");
  AddClickEvent("ButtonMusic", [this] { ToggleMusic(); });
  imageMusic = Find<Image>("ButtonMusic");
  buttonEffect = Find<Node>("ButtonEffect");
  AddClickEvent("ButtonEffect", [this] { ToggleEffect(); });
  imageEffect = Find<Image>("ButtonEffect");
  buttonBackground = Find<Node>("ButtonBackGround");
  // The current state is asked for at the tap, not when the button is bound, so the window opens
  // in whichever state is active then.
  AddClickEvent("ButtonBackGround", [] { App::Instance->CurentState()->UI.Show<UIBackGroundSelector>(); });
  AppExtensions::SetActive(buttonBackground, ModuleSwitch::Instance().Get("ChangeGameBg").IsActive());
}

void UIGameRight::BindBoosters() {
  for (int i = 0; i < kBoosterSlots; ++i) {
    Booster& booster = m_items[static_cast<size_t>(i)];
    booster.button = Find<Node>("InGameItem" + std::to_string(i + 1));
    booster.image = booster.button ? booster.button->Get<Image>() : Ref<Image>();
    booster.count = GetChildComponent<Text>("ItemCount", booster.button);
    booster.add = Find("ImageAdd", booster.button);
    booster.countBG = Find("ImageCountBG", booster.button);
    // Node names count from 1 while the handler gets the index from 0. A tap passes false for
    // force; only BuyBooster passes true.
    AddClickEvent("InGameItem" + std::to_string(i + 1), [this, i] { OnClickItem(i, false); });
  }
}

// Two different nodes are called "Mask": one in this window, around the board, and one under
// matchRoot, on the board itself. The canvas whose sorting order changes sits on the parent of the
// second.
void UIGameRight::BindMasks() {
  ui_maskArea = Find<Node>("Mask");
  const Ref<Node> boardMask = Find("Mask", GlobalVars::matchRoot);
  game_Mask = boardMask ? boardMask->Get<Box>() : Ref<Box>();
  const Ref<Node> boardMaskParent = boardMask ? boardMask->Parent() : Ref<Node>();
  maskCanvas = boardMaskParent ? boardMaskParent->Get<Canvas>() : Ref<Canvas>();
  for (const char* strip : {"MaskUp", "MaskBottom", "MaskLeft", "MaskRight"}) {
    AddClickEvent(strip, [this] {
      // The strips stay active until the hide animation completes, when the booster is already
      // disarmed. Without this test a tap in that time would start the hiding again.
      if (Logic() && Logic()->UsingItem != GameItem::None) {
        OnUseItem(false);
      }
    });
  }
}

void UIGameRight::BindTips() {
  supriseChestBoard = Find<Node>("SupriseChestBoard");
  supriseBtn = Find<Node>("SupriseChestBtn");
  AddClickEvent("SupriseChestBtn", [this] { ShowChestTip(); });
  supriseChestTip = Find<Node>("SupriseChestTip");
  // The tips and the button that closes them start hidden.
  AppExtensions::SetActive(supriseChestTip, false);
  hideTipBtn = Find<Node>("HideTipBtn");
  AppExtensions::SetActive(hideTipBtn, false);
  AddClickEvent("HideTipBtn", [this] { HideTips(); });
  buffTip = Find<Node>("BuffContent");
  AppExtensions::SetActive(buffTip, false);
  buffBtn = Find<Node>("BuffBtn1");
  AddClickEvent("BuffBtn1", [this] { ShowBuffTip(); });
}

void UIGameRight::OnPreShow() {
  AppExtensions::SetActive(itemInfo ? itemInfo->GetNode() : Ref<Node>(), false);
  AppExtensions::SetActive(ui_maskArea, false);
  // The chest's board and button appear only if the chest was collected, and not at all without a
  // chest manager.
  const bool chestCollected = SupriseChestManager::instance && SupriseChestManager::instance->collectSuccess;
  AppExtensions::SetActive(supriseChestBoard, chestCollected);
  AppExtensions::SetActive(supriseBtn, chestCollected);
  const GameLogic* logic = Logic();
  // The buff button waits for the flag needPlayDoubleFlyAgile to clear, even though the buff is
  // already in use.
  AppExtensions::SetActive(buffBtn, logic && logic->IsUsingDoubleFly && !logic->needPlayDoubleFlyAgile);
  RefreshView();
  RefreshBtn();
  if (App::Skin() == AppSkin::Skin2()) {
    FitScreenShape();
  }
}

void UIGameRight::OnShowOver() {
  AppExtensions::SetActive(settingBoard, false);
  SetAnchored(transform, {0, 0});
}

// Also the listener for item changes, so a gained or spent item closes the settings board and
// moves the info card away, not just a new showing of the panel.
void UIGameRight::RefreshView() {
  AppExtensions::SetActive(settingBoard, false);
  if (itemInfo) {
    itemInfo->SetAnchoredPosition(kInfoAway);
  }
  for (int i = 0; i < kBoosterSlots; ++i) {
    RefreshBooster(i);
  }
}

// The unlock level itself counts: a booster set to level 10 is open as soon as the available stage
// is 10.
bool UIGameRight::IsUnlocked(int index) const {
  return LocalUser::Current().AvailabeStage >= UnlockLevelOf(index);
}

// Holding 3 shows the number 3 without the add picture; holding none hides the number and shows
// the add picture. A locked booster has an empty number and no count background. The first skin
// has one lock picture for all slots, the others one for each booster.
void UIGameRight::RefreshBooster(int index) {
  const Booster& booster = m_items[static_cast<size_t>(index)];
  const GameItem item = BoosterOf(index);
  const std::string icon = GameUitil::GetPurchasedItemImgWithBg(item);
  const bool skin1 = App::Skin() == AppSkin::Skin1();
  if (!IsUnlocked(index)) {
    AppExtensions::SetSprite(booster.image, skin1 ? std::string("c_itemingame_lock") : icon + "_lock");
    SetText(booster.count, "");
    AppExtensions::SetActive(booster.countBG, false);
    return;
  }
  AppExtensions::SetSprite(booster.image, skin1 ? icon + "_1" : icon);
  const int held = Inventory() ? Inventory()->GetItemCount(item) : 0;
  AppExtensions::SetActive(booster.count ? booster.count->GetNode() : Ref<Node>(), held > 0);
  AppExtensions::SetActive(booster.add, held == 0);
  SetText(booster.count, held > 0 ? std::to_string(held) : std::string("+"));
  AppExtensions::SetActive(booster.countBG, true);
}

// The order of the checks matters: a timed stage that isn't running ignores the tap, an armed
// booster is cancelled before the new slot is even looked at, and only an unlocked booster that
// isn't held leads to the shop window. With force, only the first check is skipped.
void UIGameRight::OnClickItem(int index, bool force) {
  GameLogic* logic = Logic();
  if (!logic) {
    return;
  }
  if (IsTimeRewardStage() && !force && !(logic->IsStartTimeReward && logic->IsTimeRewardPlaying)) {
    return;
  }
  if (logic->UsingItem != GameItem::None) {
    // The tap only cancels, and the button armed before must go back where it came from: keep its index.
    OnUseItem(false);
    return;
  }
  currentIndex = index;
  if (!IsUnlocked(index)) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowLocalizationTips("Tip_BoosterLocked", kLockedToastSeconds, false);
    return;
  }
  const GameItem item = BoosterOf(index);
  const auto held = Inventory() ? Inventory()->GetItem(item) : nullptr;
  if (held && held->Count > 0) {
    // Clears what the last use left behind. A set m_isItemUsed would make SelectTarget ignore the
    // tap, and an old first cell would make the first pick of a switch count as the second.
    m_isItemUsed = false;
    m_exchangeFirstPos = Position::UnAvailablePos;
    // OnUseItem reads the booster from the level to fill the info card, so it has to be stored
    // first.
    logic->UsingItem = item;
    OnUseItem(true);
    return;
  }
  BuyBooster(index);
}

// Chains the purchase to the use: once the booster is obtained the panel is shown again, and its
// callback repeats the click with force, so the new booster is armed without another tap.
void UIGameRight::BuyBooster(int index) {
  const GameItem item = BoosterOf(index);
  const bool opened =
      UIBuyItem::ShowBuyItem(item, {this, [this, index] {
                                      if (GameLogic* logic = Logic()) {
                                        logic->IsBuyItem = true;
                                      }
                                      LevelWindows::Show<UIGameRight>({this, [this, index] {
                                                                         OnClickItem(index, true);
                                                                         if (GameLogic* logic = Logic()) {
                                                                           // Cleared only after the repeated click, so
                                                                           // IsBuyItem is still set while OnClickItem arms the
                                                                           // booster.
                                                                           logic->IsBuyItem = false;
                                                                         }
                                                                       }});
                                    }});
  // Without a package the window does not open, and the panels stay where the player can use them.
  if (opened && Logic()) {
    Logic()->HideUI();
  }
}

// The one place that arms or disarms for the level as well as the view. HasPopUI follows the
// booster, true while one is armed and false afterwards.
void UIGameRight::OnUseItem(bool isUsing) {
  GameLogic* logic = Logic();
  if (!logic) {
    return;
  }
  if (isUsing) {
    ShowBoosterInfo();
    ShowBoosterMask();
  } else {
    // Has to look at UsingItem before it is cleared below, or the mark on the first cell of a
    // switch would stay.
    if (logic->UsingItem == GameItem::ItemInGame_Switch) {
      logic->HideSwitchItemEffect();
    }
    logic->UsingItem = GameItem::None;
    HideBoosterMask();
  }
  logic->HasPopUI = isUsing;
}

void UIGameRight::ShowBoosterInfo() {
  const GameItem item = Logic()->UsingItem;
  // The enum's name doubles as the localization key, and the same name after "Des_" is the key of
  // the description.
  const std::string name = EnumName(item);
  AppExtensions::SetActive(itemInfo ? itemInfo->GetNode() : Ref<Node>(), true);
  AppExtensions::SetSprite(imageBoosterIcon, GameUitil::GetPurchasedItemImgWithBg(item));
  SetText(textBoosterName, LocalizationManager::GetLocalizationStr(name));
  SetText(textBoosterDes, LocalizationManager::GetLocalizationStr("Des_" + name));
}

void UIGameRight::ShowBoosterMask() {
  // Comes before the masks are switched on, because on a new stage it resizes them and switches
  // the area off.
  UIAreaMask();
  transform->MakeLastSibling();
  SetMaskOrder(maskCanvas, kBoardMaskArmedOrder);
  const Ref<Node> button = m_items[static_cast<size_t>(currentIndex)].button;
  if (button && boosterUsingContent) {
    // Moves the armed button out of the row into its own parent; ReturnButton puts it back when
    // the mask has gone.
    button->SetParent(boosterUsingContent);
  }
  const Ref<Node> info = itemInfo ? itemInfo->GetNode() : Ref<Node>();
  const Ref<Node> board = game_Mask ? game_Mask->GetNode() : Ref<Node>();
  if (itemInfo) {
    itemInfo->SetAnchoredPosition(kInfoShown);
  }
  AppExtensions::SetActive(info, true);
  AppExtensions::SetActive(ui_maskArea, true);
  AppExtensions::SetActive(board, true);
  // Ends whatever is still playing on these nodes, so that a hide just begun and the new show
  // don't both drive them.
  StopMaskAnimations();
  AgileManager::Mode2("Right_ImageInfo", info).Play();
  if (board) {
    AgileManager::Mode2("Dialog_MaskShow", board).Play();
  }
  AgileManager::Mode2("Dialog_MaskShow", ui_maskArea).Play();
  // The goals' panel makes way while a booster is armed; HideBoosterMask shows it again.
  LevelWindows::Hide<UIGameLeft>();
}

void UIGameRight::HideBoosterMask() {
  const Ref<Node> info = itemInfo ? itemInfo->GetNode() : Ref<Node>();
  const Ref<Node> board = game_Mask ? game_Mask->GetNode() : Ref<Node>();
  if (itemInfo) {
    // An item change while the booster was armed may have moved the card away through RefreshView,
    // so it is put back where its exit begins.
    itemInfo->SetAnchoredPosition(kInfoShown);
  }
  StopMaskAnimations();
  if (board) {
    AgileManager::Mode2("Dialog_MaskHide", board).Play();
  }
  AgileManager::Mode2("Dialog_MaskHide", ui_maskArea).Play();
  // The card's exit decides when everything is put away. The nodes, the mask's order and the
  // button's parent stay as they are until then, since switching them off at once would cut the
  // fade short.
  AgileManager::Mode2("Right_ImageInfoHide", info)
      .OnAllComplete({this,
                      [this, info, board] {
                        AppExtensions::SetActive(info, false);
                        AppExtensions::SetActive(ui_maskArea, false);
                        AppExtensions::SetActive(board, false);
                        SetMaskOrder(maskCanvas, kBoardMaskIdleOrder);
                        ReturnButton();
                      }})
      .Play();
  LevelWindows::Show<UIGameLeft>();
}

void UIGameRight::StopMaskAnimations() {
  StopAgile(itemInfo ? itemInfo->GetNode() : Ref<Node>());
  StopAgile(game_Mask ? game_Mask->GetNode() : Ref<Node>());
  StopAgile(ui_maskArea);
}

void UIGameRight::ReturnButton() {
  const Ref<Node> button = m_items[static_cast<size_t>(currentIndex)].button;
  if (button && boosterContent) {
    button->SetParent(boosterContent);
  }
}

// Fits the masks to the board once for each stage number; a repeat with the same number returns at
// once.
void UIGameRight::UIAreaMask() {
  if (GlobalVars::CurStageNum == lastStage) {
    return;
  }
  lastStage = GlobalVars::CurStageNum;
  // One block more than the board leaves half a block of margin on each side: a board 9 blocks
  // wide gets an opening of 10 block widths.
  const float width = static_cast<float>(GameLogic::BlockAreaWidth() + 1) * GameLogic::BLOCKWIDTH;
  const float height = static_cast<float>(GameLogic::BlockAreaHeight() + 1) * GameLogic::BLOCKHEIGHT;
  AppExtensions::SetActive(ui_maskArea, false);
  SetExtraSize(Find("Mask_Y", ui_maskArea), {0, -height});
  const Ref<Node> across = Find("Mask_X", ui_maskArea);
  SetExtraSize(across, {-width, 0});
  // The side strips get the opening's height and keep their own width.
  for (const char* side : {"MaskLeft", "MaskRight"}) {
    const Ref<Node> strip = Find(side, across);
    const Ref<Box> box = strip ? strip->Get<Box>() : Ref<Box>();
    if (box) {
      box->SetExtraSize({box->ExtraSize().x, height});
    }
  }
  // The layer on the board's side gets the same size as the opening, so the two masks meet at its
  // edges.
  if (game_Mask) {
    game_Mask->SetExtraSize({width, height});
    game_Mask->GetNode()->SetLocalPosition({0, 0, 0});
  }
}

// Spends the armed booster on a cell. Once a use has succeeded, further taps are ignored until
// OnClickItem arms a booster again.
void UIGameRight::SelectTarget(Position pos) {
  GameLogic* logic = Logic();
  if (m_isItemUsed || !logic) {
    return;
  }
  logic->ClearHelpPoint();
  // Kept in a local because OnUseItem clears UsingItem before the inventory is charged below.
  const GameItem item = logic->UsingItem;
  switch (item) {
    case GameItem::ItemInGame_Hammer:
      // The result decides only about the charge; the hammer is disarmed either way.
      m_isItemUsed = logic->HammerEat(pos);
      OnUseItem(false);
      break;
    case GameItem::ItemInGame_CrossHammer:
      m_isItemUsed = logic->CrossHammerEat(pos);
      OnUseItem(false);
      break;
    case GameItem::ItemInGame_Switch:
      ApplySwitch(pos);
      break;
    default:
      break;
  }
  // The first pick of a switch, a refused hit and a refused swap all leave the flag false, so none
  // of them costs a booster.
  if (m_isItemUsed && Inventory()) {
    Inventory()->UseItem(item, 1, "InGame");
  }
}

// Needs two taps. The first stores and marks a cell and keeps the booster armed. The second ends
// the use in any case: a neighbour is tried as a swap, while a distant cell or the same one only
// cancels.
void UIGameRight::ApplySwitch(Position pos) {
  if (!m_exchangeFirstPos.IsAvailable()) {
    m_exchangeFirstPos = pos;
    ShowSwitchSelect(pos);
    return;
  }
  if (IsNeighbour(m_exchangeFirstPos, pos)) {
    // A refused swap costs nothing.
    m_isItemUsed = Logic()->ExchangeItemUse(m_exchangeFirstPos, pos);
  }
  OnUseItem(false);
}

// Gives the board's mask its idle order while the second cell is chosen, although the booster is
// still armed.
void UIGameRight::ShowSwitchSelect(Position pos) {
  SetMaskOrder(maskCanvas, kBoardMaskIdleOrder);
  Logic()->ShowSwitchItemEffect(pos);
}

void UIGameRight::HideSwitchSelect() {
  Logic()->HideSwitchItemEffect();
}

void UIGameRight::OnPlayingState() {
  UnLockEvent();
}

// Locks input and takes down a mask that is still up, including one already on its way out. It
// calls HideBoosterMask directly, so UsingItem and HasPopUI keep their values here.
void UIGameRight::OnNotPlayingState() {
  LockEvent();
  if (ui_maskArea && ui_maskArea->IsActiveSelf()) {
    HideBoosterMask();
  }
}

}  // namespace lh
