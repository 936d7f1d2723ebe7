/*
 * Gathers the pending items in m_prePlayingItem, draws a cell for each and writes the special
 * element into its tile, while flights bring the picture afterwards. SetPrePlayingData has to fill
 * the list before PlayPrePlayingItemAnim empties it. Board items then go through PlaceBoardItem,
 * event items through a carrier and LaunchEventItem, and both end in FlyItemOnto, whose landing
 * takes the entry off the list. Cells come out of one shared pool, so no two items land on the
 * same piece, and the order of the calls decides what each draw yields.
 */
#include "board/element_counter.h"
#include "board/game_area.h"
#include "board/piece_views.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level/piece_at.h"
#include "level_ui/ui_game_right.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/features/live_event.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/cell_records.h"

// The items that reach the board before the first move: the boosters chosen for the level, the unlimited ones that
// run, and the rewards of two win-streak events. Each flies onto a plain piece drawn from the level's stream and
// turns it into a special piece. Also the stage's own first specials, and the festival mark of new pieces.

namespace lh {
namespace {

using ItemType = PrePlayingItems::Type;

/// Board boosters fly in one after another, this far apart.
constexpr float kItemStagger = 0.2f;
/// While a sailing boat is on its way the board boosters wait for it.
constexpr float kWaitForBoat = 2;
/// The boat and the rocket let their items go this long into their flight.
constexpr float kEventItemsLaunch = 1;
constexpr float kDoubleFlySoundAt = 1.167f;
constexpr int kFlightDepth = 1000;
constexpr int kFestivalPercent = 16;
constexpr int kPercent = 100;

bool SailActive() {
  return SettingSailManager::instance && SettingSailManager::instance->IsActive();
}

bool RocketActive() {
  return RocketAssistedManager::instance && RocketAssistedManager::instance->IsActive();
}

DVec3 WorldOf(const GameBlock* piece) {
  return piece && piece->m_blockTransform ? piece->m_blockTransform->WorldPosition() : DVec3();
}

/// Turns the piece back on once the item that flew onto it has landed.
void Land(const Ref<GameBlock>& piece) {
  if (!piece) {
    return;
  }
  piece->RefreshBlockSprite();
  piece->SetVisible(true);
  piece->SetMoveAble(true);
}

// Pending entries are handed around as copies, so they are matched by their contents. If two are
// alike, RemovePending takes out just the first, and it does not matter which one that is.
bool SameEntry(const PrePlayingItems& a, const PrePlayingItems& b) {
  return a.item == b.item && a.type == b.type && a.GetId() == b.GetId() && a.element == b.element;
}

}  // namespace

// ---- Collecting the items

void GameLogic::SetPrePlayingData() {
  using enum GameItem;
  // The order here becomes the order of the list, and with it the order of the draws and of the
  // flights: unlimited items first, then the ones chosen for the level.
  if (InfiniteItemManager::HasInfiniteItem(Item_InfiniteRainbow)) {
    AddPrePlayingItem(ItemPreGame_Rainbow, ItemType::PreGameItem);
    InfiniteItemManager::StatisticsInfiniteItem(Item_InfiniteRainbow);
  }
  if (InfiniteItemManager::HasInfiniteItem(Item_InfiniteBomb)) {
    AddPrePlayingItem(ItemPreGame_Bomb, ItemType::PreGameItem);
    InfiniteItemManager::StatisticsInfiniteItem(Item_InfiniteBomb);
  }
  // The double fly does not go onto a piece, so it raises two flags instead of adding an entry.
  // The item count is raised by hand because AddPrePlayingItem is not called.
  if (InfiniteItemManager::HasInfiniteItem(Item_InfiniteFly)) {
    needPlayDoubleFlyAgile = true;
    IsUsingDoubleFly = true;
    ++m_useItemCount;
    InfiniteItemManager::StatisticsInfiniteItem(Item_InfiniteFly);
  }
  for (GameItem item : StartStageItem) {
    if (item == None) {
      continue;
    }
    AddPrePlayingItem(item, ItemType::PreGameItem);
    if (GameUserItemManager::Instance) {
      GameUserItemManager::Instance->UseItem(item, 1, "PreGame");
    }
  }
  // Emptied once the items are used, so that another call cannot place and charge them again.
  ClearPreGameItems();
  RunLiveEventSteps(&LiveEvent::onPreLevelItems);
}

void GameLogic::ClearPreGameItems() {
  StartStageItem.fill(GameItem::None);
}

bool GameLogic::HasSettingSailItem() const {
  // A sailing entry alone is not enough: without the running event no boat is launched, and the
  // board boosters would wait for nothing.
  return SailActive() && std::ranges::any_of(m_prePlayingItem, [](const PrePlayingItems& entry) {
           return entry.type == ItemType::SettingSail;
         });
}

// ---- Choosing the cells

Position GameLogic::GetPrePlayingItemPosition(bool isRainbow) {
  // Draws a free cell and takes it out of the pool. With m_randomKeepDistanceForRainbow set, a
  // rainbow avoids the cells beside those already used; if that leaves none, it takes any free
  // cell. An empty pool gives UnAvailablePos without a draw.
  std::vector<Position> candidates;
  if (isRainbow && m_randomKeepDistanceForRainbow) {
    candidates = m_PrePlayingItemValidatePos;
    // The values 0 to 3 of TDirection must be the four straight directions. A used cell (4, 4)
    // rules out (4, 3), (5, 4), (4, 5) and (3, 4), while diagonal neighbours stay open.
    for (Position used : m_usedPrePlayingItemPos) {
      for (int direction = 0; direction < 4; ++direction) {
        std::erase(candidates, GoTo(used, static_cast<TDirection>(direction), 1));
      }
    }
  }
  if (candidates.empty()) {
    candidates = m_PrePlayingItemValidatePos;
  }
  if (candidates.empty()) {
    return Position::UnAvailablePos;
  }
  const Position cell = candidates[gameArea->m_gameRandom.Range(0, static_cast<int>(candidates.size()))];
  // The used list grows with every item placed, which is why rainbows go last: they can then keep
  // clear of all board items before them.
  m_usedPrePlayingItemPos.push_back(cell);
  std::erase(m_PrePlayingItemValidatePos, cell);
  return cell;
}

// ---- Placing them

void GameLogic::PlayPrePlayingItemAnim() {
  if (m_prePlayingItem.empty()) {
    return;
  }
  if (m_randomKeepDistanceForRainbow) {
    MoveRainbowsLast();
  }
  const float boatWait = HasSettingSailItem() ? kWaitForBoat : 0;
  // Works on a copy, because PlaceBoardItem can remove its entry from m_prePlayingItem before it
  // returns, which would shift the entries under the loop.
  const std::vector<PrePlayingItems> entries = m_prePlayingItem;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The delay follows the place in the whole list, event entries included. The entry at index 2
    // starts after 0.4, or after 2.4 when a boat is coming.
    if (entries[i].type == ItemType::PreGameItem || entries[i].type == ItemType::AddStep) {
      PlaceBoardItem(entries[i], kItemStagger * static_cast<float>(i) + boatWait);
    }
  }
  PlaySettingSailPregameItemAnim();
  PlayRocketAssistedPregameItemAnim();
}

