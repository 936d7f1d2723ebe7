/*
 * Shows the rewards held by GameRewardManager on a board of slots with glows and repeating
 * fireworks, and on a tap sends them flying to the counters or ends the presentation on the spot.
 * m_slots and itemTypeArr are filled in step, so index k means the same entry in both. The tap and
 * the back key meet in PlayRewardsAnimation, where CanFly picks the road. Flights of one tap share
 * a Flights object that can outlive the window; its last landing reports Finished and calls the
 * completion action. m_tapped keeps a showing from being ended twice.
 */
#include "home_ui/ui_new_item.h"

#include <algorithm>
#include <cmath>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/safe_call.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "platform/render/particles.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr float kMaskAlpha = 2.0f / 3.0f;
constexpr Vec2 kItemImgSize{166, 166};
/// A flying icon's scale, in percent of its sprite: the sprites are drawn for 270, the slots show them at 166.
constexpr float kItemAgileScale = 166.0f / 270.0f * 100.0f;
constexpr float kFullScale = 100;
constexpr int kMostInOneRow = 8;
constexpr float kRowHeight = 110;
/// Only the first row's glows fade at the end; the others go with the window.
constexpr int kGlowsThatFade = 8;
constexpr float kGlowStagger = 0.03f;
constexpr float kDiamondStagger = 0.05f;
/// Room left at the sides when a long row is shrunk to fit a narrow screen.
constexpr float kSideRoom = 80;
// The width FitRows allows for one slot: half of it is added beyond the centre of the outermost
// entry on each side.
constexpr float kSlotWidth = 200;

struct Firework {
  Vec2 position;
  float delay;
};
constexpr Firework kFireworks[] = {
    {{-442, 253}, 0.0f}, {{637, -283}, 0.47f}, {{432, 214}, 0.88f}, {{-604, 126}, 1.32f}, {{-424, -262}, 1.75f},
};
constexpr float kFireworkPeriod = 2.5f;

constexpr GameItem kUnlimitedLives = GameItem::Item_InfiniteHeart;

Ref<lh::State> CurrentState() {
  return App::Instance ? App::Instance->CurentState() : nullptr;
}

// With no app or no state the cast gets null and gives null, so that case counts as not being in a
// level.
bool InLevel() {
  return dynamic_cast<GameState*>(CurrentState().Get()) != nullptr;
}

// Passes null through, so callers can hand in an image that may be missing.
Ref<Node> NodeOf(const Ref<Image>& image) {
  return image ? image->GetNode() : Ref<Node>();
}

/// Where an entry other than gems flies, and the icon that greets it there.
struct Landing {
  DVec3 target;
  Ref<Image> icon;
  const char* sound;
};

// Gems have no case here because FlyDiamonds gets its target handed in. The positions are those of
// the full set of counters, which is why entries of these kinds fly only outside a level. A
// background has no counter: it flies to the origin and no icon greets it.
Landing LandingOf(ResType kind) {
  switch (kind) {
    case ResType::MaxHeart:
      return {DVec3(HudManager::userInfoIconPos[0]), HudManager::iconHeart, "sound_getheart"};
    case ResType::Coin:
      return {DVec3(HudManager::userInfoIconPos[2]), HudManager::iconCoins, "sound_collect"};
    case ResType::BackGround:
      return {DVec3(0), nullptr, "sound_collect"};
    default:
      return {DVec3(HudManager::startBtnPos), HudManager::iconStart, "sound_getreward"};
  }
}

void GreetOnArrival(BaseMode& flight, const Ref<Image>& icon) {
  if (const Ref<Node> node = NodeOf(icon)) {
    flight.OpenEndTrigger().SetTriggers("ItemFly_Icon", node, false);
  }
}

// Full scale is 100 percent. The smaller scale is 166 / 270 * 100, about 61.5, so that a sprite
// drawn at 270 flies at the 166 it had in its slot.
float FlyingScale(ResType kind) {
  return App::Skin() == AppSkin::Skin1() || kind == ResType::Coin ? kFullScale : kItemAgileScale;
}

}  // namespace

