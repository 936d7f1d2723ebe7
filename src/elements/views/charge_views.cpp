/*
 * Draws the pieces that hits charge, wind in or strip of their colours, each from a board record
 * it holds by shared pointer. The tape takes its record when it is built, because its parts are
 * laid out from it; the others look theirs up at the first refresh that finds one and hide
 * themselves while there is none. Refreshes then read the live record and show or hide ready-made
 * nodes. Movement is separate: PlayAnimation runs the clips, and for the tape it also carries the
 * free end across the board, which a refresh does not do. The flower has no such call and starts
 * its clips from within the refresh.
 */
#include "elements/views/charge_views.h"

#include <cstdlib>

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"

namespace lh {

using view_parts::Part;
using view_parts::PartOf;

namespace {

constexpr Vec3 kEffectScale{100, 100, 1};
/// One cell in the templates' units.
constexpr float kCell = 1.1f;
/// Half a cell on the board, where the tape's shreds fly from.
constexpr float kHalfCell = 55;
// Does two jobs: it is the index of the closed picture in hps and the highest hit count with a
// picture of its own, since 3 hits map to index 2.
constexpr int kClosedState = 3;

void PlayOnBoard(const std::string& name, Vec3 at) {
  if (GameLogic* logic = GameLogic::Instance.Get()) {
    eating::PlayEffectOn(logic->m_capsPool, name, at, kEffectScale);
  }
}

}  // namespace

// ---- Blue basket

LayerItemBlueBasket::LayerItemBlueBasket(Position position) : LayerItem(GameElements::BlueBasket, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  hps = view_parts::Numbered<Node, kStates>(item, "SpriteHp", 0);
  if (GlobalVars::IsBlockBUser()) {
    // The second art set's blue piece is another shape: the badge and the pieces in the basket show it.
    view_parts::ShowSprite(PartOf<SpriteRenderer>(item, "Icon"), "basket_1_b");
    view_parts::ShowSprite(PartOf<SpriteRenderer>(item, "SpriteHp0"), "basket_hp1_b");
    view_parts::ShowSprite(PartOf<SpriteRenderer>(item, "SpriteHp1"), "basket_hp2_b");
  }
}

void LayerItemBlueBasket::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!blueBasket) {
    blueBasket = view_parts::RecordAt(&GameArea::BlueBaskets, m_position);
  }
  if (!blueBasket) {
    SetActive(false);
    return;
  }
  // A level file's hit points outside one to three show the nearest state.
  const int shown = blueBasket->IsClose ? kClosedState : std::clamp(blueBasket->hp, 1, kClosedState) - 1;
  // One picture shows at a time: hp 3 gives index 2, hp 1 gives index 0, hp 0 is raised to 1 and
  // gives 0 too, and hp 5 is lowered to 3. A closed basket gives index 3 whatever its hp.
  for (int k = 0; k < kStates; ++k) {
    AppExtensions::SetActive(hps[k], k == shown);
  }
}

float LayerItemBlueBasket::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  return view_parts::PlayClipThen(this, animation, name, std::move(onFinish));
}

bool LayerItemBlueBasket::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Crucible

LyaerItemCrucibleBox::LyaerItemCrucibleBox(Position position) : LayerItem(GameElements::Crucible, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  const Ref<Node> light = Part(item, "Light");
  for (int k = 0; k < kLamps; ++k) {
    // The nodes are numbered from 1, so hp[0] is "Lightyellow01".
    hp[k] = Part(light, "Lightyellow0" + std::to_string(k + 1));
  }
  lid = Part(item, "Lid");
}

void LyaerItemCrucibleBox::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!crucible) {
    crucible = view_parts::RecordAt(&GameArea::Crucibles, m_position);
  }
  if (!crucible) {
    SetActive(false);
    return;
  }
  // With hp at kFullHp the limit is 0 and the first lamp is already lit; each point lost lights
  // one more, until the loop runs out of lamps. Closing overrides the count and puts them all out.
  for (int k = 0; k < kLamps; ++k) {
    AppExtensions::SetActive(hp[k], !crucible->IsClose && k <= Crucible::kFullHp - crucible->hp);
  }
  AppExtensions::SetActive(lid, crucible->IsClose);
}

