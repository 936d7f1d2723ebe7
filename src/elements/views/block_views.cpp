/*
 * Draws the board pieces that cover several cells, each from the state its rule object holds in
 * `GameArea`. A refresh ignores its arguments; except in the fridge, it finds the rule object
 * through `m_position`, so `SetPosition` has to store the new cell before the next refresh.
 * Without a rule object the view hides itself; otherwise hit points decide which numbered child
 * nodes show. The machine, obelisk, frame and ice box also remember what they last showed, so that
 * a change starts a clip or tween and a refresh with the same state does not start it again.
 */
#include "elements/views/block_views.h"

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/animation_extensions.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {

using view_parts::Part;
using view_parts::RuleAt;

namespace {

constexpr int kBlockSide = 2;
constexpr int kIcesPerRow = 3;
constexpr int kBottles = 6;
constexpr const char* kPaintingOpen = "AniScrollPainting_Open";
// The hit points of a machine not yet hit; the difference to the current ones is the number of
// hits taken.
constexpr int kMachineFresh = 4;
constexpr int kObeliskLevels = 3;
/// When an ice box's burst starts, by the hit points left: the thicker ice bursts sooner.
constexpr float kIceBurstDelay3 = 0.15f;
constexpr float kIceBurstDelay2 = 0.36f;
// Height in cells, separate from `kObeliskLevels` although both are 3: one places the view, the
// other counts its lights.
constexpr int kObeliskRows = 3;
constexpr const char* kMachineIdle = "Machine3Idle";

}  // namespace

// ---- Machine

LayerItemMachine::LayerItemMachine(Position position) : LayerItem(GameElements::Machine, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  lights = view_parts::Numbered<Node, 3>(item, "SpriteLight", 1);
  hps = view_parts::Numbered<Node, 3>(item, "SpriteHP", 1);
}

void LayerItemMachine::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

// At zero hit points the method returns before touching anything, so the marks of the last hit
// stay on and `lastHp` keeps its value.
void LayerItemMachine::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  machine = RuleAt(&GameArea::Machines, m_position);
  if (!machine) {
    SetActive(false);
    return;
  }
  const int hp = machine->hp;
  if (hp < 1) {
    return;
  }
  for (int k = 0; k < 3; ++k) {
    // With 3 hit points left only index 0 passes (k < 1); with 1 left all three do.
    AppExtensions::SetActive(lights[k], k < kMachineFresh - hp);
    AppExtensions::SetActive(hps[k], k < kMachineFresh - hp);
  }
  if (hp != lastHp) {
    // Stored before the call because `PlayRefreshHpAnim` reads `lastHp`, not the rule object.
    lastHp = hp;
    PlayRefreshHpAnim();
  }
}

void LayerItemMachine::PlayRefreshHpAnim() {
  // A new view has `lastHp` 0, so its first refresh always gets here; an unhit machine stops at
  // this point without sound or spin.
  if (lastHp == kMachineFresh) {
    return;
  }
  const int spins = kMachineFresh - lastHp;
  GameAudioManager::PlaySound("sound_machinerotate");
  // With 2 hit points left this plays "Machine2". Only the third spin leads on to the idle clip,
  // and `item` is tested again because the view may have been destroyed while the spin ran.
  PlayAnimation("Machine" + std::to_string(spins), [this, spins] {
    if (spins == 3 && item) {
      PlayAnimation(kMachineIdle);
    }
  });
}

float LayerItemMachine::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  const float length = view_parts::PlayClip(animation, name);
  // The idle clip has no end to wait for, so no callback is scheduled for it and `onFinish` is not
  // called.
  if (name == kMachineIdle) {
    return 0;
  }
  view_parts::After(this, length, std::move(onFinish));
  return length;
}

bool LayerItemMachine::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Hard machine

LayerItemHardMachine::LayerItemHardMachine(Position position) : LayerItem(GameElements::HardMachine, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  hps = view_parts::Numbered<Node, 5>(item, "hp", 1);
}

