/*
 * Draws board pieces that cover more than one cell, taking their state from the rule object that
 * RuleAt finds in GameArea at m_position, not from the arguments of RefreshGraphics. A refresh
 * compares the rule with what the sprites show or with the last hit count, and starts sounds and
 * effects only for a difference, so it can be repeated without replaying them. The position
 * therefore serves both as the place on screen and as the key to the rule. The cups box and the
 * explode box also take clips by name through PlayAnimation, which the refresh never starts
 * itself.
 */
#include "elements/views/box_views.h"

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"

namespace lh {

using view_parts::Part;
using view_parts::PartOf;
using view_parts::RuleAt;

namespace {

constexpr int kBlockSide = 2;
constexpr Vec3 kEffectScale{100, 100, 1};
constexpr const char* kBombBefore = "Ani_ExplodeBox_BombBefore";

/// The sprite of a slot's colour; the second art set has its own.
std::string ColourSprite(const std::string& prefix, TBlockColor color) {
  // The colour's number goes straight into the name: prefix "colormachine" and a colour of value 3
  // give "colormachine3", or "colormachine3_b" with the second set.
  std::string name = prefix + std::to_string(static_cast<int>(color));
  if (GlobalVars::IsBlockBUser()) {
    name += "_b";
  }
  return name;
}

/// A named effect on the board's effect layer, at a point of it.
void PlayOnBoard(const std::string& name, Vec3 at) {
  if (GameLogic* logic = GameLogic::Instance.Get()) {
    eating::PlayEffectOn(logic->m_capsPool, name, at, kEffectScale);
  }
}

// A missing sprite counts as not shown, so a caller must test the reference itself before
// switching its node on.
bool Shown(const Ref<SpriteRenderer>& sprite) {
  return sprite && sprite->GetNode()->IsActiveSelf();
}

}  // namespace

// ---- Colour machine

LayerItemColorMachine::LayerItemColorMachine(Position position) : LayerItem(GameElements::ColorMachine, position) {
  colors = view_parts::Numbered<SpriteRenderer, kSlots>(item, "Flower", 1);
  anim = PartOf<ClipPlayer>(item, "Ani");
}

// Once colorMachine is held, a new position moves the picture but no longer changes which rule is
// drawn.
void LayerItemColorMachine::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

// The sprites' own active flags are the memory of what has been played. If hits goes from slot 0
// alone to slots 0 and 1, slot 0 is already dark and is passed over, and only slot 1 goes through
// SwitchOff.
void LayerItemColorMachine::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!colorMachine) {
    colorMachine = RuleAt(&GameArea::ColorMachines, m_position);
  }
  if (!colorMachine) {
    SetActive(false);
    return;
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!colors[slot]) {
      continue;
    }
    view_parts::ShowSprite(colors[slot], ColourSprite("colormachine", colorMachine->runColors[slot]));
    const bool off = colorMachine->hits[slot];
    if (off && Shown(colors[slot])) {
      SwitchOff(slot);
    } else if (!off && !Shown(colors[slot])) {
      // A slot whose hit has been cleared lights up again without clip or sound.
      colors[slot]->GetNode()->SetActive(true);
    }
  }
  // Tested after the loop, so the last slot goes out in the usual way before the whole machine
  // disappears.
  if (colorMachine->CollectAllColor()) {
    Burst();
  }
}

// The slot's sprite must exist: RefreshGraphics has tested it, and it is used here without another
// test.
void LayerItemColorMachine::SwitchOff(int slot) {
  if (anim) {
    // Rewound first so that a slot going out while the clip still runs starts the jolt from the
    // beginning.
    anim->Rewind();
    anim->Play("Ani_ColorMachine");
  }
  GameAudioManager::PlaySound("sound_palette");
  colors[slot]->GetNode()->SetActive(false);
}

void LayerItemColorMachine::Burst() {
  // The held rule stays complete, so every later refresh arrives here again; the hidden item is
  // what keeps the burst from repeating.
  if (!item || !item->IsActiveSelf()) {
    return;
  }
  item->SetActive(false);
  eating::PlaySkin1Sound("sound_colormachineeat");
  PlayOnBoard("Effect_Colormachine", item->LocalPosition());
}

// ---- Cups box

LayerItemCupsBox::LayerItemCupsBox(Position position) : LayerItem(GameElements::CupsBox, position) {
  animation = PartOf<ClipPlayer>(item, "SpriteBG");
  cups = view_parts::Numbered<Node, kCups>(item, "SpriteHp", 1);
}

void LayerItemCupsBox::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

void LayerItemCupsBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<CupsBox> box = RuleAt(&GameArea::CupsBoxs, m_position);
  if (!box) {
    SetActive(false);
    return;
  }
  // At zero hits the cups stay as last drawn; the view goes only when its rule has left the board.
  if (box->hp < 1) {
    return;
  }
  // Cups vanish from the low indices up: with hp 5 the limit is 14 - 5 = 9, so indices 9 to 13
  // stay. An hp of 14 or more shows them all.
  for (int cup = 0; cup < kCups; ++cup) {
    AppExtensions::SetActive(cups[cup], cup >= kCups - box->hp);
  }
}

// The result is 0 whatever the clip's length, so a caller that has to wait must ask
// IsAnimaPlaying.
float LayerItemCupsBox::PlayAnimation(const std::string& name, Callback<void()> /*onFinish*/) {
  view_parts::PlayClip(animation, name);
  return 0;
}

bool LayerItemCupsBox::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Explode box

LayerItemExplodeBox::LayerItemExplodeBox(Position position) : LayerItem(GameElements::ExplodeBox, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  for (int slot = 0; slot < kSlots; ++slot) {
    animationCandle[slot] = PartOf<ClipPlayer>(item, "ColorAnim" + std::to_string(slot + 1));
  }
}

void LayerItemExplodeBox::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

// Only removes the view once the rule is gone; the flares change through PlayAnimation alone.
void LayerItemExplodeBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!RuleAt(&GameArea::ExplodeBoxs, m_position)) {
    SetActive(false);
  }
}

float LayerItemExplodeBox::PlayAnimation(const std::string& name, Callback<void()> /*onFinish*/) {
  if (name == kBombBefore) {
    view_parts::PlayClip(animation, name);
    return 0;
  }
  // "3" becomes slot 2. Text that is no number reads as 0, giving slot -1, and is dropped with the
  // other values out of range.
  const int slot = std::atoi(name.c_str()) - 1;
  if (slot < 0 || slot >= kSlots) {
    return 0;
  }
  view_parts::PlayClip(animation, "Ani_ExplodeBox");
  view_parts::PlayClip(animationCandle[slot], "Ani_ExplodeBox_Candle");
  return 0;
}

// Follows the box's own clip only; a flare's clip may still be running when this is false.
bool LayerItemExplodeBox::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Chocolates

LayerItemChocolateBig::LayerItemChocolateBig(Position position) : LayerItem(GameElements::ChocolateBig, position) {
  anim = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  const std::shared_ptr<ChocolateBig> chocolate = RuleAt(&GameArea::ChocolateBigs, position);
  // Starting from the rule's current count keeps the first refresh from playing a hit that never
  // happened.
  lastHp = chocolate ? chocolate->hp : 0;
}

void LayerItemChocolateBig::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, kBlockSide, kBlockSide);
}

// Without a rule the view is left as it stands, not hidden.
void LayerItemChocolateBig::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<ChocolateBig> chocolate = RuleAt(&GameArea::ChocolateBigs, m_position);
  if (!chocolate) {
    return;
  }
  const int hp = chocolate->hp;
  ResetAnimation(hp);
  if (hp == lastHp) {
    return;
  }
  lastHp = hp;
  // The pose is already that of the new count, while the tween is named for one more: a hit from 3
  // to 2 poses "Chocolate_Open2" and plays "ChocolateBig_3".
  eating::PlayTween("ChocolateBig_" + std::to_string(hp + 1), item);
  eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(GameElements::ChocolateBig, hp));
}

void LayerItemChocolateBig::ResetAnimation(int hp) {
  if (anim) {
    anim->Pose("Chocolate_Open" + std::to_string(hp), 0);
  }
}

LayerItemChocolateMedium::LayerItemChocolateMedium(Position position)
    : LayerItem(GameElements::ChocolateMedium, position) {
  icon = PartOf<SpriteRenderer>(item, "SpriteBg");
  const std::shared_ptr<ChocolateMedium> chocolate = RuleAt(&GameArea::ChocolateMediums, position);
  lastHp = chocolate ? chocolate->hp : 0;
}

void LayerItemChocolateMedium::SetPosition(int x, int y) {
  m_position = {x, y};
  view_parts::PlaceOverCells(item, x, y, 1, kBlockSide);
}

// The sprite is set at every refresh, but the effect and sound need a change of hp, upwards as
// well as downwards.
void LayerItemChocolateMedium::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<ChocolateMedium> chocolate = RuleAt(&GameArea::ChocolateMediums, m_position);
  if (!chocolate) {
    return;
  }
  const int hp = chocolate->hp;
  if (icon) {
    view_parts::ShowSprite(icon, GameUitil::GetElementImgStr(GameElements::ChocolateMedium, TBlockColor::None, hp));
  }
  if (hp == lastHp) {
    return;
  }
  lastHp = hp;
  if (item) {
    PlayOnBoard("Effect_ChocolateMedium2", item->LocalPosition());
  }
  eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(GameElements::ChocolateMedium, hp));
}

}  // namespace lh