float LyaerItemCrucibleBox::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  return view_parts::PlayClipThen(this, animation, name, std::move(onFinish));
}

// ---- Band tape

LayerItemBandTape::LayerItemBandTape(Position position) : LayerItem(GameElements::BandTape, position) {
  const GameArea* board = view_parts::Board();
  // Needed this early because the number of marks, the end's distance and the facing all come from
  // the record. Without it the parts stay as the template has them, and later calls return at
  // once.
  bandTape = board ? board->BandTapes.GetBlock(position.x, position.y) : nullptr;
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  m_hp1 = Part(item, "Hp0");
  if (m_hp1) {
    m_hp1->SetLocalPosition({0, 0, 0});
  }
  m_leaf = Part(item, "LengthIcon");
  // This leaf serves as the model for the marks and is not shown itself.
  AppExtensions::SetActive(m_leaf, false);
  leafGroup = Part(item, "LengthGroup");
  Under = Part(item, "Under");
  UnderBg = Part(item, "UnderBg");
  UnderMask = Part(item, "UnderMask");
  if (!bandTape) {
    return;
  }
  MakeMarks(bandTape->coverLength);
  if (leafGroup) {
    leafGroup->SetLocalPosition({kCell * static_cast<float>(bandTape->coverLength), 0, 0});
  }
  Orient(bandTape->growDir);
}

// Marks hang in leafGroup, whose origin is the tape's free end, hence the negative offsets. With a
// length of 4 the group sits at 4.4 and three marks at -1.1, -2.2 and -3.3, which is 3.3, 2.2 and
// 1.1 from the roll. A length of 0 or 1 makes none.
void LayerItemBandTape::MakeMarks(int length) {
  for (int k = 0; k < std::min(length - 1, kMarks); ++k) {
    const Vec3 at{-kCell * static_cast<float>(k + 1), 0, 0};
    leafImg[k] = view_parts::PartOrCopy(item, m_leaf, leafGroup, "Leaf" + std::to_string(k + 2), at);
    AppExtensions::SetActive(leafImg[k], true);
  }
}

// The template's tape runs to the right, so right needs no turn and up is a quarter turn. The
// shreds' offset is kept in board units and is not turned with the node, so each facing carries
// its own.
void LayerItemBandTape::Orient(TDirection direction) {
  struct Facing {
    TDirection direction;
    float degrees;
    Vec3 offset;
  };
  static constexpr std::array kFacings = {
      Facing{TDirection::EDir_Up, 90, {0, kHalfCell, 0}},
      Facing{TDirection::EDir_Right, 0, {kHalfCell, 0, 0}},
      Facing{TDirection::EDir_Down, -90, {0, -kHalfCell, 0}},
      Facing{TDirection::EDir_Left, 180, {-kHalfCell, 0, 0}},
  };
  for (const Facing& facing : kFacings) {
    if (facing.direction != direction) {
      continue;
    }
    if (Under) {
      Under->SetLocalAngles({0, 0, facing.degrees});
    }
    effectOffest = facing.offset;
  }
  if (direction == TDirection::EDir_Left) {
    // Turned right round, the tape would lie upside down.
    for (const Ref<Node>& part : {UnderBg, UnderMask, leafGroup}) {
      if (part) {
        part->SetLocalScale({1, -1, 1});
      }
    }
  }
}

// Shows one mark fewer than the length, as the free end takes the last cell. Entries past the
// length the tape was built with are empty.
void LayerItemBandTape::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!bandTape) {
    return;
  }
  for (int k = 0; k < kMarks; ++k) {
    AppExtensions::SetActive(leafImg[k], k < bandTape->coverLength - 1);
  }
}

