/*
 * Turns changing counts and states into pictures, tweens and particle effects. Some views act on
 * the hp passed to RefreshGraphics, others on the record the board keeps for their cell. An
 * animated change often shows its final picture only from a tween's completion or a timed
 * callback, and since the board may have moved on by then, several of these callbacks check the
 * current state before they show anything. The first drawing of a view is mostly kept still by
 * remembering the state it was built with or by asking whether play has begun.
 */
#include "elements/views/counter_views.h"

#include "board/game_area.h"
#include "elements/views/state_pool.h"
#include "elements/views/view_parts.h"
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
#include "stage/game_uitil.h"

namespace lh {

using view_parts::Part;
using view_parts::PartOf;

namespace {

// For the safe and the burrow the layer's hp is a state, not a number of hits left: 1 is open and
// 2 is closed.
constexpr int kSafeOpen = 1;
constexpr int kSafeClosed = 2;
constexpr int kBurrowOpen = 1;
constexpr int kBurrowClosed = 2;
/// When the safe's door has swung far enough to show what is inside.
constexpr float kSafeOpenShows = 0.17f;
constexpr Vec3 kSafeEffectPlace{0.55f, -0.101f, 0};
constexpr int kCandleSpent = 1;
/// How long a flame's kindling plays before the flame shows.
constexpr float kFlameKindles = 0.5f;
constexpr float kSmokeDelay = 0.12f;
/// When the jumping candle lands, and shows itself spent.
constexpr float kCandleLands = 0.517f;
constexpr float kSnowGrowDelay = 0.12f;

/// Starts or stops every emitter of an effect's object.
void SetEmitting(Ref<Node> effect, bool emitting) {
  if (!effect) {
    return;
  }
  std::vector<Ref<Particles>> emitters;
  AppExtensions::FindComponents<Particles>(effect, emitters);
  for (const Ref<Particles>& emitter : emitters) {
    if (emitting) {
      emitter->Play();
    } else {
      emitter->Stop();
    }
  }
}

/// The newest leaf of a vine shows once its growth effect has burst.
constexpr float kLeafUnfurls = 0.39f;
/// The leaves are laid upwards from the root, a cell apart, in the template's units.
constexpr float kLeafPitch = 1.1f;
/// The kindling starts just below the wick.
constexpr float kKindlingDrop = 0.1f;

// Returns the effect not yet playing, so the caller can place it and hook its start first. The
// result is null without an effect manager or a parent, and a caller that shows something from the
// effect's start must then do so itself.
std::shared_ptr<ParticleEffect> EffectOn(Ref<Node> parent, const std::string& name) {
  if (!EffectManager::Instance || !parent) {
    return nullptr;
  }
  auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(name);
  effect->SetTarget(parent, true);
  return effect;
}

// Without a target nothing plays and onComplete is not called.
void PlayTween(const std::string& name, Ref<Node> target, Action onComplete = {}) {
  if (!target) {
    return;
  }
  BaseMode& tween = AgileManager::Mode2(name, target);
  if (onComplete) {
    tween.OnAllComplete(std::move(onComplete));
  }
  tween.Play();
}

}  // namespace

// ---- Flower

LayerItemFlower::LayerItemFlower(Position position) : LayerItem(GameElements::Flower, position) {
  hps = view_parts::Numbered<SpriteRenderer, 2>(item, "Hp", 1);
}

void LayerItemFlower::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!flower) {
    const GameArea* board = view_parts::Board();
    // Find gives a pointer to the stored entry, or null; the shared pointer is copied out so the
    // view keeps the flower itself, not a place in the table.
    const std::shared_ptr<Flower>* found = board ? board->Flowers.target.Find(m_position.ToInt()) : nullptr;
    flower = found ? *found : nullptr;
  }
  if (!flower) {
    SetActive(false);
    return;
  }
  // The sprites add up: hp 2 shows both, hp 1 only the first, and 0 none.
  for (int k = 0; k < 2; ++k) {
    AppExtensions::SetActive(hps[k], flower->hp >= k + 1);
  }
}

// ---- Safe

LayerItemSafeBox::LayerItemSafeBox(Position position) : LayerItem(GameElements::SafeBox, position) {
  goldObj = Part(item, "Safebox_gold");
  closeObj = Part(item, "Safebox_close");
  openObj = Part(item, "Safebox_open");
}