void GameLogic::MoveRainbowsLast() {
  // One look-up per entry, from the front: a line piece's look-up draws from the stream.
  std::vector<PrePlayingItems> others;
  // Both groups keep their own order, so rainbow, bomb, line becomes bomb, line, rainbow.
  std::vector<PrePlayingItems> rainbows;
  for (const PrePlayingItems& entry : m_prePlayingItem) {
    (ItemPiece(entry.item) == GameElements::Rainbow ? rainbows : others).push_back(entry);
  }
  others.insert(others.end(), rainbows.begin(), rainbows.end());
  m_prePlayingItem = std::move(others);
}

void GameLogic::PlayDoubleFlyArrival() {
  if (!needPlayDoubleFlyAgile || !IsUsingDoubleFly) {
    return;
  }
  if (EffectManager::Instance && m_capsPool) {
    const auto effect = EffectManager::Instance->CreateEffect<AnimationEffect>("Effect_BombflyPlus");
    effect->SetTarget(m_capsPool, true);
    effect->SetLocalPosition({0, 0, 0});
    effect->SetScale(GameBlock::BLOCK_SCALE);
    effect->SetCallBack([] { piece_views::PlaySound("sound_doublefly"); }, kDoubleFlySoundAt);
    effect->Play();
  }
  // The panel takes over the animation if it is there. Otherwise the flag is dropped here, so the
  // arrival does not stay pending; IsUsingDoubleFly stays set.
  if (const Ref<UIGameRight> right = LevelWindows::Get<UIGameRight>()) {
    right->PlayDoubleFlyAgile();
  } else {
    needPlayDoubleFlyAgile = false;
  }
}