void LayerItemHardMachine::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemHardMachine::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<HardMachine> machine = RuleAt(&GameArea::HardMachines, m_position);
  if (!machine) {
    SetActive(false);
    return;
  }
  if (machine->hp < 1) {
    return;
  }
  for (int k = 0; k < 5; ++k) {
    // Exactly one mark shows for 1 to 5 hit points: 3 left lights `hps[2]` alone. A value above 5
    // would light none.
    AppExtensions::SetActive(hps[k], machine->hp == k + 1);
  }
}

// ---- Fruit box

LayerItemFruitBox::LayerItemFruitBox(Position position) : LayerItem(GameElements::FruitBox, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  fruits = view_parts::Numbered<Node, 5>(item, "SpriteHp", 1);
}

void LayerItemFruitBox::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemFruitBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<FruitBox> box = RuleAt(&GameArea::FruitBoxs, m_position);
  if (!box) {
    SetActive(false);
    return;
  }
  if (box->hp < 1) {
    return;
  }
  for (int k = 0; k < 5; ++k) {
    // The highest index shows first: 5 hit points show only `fruits[4]`, 3 show indices 2 to 4,
    // and 1 shows all five.
    AppExtensions::SetActive(fruits[k], k + 1 >= box->hp);
  }
}

float LayerItemFruitBox::PlayAnimation(const std::string& name, Callback<void()> /*onFinish*/) {
  // The clip is numbered by the hit points before the hit: the name "3" plays "FruitBox_4".
  view_parts::PlayClip(animation, "FruitBox_" + std::to_string(AppExtensions::ToInt(name) + 1));
  return 0;
}

bool LayerItemFruitBox::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Fridge

LayerItemFridge::LayerItemFridge(Position position) : LayerItem(GameElements::Fridge, position) {
  // Looked up once and kept, unlike in the other views here: later refreshes read this same object
  // wherever the view is moved, and a view built without a fridge hides itself at every refresh.
  fridge = RuleAt(&GameArea::Fridges, position);
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  cover = Part(item, "Cover");
  pos = view_parts::Numbered<Node, 9>(item, "P", 1);
  // Without an ice stage there is no ice cage picture to borrow: the template's own ice stays.
  if (!fridge || fridge->iceHp < 1) {
    return;
  }
  for (const Ref<Node>& ice : pos) {
    if (const Ref<SpriteRenderer> sprite = ice ? ice->Get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
      // The picture follows `iceHp` as it is at construction; refreshes only show or hide the
      // ices.
      AppExtensions::SetSprite(sprite, "icecage" + std::to_string(fridge->iceHp));
    }
  }
}

void LayerItemFridge::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemFridge::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!fridge) {
    SetActive(false);
    return;
  }
  AppExtensions::SetActive(cover, fridge->cover);
  // The bottom rows melt last.
  for (int k = 0; k < 9; ++k) {
    // The division gives the row, 0 to 2. With 3 hit points all rows pass (-1 < 0), with 2 rows 1
    // and 2 remain, with 1 only row 2, and with 0 none, so this view needs no early return for an
    // empty fridge.
    AppExtensions::SetActive(pos[k], 2 - fridge->hp < k / kIcesPerRow);
  }
}

float LayerItemFridge::PlayAnimation(const std::string& /*name*/, Callback<void()> /*onFinish*/) {
  return 0;
}

bool LayerItemFridge::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// Falls back in two steps: to the view's own position for a bad index or a missing ice, then to a
// default vector once the view has no object.
DVec3 LayerItemFridge::GetIcePos(int index) const {
  if (index >= 0 && index < static_cast<int>(pos.size()) && pos[index]) {
    return pos[index]->WorldPosition();
  }
  return item ? item->WorldPosition() : DVec3{};
}

// ---- Juice box

LayerItemJuiceBox::LayerItemJuiceBox(Position position) : LayerItem(GameElements::JuiceBox, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  juices = view_parts::Numbered<Node, kBottles>(item, "SpriteHp", 1);
  lights = view_parts::Numbered<Node, kBottles>(item, "light0", 1);
}