// The door follows the hp argument, while the gold is read from the board's record at every
// refresh and is hidden when there is no record.
void LayerItemSafeBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int hp) {
  const GameArea* board = view_parts::Board();
  const std::shared_ptr<SafeBox>* safe = board ? board->Safeboxes.target.Find(m_position.ToInt()) : nullptr;
  AppExtensions::SetActive(goldObj, safe && *safe && (*safe)->haveGold);
  if (!inited) {
    inited = true;
    // A safe that is already open when first drawn appears open, without tween or sound. A closed
    // one goes on to the ordinary branch below.
    if (hp == kSafeOpen) {
      AppExtensions::SetActive(closeObj, false);
      AppExtensions::SetActive(openObj, true);
      return;
    }
  }
  if (hp == kSafeOpen) {
    PlayOpening();
  } else if (hp == kSafeClosed) {
    AppExtensions::SetActive(closeObj, true);
    AppExtensions::SetActive(openObj, false);
  }
}

void LayerItemSafeBox::PlayOpening() {
  const std::string sound = GameUitil::GetEatAudioStr(GameElements::SafeBox, kSafeOpen);
  // In the first skin the tween is the whole opening, and this method leaves the door nodes alone.
  if (view_parts::IsSkin1()) {
    GameAudioManager::PlaySound(sound);
    PlayTween("SafeBox_Open", item);
    return;
  }
  // Elsewhere the steps are chained: the tween ends, the closed door is hidden, the effect starts
  // with the sound, and after kSafeOpenShows the open door appears.
  PlayTween("SafeBox_Open", item, Action(this, [this, sound] {
              AppExtensions::SetActive(closeObj, false);
              // With no effect there is no start to wait for, so the open door is shown at once;
              // the sound belongs to the effect and is left out.
              if (!EffectManager::Instance || !item) {
                ShowOpened();
                return;
              }
              EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_Safebox")
                  ->SetTarget(item, true)
                  ->SetLocalPosition(kSafeEffectPlace)
                  ->SetAudio(sound)
                  ->OnStart(Action(this, [this] { view_parts::After(this, kSafeOpenShows, [this] { ShowOpened(); }); }))
                  ->Play();
            }));
}

void LayerItemSafeBox::ShowOpened() {
  // This can run after a delay, when the safe may already have been hidden.
  if (item && item->IsActive() && openObj) {
    openObj->SetActive(true);
  }
}

// ---- Suslik's burrow

LayerItemSuslicks::LayerItemSuslicks(Position position) : LayerItem(GameElements::Susliks, position) {
  m_animObj = Part(item, "Ani");
  m_collect = PartOf<SpriteRenderer>(item, "Item");
  m_close = PartOf<SpriteRenderer>(item, "Close");
  m_open = PartOf<SpriteRenderer>(item, "Open");
  m_light = PartOf<Particles>(item, "particle");
  // Taken from the board so that a first refresh with the same hp only draws the icons and plays
  // no tween.
  curHp = view_parts::LayerHpAt(position, GameElements::Susliks);
}

// An unchanged hp just redraws. A changed one starts the opening or closing tween, and the
// pictures are switched when that tween completes, so the old state stays visible during the
// movement.
void LayerItemSuslicks::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int hp) {
  if (hp == curHp) {
    SetIcon();
    return;
  }
  curHp = hp;
  // A second change during a tween cuts it short and draws the current state straight away, before
  // the next tween begins.
  if (playingAgile) {
    StopTween();
    if (hp == kBurrowOpen) {
      PlayLight();
    }
    SetIcon();
  }
  if (hp != kBurrowOpen && hp != kBurrowClosed) {
    return;
  }
  const bool opening = hp == kBurrowOpen;
  playingAgile = true;
  PlayTween(opening ? "Susliks_Open" : "Susliks_Close", m_animObj, Action(this, [this, opening] {
              playingAgile = false;
              SetIcon();
              if (opening) {
                PlayLight();
              }
            }));
  if (view_parts::IsSkin1()) {
    GameAudioManager::PlaySound(opening ? "sound_suslikshpdown" : "sound_suslikshpup");
  }
}

void LayerItemSuslicks::StopTween() {
  // The tween runs through an agile component on the animated node, so that is where it is
  // stopped. The flag is cleared by hand, not left to the completion.
  const Ref<UIAgileObject> agile = m_animObj ? m_animObj->Get<UIAgileObject>() : Ref<UIAgileObject>();
  if (agile) {
    agile->Stop(false);
  }
  playingAgile = false;
}

void LayerItemSuslicks::PlayLight() {
  if (m_light) {
    m_light->Play();
  }
}

