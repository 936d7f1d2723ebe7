// The board comes in cell by cell as a level starts, and leaves the same way at a win; and the two side panels.

#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_right.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// Each cell that holds something starts this much after the one before.
constexpr float kCellStagger = 0.008f;
/// The show's callback waits this long for each cell.
constexpr float kCellShare = 0.01f;
/// The board root goes this long after the last cell has started to leave.
constexpr float kHideSettle = 0.5f;

// Without a target nothing is started, and neither callback will run. The callbacks are attached
// before Play, and empty ones are left out.
void ShowTween(const std::string& name, Ref<Node> target, float delay, BaseMode::ObjectAction onStart = {},
               Action onComplete = {}) {
  if (!target) {
    return;
  }
  BaseMode& tween = AgileManager::Mode2(name, target).Delay(delay);
  if (onStart) {
    tween.OnStart(std::move(onStart));
  }
  if (onComplete) {
    tween.OnAllComplete(std::move(onComplete));
  }
  tween.Play();
}

// Touches just the object filed under this cell; a cell without one is no error.
void HideAll(const OrderedMap<Position, Ref<Node>>& objects, Position cell) {
  if (const Ref<Node>* object = objects.Find(cell)) {
    AppExtensions::SetActive(*object, false);
  }
}

}  // namespace

// Scales the background in and hides the contents of every cell, so that PlayShowGameZone can
// bring them in one by one. Run after that show has begun, it would hide what has already
// appeared.
void GameLogic::ShowGameBackground() {
  if (gameBackground) {
    AgileManager::Mode2("GameBackGroundScale", gameBackground->GetNode()).Play();
  }
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      if (!gameArea->HasGridDatas(x, y, false)) {
        continue;
      }
      if (const GameBlock* tile = gameArea->GetBlock(x, y)) {
        AppExtensions::SetActive(tile->picNode, false);
        AppExtensions::SetActive(tile->effectNode, false);
      }
      if (const GridSprites* views = CellViews(x, y)) {
        for (const auto& view : views->layers) {
          if (view) {
            view->SetActive(false);
          }
        }
      }
      const Position cell(x, y);
      HideAll(portalFromList, cell);
      HideAll(portalToList, cell);
      HideAll(fruitExitList, cell);
    }
  }
}

void GameLogic::PlayShowGameZone(Action onComplete) {
  // Cells are taken row by row from the left, and the counter moves on when ShowCell reports
  // something that counts, so empty cells cause no pause. With three such cells the delays are
  // 0.008, 0.016 and 0.024 and the counter ends at 4.
  int counter = 1;
  for (int y = BlockYStart; y <= BlockYEnd; ++y) {
    for (int x = BlockXStart; x <= BlockXEnd; ++x) {
      if (gameArea->HasGridDatas(x, y, false) && ShowCell(x, y, static_cast<float>(counter) * kCellStagger)) {
        ++counter;
      }
    }
  }
  if (!onComplete) {
    return;
  }
  if (!gameAreaPrefab) {
    // A level without a board to show has nothing to wait for.
    onComplete();
    return;
  }
  // The wait per cell is longer than the stagger, so this comes after the last cell has started:
  // 0.04 against 0.024 in a show of three cells.
  Timer::AddDelayFunc(static_cast<float>(counter) * kCellShare, std::move(onComplete));
}

// The result says whether the cell used up its delay. Pieces and layers count; a carpet, a portal
// or a fruit exit alone does not, and then the next cell starts with the same delay.
bool GameLogic::ShowCell(int x, int y, float delay) {
  bool counts = false;
  if (GameBlock* tile = gameArea->GetBlock(x, y)) {
    counts = true;
    const Ref<GameBlock> piece = tile;
    // A special piece that cannot move keeps its effects hidden.
    ShowTween(
        "ShowBlock", tile->picNode, delay, [](Ref<Node> picture) { picture->SetActive(true); }, ForThisPlay([piece] {
          if (piece && !(GameUitil::IsBomb(piece->Element()) && !piece->MoveAble())) {
            AppExtensions::SetActive(piece->effectNode, true);
          }
        }));
  }
  GridSprites* views = CellViews(x, y);
  for (int layer = 0; views && layer < kLayerCount; ++layer) {
    LayerItem* view = views->layers.at(static_cast<size_t>(layer)).get();
    if (!view) {
      continue;
    }
    // A carpet appears at once, without a tween or a delay, and its sprite is redrawn on the spot.
    if (view->Element() == GameElements::Carpet) {
      view->SetActive(true);
      RefreshCarpetSprite(x, y, false, false);
      continue;
    }
    // Set before the notebook test, so a notebook that stays hidden still takes its turn in the
    // stagger.
    counts = true;
    if (view->Element() == GameElements::NoteBook) {
      const auto book = gameArea->NoteBooks.GetBlock(x, y);
      // A notebook whose cover count is zero is left inactive.
      if (book && book->FindCoverCount(*gameArea, true) == 0) {
        continue;
      }
    }
    const Ref<LayerItem> shown = view;
    // The tween starts after a delay, by which time another play may have begun. The id is kept
    // here and compared then, so that an old tween does not read the new board.
    const int play = m_playId;
    ShowTween("ShowBlock", view->GetNode(), delay,
              BaseMode::ObjectAction(this, [this, play, shown, x, y](Ref<Node> object) {
                object->SetActive(true);
                if (play != m_playId || !shown || !gameArea->HasGridDatas(x, y, false)) {
                  return;
                }
                // Colour and hp are read as the tween starts rather than when it is queued, so the
                // view shows the cell's state at that moment.
                const auto& layers = gameArea->GridDatas[x][y]->Grids;
                const GridData& data = layers.at(static_cast<size_t>(LayerOf(shown->Element())));
                shown->RefreshGraphics(shown->Element(), data.color, data.hp);
              }));
  }
  const Position cell(x, y);
  // The portals are filed under the cell at their other end, so a portal appears when the walk
  // reaches its partner, not its own cell.
  ShowPortalOf(cell, portalFromList, "Effect_PortalUpIdle", delay);
  ShowPortalOf(cell, portalToList, "Effect_PortalDownIdle", delay);
  if (const Ref<Node>* exit = fruitExitList.Find(cell)) {
    ShowTween("ShowBlock", *exit, delay, [](Ref<Node> object) { object->SetActive(true); });
  }
  return counts;
}