void LayerItemJuiceBox::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemJuiceBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<JuiceBox> box = RuleAt(&GameArea::JuiceBoxs, m_position);
  if (!box) {
    SetActive(false);
    return;
  }
  const int hp = box->hp;
  if (hp < 1) {
    return;
  }
  for (int k = 0; k < kBottles; ++k) {
    // Bottles go from the lowest index up: with 4 hit points indices 2 to 5 stay, index 1 is the
    // one just taken and flashes, and index 0 is only switched off.
    if (k >= kBottles - hp) {
      AppExtensions::SetActive(juices[k], true);
      AppExtensions::SetActive(lights[k], true);
      continue;
    }
    AppExtensions::SetActive(juices[k], false);
    // The bottle taken last flashes as it goes.
    if (k == kBottles - 1 - hp && lights[k]) {
      // Copied so that the completion callback holds the light itself and does not reach through
      // the view.
      const Ref<Node> light = lights[k];
      AgileManager::Mode2("JuiceBox_light", light)
          .OnAllComplete([light] { AppExtensions::SetActive(light, false); })
          .Play();
    }
  }
}

float LayerItemJuiceBox::PlayAnimation(const std::string& /*name*/, Callback<void()> /*onFinish*/) {
  return 0;
}

bool LayerItemJuiceBox::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Scroll painting

LayerItemScrollPainting::LayerItemScrollPainting(Position position)
    : LayerItem(GameElements::ScrollPainting, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  cover = Part(item, "SpriteCover");
  items = view_parts::Numbered<Node, ScrollPainting::MaxCount>(item, "SpriteHp", 1);
}

void LayerItemScrollPainting::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemScrollPainting::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<ScrollPainting> painting = RuleAt(&GameArea::ScrollPaintings, m_position);
  if (!painting) {
    SetActive(false);
    return;
  }
  // Set before the hit point test, so the cover follows the rule object even when no pictures are
  // left.
  AppExtensions::SetActive(cover, painting->cover);
  if (painting->hp < 1) {
    return;
  }
  // `items` has six entries, so `MaxCount` must not exceed that. Pictures go from the highest
  // index down: 4 hit points show indices 0 to 3.
  for (int k = 0; k < ScrollPainting::MaxCount; ++k) {
    AppExtensions::SetActive(items[k], k < painting->hp);
  }
}

float LayerItemScrollPainting::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  const float length = view_parts::ClipLength(animation, name);
  // Collecting a picture shows the painting as it stands opened.
  if (name != kPaintingOpen) {
    // Has to come before `PlayClip`: the opened pose is the base that the collecting clip then
    // plays over. The opening clip itself skips this, as it must start from the closed state.
    AnimationExtensions::SetToEnd(animation, kPaintingOpen);
  }
  view_parts::PlayClip(animation, name);
  view_parts::After(this, length, std::move(onFinish));
  return length;
}

bool LayerItemScrollPainting::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Obelisk

LayerItemObelisk::LayerItemObelisk(Position position) : LayerItem(GameElements::Obelisk, position) {
  hpObjs = view_parts::Numbered<Node, kObeliskLevels>(item, "PowerLevel", 0);
  for (int k = 0; k < kObeliskLevels; ++k) {
    // The gem is a child of its level, so a missing level also leaves the gem empty.
    gemObjs[k] = hpObjs[k] ? hpObjs[k]->Find("Sprite_Gems") : Ref<Node>();
  }
  anim = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
}

void LayerItemObelisk::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, 1, kObeliskRows);
}

void LayerItemObelisk::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  obelisk = RuleAt(&GameArea::Obelisks, m_position);
  if (!obelisk) {
    SetActive(false);
    return;
  }
  const int hp = obelisk->hp;
  // The first refresh takes over the state silently; otherwise a view made for an obelisk already
  // hit would play an effect for an old hit.
  if (lastHp == -1) {
    lastHp = hp;
    RefreshHpImg();
    return;
  }
  // Keeps negative values out of `lastHp` after the first refresh, where -1 means that nothing has
  // been shown yet.
  if (hp < 0) {
    return;
  }
  if (hp < lastHp) {
    // A drop from 3 to 2 gives index 0, the first level to light. A drop from 3 to 1 tweens only
    // index 1; `RefreshHpImg` lights index 0 as well when the tween ends.
    PlayUpEffect(kObeliskLevels - 1 - hp);
  } else if (hp > lastHp) {
    // Counts from the old hit points, because the level to put out is the one lit last: a recovery
    // from 1 to 2 gives index 1. `lastHp` must therefore be updated after this.
    PlayDownEffect(kObeliskLevels - 1 - lastHp);
  }
  lastHp = hp;
}

