/*
 * Draws a curtain as one view at its anchor cell, driven by the Curtain record on the board.
 * RefreshGraphics fetches the record, handles landed units and triggers the one-time layout; its
 * arguments are ignored, since the record holds all it needs. BindParts has to run before the
 * layout clones anything, so that the members refer to the template's own pieces and not to
 * copies. Both InitCurtain and RefreshCollectTarget call it first for that reason.
 */
#include "elements/views/curtain_view.h"

#include <string>

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/world_text.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

using view_parts::Part;

void Place(Ref<Node> part, Vec3 at) {
  if (part) {
    part->SetLocalPosition(at);
  }
}

/// A copy of the part under its own parent, at that place.
void CopyAt(Ref<Node> part, Vec3 at) {
  if (part) {
    part->Clone(part->Parent())->SetLocalPosition(at);
  }
}

std::string CountText(int remaining) {
  return (view_parts::IsSkin1() ? "x" : "X") + std::to_string(remaining);
}

}  // namespace

LayerItemCurtain::LayerItemCurtain(Position position) : LayerItem(GameElements::Curtain, position) {}

void LayerItemCurtain::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  // The board is asked once, even if it has no answer, so the record must be there by the first
  // refresh; a view without one stays idle.
  if (!lookedUp) {
    lookedUp = true;
    const GameArea* board = view_parts::Board();
    curtain = board ? board->Curtains.GetBlock(m_position.x, m_position.y) : nullptr;
  }
  if (!curtain) {
    return;
  }
  if (curtain->needProcessCollect) {
    // Landings since the last refresh share one bump, but none is lost from the number, which is
    // worked out from the record's totals.
    curtain->needProcessCollect = false;
    RefreshCollectTarget();
  }
  if (!curtain->inited) {
    InitCurtain();
    curtain->inited = true;
  }
}

void LayerItemCurtain::BindParts() {
  // Once Close is found, later calls return here, which makes it cheap to call before any use of
  // the parts.
  if (curtainClose || !item) {
    return;
  }
  curtainClose = Part(item, "Close");
  c_lb = Part(curtainClose, "LeftBot");
  c_mb = Part(curtainClose, "MidBot");
  c_rb = Part(curtainClose, "RightBot");
  c_m = Part(curtainClose, "Mid");
  c_r = Part(curtainClose, "Right");
  b_m = Part(item, "CurtainBarMid");
  b_r = Part(item, "CurtainBarRight");
  perview = Part(item, "Perview");
  collectTrans = Part(item, "Collect");
  collectIcon = Part(item, "CollectTarget");
  count = Part(collectIcon, "Count");
  collectFinish = Part(collectIcon, "Finished");
  horMidGroup = {Part(curtainClose, "LeftMid"), Part(curtainClose, "MidMid"), Part(curtainClose, "RightMid")};
}

// Needs the record that RefreshGraphics looks up, and leaves it to that method to set inited.
void LayerItemCurtain::InitCurtain() {
  BindParts();
  RefreshCollectTarget();
  AppExtensions::SetActive(perview, false);
  const int columns = curtain->Columns();
  const int rows = curtain->Rows();
  const float right = static_cast<float>(columns - 1) * kCell;
  const float bottom = -static_cast<float>(rows - 1) * kCell;
  Place(b_r, {right, 0, 0});
  Place(c_r, {right, 0, 0});
  for (const Ref<Node>& piece : {c_lb, c_mb, c_rb}) {
    Place(piece, {0, bottom, 0});
  }
  LayOutRows(rows);
  LayOutColumns(columns);
  Place(item, {GameLogic::GetXPos(m_position.x), -GameLogic::GetYPos(m_position.y), 0});
  const CollectItem& wanted = curtain->collectItem;
  if (wanted.target != GameElements::None) {
    if (const Ref<SpriteRenderer> icon = collectIcon ? collectIcon->Get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
      AppExtensions::SetSprite(icon, GameUitil::GetCollectIcon(wanted.target, wanted.color));
    }
    Place(collectTrans, {right / 2, bottom / 2, 0});
  }
}

/// The middle row stays for the second row; taller curtains get a copy for each row more.
void LayerItemCurtain::LayOutRows(int rows) {
  if (rows == 2) {
    for (const Ref<Node>& piece : horMidGroup) {
      AppExtensions::SetActive(piece, false);
    }
    return;
  }
  // With 6 rows the copies go to -2.2, -3.3 and -4.4, and the bottom pieces are at -5.5.
  for (int row = 0; row <= rows - 4; ++row) {
    for (const Ref<Node>& piece : horMidGroup) {
      CopyAt(piece, {0, -static_cast<float>(row + 2) * kCell, 0});
    }
  }
}

/// The middle column stays for the second column, with the rail's middle stretched over all of them; wider curtains
/// get a copy of the column, with its rows, for each column more.
void LayerItemCurtain::LayOutColumns(int columns) {
  if (columns == 2) {
    AppExtensions::SetActive(c_m, false);
    AppExtensions::SetActive(b_m, false);
    return;
  }
  if (b_m) {
    // For 6 columns the rail's middle is centred at 5.5 / 2 = 2.75 and stretched to 4 times its
    // width.
    b_m->SetLocalPosition({static_cast<float>(columns - 1) * kCell / 2, 0, 0});
    b_m->SetLocalScale({static_cast<float>(columns - 2), 1, 0});
  }
  Place(c_m, {kCell, 0, 0});
  // The copies fill columns 2 to columns - 2, counted from 0: for 6 columns that is 2.2, 3.3 and
  // 4.4, with c_r at 5.5.
  for (int column = 2; columns >= 4 && column <= columns - 2; ++column) {
    CopyAt(c_m, {static_cast<float>(column) * kCell, 0, 0});
  }
}

void LayerItemCurtain::RefreshCollectTarget() {
  BindParts();
  const Ref<ClipPlayer> bump = collectIcon ? collectIcon->Get<ClipPlayer>() : Ref<ClipPlayer>();
  // No bump during the first layout, when inited is still false, and none on top of a bump that is
  // already playing.
  if (bump && !bump->IsPlaying() && curtain->inited) {
    bump->Play();
  }
  const int remaining = curtain->collectItem.targetNum - curtain->collectItem.temp_currentNum;
  AppExtensions::SetActive(count, remaining >= 1);
  AppExtensions::SetActive(collectFinish, remaining < 1);
  const Ref<WorldText> number = count ? count->Get<WorldText>() : Ref<WorldText>();
  // At 0 or below the number keeps its old text, as its node has just been hidden in favour of the
  // tick.
  if (number && remaining >= 1) {
    number->SetText(CountText(remaining));
  }
}

}  // namespace lh
