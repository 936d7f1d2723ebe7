// A cups box: a square of cells holding a row of cups. Each hit on one of its cells takes a cup and counts it at once;
// with the last cup the box breaks and frees its cells.

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr GameElements kKind = GameElements::CupsBox;

}  // namespace

void CupsBox::InitBlock() {
  kinds::WriteLayer(point, kKind, hp);
}

void CupsBox::EatBlockStart() {
  if (hp < 1) {
    return;
  }
  kinds::CollectBySelf(point, kKind);
  // The cups go from the first upwards: with `hp` left, the first left is 14 - hp.
  PlayCollectEffect(kCups - hp);
  --hp;
  if (hp == 0) {
    kinds::SetLayerHp(point, kKind, 0);
  }
  kinds::Redraw(point);
}

void CupsBox::PlayCollectEffect(int cup) {
  const Ref<LayerItem> view = kinds::ViewAt(point, kKind);
  const Ref<Node> node = view ? view->GetNode() : Ref<Node>();
  const Ref<Node> taken = node ? node->Find("SpriteHp" + std::to_string(cup + 1)) : Ref<Node>();
  if (view && !view->IsAnimaPlaying()) {
    view->PlayAnimation("Ani_CupsBoxHit");
  }
  const std::string sound = GameUitil::GetEatAudioStr(kKind, 1);
  if (taken) {
    eating::PlayEffectOn(taken, "Effect_CupsBoxCollect", {}, Vec3{100, 100, 1}, 0, {}, sound);
  } else {
    kinds::PlayBoardEffect("Effect_CupsBoxCollect", point, sound);
  }
}

void CupsBox::EatBlockEnd() {
  if (hp < 1) {
    PlayEatEffect();
    DestroyBlock();
    return;
  }
  hitPos.clear();
}

void CupsBox::PlayEatEffect() {
  GameLogic* logic = GameLogic::Instance.Get();
  if (!logic) {
    return;
  }
  const Vec3 centre{GameLogic::GetXPos(point.x) + GameLogic::BLOCKWIDTHHALF,
                    -GameLogic::GetYPos(point.y) - GameLogic::BLOCKHEIGHTHALF, 0};
  eating::PlayEffectOn(logic->m_capsPool, "Effect_CupsBox", centre, Vec3{100, 100, 1}, 0, {}, "sound_package");
}

void CupsBox::DestroyBlock() {
  kinds::ClearLayer(point, kKind);
}

void ListCupsBox::EatBlockEnd(int x, int y) {
  const auto box = GetBlock(x, y);
  if (!box) {
    return;
  }
  if (box->hp < 1) {
    std::erase(cupsBoxs, box);
  }
  box->EatBlockEnd();
}

}  // namespace lh