// Sets the resting state without a tween: with 1 hit point left, levels 0 and 1 are lit. Full
// alpha is restored on every level in case a tween left it faded, and all gems are hidden. Without
// an obelisk nothing is lit.
void LayerItemObelisk::RefreshHpImg() {
  const int hp = obelisk ? obelisk->hp : kObeliskLevels;
  for (int k = 0; k < kObeliskLevels; ++k) {
    const bool lit = k < kObeliskLevels - hp;
    AppExtensions::SetActive(hpObjs[k], lit);
    if (const Ref<SpriteRenderer> sprite = hpObjs[k] ? hpObjs[k]->Get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
      AppExtensions::SetAlpha(sprite, 1);
    }
    AppExtensions::SetActive(gemObjs[k], false);
  }
}

void LayerItemObelisk::PlayUpEffect(int index) {
  // A shake already under way is left to finish rather than started again.
  if (anim && !anim->IsPlaying()) {
    anim->Play("Obelisk_shake");
  }
  StartLevelTween(index, "Obelisk_HpShow", GameUitil::GetEatAudioStr(GameElements::Obelisk, 1));
}

void LayerItemObelisk::PlayDownEffect(int index) {
  // The empty sound name makes `StartLevelTween` add no sound to the tween; the one for skin 1 is
  // played separately below.
  StartLevelTween(index, "Obelisk_HpHide", "");
  if (view_parts::IsSkin1()) {
    GameAudioManager::PlaySound("sound_obeliskhpup");
  }
}

void LayerItemObelisk::StartLevelTween(int index, const std::string& tween, const std::string& sound) {
  // Hit points from a level file beyond the obelisk's three levels have no level to show.
  if (index < 0 || index >= kObeliskLevels || !hpObjs[index]) {
    RefreshHpImg();
    return;
  }
  AppExtensions::SetActive(gemObjs[index], true);
  // Needed for both directions: a level that goes out must stay visible while its tween runs, and
  // `RefreshHpImg` hides it at the end.
  hpObjs[index]->SetActive(true);
  if (const Ref<ClipPlayer> own = hpObjs[index]->Get<ClipPlayer>()) {
    // Stopped first so that the level's own clip and the tween do not both drive the node.
    own->Stop();
  }
  BaseMode& run = AgileManager::Mode2(tween, hpObjs[index]);
  if (!sound.empty()) {
    run.Sound(sound);
  }
  // The final state is read from the obelisk when the tween ends, so it is right even if the hit
  // points changed meanwhile.
  run.OnAllComplete(Action(this, [this] { RefreshHpImg(); })).Play();
}

// ---- Frame

LayerItemFrame::LayerItemFrame(Position position) : LayerItem(GameElements::Frame, position) {
  dirObj = view_parts::Numbered<Node, kSides>(item, "painting1_", 1);
  for (int side = 0; side < kSides; ++side) {
    dirEffect[side] = view_parts::PartOf<Particles>(dirObj[side], "FrameEffect");
  }
  completeEffect = view_parts::PartOf<Particles>(item, "SingleEffect");
  paintingFrame = view_parts::PartOf<SpriteRenderer>(item, "painting_frame");
}