void LayerItemSuslicks::SetIcon() {
  if (!item || !item->IsActive()) {
    return;
  }
  // Read from the layer again, not from curHp, because a tween's completion may come late; the
  // burrow is then drawn as it is at that moment.
  const int hp = view_parts::LayerHpAt(m_position, GameElements::Susliks);
  // An hp of 0 leaves the pictures untouched, while any value other than open or closed hides the
  // whole view.
  if (hp == 0) {
    return;
  }
  if (hp != kBurrowOpen && hp != kBurrowClosed) {
    AppExtensions::SetActive(m_collect, false);
    SetActive(false);
    return;
  }
  AppExtensions::SetActive(m_open, hp == kBurrowOpen);
  AppExtensions::SetActive(m_close, hp == kBurrowClosed);
  AppExtensions::SetActive(m_collect, true);
}

// ---- Snow maker

LayerItemSnowMaker::LayerItemSnowMaker(Position position) : LayerItem(GameElements::SnowMaker, position) {
  m_under = PartOf<SpriteRenderer>(item, "Under");
  m_bg = PartOf<SpriteRenderer>(item, "Bg");
  m_snow = PartOf<SpriteRenderer>(item, "Snow");
  m_mask2 = Part(item, "Snow_mask2");
  m_mask3 = Part(item, "Snow_mask3");
  const GameArea* board = view_parts::Board();
  // Looked up only here. Without a record the view hides, no flakes are made, and later refreshes
  // return at once.
  snowMaker = board ? board->SnowMakers.GetBlock(position.x, position.y) : nullptr;
  if (!snowMaker) {
    SetActive(false);
    return;
  }
  m_snow2 = MakeFlakes("Effect_Snow2");
  m_snow3 = MakeFlakes("Effect_Snow3");
}

// Needs both the background and a current state pool. Otherwise it returns an empty reference,
// which SetEmitting accepts, so the callers need no test.
Ref<Node> LayerItemSnowMaker::MakeFlakes(const std::string& effect) const {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> flakes =
      m_bg && pool ? pool->CreatePrefab(effect, GameObjectPool::CacheLevel::NoRelease) : Ref<Node>();
  if (!flakes) {
    return {};
  }
  flakes->SetParent(m_bg->GetNode(), Keep::Local);
  // Place and scale are set outright, so the flakes sit on the background whatever values the
  // pool's object came with. They stay stopped until a heap starts to grow.
  flakes->SetLocalPosition({0, 0, 0});
  flakes->SetLocalScale({1, 1, 1});
  SetEmitting(flakes, false);
  return flakes;
}

void LayerItemSnowMaker::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!snowMaker) {
    return;
  }
  static constexpr Growth kSmallHeap{"snowmaker_bg_1", "snowmaker_grass_2", "snowmaker_snow_2", false};
  static constexpr Growth kBigHeap{"snowmaker_bg_2", "snowmaker_grass_3", "snowmaker_snow_3", true};
  // The hit count selects the whole look: 0 is bare, 1 and 2 are the growing heaps, and 3 blows
  // the snow away. Any other count leaves the last picture.
  switch (snowMaker->hitCount) {
    case 0:
      ShowBare();
      break;
    case 1:
      ShowGrowing(kSmallHeap);
      break;
    case 2:
      ShowGrowing(kBigHeap);
      break;
    case 3:
      ShowBlowingAway();
      break;
    default:
      break;
  }
}

void LayerItemSnowMaker::ShowBare() {
  const GameLogic* logic = GameLogic::Instance.Get();
  // The hiding clip plays only during play, so a maker drawn while the level is set up does not
  // move.
  if (logic && logic->m_gameFlow == TGameFlow::EGameState_Playing && m_bg) {
    view_parts::PlayClip(m_bg->GetNode()->Get<ClipPlayer>(), "SnowMaker_Hide");
  }
  view_parts::ShowSprite(m_bg, "snowmaker_bg_1");
  AppExtensions::SetActive(m_snow, false);
  view_parts::ShowSprite(m_under, "snowmaker_grass_1");
  // Puts back the masks that ShowBlowingAway swapped and stops both kinds of flakes, which that
  // step leaves running.
  AppExtensions::SetActive(m_mask2, true);
  AppExtensions::SetActive(m_mask3, false);
  SetEmitting(m_snow2, false);
  SetEmitting(m_snow3, false);
}