// Each flight callback holds this through a shared_ptr, so it lives until the last of them has run
// or been dropped. It cannot be copied, because a copy destroyed with pending above zero would end
// the presentation a second time.
struct UINewItem::Flights {
  /// Entries whose flights have not all landed. Gems count once for each of their icons.
  int pending = 0;
  // Set by the flight that closes the window, so that the others leave it alone.
  bool closed = false;
  // Copied from the window, since a landing may come after the window has closed.
  bool refreshRes = true;
  Action onComplete;
  // Taken when the flights are set up: by the time the destructor needs the number, the manager
  // may have moved on to another presentation.
  int presentation = GameRewardManager::Instance ? GameRewardManager::Instance->PresentationNumber() : 0;

  Flights() = default;
  Flights(const Flights&) = delete;
  Flights& operator=(const Flights&) = delete;

  // Flights dropped on the way, gone with a screen that was left before they landed, end their presentation all the
  // same, in the next frame, out of the teardown that dropped them: else the home panel would wait for them and take
  // no tap again.
  ~Flights() {
    // After a normal end pending is zero and nothing happens here. The lambda takes the number and
    // the action with it, as this object no longer exists in the next frame.
    if (pending > 0) {
      App::ExecNextFrame([presentation = presentation, onComplete = std::move(onComplete)] {
        if (GameRewardManager::Instance) {
          GameRewardManager::Instance->EndPresentation(presentation, onComplete);
        }
      });
    }
  }

  // Only the landing that brings pending to zero goes past the test, so the end is reported once.
  // Finished runs before onComplete, so the callback finds the presentation already ended.
  void Arrive() {
    if (--pending != 0) {
      return;
    }
    if (GameRewardManager::Instance) {
      GameRewardManager::Instance->Finished();
    }
    SafeCall::Call(onComplete);
  }
};

// ---- Set-up by the reward manager

UINewItem& UINewItem::FromPos(Vec3 position) {
  m_fromPos = position;
  return *this;
}

UINewItem& UINewItem::Mask(bool showMask) {
  m_showMask = showMask;
  return *this;
}

UINewItem& UINewItem::RewardAgile(std::string agileName) {
  m_rewardAgile = std::move(agileName);
  return *this;
}

UINewItem& UINewItem::OnGetRewardComplete(Action callback) {
  m_onGetRewardComplete = std::move(callback);
  return *this;
}

UINewItem& UINewItem::RefreshResource(bool refreshRes) {
  m_refreshRes = refreshRes;
  return *this;
}

// ---- Lifecycle

void UINewItem::OnCreate() {
  getBtn = Find<Button>("Board");
  AddClickEvent(getBtn, [this] { PlayRewardsAnimation(); });
  itemBoard = Find<Node>("Items");
  for (int i = 0; i < kSlotCount; ++i) {
    const Ref<Node> slot = Find<Node>("Item" + std::to_string(i));
    m_slots[static_cast<size_t>(i)] = {slot, AppExtensions::FindComponent<Image>(slot, "ItemImg"),
                                       AppExtensions::FindComponent<Text>(slot, "Count"),
                                       AppExtensions::FindTransform(slot, "Effect_Itemglow")};
  }
  mask = Find<Image>("Mask");
  tapToContinue = Find<Node>("text");
  // Inactive particles are included, so a firework that is switched off in the layout is found
  // too; ResetFireworks switches it on.
  for (const Ref<Node>& firework : Find<Node>("Fireworks")->Children()) {
    m_fireWorks.push_back(firework->GetBelow<Particles>(Inactive::Include));
  }
}

void UINewItem::OnPreShow() {
  // Clearing the flag arms both the tap and HandOverUntapped for this showing.
  m_tapped = false;
  RefreshRewardPos();
  ResetFireworks();
}

void UINewItem::OnShowOver() {
  // The firework clock starts only when the window is fully shown; until then OnUpdate leaves it
  // alone.
  m_startFireWork = true;
  GameAudioManager::PlaySound("sound_reward_effect");
}