GameElements GameLogic::ItemPiece(GameItem item) {
  // A line piece draws its direction from the level's stream: every look-up counts.
  return GameUitil::GetItemToGameElements(item);
}

// The tile becomes the special piece at once, long before its picture arrives. It is hidden and
// locked only when its own flight starts, after the delay, and Land turns it back on. Without a
// free cell the entry is dropped and nothing is placed.
void GameLogic::PlaceBoardItem(const PrePlayingItems& entry, float delay) {
  const GameElements piece = ItemPiece(entry.item);
  const Position cell = GetPrePlayingItemPosition(piece == GameElements::Rainbow);
  GameBlock* block = PieceAt(*gameArea, cell);
  if (!block) {
    RemovePending(entry);
    return;
  }
  block->SetElement(piece, false);
  const Ref<GameBlock> target = gameArea->m_blocks[cell.x][cell.y];
  const Action begin = ForThisPlay([target] {
    if (target) {
      target->RefreshPrefab();
      target->SetVisible(false);
      target->SetMoveAble(false);
    }
  });
  const Action landed = ForThisPlay([this, target, entry] {
    Land(target);
    RemovePending(entry);
  });
  FlyItemOnto(GameUitil::GetElementImgStr(piece, TBlockColor::None, 1), GameUitil::GetGenSpecialAudioStr(piece),
              WorldOf(block), delay, begin, landed);
}

// Runs begin before landed in both branches. Both may already have run when this returns, so
// callers must have set up everything the two actions use beforehand.
void GameLogic::FlyItemOnto(const std::string& image, const std::string& sound, DVec3 at, float delay, Action begin,
                            Action landed) {
  if (!GlobalVars::cameraGame) {
    // Nothing is shown without the game's camera (a board under test): the item lands at once.
    begin();
    landed();
    return;
  }
  BaseMode& flight = AgileManager::Mode1("PreGameItem").Image(image).SetStartPos(at).Delay(delay).Sound(sound);
  flight.OnStart([begin](Ref<Node>) { begin(); });
  flight.OnAllComplete(landed);
  flight.Play();
}

void GameLogic::RemovePending(const PrePlayingItems& entry) {
  const auto found =
      std::ranges::find_if(m_prePlayingItem, [&](const PrePlayingItems& e) { return SameEntry(e, entry); });
  if (found != m_prePlayingItem.end()) {
    m_prePlayingItem.erase(found);
  }
}

void GameLogic::RemovePendingWithId(int id) {
  std::erase_if(m_prePlayingItem, [id](const PrePlayingItems& entry) { return entry.GetId() == id; });
}

// ---- The two events' deliveries

std::vector<PrePlayingItems> GameLogic::PendingOfType(PrePlayingItems::Type type) const {
  std::vector<PrePlayingItems> entries;
  std::ranges::copy_if(m_prePlayingItem, std::back_inserter(entries),
                       [type](const PrePlayingItems& entry) { return entry.type == type; });
  return entries;
}

