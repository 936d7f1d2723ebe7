#pragma once

#include <string>

#include "platform/core/ref.h"

namespace lh {

class Node;
class Text;

/// What the piggy bank's windows share.
namespace piggy_windows {

/// The capacity of the current piggy; 0 past the row.
int CurrentMax();
/// The bank and its offer, opened during a level from the extra-steps window, go back to it; elsewhere they close.
void CloseToExtraSteps();
/// Whether the game plays a level now: the windows then show the mark that the purchase adds moves.
bool InLevel();
/// The line under the help and the upgrade fades in, asking for a tap.
void PlayContinueLine(Ref<Node> line);
/// Sets the text of a control that the layout may lack.
void SetText(const Ref<Text>& text, const std::string& value);

}  // namespace piggy_windows
}  // namespace lh
