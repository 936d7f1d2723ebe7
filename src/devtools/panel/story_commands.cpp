/*
 * Turns the name of a tapped story button into the name of the story to play, which starts only
 * after the panel has closed.
 */
#include "devtools/panel/ui_develop.h"
#include "home/story/story_manager.h"

namespace lh {

// The ids are read once the panel has gone, as they stand then.
void UIDevelop::CloseThenPlayStory(std::string_view button) {
  ClosePanel({this, [this, button] { StoryManager::Instance->PlayStory(StoryName(button)); }});
}

std::string UIDevelop::StoryName(std::string_view button) const {
  const std::string room = std::to_string(InputInt(m_storyRoomId, 0));
  if (button == "ButtonStoryStart") {
    return "Start";
  }
  if (button == "ButtonStoryUnlockRoom") {
    return "Room_Unlock_" + room;
  }
  if (button == "ButtonStoryFinishRoom") {
    return "Room_Finish_" + room;
  }
  // With room 12 and furniture 3 typed, this gives Furniture_12_3; a field without a readable
  // integer counts as 0.
  if (button == "ButtonStoryUnlockFurniture") {
    return "Furniture_" + room + "_" + std::to_string(InputInt(m_storyFurnitureId, 0));
  }
  return "Simple";
}

}  // namespace lh