void LayerItemFrame::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemFrame::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  frame = RuleAt(&GameArea::Frames, m_position);
  if (!frame) {
    SetActive(false);
    return;
  }
  // The order is the side index used throughout: it must match `dirObj`, `dirEffect`, `shownHits`
  // and the number in the "PaintingShow" tween names.
  const std::array<bool, kSides> hits = {frame->hitUp, frame->hitLeft, frame->hitRight, frame->hitDown};
  // Sides not hit are hidden first, since `PlayEffect` takes an active side as already shown and
  // would skip it when its hit comes.
  for (int side = 0; side < kSides; ++side) {
    if (!hits[side] && dirObj[side] && dirObj[side]->IsActiveSelf()) {
      dirObj[side]->SetActive(false);
    }
  }
  for (int side = 0; side < kSides; ++side) {
    // `shownHits` starts all false, so a new view over a frame already hit from above calls
    // `PlayEffect(0)` once; the next refresh with the same hits calls nothing.
    if (hits[side] != shownHits[side]) {
      shownHits[side] = hits[side];
      PlayEffect(side);
    }
  }
}

void LayerItemFrame::PlayEffect(int side) {
  // `at` throws `std::out_of_range` for a side outside 0 to 3; a negative one turns into a huge
  // index and is caught too.
  const Ref<Node> part = dirObj.at(static_cast<size_t>(side));
  if (!part || part->IsActiveSelf()) {
    return;
  }
  part->SetActive(true);
  // Held by value, so the start callback needs nothing from the view.
  const Ref<Particles> sparks = dirEffect[side];
  AgileManager::Mode2("PaintingShow" + std::to_string(side), part)
      .Sound(GameUitil::GetEatAudioStr(GameElements::Frame, 1))
      .OnStart([sparks](Ref<Node>) {
        if (sparks) {
          sparks->Play();
        }
      })
      .Play();
}

// ---- Ice box

LayerItemIceBox::LayerItemIceBox(Position position) : LayerItem(GameElements::IceBox, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  hps = view_parts::Numbered<Node, 4>(item, "hp", 1);
  inside = Part(item, "Inside");
  // Starts from the layer's present hit points rather than 0, so that a first refresh with the
  // same value only sets the pose and plays no crack.
  curHp = view_parts::LayerHpAt(position, GameElements::IceBox);
}

void LayerItemIceBox::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemIceBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  iceBox = RuleAt(&GameArea::IceBoxes, m_position);
  if (!iceBox) {
    SetActive(false);
    return;
  }
  if (iceBox->hp == curHp) {
    SetIcon();
    return;
  }
  // Updated first, because `SetIcon`, `PlayEffect` and `PlayAgile` all build their names from
  // `curHp`.
  curHp = iceBox->hp;
  // A second hit during a crack cuts that tween short and puts the box into the pose for the new
  // hit points before the next crack starts.
  if (playingAgile) {
    if (const Ref<UIAgileObject> agile = item->Get<UIAgileObject>()) {
      agile->Stop(false);
    }
    playingAgile = false;
    SetIcon();
  }
  PlayEffect();
  PlayAgile();
}

void LayerItemIceBox::SetIcon() {
  AnimationExtensions::ResetAnimation(animation, "AniIceBox_Open" + std::to_string(curHp));
}

// Only the hits that leave 3 or 2 hit points burst. The effect is numbered one higher than what is
// left: going from 4 to 3 creates "Effect_IceBox4" after 0.15 seconds, going from 3 to 2
// "Effect_IceBox3" after 0.36.
void LayerItemIceBox::PlayEffect() {
  const GameLogic* logic = GameLogic::Instance.Get();
  if ((curHp != 3 && curHp != 2) || !logic || !EffectManager::Instance || !item) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_IceBox" + std::to_string(curHp + 1))
      ->SetTarget(logic->m_capsPool, true)
      ->SetLocalPosition(item->LocalPosition())
      ->SetDelay(curHp == 3 ? kIceBurstDelay3 : kIceBurstDelay2)
      ->SetScale(GameBlock::BLOCK_SCALE)
      ->Play();
}

void LayerItemIceBox::PlayAgile() {
  if (!item) {
    return;
  }
  playingAgile = true;
  // Named like the burst, by the hit points before a hit of one: with 3 left it runs "IceBox_4".
  // Its end lowers the flag and settles the box in the pose for `curHp`.
  AgileManager::Mode2("IceBox_" + std::to_string(curHp + 1), item)
      .OnAllComplete(Action(this,
                            [this] {
                              playingAgile = false;
                              SetIcon();
                            }))
      .Play();
}

}  // namespace lh