void UINewItem::OnPreHide() {
  // Covered, it comes back; replaced, it does not.
  if (HideMode != WindowMode::PopSub) {
    HandOverUntapped();
  }
  for (const Ref<Particles>& firework : m_fireWorks) {
    if (firework) {
      firework->Stop();
    }
  }
  m_startFireWork = false;
  GameAudioManager::StopSound("sound_reward_effect", 0.5f);
}

void UINewItem::OnDestroy() {
  // OnPreHide may have handed the reward over already; m_tapped is then set and this call changes
  // nothing.
  if (ShowMode != WindowMode::None) {
    HandOverUntapped();
  }
}

// Whatever took its place before the tap, the player has not seen the reward through: it waits at home.
void UINewItem::HandOverUntapped() {
  // The exchange sets the flag and tests its old value in one step. It also stops a late tap from
  // starting flights for a reward that has just been handed back.
  if (!std::exchange(m_tapped, true) && GameRewardManager::Instance) {
    GameRewardManager::Instance->CutShort();
  }
}

void UINewItem::OnUpdate() {
  if (m_startFireWork) {
    FireDueFireworks();
  }
}

void UINewItem::OnBackKey() {
  PlayRewardsAnimation();
}

// ---- Building the entries

void UINewItem::RefreshRewardPos() {
  // A window shown again without a tap starts afresh.
  itemTypeArr.clear();
  AppExtensions::SetAlpha(mask, m_showMask ? kMaskAlpha : 0.0f);
  AppExtensions::SetActive(tapToContinue, true);
  GameAudioManager::PlaySound("sound_packagepop");
  m_totalGetCount = 0;
  const GameRewardManager& rewards = *GameRewardManager::Instance;
  // The order is gems, coins, items by their number, then backgrounds. When there are more entries
  // than slots, the last ones in this order are left out of view.
  if (rewards.m_moneys >= 1) {
    AddEntry("c_item_gems", "x" + std::to_string(rewards.m_moneys), ResType::Money, false);
  }
  if (rewards.m_coins >= 1) {
    AddEntry("c_coin_1", "x" + std::to_string(rewards.m_coins), ResType::Coin, false);
  }
  AddItemEntries();
  for (const int id : rewards.m_backGrounds) {
    AddEntry("c_gamebackground_" + std::to_string(id), "x1", ResType::BackGround, true);
  }
  // Slots are placed only after all entries are in, because each position depends on the total.
  // JumpSlots has to follow, as it reads the positions set here.
  ShowSlots();
  if (HasFromPos()) {
    JumpSlots();
  }
}

// The index of a counter is the value of its GameItem. A counter of 30 gives a count of 30 for a
// plain item, but a time limit of 30 for an unlimited one.
void UINewItem::AddItemEntries() {
  const auto& counters = GameRewardManager::Instance->m_items;
  for (size_t index = 0; index < counters.size(); ++index) {
    const int value = counters[index];
    if (value < 1) {
      continue;
    }
    CommonReward reward{.type = ResType::Item, .gameItem = static_cast<GameItem>(index)};
    // An unlimited item's counter holds minutes.
    if (GameUitil::IsInfiniteItem(reward.gameItem)) {
      reward.timeLimit = value;
    } else {
      reward.count = value;
    }
    // Unlimited lives get a kind of their own so that they fly to the life counter; other items
    // fly to the start button.
    const ResType kind = reward.gameItem == kUnlimitedLives ? ResType::MaxHeart : ResType::Item;
    AddEntry(reward.GetIconStr(), reward.GetCountStr(), kind, true);
  }
}

// Each accepted entry adds one to both itemTypeArr and m_totalGetCount, which keeps kinds and
// slots in step. A rejected entry touches neither.
void UINewItem::AddEntry(const std::string& sprite, const std::string& countText, ResType kind, bool fitIcon) {
  if (m_totalGetCount >= kSlotCount) {
    Log("More rewards than slots; " + EnumName(kind) + " " + countText + " is credited but not shown");
    return;
  }
  Slot& slot = m_slots[static_cast<size_t>(m_totalGetCount)];
  slot.sprite = sprite;
  AppExtensions::SetSprite(slot.image, sprite);
  // Flights of an earlier showing may have hidden the icon and the count, so both are switched on
  // again here.
  AppExtensions::SetAlpha(slot.image, 1);
  AppExtensions::SetActive(NodeOf(slot.image), true);
  if (fitIcon) {
    slot.image->GetNode()->Get<Box>()->SetSize(kItemImgSize);
    slot.image->SetColor(kWhite);
  }
  slot.count->SetText(countText);
  AppExtensions::SetActive(slot.count->GetNode(), true);
  itemTypeArr.push_back(kind);
  ++m_totalGetCount;
}