void LayerItemSnowMaker::ShowGrowing(const Growth& growth) {
  view_parts::ShowSprite(m_bg, growth.background);
  AppExtensions::SetActive(m_snow, true);
  view_parts::ShowSprite(m_under, growth.under);
  // The two kinds exclude each other: the small heap stops m_snow3 and starts m_snow2, and the big
  // heap does the reverse.
  SetEmitting(growth.bigFlakes ? m_snow2 : m_snow3, false);
  SetEmitting(growth.bigFlakes ? m_snow3 : m_snow2, true);
  AppExtensions::SetActive(m_mask2, true);
  AppExtensions::SetActive(m_mask3, false);
  if (!m_bg) {
    return;
  }
  // Background and grass change at once, but the snow's sprite is set from the tween's start, so
  // that it changes with the growth. The name is copied because the callback outlives this call.
  const std::string snow = growth.snow;
  AgileManager::Mode2("SnowMaker_Grow", m_bg->GetNode())
      .Delay(kSnowGrowDelay)
      .OnStart(BaseMode::ObjectAction(this, [this, snow](Ref<Node>) { view_parts::ShowSprite(m_snow, snow); }))
      .Play();
}

void LayerItemSnowMaker::ShowBlowingAway() {
  AppExtensions::SetActive(m_mask2, false);
  AppExtensions::SetActive(m_mask3, true);
  if (m_bg) {
    PlayTween("SnowMaker_Hide", m_bg->GetNode());
  }
}

// ---- Vine

LayerItemGrowGrass::LayerItemGrowGrass(Position position) : LayerItem(GameElements::GrowGrass, position) {
  m_hp0 = PartOf<SpriteRenderer>(item, "Hp0");
  m_leaf = Part(item, "LengthIcon");
  AppExtensions::SetActive(m_leaf, false);
  leafGroup = Part(item, "LengthGroup");
  MakeLeaves();
}

// All leaves are made in advance and only shown or hidden later. Leaf 0 lies at 1.1 and leaf 2 at
// 3.3 along the unturned vine.
void LayerItemGrowGrass::MakeLeaves() {
  for (int k = 0; k < kLeafCount; ++k) {
    const Vec3 at{0, static_cast<float>(k + 1) * kLeafPitch, 0};
    const Ref<Node> leaf = view_parts::PartOrCopy(item, m_leaf, leafGroup, "Leaf" + std::to_string(k), at);
    if (const Ref<SpriteRenderer> sprite = leaf ? leaf->Get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
      // Leaves nearer the root overlap the farther ones.
      sprite->SetSortingOrder(kLeafCount - k);
    }
    leafImg[k] = leaf;
  }
}

// Fetched anew on each call, so a delayed callback sees the vine's present length, or null once it
// is gone.
std::shared_ptr<GrowGrass> LayerItemGrowGrass::Grass() const {
  const GameArea* board = view_parts::Board();
  return board ? board->GrowGrasses.GetBlock(m_position.x, m_position.y) : nullptr;
}

void LayerItemGrowGrass::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const std::shared_ptr<GrowGrass> grass = Grass();
  if (!grass) {
    SetActive(false);
    return;
  }
  const int length = grass->coverLength;
  // The newest leaf is deliberately left alone here. With a length of 3, leaves 0 and 1 are shown,
  // those from 3 on are hidden, and leaf 2 is left to GrowTip, which shows it after its effect.
  for (int k = 0; k < kLeafCount; ++k) {
    if (k >= length) {
      AppExtensions::SetActive(leafImg[k], false);
    } else if (k < length - 1) {
      AppExtensions::SetActive(leafImg[k], true);
    }
  }
  // Keeps length - 1 inside leafImg; a bare root, or a vine longer than the leaves, has no tip to
  // grow.
  if (length >= 1 && length <= kLeafCount) {
    GrowTip(length);
  }
  struct Turn {
    TDirection direction;
    float degrees;
  };
  static constexpr std::array kTurns = {Turn{TDirection::EDir_Left, 90}, Turn{TDirection::EDir_Down, 180},
                                        Turn{TDirection::EDir_Right, -90}};
  // Up is missing from the table because the leaves are laid upwards and need no turn.
  float degrees = 0;
  for (const Turn& turn : kTurns) {
    if (turn.direction == grass->growDir) {
      degrees = turn.degrees;
    }
  }
  if (leafGroup) {
    leafGroup->SetLocalAngles({0, 0, degrees});
  }
  AppExtensions::SetActive(m_hp0, length == 0);
}

void LayerItemGrowGrass::GrowTip(int length) {
  const Ref<Node> tip = leafImg[length - 1];
  // The length is checked again when the delay is over. If a vine of 3 was cut back to 1
  // meanwhile, 1 is less than 3 and the leaf stays hidden.
  const Action unfurl(this, [this, length] {
    const std::shared_ptr<GrowGrass> grass = Grass();
    if (leafImg[length - 1] && grass && grass->coverLength >= length) {
      leafImg[length - 1]->SetActive(true);
    }
  });
  const auto growth = tip ? EffectOn(leafGroup, "Effect_VineGrow") : nullptr;
  // Without an effect the tip is shown immediately; otherwise it would stay hidden, as
  // RefreshGraphics skips it.
  if (!growth) {
    unfurl();
    return;
  }
  growth->SetLocalPosition(tip->LocalPosition())
      ->SetScale({1, 1, 1})
      ->OnStart(Action(this, [this, unfurl] { view_parts::After(this, kLeafUnfurls, unfurl); }))
      ->Play();
}

