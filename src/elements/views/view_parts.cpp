/*
 * Gives the cell views a common way to find template parts, time clips and read the board.
 * PlayClipThen starts a clip through PlayClip and hands the callback to After, which ties it to
 * the owner's life. The layer readers go through Board, which looks the level up afresh on each
 * call, so no view holds on to an old board.
 */
#include "elements/views/view_parts.h"

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"

namespace lh::view_parts {

Ref<Node> Part(Ref<Node> root, std::string_view name) {
  return root ? AppExtensions::FindTransform(root, name) : Ref<Node>();
}

float ClipLength(Ref<ClipPlayer> player, std::string_view name) {
  return player && player->FindClip(name) ? player->Length(name) : 0.0f;
}

float PlayClip(Ref<ClipPlayer> player, std::string_view name) {
  if (!player) {
    return 0;
  }
  player->Play(name);
  return ClipLength(player, name);
}

void After(Tracked* owner, float seconds, Action action) {
  if (!action) {
    return;
  }
  // The timer holds the action together with its owner, so it does nothing once the owner is gone.
  // With no time to wait it runs inside the caller's own call.
  Action bound(owner, [action] { action(); });
  if (seconds <= 0) {
    bound();
    return;
  }
  Timer::AddDelayFunc(seconds, std::move(bound));
}

Ref<Node> PartOrCopy(Ref<Node> root, Ref<Node> model, Ref<Node> parent, const std::string& name, Vec3 at) {
  if (Ref<Node> part = Part(root, name)) {
    return part;
  }
  if (!model || !parent) {
    return {};
  }
  Ref<Node> copy = model->Clone(parent);
  // The copy takes the name looked up above, so a later call finds it instead of cloning again,
  // provided the parent lies under the root.
  copy->SetName(name);
  copy->SetLocalPosition(at);
  return copy;
}

void ShowSprite(const Ref<SpriteRenderer>& renderer, const std::string& sprite) {
  if (renderer) {
    AppExtensions::SetSprite(renderer, sprite);
  }
}

float PlayClipThen(Tracked* owner, Ref<ClipPlayer> player, std::string_view name, Action onFinish) {
  const float length = PlayClip(std::move(player), name);
  if (length > 0) {
    After(owner, length, std::move(onFinish));
  } else if (onFinish) {
    // As a view without animations: the rule that waits on it goes on in the next frame, not inside its own call.
    Timer::AddDelayFunc([] { return true; }, Action(owner, [onFinish] { onFinish(); }));
  }
  return length;
}

GameArea* Board() {
  GameLogic* logic = GameLogic::Instance.Get();
  return logic ? logic->gameArea.get() : nullptr;
}

const GridData* LayerAt(Position cell, GameElements kind) {
  const GameArea* board = Board();
  if (!board || !board->HasGridDatas(cell.x, cell.y)) {
    return nullptr;
  }
  return &board->LayerOf(cell.x, cell.y, kind);
}

int LayerHpAt(Position cell, GameElements kind) {
  const GridData* layer = LayerAt(cell, kind);
  // The slot may hold another element, whose hit points must not be taken for this kind's.
  return layer && layer->element == kind ? layer->hp : 0;
}

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

void PlaceOverCells(Ref<Node> item, int x, int y, int w, int h) {
  if (!item) {
    return;
  }
  // A width of 1 adds nothing and a width of 2 adds half a block. The y value is negated because
  // rows count down while the scene's axis points up.
  const float right = GameBlock::blockSize * static_cast<float>(w - 1) / 2;
  const float down = GameBlock::blockSize * static_cast<float>(h - 1) / 2;
  item->SetLocalPosition({GameLogic::GetXPos(x) + right, -(GameLogic::GetYPos(y) + down), 0});
}

}  // namespace lh::view_parts