// Slots past the last entry are hidden, so nothing of a longer list stays in view. With a start
// position, the used slots stay hidden too, and each is shown when its jump begins.
void UINewItem::ShowSlots() {
  const bool inPlace = !HasFromPos();
  for (int i = 0; i < kSlotCount; ++i) {
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    const bool shown = i < m_totalGetCount;
    slot.node->SetActive(shown && inPlace);
    if (!shown) {
      continue;
    }
    AppExtensions::SetActive(slot.glow, inPlace);
    const Vec2 position = SlotPosition(i, m_totalGetCount);
    // The position is set for hidden slots as well, because JumpSlots takes it as the landing
    // point.
    slot.node->SetLocalPosition({position.x, position.y, 0});
    if (inPlace) {
      AgileManager::Mode2("ItemGlowShow", slot.glow).Play();
    }
  }
  // The board has to be scaled before JumpSlots asks for world positions, since the scale moves
  // them.
  FitRows();
}

void UINewItem::FitRows() {
  // A long row on a narrow screen is shrunk to fit. The first entry starts the widest row.
  const float rowWidth = 2 * std::abs(SlotPosition(0, m_totalGetCount).x) + kSlotWidth;
  // Eight entries are spaced 220 apart, so the first stands at -770 and the row is 2 * 770 + 200 =
  // 1740 wide. On a 1600 wide window 1440 is left, and the board shrinks to about 0.83. The scale
  // is capped at 1, so a short row is never enlarged. Even with no entries the row counts as 200
  // wide, so the division never meets a zero.
  const float screenWidth = transform->Get<Box>()->Size().x - 2 * kSideRoom;
  itemBoard->SetLocalScale(Vec3(std::min(1.0f, screenWidth / rowWidth)));
}

void UINewItem::JumpSlots() {
  // Taps on the board are off while the entries jump in; a finished jump turns them on again.
  getBtn->SetInteractable(false);
  for (int i = 0; i < m_totalGetCount; ++i) {
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    const DVec3 landing = slot.node->WorldPosition();
    AgileManager::Mode2("Reward_Jump_Parent", slot.node)
        .MoveFromTo(DVec3(m_fromPos), landing)
        .OnStart({this,
                  [this, slot](Ref<Node>) {
                    slot.node->SetActive(true);
                    AppExtensions::SetActive(slot.glow, true);
                    if (!m_rewardAgile.empty()) {
                      AgileManager::Mode2(m_rewardAgile, slot.image->GetNode()).Play();
                    }
                    AgileManager::Mode2("ItemGlowShow", slot.glow).Play();
                  }})
        .OnAllComplete({this, [this] { getBtn->SetInteractable(true); }})
        .Play();
  }
}

// defaultPos stands for having no start position. The squared distance is compared, so the limit
// of 1e-10 means a distance of 0.00001.
bool UINewItem::HasFromPos() const {
  const Vec3 offset = m_fromPos - GameRewardManager::defaultPos;
  return glm::dot(offset, offset) >= 1e-10f;
}

// ---- The tap

void UINewItem::PlayRewardsAnimation() {
  // Only the first tap or back key of a showing gets through, and none does once the reward was
  // handed over. The flag also has to be set before the window closes, or OnPreHide would report
  // the reward as cut short.
  if (std::exchange(m_tapped, true)) {
    return;
  }
  AppExtensions::SetActive(tapToContinue, false);
  if (CanFly()) {
    FlyToCounters();
  } else {
    EndWithoutFlight();
  }
  // This can be cleared before the flights start, because their callbacks carry the index and the
  // kind by value.
  itemTypeArr.clear();
}