void GameLogic::PlaySettingSailPregameItemAnim() {
  const std::vector<PrePlayingItems> entries = PendingOfType(ItemType::SettingSail);
  if (!SailActive() || entries.empty()) {
    return;
  }
  // Line pieces get their direction here, once, and the same result goes on to the launch, so the
  // piece that lands matches the one pictured on the boat.
  std::vector<GameElements> pieces;
  for (const PrePlayingItems& entry : entries) {
    pieces.push_back(ItemPiece(entry.item));
  }
  const std::string count = std::to_string(entries.size());
  const Ref<Node> boat = TakeEventCarrier("Sail" + count + "Prefab");
  // Slots are numbered from 1, so pieces[0] belongs to Item1. Only line pieces change the sprite;
  // other slots keep the prefab's own.
  for (size_t k = 0; k < pieces.size() && boat; ++k) {
    const auto slot = AppExtensions::FindComponent<SpriteRenderer>(boat, "Item" + std::to_string(k + 1));
    if (pieces[k] == GameElements::LineVertical) {
      AppExtensions::SetSprite(slot, "bomb_vertical");
    } else if (pieces[k] == GameElements::LineHorizontal) {
      AppExtensions::SetSprite(slot, "bomb_horizontal");
    }
  }
  piece_views::PlaySound("sound_settingsailshow");
  LaunchEventCarrier(boat, "SailBoat_" + count, "Sail_ItemFly", entries, pieces, true);
}

void GameLogic::PlayRocketAssistedPregameItemAnim() {
  const std::vector<PrePlayingItems> entries = PendingOfType(ItemType::RocketAssisted);
  if (!RocketActive() || entries.empty()) {
    return;
  }
  // Levels count from 0: three entries take RocketLv2Prefab. The test for an empty list above
  // matters here, as size() - 1 on an unsigned 0 would wrap to a huge number.
  const std::string level = std::to_string(entries.size() - 1);
  const Ref<Node> rocket = TakeEventCarrier("RocketLv" + level + "Prefab");
  LaunchEventCarrier(rocket, "RocketAssisted_InGame_" + level, "RocketAssisted_ItemFly", entries, {}, false);
}

Ref<Node> GameLogic::TakeEventCarrier(const std::string& prefab) const {
  State* state = LevelWindows::CurrentState();
  return state ? state->Pool.CreatePrefab(prefab, GameObjectPool::CacheLevel::NoRelease) : Ref<Node>();
}

void GameLogic::LaunchEventCarrier(Ref<Node> carrier, const std::string& agile, const std::string& itemFlight,
                                   const std::vector<PrePlayingItems>& entries, const std::vector<GameElements>& pieces,
                                   bool sail) {
  const DVec3 start = gameAreaPrefab ? gameAreaPrefab->WorldPosition() : DVec3();
  const Action launch = ForThisPlay([this, carrier, itemFlight, entries, pieces, sail] {
    for (size_t k = 0; k < entries.size(); ++k) {
      // A sailing item was looked up for the boat's picture; a rocket's is looked up now.
      const GameElements piece = sail ? pieces[k] : ItemPiece(entries[k].item);
      LaunchEventItem(carrier, k, itemFlight, entries[k], piece, sail);
    }
  });
  AgileManager::Mode1(agile)
      .Object(carrier)
      .SetStartPos(start)
      .TimeAction(kEventItemsLaunch, [launch](Ref<Node>) { launch(); })
      .Play();
}

