/*
 * Stretches the three-by-three curtain template over a rectangle of cells and keeps its badge up
 * to date. RefreshCurtain is the entry: it spends the record's needProcessCollect flag on a badge
 * refresh, then lays the view out once, guarded by inited. Both flags live in the Curtain record,
 * not here, so the functions keep no state of their own. Parts are looked up by name on use, and
 * Place and CopyAt skip a part that is not found.
 */
#include "elements/views/curtain_layout.h"

#include <string>

#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh::curtain_view {
namespace {

Ref<Node> Part(Ref<Node> view, std::string_view name) {
  return view ? view->Find(name) : Ref<Node>();
}

void Place(Ref<Node> view, std::string_view name, Vec3 at) {
  if (const Ref<Node> part = Part(view, name)) {
    part->SetLocalPosition(at);
  }
}

void Show(Ref<Node> view, std::string_view name, bool shown) {
  AppExtensions::SetActive(Part(view, name), shown);
}

/// A copy of the part under its own parent, at that place.
Ref<Node> CopyAt(Ref<Node> part, Vec3 at) {
  if (!part) {
    return {};
  }
  const Ref<Node> copy = part->Clone(part->Parent());
  copy->SetLocalPosition(at);
  return copy;
}

constexpr const char* kMiddleRow[] = {"LeftMid", "MidMid", "RightMid"};

/// The middle row stays for the second row; taller curtains get a copy for each row more.
void LayOutRows(Ref<Node> view, int rows) {
  if (rows == 2) {
    for (const char* piece : kMiddleRow) {
      Show(view, piece, false);
    }
    return;
  }
  // Three rows need no copy. With 5 rows the copies go to -2.2 and -3.3, just above the bottom
  // pieces at -4.4.
  for (int row = 0; row <= rows - 4; ++row) {
    for (const char* piece : kMiddleRow) {
      CopyAt(Part(view, piece), {0, -static_cast<float>(row + 2) * kCell, 0});
    }
  }
}

/// The middle column stays for the second column, with the rail's middle stretched over all of them; wider curtains
/// get a copy of the column for each column more.
void LayOutColumns(Ref<Node> view, int columns) {
  if (columns == 2) {
    Show(view, "Mid", false);
    Show(view, "CurtainBarMid", false);
    return;
  }
  // The rail's middle covers the columns between the outer two: for 5 columns its centre is at 4.4
  // / 2 = 2.2 and its scale is 3.
  const float width = static_cast<float>(columns - 1) * kCell;
  if (const Ref<Node> rail = Part(view, "CurtainBarMid")) {
    rail->SetLocalPosition({width / 2, 0, 0});
    rail->SetLocalScale({static_cast<float>(columns - 2), 1, 0});
  }
  const Ref<Node> middle = Part(view, "Mid");
  Place(view, "Mid", {kCell, 0, 0});
  // With 5 columns the copies stand at 2.2 and 3.3, and the right column at 4.4.
  for (int column = 2; columns >= 4 && column <= columns - 2; ++column) {
    CopyAt(middle, {static_cast<float>(column) * kCell, 0, 0});
  }
}

std::string CountText(int remaining) {
  const bool skin1 = App::Skin() == AppSkin::Skin1();
  return (skin1 ? "x" : "X") + std::to_string(remaining);
}

}  // namespace

void RefreshCurtain(Ref<Node> view, Curtain& curtain, Vec3 at) {
  if (curtain.needProcessCollect) {
    curtain.needProcessCollect = false;
    RefreshCollectTarget(view, curtain);
  }
  if (!curtain.inited) {
    InitCurtain(view, curtain, at);
    // Set after the layout, because RefreshCollectTarget plays the bump once inited is true; the
    // first display of the badge must stay still.
    curtain.inited = true;
  }
}

void InitCurtain(Ref<Node> view, Curtain& curtain, Vec3 at) {
  RefreshCollectTarget(view, curtain);
  Show(view, "Perview", false);
  const int columns = curtain.Columns();
  const int rows = curtain.Rows();
  const float right = static_cast<float>(columns - 1) * kCell;
  const float bottom = -static_cast<float>(rows - 1) * kCell;
  Place(view, "CurtainBarRight", {right, 0, 0});
  Place(view, "Right", {right, 0, 0});
  for (const char* piece : {"LeftBot", "MidBot", "RightBot"}) {
    Place(view, piece, {0, bottom, 0});
  }
  // Rows go before columns: the column copies are clones of Mid as it stands then, with whatever
  // has been laid out under it.
  LayOutRows(view, rows);
  LayOutColumns(view, columns);
  if (view) {
    view->SetLocalPosition(at);
  }
  if (curtain.collectItem.target != GameElements::None) {
    const std::string icon = GameUitil::GetCollectIcon(curtain.collectItem.target, curtain.collectItem.color);
    if (const Ref<SpriteRenderer> badge = AppExtensions::FindComponent<SpriteRenderer>(view, "CollectTarget")) {
      AppExtensions::SetSprite(badge, icon);
    }
    Place(view, "Collect", {right / 2, bottom / 2, 0});
  }
}

void RefreshCollectTarget(Ref<Node> view, const Curtain& curtain) {
  const Ref<Node> badge = Part(view, "CollectTarget");
  const Ref<ClipPlayer> bump = badge ? badge->Get<ClipPlayer>() : Ref<ClipPlayer>();
  if (bump && !bump->IsPlaying() && curtain.inited) {
    bump->Play();
  }
  // A target of 10 with 7 landed leaves 3 and shows the count; at 0 or below the tick takes its
  // place.
  const int remaining = curtain.collectItem.targetNum - curtain.collectItem.temp_currentNum;
  Show(view, "Count", remaining >= 1);
  Show(view, "Finished", remaining < 1);
  if (const Ref<Text> count = remaining >= 1 ? AppExtensions::FindComponent<Text>(view, "Count") : Ref<Text>()) {
    count->SetText(CountText(remaining));
  }
}

}  // namespace lh::curtain_view