float LayerItemBandTape::PlayAnimation(const std::string& name, Callback<void()> /*onFinish*/) {
  GameLogic* logic = GameLogic::Instance.Get();
  if (!bandTape || !logic || !item) {
    return 0;
  }
  // The name "4" winds the end from the fourth cell beyond the anchor to the third. The start
  // comes from the name, not from coverLength, so it does not matter whether the record has been
  // shortened yet.
  const int step = std::atoi(name.c_str());
  const bool upright = bandTape->growDir == TDirection::EDir_Up || bandTape->growDir == TDirection::EDir_Down;
  // The two clips tell only the axis apart; up and down share one, left and right the other.
  view_parts::PlayClip(animation, upright ? "AniBandTape_Down" : "AniBandTape_Left");
  PlayOnBoard("Effect_BandTape", item->LocalPosition() + effectOffest);
  const Position from = GameLogic::GoTo(bandTape->point, bandTape->growDir, step);
  const Position to = GameLogic::GoTo(bandTape->point, bandTape->growDir, step - 1);
  // The clip and the shreds are already under way here; only the winding is left out.
  if (!leafGroup) {
    return 0;
  }
  // The end moves over the board while it stays a part of the view.
  BaseMode& winding = AgileManager::Mode2("BandTape_Move", leafGroup);
  winding.MoveFromTo(DVec3(logic->GetTransPos(from.x, from.y)), DVec3(logic->GetTransPos(to.x, to.y)));
  const float length = winding.GetDuration();
  winding.Play();
  return length;
}

// ---- Four-colour flower

LayerItemFourFlower::LayerItemFourFlower(Position position) : LayerItem(GameElements::FourFlower, position) {
  flowersColors = view_parts::Numbered<SpriteRenderer, kBlooms>(item, "Flower", 1);
  anim = PartOf<ClipPlayer>(item, "Ani");
}

void LayerItemFourFlower::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!fourFlower) {
    const GameArea* board = view_parts::Board();
    fourFlower = board ? board->FourFlowers.GetBlock(m_position.x, m_position.y) : nullptr;
  }
  if (!fourFlower) {
    SetActive(false);
    return;
  }
  // The k-th entry of hitColors owns the k-th bloom. Collected colours still use up an index, so
  // the remaining ones do not shift into another's place; this needs the entries to keep their
  // order between refreshes.
  int bloom = 0;
  for (const auto& [color, collected] : fourFlower->hitColors) {
    if (bloom >= kBlooms) {
      break;
    }
    const Ref<SpriteRenderer>& flower = flowersColors[bloom];
    view_parts::ShowSprite(
        flower, GameUitil::GetCollectIcon(GameElements::FourFlower, color) + (GlobalVars::IsBlockBUser() ? "_b" : ""));
    // The bloom's own visibility records whether it was picked, so a collected colour plays its
    // clip and sound once.
    const bool shown = flower && flower->GetNode()->IsActiveSelf();
    if (shown && collected) {
      Pick(bloom);
    } else if (!shown && !collected) {
      AppExtensions::SetActive(flower, true);
    }
    ++bloom;
  }
  // A stage of fewer colours has fewer blooms.
  for (; bloom < kBlooms; ++bloom) {
    AppExtensions::SetActive(flowersColors[bloom], false);
  }
  // Comes after the loop, so the last colour is picked before the bed finishes.
  if (fourFlower->CollectAllColor()) {
    Finish();
  }
}

void LayerItemFourFlower::Pick(int bloom) {
  view_parts::PlayClip(anim, "Labihe_fankui");
  GameAudioManager::PlaySound(GameUitil::GetEatAudioStr(GameElements::FourFlower, 1));
  AppExtensions::SetActive(flowersColors[bloom], false);
}

// A complete flower stays complete in the held record, so each later refresh calls this again; the
// flag lets only the first one through.
void LayerItemFourFlower::Finish() {
  if (finished) {
    return;
  }
  finished = true;
  // Outside the first skin the clip alone ends the flower, and the item is not hidden here. In the
  // first skin the item goes at once and an effect on the board takes its place.
  if (!view_parts::IsSkin1()) {
    view_parts::PlayClip(anim, "Labihe_xiaoshi");
    return;
  }
  if (item) {
    item->SetActive(false);
    PlayOnBoard("Effect_Flower", item->LocalPosition());
  }
  const std::string sound = GameUitil::GetEatAudioStr(GameElements::FourFlower, 0);
  if (!sound.empty()) {
    GameAudioManager::PlaySound(sound);
  }
}

}  // namespace lh
