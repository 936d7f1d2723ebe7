/*
 * Closes off a rectangle of cells until enough pieces of its wanted kind and colour have been
 * collected, then takes the curtain down and lets the board move again. The list finds the first
 * curtain that wants a piece, and each arrival is counted on that curtain. The arrival that
 * reaches the target starts the break-up, whose closing animation ends in a callback that removes
 * the record, drops the pieces and looks for matches. The top-left cell, `pointStart`, stands for
 * the whole curtain in the grid layer and in lookups.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/app/app.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

constexpr std::string_view kRing = "Ring";
/// Half a cell, in the units of the board's effects.
constexpr float kHalfCell = 55;

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

void PlayEffect(const GameLogic& logic, const std::string& name, DVec3 at, Vec3 scale, const std::string& sound = {}) {
  if (!EffectManager::Instance) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(name)
      ->SetTarget(logic.m_capsPool, true)
      ->SetPosition(at)
      ->SetScale(scale)
      ->SetAudio(sound)
      ->Play();
}

/// The active objects of the view whose names hold "Ring", the view's own included.
void FindRings(Ref<Node> node, std::vector<Ref<Node>>& rings) {
  // An inactive object hides its whole branch, so active children under it are not gathered
  // either.
  if (!node || !node->IsActive()) {
    return;
  }
  if (node->Name().find(kRing) != std::string::npos) {
    rings.push_back(node);
  }
  for (const Ref<Node>& child : node->Children()) {
    FindRings(child, rings);
  }
}

/// Each ring of the rail falls off with a burst of its own number.
void DropRings(const GameLogic& logic, Ref<Node> view) {
  std::vector<Ref<Node>> rings;
  FindRings(view, rings);
  for (const Ref<Node>& ring : rings) {
    // "Ring3" leaves "3" and plays "Effect_CurtainRing3". The search cannot fail here, since
    // FindRings gathers just names that hold the word.
    std::string number = ring->Name();
    number.erase(number.find(kRing), kRing.size());
    PlayEffect(logic, "Effect_CurtainRing" + number, ring->WorldPosition(), GameBlock::BLOCK_SCALE);
    obstacles::PlayThen("Curtain_Ring_Destory", ring, [] {});
  }
}

}  // namespace

void Curtain::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, pointStart, GameElements::Curtain, 1, obstacles::Overwrite::Always);
}

bool Curtain::IsTarget(GameElements element, TBlockColor color) const {
  return !collectItem.IsFinished() && collectItem.Counts(element, color);
}

void Curtain::OnCollect(GameArea& area) {
  // A collect may arrive after this curtain has left the list, or after another has taken its
  // cell; it then counts for nothing.
  if (area.Curtains.GetBlock(pointStart.x, pointStart.y).get() != this) {
    return;
  }
  GameAudioManager::PlaySound(IsSkin1() ? "sound_curtaincollect" : "sound_collect");
  ++collectItem.temp_currentNum;
  needProcessCollect = true;
  obstacles::RedrawCell(area, pointStart);
  if (NeedDestory()) {
    BreakUp(area);
  }
}

// The count grows by one per collect, so equality holds once, and a later arrival that passes the
// target does not start a second break-up.
bool Curtain::NeedDestory() const {
  return collectItem.target != GameElements::None && collectItem.temp_currentNum == collectItem.targetNum;
}

void Curtain::BreakUp(GameArea& area) {
  // With no controller or no view there is no animation to wait for, so the curtain goes at once.
  GameLogic* logic = obstacles::ControllerOf(area);
  const Ref<Node> view = obstacles::ViewObject(area, pointStart, GameElements::Curtain);
  if (!logic || !view) {
    DestroyBlock(area);
    return;
  }
  const DVec3 at = view->WorldPosition();
  const float columns = static_cast<float>(Columns());
  const float rows = static_cast<float>(Rows());
  // Moves from the middle of the first cell to the middle of the curtain: 3 columns by 2 rows
  // shift it 110 right and 55 down, and the scale below becomes 100 by about 67.
  const DVec3 centre(at.x + kHalfCell * (columns - 1), at.y - kHalfCell * (rows - 1), 0);
  PlayEffect(*logic, "Effect_CurtainPrefabHide", centre, Vec3(columns / 3 * 100, rows / 3 * 100, 0),
             GameUitil::GetEatAudioStr(GameElements::Curtain, 1));
  DropRings(*logic, view);
  obstacles::PlayThen("Curtain_Bar_Destory", view, [] {});
  // The animation outlives a retry: only the play that started it takes the curtain away.
  const std::weak_ptr<Curtain> curtain = area.Curtains.GetBlock(pointStart.x, pointStart.y);
  const Ref<GameLogic> owner = logic;
  const int play = logic->m_playId;
  obstacles::PlayThen("Curtain_Destory", view->Find("Close"), [curtain, owner, play] {
    const std::shared_ptr<Curtain> standing = curtain.lock();
    if (standing && owner && owner->m_playId == play && owner->gameArea) {
      standing->DestroyBlock(*owner->gameArea);
    }
  });
}

// The record must go first, so that the drop and the match see the cells uncovered. Removal may
// release the last reference to this curtain, so none of its fields are read afterwards.
void Curtain::DestroyBlock(GameArea& area) const {
  area.Curtains.RemoveBlock(pointStart.x, pointStart.y);
  area.DropDown(0);
  area.MatchGameZone();
}

void Curtain::RemoveBlock(GameArea& area) const {
  obstacles::ClearKind(area, pointStart, GameElements::Curtain);
}

bool ListCurtain::IsTarget(GameElements element, TBlockColor color) const {
  return GetBlock(element, color) != nullptr;
}

// Takes two opposite corners in any order: (5, 2) and (3, 4) become (3, 2) to (5, 4), 3 by 3
// cells. If a listed curtain covers one of them, the old range stays.
bool Curtain::SetRange(const GameArea& area, int x1, int y1, int x2, int y2) {
  const Position low(std::min(x1, x2), std::min(y1, y2));
  const Position high(std::max(x1, x2), std::max(y1, y2));
  const Footprint cells = BlockOfCells(low, high.x - low.x + 1, high.y - low.y + 1);
  if (std::ranges::any_of(cells, [&](Position cell) { return area.Curtains.InRange(cell.x, cell.y); })) {
    return false;
  }
  pointStart = low;
  pointEnd = high;
  return true;
}

// When two curtains want the same piece, the earlier in the list is served until it is finished.
std::shared_ptr<Curtain> ListCurtain::GetBlock(GameElements element, TBlockColor color) const {
  for (const auto& curtain : curtains) {
    if (curtain->IsTarget(element, color)) {
      return curtain;
    }
  }
  return nullptr;
}

void ListCurtain::RemoveBlock(int x, int y) {
  // This shared pointer keeps the curtain alive until its layer is cleared and its cell redrawn.
  const std::shared_ptr<Curtain> curtain = GetBlock(x, y);
  if (!curtain || !Board()) {
    return;
  }
  curtain->RemoveBlock(*Board());
  obstacles::RedrawCell(*Board(), curtain->pointStart);
  Remove(curtain);
}

}  // namespace lh