void GameLogic::ShowPortalOf(Position cell, const OrderedMap<Position, Ref<Node>>& portals, const char* effect,
                             float delay) {
  const Ref<Node>* found = portals.Find(cell);
  if (!found || !*found) {
    return;
  }
  const Ref<Node> portal = *found;
  std::shared_ptr<EffectBase> glow;
  if (EffectManager::Instance) {
    // The glow is made now with the portal's turn, but it is attached and played when the tween
    // starts. Its object is remembered so that HideCell can switch it off.
    glow = EffectManager::Instance->CreateEffect<ParticleEffect>(effect)->SetRotation(portal->LocalAngles());
    m_portalEffect.push_back(glow->EffectObj());
  }
  ShowTween("ShowBlock", portal, delay, [glow](Ref<Node> object) {
    object->SetActive(true);
    if (glow) {
      glow->SetTarget(object, false)->SetScale(GameBlock::BLOCK_SCALE)->Play();
    }
  });
}

void GameLogic::PlayHideGameZone(bool won, Action onComplete) {
  int counter = 1;
  for (int y = BlockYStart; y <= BlockYEnd; ++y) {
    for (int x = BlockXStart; x <= BlockXEnd; ++x) {
      if (gameArea->HasGridDatas(x, y, false) && HideCell(x, y, static_cast<float>(counter) * kCellStagger)) {
        ++counter;
      }
    }
  }
  // After a loss the cells still leave, but the callback is dropped.
  if (!won || !onComplete) {
    return;
  }
  if (!gameAreaPrefab) {
    // A level without a board to show has nothing to wait for.
    onComplete();
    return;
  }
  // Counted from the same stagger as the cells: with three of them the wait is 0.5 + 4 * 0.008 =
  // 0.532 seconds.
  Timer::AddDelayFunc(kHideSettle + static_cast<float>(counter) * kCellStagger, std::move(onComplete));
}

// Needs a cell with grid data, because the layers are read without a test; PlayHideGameZone checks
// this first. The result has the same meaning as that of ShowCell, except that a carpet with a
// view counts here.
bool GameLogic::HideCell(int x, int y, float delay) {
  bool counts = false;
  if (GameBlock* tile = gameArea->GetBlock(x, y)) {
    counts = true;
    const Ref<Node> effects = tile->effectNode;
    // The effects go out as the picture starts to leave, not when it has gone.
    ShowTween("HideBlock", tile->picNode, delay, [effects](Ref<Node>) { AppExtensions::SetActive(effects, false); });
  }
  const GridSprites* views = CellViews(x, y);
  for (const GridData& data : gameArea->GridDatas[x][y]->Grids) {
    if (data.element == GameElements::None || !views) {
      continue;
    }
    if (const LayerItem* view = views->layers.at(static_cast<size_t>(LayerOf(data.element))).get()) {
      counts = true;
      ShowTween("HideBlock", view->GetNode(), delay);
    }
  }
  const Position cell(x, y);
  if (const Ref<Node>* exit = fruitExitList.Find(cell)) {
    ShowTween("HideBlock", *exit, delay, [](Ref<Node> object) {
      // The clip is stopped as the exit starts to leave.
      if (const Ref<ClipPlayer> clips = AppExtensions::FindComponent<ClipPlayer>(object, "Ani")) {
        clips->Stop();
      }
    });
  }
  for (const auto* portals : {&portalFromList, &portalToList}) {
    if (const Ref<Node>* portal = portals->Find(cell)) {
      ShowTween("HideBlock", *portal, delay);
    }
  }
  // This list covers the whole board, so the first cell to leave puts out all portal glows at
  // once, without a delay. Later cells find it empty.
  for (const Ref<Node>& glow : m_portalEffect) {
    AppExtensions::SetActive(glow, false);
  }
  m_portalEffect.clear();
  return counts;
}

void GameLogic::HideGameArea(Action onComplete) {
  // With no active board the callback runs at once. It is called without a test on both ways
  // through, so it must not be empty.
  if (!gameAreaPrefab || !gameAreaPrefab->IsActive()) {
    onComplete();
    return;
  }
  const Ref<Node> root = gameAreaPrefab;
  // The closure holds its own reference to the root, so it does not depend on the member still
  // naming the same node. The root is switched off before the callback runs.
  AgileManager::Mode2("HideGameArea", root)
      .OnAllComplete(ForThisPlay([root, onComplete = std::move(onComplete)]() mutable {
        AppExtensions::SetActive(root, false);
        onComplete();
      }))
      .Play();
}

void GameLogic::ShowUI() {
  // Each panel is tested by itself, so a call while one is open adds just the other.
  if (!LevelWindows::IsActive<UIGameLeft>()) {
    LevelWindows::Show<UIGameLeft>();
  }
  if (!LevelWindows::IsActive<UIGameRight>()) {
    LevelWindows::Show<UIGameRight>();
  }
}

void GameLogic::HideUI() {
  LevelWindows::Hide<UIGameLeft>();
  LevelWindows::Hide<UIGameRight>();
}

}  // namespace lh