// Flights need this window to be a pop-up with nothing but a UINewItem on top of the stack. On the
// map every kind can fly; in a state that is neither map nor level, none can.
bool UINewItem::CanFly() const {
  const Ref<UIWindow> top = UIWindowManager::Instance ? UIWindowManager::Instance->CurrentPop() : nullptr;
  if (ShowMode != WindowMode::Pop || (top && !dynamic_cast<UINewItem*>(top.Get()))) {
    return false;
  }
  if (MapStateSelector::IsMapState(CurrentState())) {
    return true;
  }
  // In a level only gems fly; without them nothing would end the presentation.
  return InLevel() && std::ranges::find(itemTypeArr, ResType::Money) != itemTypeArr.end();
}

// The counters are brought up before their positions are read. In a level gems are shown alone and
// use position 0; on the map that place belongs to lives, and gems use position 1.
void UINewItem::FlyToCounters() {
  if (InLevel()) {
    HudManager::ShowUserInfo(ShowInfoType::Money, false);
    PlayFlyEffect(DVec3(HudManager::userInfoIconPos[0]));
  } else {
    HudManager::Show();
    PlayFlyEffect(DVec3(HudManager::userInfoIconPos[1]));
  }
}

// Does at once what the landings would otherwise do one by one: the presentation ends, the window
// closes, the counters are refreshed and the callback runs last. The refreshes get 0, as no flight
// brings an amount along.
void UINewItem::EndWithoutFlight() {
  HideGlows();
  GameRewardManager::Instance->Finished();
  CloseWindow();
  if (m_refreshRes) {
    LocalUser::Current().RefreshAddCoin(0);
    LocalUser::Current().RefreshAddMoney(0);
  }
  SafeCall::Call(m_onGetRewardComplete);
}

void UINewItem::HideGlows() {
  const int fading = std::min(m_totalGetCount, kGlowsThatFade);
  for (int i = 0; i < fading; ++i) {
    const Ref<Node> glow = m_slots[static_cast<size_t>(i)].glow;
    // The callback holds the glow itself and not the window, so the fade can end after the window
    // has closed.
    AgileManager::Mode2("ItemGlowHide", glow).OnAllComplete([glow] { AppExtensions::SetActive(glow, false); }).Play();
  }
}

void UINewItem::CloseWindow() {
  const Ref<lh::State> state = CurrentState();
  // A pop-up opened since the tap is not this window's to close.
  if (!state || !Activite()) {
    return;
  }
  // ClosePop takes whatever is on top, so it is called only when this window is the top one. A
  // window shown in Normal mode is hidden by its type instead.
  if (ShowMode == WindowMode::Normal) {
    state->UI.Hide<UINewItem>();
  } else if (state->UI.CurrentPop().Get() == this) {
    state->UI.ClosePop();
  }
}

// ---- Flights

void UINewItem::PlayFlyEffect(DVec3 diamondPos) {
  AgileManager::Mode2("UINewItem_MaskAlpha", NodeOf(mask)).Play();
  const auto flights = std::make_shared<Flights>();
  flights->refreshRes = m_refreshRes;
  // The action is moved out of the window, so from here on only the Flights object can call it.
  flights->onComplete = std::exchange(m_onGetRewardComplete, {});
  const bool inLevel = InLevel();
  // Every entry that flies counts before the first flight starts, so that no early landing ends the presentation.
  for (size_t k = 0; k < itemTypeArr.size(); ++k) {
    const bool flies = !inLevel || itemTypeArr[k] == ResType::Money;
    if (flies && m_slots[k].node->IsActiveSelf()) {
      ++flights->pending;
    }
  }
  ++flights->pending;  // held until every flight has been started
  for (size_t k = 0; k < itemTypeArr.size(); ++k) {
    const Slot& slot = m_slots[k];
    if (!slot.node->IsActiveSelf()) {
      continue;
    }
    AppExtensions::SetActive(slot.count->GetNode(), false);
    const ResType kind = itemTypeArr[k];
    // The entry takes off when its glow starts to fade, and each one waits a little longer than
    // the one before: the fifth has a delay of 4 * 0.03 = 0.12. The lambda's copy of flights keeps
    // the shared count alive until then.
    AgileManager::Mode2("ItemGlowHide", slot.glow)
        .Delay(static_cast<float>(k) * kGlowStagger)
        .OnStart(
            {this, [this, k, kind, diamondPos, flights](Ref<Node>) { StartEntryFlight(k, kind, diamondPos, flights); }})
        .Play();
  }
  // Gives back the hold taken before the loop. With gems, coins and one item on the map the count
  // was 3 + 1 and now drops to 3; if no entry flies it drops to zero, and this call ends the
  // presentation.
  flights->Arrive();
}

