#pragma once

#include <string>
#include <string_view>

#include "bake/output.h"

// A story's source is its states from top to bottom, each a line with a name and maybe a step, and indented lines for
// more steps of the same state and for where it leads:
//
//     # The first story.
//     arrive  FsmStoryStart                          a state, and its step
//     heads   FsmDialogList roleL1=NPC1 headL1Name=Normal
//     hello   FsmDialog dialogTxt=story_start_1 speekPos=Left1 role=NPC1 headName=Normal
//     ask     FsmChooseRouteStart type=Dialog routes=story_start_yes,story_start_no
//     branch  FsmChooseRouteEnd
//       on Route1 yes                                the event leads to that state
//       on Route2 no
//     yes     FsmDialog ...
//       then done                                    when its steps are done; else the state below
//     no      FsmDialog ...
//     done    FsmDialogClose
//       FsmStoryFinish                               a second step, entered together with the first
//
// The steps are the closed list of `home/story/story_action_list.h`, and nothing else bakes.

namespace lh::bake {

/// Bakes "NAME.story" into the data asset "Story_NAME".
void CompileStory(const Source& source, Output& output);

/// The baked form of a story's source, for tests that play one. Throws `SourceError`, naming `file` and the line.
std::string CompileStoryText(std::string_view text, const std::string& file = "test.story");

}  // namespace lh::bake
