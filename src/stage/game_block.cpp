/*
 * Keeps the logical side of a board tile: copies it, stores what a cage or wall holds, and lets
 * that content take over when the shell has no hit points left. The setters for cage and wall fill
 * the subElement fields; TryChangeElement later moves them into element, color and hp and empties
 * the slot, so a content emerges once.
 */
#include "stage/game_block.h"

#include <algorithm>

#include "board/game_area.h"
#include "stage/game_uitil.h"
#include "stage/records/cell_records.h"

namespace lh {

GameBlock::GameBlock() {
  SetElement(GameElements::Block, true);
}

GameBlock::GameBlock(const GameBlock* data) {
  if (data) {
    CopyLogic(*data);
  }
}

GameBlock::~GameBlock() = default;

void GameBlock::CopyLogic(const GameBlock& data) {
  element = data.element;
  color = data.color;
  hp = data.hp;
  m_state = data.m_state;
  canColor = data.canColor;
  canMove = data.canMove;
}

// Adds the content and the snow to the logical fields. Views and their handles are not copied, so
// each tile keeps its own.
void GameBlock::Copy(const GameBlock& data) {
  CopyLogic(data);
  hasSnow = data.hasSnow;
  subElement = data.subElement;
  subElementColor = data.subElementColor;
  subElementHp = data.subElementHp;
  hasCollectItem = data.hasCollectItem;
}

namespace {

// The colour that content without one of its own gets: the level's pieces take a colour, other kinds none.
TBlockColor ContentColor(GameElements content, TBlockColor own, TBlockColor tileColor, GameArea* board) {
  if (own != TBlockColor::None) {
    return own;
  }
  if (!GameUitil::PreSettingColorBlocks(content)) {
    return TBlockColor::None;
  }
  if (tileColor != TBlockColor::None) {
    return tileColor;
  }
  return board ? board->GetRandomColor() : TBlockColor::None;
}

}  // namespace

void GameBlock::SetIceCageElement(const IceCageData& data) {
  subElement = data.elements == GameElements::None ? GameElements::Block : data.elements;
  // Clamped to 1 and the maximum of the content's kind, so subElement must be set first. With a
  // maximum of 3, 0 becomes 1 and 5 becomes 3.
  subElementHp = data.hp < 1 ? 1 : std::min(data.hp, GameUitil::GetElementMaxHp(subElement));
  subElementColor = ContentColor(subElement, data.color, color, area);
}

void GameBlock::SetWallElement(const WallData& data) {
  hasCollectItem = data.hasItem;
  if (hasCollectItem) {
    subElement = GameElements::None;
    subElementHp = 0;
    return;
  }
  subElementHp = data.hp;
  subElement = data.elements;
  // A wall's content never takes the wall's own colour.
  subElementColor = ContentColor(subElement, data.color, TBlockColor::None, area);
}

bool GameBlock::TryChangeElement() {
  if (hp >= 1 || subElement == GameElements::None) {
    return false;
  }
  // Keeps the kind that just broke, for GetChangedElement, before SetElement replaces it.
  m_changedElement = element;
  SetElement(subElement, true);
  // Written after SetElement, so the content's own colour and hit points are what remains.
  color = subElementColor;
  hp = subElementHp;
  subElement = GameElements::None;
  subElementHp = 0;
  return true;
}

void GameBlock::SetEatEffect() {
  EatEffectName.clear();
  EatAudio.clear();
  EatAnimationName.clear();
  // The eat of one hit lasts as long whatever is left.
  eatDuration = GameUitil::GetEatDuration(element, 1);
  EatEffectName = GameUitil::GetEatEffectStr(element, color, hp);
  EatAudio = GameUitil::GetEatAudioStr(element, hp);
  EatAnimationName = GameUitil::GetEatAnimStr(element, hp);
  EatEffectDelay = GameUitil::GetEatEffectDelay(element, hp);
}

void GameBlock::Eat() {
  LogicBlock::Eat();
  hasBeenCollected = false;
}

float GameBlock::BoardTime() const {
  // Without a board the clock stands at 0.
  return area ? area->CurTime : 0;
}

}  // namespace lh