// ---- Candle

LayerItemCandle::LayerItemCandle(Position position) : LayerItem(GameElements::Candle, position) {
  m_fire = view_parts::Numbered<Node, 3>(item, "Fire", 1);
  m_bg = PartOf<SpriteRenderer>(item, "Bg");
  m_anim = Part(item, "Ani");
  // Starting from the layer's hp makes the first unchanged refresh draw the candle without
  // kindling or jump.
  curhp = view_parts::LayerHpAt(position, GameElements::Candle);
}

// The count falls as flames are added, and 1 means spent. A change lights the flames that are due,
// then either burns the candle out or makes it jump, the jump only once the game has left its
// unstarted state.
void LayerItemCandle::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int hp) {
  if (hp == curhp) {
    SetIcon(hp);
    return;
  }
  curhp = hp;
  LightFlames(hp);
  if (hp == kCandleSpent) {
    PlayBurntOut();
    return;
  }
  const GameLogic* logic = GameLogic::Instance.Get();
  if (logic && logic->m_gameFlow != TGameFlow::EGameState_UnStart) {
    view_parts::ShowSprite(m_bg, "candle");
    PlayTween("Candle_Jump", m_anim);
  }
}

void LayerItemCandle::LightFlames(int hp) {
  for (int k = 0; k < 3; ++k) {
    // Flames light from the last one back: hp 3 lights index 2 alone, hp 2 lights 1 and 2, and hp
    // 1 lights all three. SetIcon's test gives the same result and must be kept in step with this
    // one.
    if (hp > k + 1) {
      AppExtensions::SetActive(m_fire[k], false);
      continue;
    }
    PlayEffect(k, hp);
    if (view_parts::IsSkin1() && hp != kCandleSpent) {
      GameAudioManager::PlaySound("sound_candlelight");
    }
  }
}

void LayerItemCandle::PlayEffect(int flame, int hp) {
  const Ref<Node>& fire = m_fire[flame];
  // A flame that already burns is not kindled a second time.
  if (!fire || fire->IsActiveSelf()) {
    return;
  }
  // One kindling runs at a time for the whole candle. A flame that comes due meanwhile makes
  // SetIcon show every flame due at that hp at once, including the one being kindled.
  if (isPlayingEffect) {
    SetIcon(hp);
    return;
  }
  isPlayingEffect = true;
  const Vec3 wick = fire->LocalPosition();
  const auto kindling = EffectOn(Part(item, "Effect_CandleIdle"), "Effect_CandleFireIdle");
  // Must run for every kindling begun: it shows the flame and clears the flag, without which later
  // flames would no longer get an effect.
  const Action lit(this, [this, flame] {
    AppExtensions::SetActive(m_fire[flame], true);
    isPlayingEffect = false;
  });
  if (!kindling) {
    lit();
    return;
  }
  kindling->SetLocalPosition({wick.x, wick.y - kKindlingDrop, wick.z})
      ->SetScale({1, 1, 1})
      ->OnStart(Action(this, [this, lit] { view_parts::After(this, kFlameKindles, lit); }))
      ->Play();
}

void LayerItemCandle::PlayBurntOut() {
  // The spent picture is set partway through the jump, not at its start. If there is no node to
  // animate, it comes with the next refresh at the same hp.
  if (m_anim) {
    AgileManager::Mode2("Candle_Jump", m_anim)
        .TimeAction(kCandleLands, BaseMode::ObjectAction(this, [this](Ref<Node>) { SetIcon(kCandleSpent); }))
        .Play();
  }
  if (const auto smoke = EffectOn(item, "Effect_Candlesmoke")) {
    smoke->SetDelay(kSmokeDelay)->Play();
  }
  if (view_parts::IsSkin1()) {
    GameAudioManager::PlaySound("sound_candlefinish");
  }
}

// Draws the whole candle for an hp without effects. A hidden candle is left alone, which matters
// because the jump's timed action can arrive after the view has gone.
void LayerItemCandle::SetIcon(int hp) {
  if (!item || !item->IsActive()) {
    return;
  }
  for (int k = 0; k < 3; ++k) {
    AppExtensions::SetActive(m_fire[k], hp < k + 2);
  }
  view_parts::ShowSprite(m_bg, hp == kCandleSpent ? "candle_finish" : "candle");
}

}  // namespace lh
