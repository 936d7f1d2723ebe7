#include "home_ui/hud_made_buttons.h"

#include <string>

#include "framework/util/app_extensions.h"
#include "home_ui/hud_menu_controller.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"

namespace lh::hud {
namespace {

/// A content fault, as a missing sprite is: it says where the button goes, so that the one who adds an event need
/// not look it up.
void ReportLacking(const LiveEvent& event) {
  Log::ContentFault(std::string(event.name) + "'s home button " + std::string(event.homeButton.node) +
                    " is not on the panel: put its node in content/home_ui/hud.layout, or a layout with a top-level "
                    "template of that name in content/" +
                    std::string(event.name) +
                    "/, sent to ui/ui_hud by its bundles.txt, and name its column in its HomeButton");
}

/// As a node of hud.layout, the button takes the layer of the panel above it, which the cameras draw.
void PutInColumn(const Ref<Node>& button, const Ref<Node>& column) {
  const int layer = column->Layer();
  AppExtensions::SetLayer(button, layer);
  button->SetLayer(layer);
  // The column's cap counts the icons that it held as it woke, which were those of hud.layout.
  if (const Ref<HUDMenuController> menu = column->Get<HUDMenuController>()) {
    menu->icons.push_back(button);
  }
}

void MakeButton(const Ref<Node>& panel, const LiveEvent& event) {
  const LiveEvent::HomeButton& button = event.homeButton;
  const std::string_view columnName = ColumnName(button.column);
  const Ref<Node> column = columnName.empty() ? nullptr : AppExtensions::FindTransform(panel, columnName);
  const std::shared_ptr<Template> made = Assets::TryFind<Template>(button.node);
  if (!column || !made) {
    ReportLacking(event);
    return;
  }
  PutInColumn(made->Instantiate(column), column);
}

}  // namespace

std::string_view ColumnName(HomeColumn column) {
  switch (column) {
    case HomeColumn::Left:
      return "LeftMenu";
    case HomeColumn::Right:
      return "RightMenu";
    case HomeColumn::None:
      break;
  }
  return {};
}

void MakeLackingButtons(const Ref<Node>& panel, const std::vector<LiveEvent>& events) {
  for (const LiveEvent& event : events) {
    if (!event.homeButton) {
      continue;
    }
    if (event.homeButton.node.empty()) {
      Log::ContentFault(std::string(event.name) + "'s HomeButton names no node of the panel");
    } else if (!AppExtensions::FindTransform(panel, event.homeButton.node)) {
      MakeButton(panel, event);
    }
  }
}

}  // namespace lh::hud