void GameLogic::LaunchEventItem(Ref<Node> carrier, size_t index, const std::string& itemFlight,
                                const PrePlayingItems& entry, GameElements piece, bool sail) {
  const Ref<Node> slot = carrier ? carrier->Find("Item" + std::to_string(index + 1)) : Ref<Node>();
  // Only a sailing rainbow asks for distance; a rocket's rainbow takes any free cell.
  const Position cell = GetPrePlayingItemPosition(sail && piece == GameElements::Rainbow);
  GameBlock* block = PieceAt(*gameArea, cell);
  if (!block) {
    return;
  }
  block->SetElement(piece, false);
  const Ref<GameBlock> target = gameArea->m_blocks[cell.x][cell.y];
  const DVec3 from = slot ? slot->WorldPosition() : DVec3();
  const DVec3 to = WorldOf(block);
  const std::string landingSound = GameUitil::GetGenSpecialAudioStr(sail ? piece : GameElements::FlyBomb);
  const int id = entry.GetId();
  // Delivery has two legs: a copy of the item flies from the carrier's slot to the cell, then
  // FlyItemOnto plays the landing there. If no copy can be made, the first leg is skipped and this
  // runs at once.
  const Action arrived = ForThisPlay([this, target, piece, landingSound, to, id] {
    const Action begin = ForThisPlay([target] {
      if (target) {
        target->RefreshPrefab();
      }
    });
    const Action landed = ForThisPlay([this, target, id] {
      if (target) {
        target->RefreshBlockSprite();
        target->SetMoveAble(true);
      }
      RemovePendingWithId(id);
    });
    FlyItemOnto(GameUitil::GetElementImgStr(piece, TBlockColor::None, 1), landingSound, to, 0, begin, landed);
  });
  State* state = LevelWindows::CurrentState();
  const Ref<Node> copy = state && m_capsPool
                             ? state->Pool.CreatePrefab("Effect_CollectFly", GameObjectPool::CacheLevel::NoRelease)
                             : Ref<Node>();
  if (!copy) {
    arrived();
    return;
  }
  AppExtensions::SetSprite(AppExtensions::FindComponent<SpriteRenderer>(copy, "Ani/GameElem"),
                           GameUitil::GetItemImgStr(entry.item, true));
  copy->SetActive(false);
  AgileManager::Mode1(itemFlight).Object(copy).Depth(kFlightDepth).MoveFromTo(from, to).OnAllComplete(arrived).Play();
}

// ---- The stage's first specials, and festival pieces

bool GameLogic::InitSpecialBlock() {
  // Tops up each configured special, in priority order, until the board holds its initNum: with
  // initNum 3 and one already counted, two are placed. The result tells whether at least one was
  // placed.
  bool placed = false;
  for (GameElements element : GameUitil::SpecialDropPrioritylevel) {
    const std::shared_ptr<SpecialEditorDropConfig> drop = gameArea->GetSpecialDrop(element);
    if (!drop) {
      continue;
    }
    GameArea::ElementCounter& counter = gameArea->GetElementCounter(element);
    while (counter.currentCount() < drop->initNum) {
      // Running out of cells ends the loop for this element only; the next ones are still tried.
      const Position cell = FindRandomPos(TBlockColor::None, {});
      if (!cell.IsAvailable()) {
        break;
      }
      PlaceSpecialOnStart(element, cell);
      // Raising the current count is what ends the loop. The two drop counters go up as well, so
      // these pieces count as dropped ones.
      counter.currentCount(counter.currentCount() + 1);
      ++counter.dropDownCount;
      ++counter.dropDownAllCount;
      placed = true;
    }
  }
  return placed;
}

// The cell must hold a tile, as the pointer is used without a test. The cage has to take the
// piece's colour first, because elements that do not match lose theirs further down.
void GameLogic::PlaceSpecialOnStart(GameElements element, Position cell) {
  GameBlock& piece = *gameArea->GetBlock(cell.x, cell.y);
  if (element == GameElements::IceCage) {
    IceCageData cage;
    cage.color = piece.color;
    piece.SetIceCageElement(cage);
  }
  piece.SetElement(element, true);
  piece.RefreshOrder(0);
  if (!GameUitil::IsMatchElement(element)) {
    piece.color = TBlockColor::None;
  }
  piece.hp = GameUitil::GetElementDefaultHp(element);
  piece.RefreshBlockSprite();
}

bool GameLogic::RandomHasFestival() const {
  // Draws from Random and not from the level's stream, so festival marks do not shift the level's
  // own draws. A draw of 15 marks the piece, 16 does not, and no draw is made while the festival
  // is closed.
  return m_openFestival && Random::Range(0, kPercent) < kFestivalPercent;
}

}  // namespace lh