// The choice of what flies has to match the count made in PlayFlyEffect: an entry counted there
// but not flown here would keep pending above zero, and one flown but not counted would end the
// presentation early.
void UINewItem::StartEntryFlight(size_t index, ResType kind, DVec3 diamondPos,
                                 const std::shared_ptr<Flights>& flights) {
  const Slot& slot = m_slots[index];
  AppExtensions::SetActive(slot.glow, false);
  if (kind == ResType::Money) {
    FlyDiamonds(slot, diamondPos, flights);
  } else if (!InLevel()) {
    FlyEntry(slot, kind, flights);
  }
}

void UINewItem::FlyDiamonds(const Slot& slot, DVec3 target, const std::shared_ptr<Flights>& flights) {
  AppExtensions::SetActive(NodeOf(slot.image), false);
  const Ref<lh::State> state = CurrentState();
  const Ref<Node> effect =
      state ? state->Pool.CreatePrefab("Effect_Diamond5", slot.node->Parent(), GameObjectPool::CacheLevel::NoRelease)
            : Ref<Node>();
  // The gem entry is already counted as pending, so it has to arrive even when there is no effect
  // to fly.
  if (!effect) {
    flights->Arrive();
    return;
  }
  effect->SetLocalScale(Vec3(1));
  // The effect hangs under the same parent as the slot, so the slot's local position puts it in
  // the same place.
  effect->SetLocalPosition(slot.node->LocalPosition());
  const std::vector<Ref<Image>> images = effect->GetAllBelow<Image>();
  const int share = images.empty() ? 0 : GameRewardManager::Instance->m_moneys / static_cast<int>(images.size());
  // The entry was counted once and now flies as several icons. With five icons 4 is added, and
  // each of the five landings takes one away.
  flights->pending += static_cast<int>(images.size()) - 1;
  for (size_t j = 0; j < images.size(); ++j) {
    const Ref<Image> image = images[j];
    const bool last = j + 1 == images.size();
    Mode1Agile& flight = AgileManager::Mode1("ItemFly_Diamond1")
                             .Image("c_diamond_1")
                             .MoveFromTo(image->GetNode()->WorldPosition(), target)
                             .Delay(static_cast<float>(j) * kDiamondStagger);
    GreetOnArrival(flight, HudManager::iconMoney);
    flight
        .OnStart({this,
                  [this, image, last, effect, flights](Ref<Node>) {
                    // The flight draws its own gem, so the icon in the effect vanishes as its
                    // flight sets off. The window closes with the last icon, so that none is still
                    // waiting on a closed board.
                    AppExtensions::SetActive(NodeOf(image), false);
                    if (last && !std::exchange(flights->closed, true)) {
                      CloseWindow();
                    }
                  }})
        .OnAllComplete([flights, share, last, effect] {
          // The window may be closed by now, so this callback works only with what it has
          // captured. Each icon adds its share: 50 gems on five icons count up in steps of 10.
          if (flights->refreshRes) {
            LocalUser::Current().RefreshAddMoney(share);
          }
          if (last) {
            AppExtensions::SetActive(effect, false);
          }
          flights->Arrive();
        })
        .Play();
  }
  if (images.empty()) {
    flights->Arrive();
  }
}

