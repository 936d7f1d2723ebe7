#pragma once

// An event may bring its button on the home's panel in its own content folder, as a layout whose top-level template
// is named for the button, rather than as a node of hud.layout. The panel makes those buttons as it is built.

#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "shell/features/live_event.h"

namespace lh {

class Node;

namespace hud {

/// The name of a column of event buttons in hud.layout; empty for none.
std::string_view ColumnName(HomeColumn column);

/// Makes each entry's button that the panel lacks from the template of that name, the last of its column, in the
/// entries' order, before the buttons are found. Reports a content fault naming an entry whose button is neither on the
/// panel nor a template with a column.
void MakeLackingButtons(const Ref<Node>& panel, const std::vector<LiveEvent>& events);

}  // namespace hud
}  // namespace lh