// Flies one entry as a single icon, so it arrives once and leaves the pending count for the other
// entries as it is.
void UINewItem::FlyEntry(const Slot& slot, ResType kind, const std::shared_ptr<Flights>& flights) {
  const Landing landing = LandingOf(kind);
  const std::string& sprite = slot.sprite;
  Mode1Agile& flight = AgileManager::Mode1("ItemFly");
  if (!sprite.empty()) {
    flight.Image(sprite, Vec2(FlyingScale(kind)));
  } else {
    flight.Object();
  }
  flight.MoveFromTo(slot.node->WorldPosition(), landing.target);
  GreetOnArrival(flight, landing.icon);
  const Ref<Node> node = slot.node;
  flight
      .OnStart({this,
                [this, node, flights](Ref<Node>) {
                  // The slot vanishes as the flying icon leaves it. The first such entry to take
                  // off closes the window, unless the gems have done so already.
                  node->SetActive(false);
                  if (!std::exchange(flights->closed, true)) {
                    CloseWindow();
                  }
                }})
      .OnAllComplete([flights, kind, sound = std::string(landing.sound)] {
        GameAudioManager::PlaySound(sound);
        // Coins fly as one entry, so the whole amount is added on landing, not in shares as with
        // gems.
        if (kind == ResType::Coin && flights->refreshRes) {
          LocalUser::Current().RefreshAddCoin(GameRewardManager::Instance->m_coins);
        }
        flights->Arrive();
      })
      .Play();
}

// ---- Fireworks

void UINewItem::ResetFireworks() {
  // Stops at the shorter of the two lists: a firework without an entry in kFireworks is neither
  // placed nor played.
  for (size_t i = 0; i < m_fireWorks.size() && i < std::size(kFireworks); ++i) {
    const Ref<Node> node = m_fireWorks[i]->GetNode();
    node->SetActive(true);
    node->SetLocalPosition({kFireworks[i].position.x, kFireworks[i].position.y, 0});
  }
  // One play count for each firework, all back to zero, so the schedule starts over with each
  // showing.
  m_loopTime.assign(m_fireWorks.size(), 0);
  m_totleTime = 0;
  m_startFireWork = false;
}

void UINewItem::FireDueFireworks() {
  m_totleTime += Time::Delta();
  for (size_t i = 0; i < m_fireWorks.size() && i < std::size(kFireworks); ++i) {
    const float due = kFireworks[i].delay + kFireworkPeriod * static_cast<float>(m_loopTime[i]);
    // The play count sets the next due time. With a delay of 0.47 a firework plays at 0.47, 2.97,
    // 5.47 and so on. After a long frame it plays at most once per update until it has caught up.
    if (m_totleTime >= due) {
      ++m_loopTime[i];
      m_fireWorks[i]->Play();
    }
  }
}

// ---- Layout

int UINewItem::GetDeltaDistance(int count) {
  // Indexed by the number of entries in a row, so three entries stand 266 apart. A count of 0 or 1
  // needs no spacing, and a count outside the table gives 0 too.
  constexpr int kSpacing[] = {0, 0, 350, 266, 250, 240, 232, 200, 220};
  return count >= 0 && count < static_cast<int>(std::size(kSpacing)) ? kSpacing[count] : 0;
}

// Rows are centred on zero: three entries stand at -266, 0 and 266. Nine entries split into five
// above and four below, so index 0 is at -480, 110 and index 5 starts the lower row at -375, -110.
Vec2 UINewItem::SlotPosition(int index, int count) {
  const auto inRow = [](int place, int rowCount, float y) {
    const float middle = static_cast<float>(rowCount - 1) / 2;
    return Vec2(static_cast<float>(GetDeltaDistance(rowCount)) * (static_cast<float>(place) - middle), y);
  };
  if (count <= kMostInOneRow) {
    return inRow(index, count, 0);
  }
  // Rounding up gives the odd entry to the upper row. FitRows relies on this when it measures the
  // first entry's row alone.
  const int top = (count + 1) / 2;
  const int bottom = count - top;
  return index < top ? inRow(index, top, kRowHeight) : inRow(index - top, bottom, -kRowHeight);
}

}  // namespace lh
