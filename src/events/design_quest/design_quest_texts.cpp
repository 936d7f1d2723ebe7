/*
 * Turns a place's drawn task into what the quest windows show: its sentence, icon name, progress
 * and the time left. The first three start from DrawnTask; the task's type then picks the
 * localization key or icon, with the pieces and pairs looked up in the helpers ahead of the
 * methods. A place with no drawn task gives an empty sentence and an empty icon name. Nothing here
 * changes a task's state.
 */
#include <string>

#include "events/design_quest/design_quest_manager.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/format.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

using E = GameElements;
using TaskType = DesignQuestConfig::TaskType;

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

/// The text key of a piece, or empty for one the quest does not name.
std::string_view ElementKey(E element, TBlockColor color) {
  switch (element) {
    case E::Block:
      // A block of a colour not listed here gets an empty key, and GetElementName then returns an
      // empty string without a lookup.
      switch (color) {
        case TBlockColor::Purple:
          return "Element_Block_Purple";
        case TBlockColor::Green:
          return "Element_Block_Green";
        case TBlockColor::Pink:
          return "Element_Block_Pink";
        case TBlockColor::Yellow:
          return "Element_Block_Yellow";
        case TBlockColor::Red:
          return "Element_Block_Red";
        default:
          return {};
      }
    // Both directions share one name, as a task that names a line counts either of them.
    case E::LineHorizontal:
    case E::LineVertical:
      return "Element_LineBomb";
    case E::Bomb:
      return "ItemPreGame_Bomb";
    case E::Rainbow:
      return "Element_Rainbow";
    case E::FlyBomb:
      return "Element_FlyBomb";
    default:
      return {};
  }
}

std::string_view CollectIcon(E element, TBlockColor color) {
  // Covers the same kinds and colours as ElementKey, so a piece that has a name also has an icon.
  // A kind added to one switch needs its case in the other.
  switch (element) {
    case E::Block:
      switch (color) {
        case TBlockColor::Purple:
          return "quest_icon_9";
        case TBlockColor::Green:
          return "quest_icon_11";
        case TBlockColor::Pink:
          return "quest_icon_10";
        case TBlockColor::Yellow:
          return "quest_icon_12";
        case TBlockColor::Red:
          return "quest_icon_13";
        default:
          return {};
      }
    case E::LineHorizontal:
    case E::LineVertical:
      return "quest_icon_7";
    case E::Bomb:
      return "quest_icon_8";
    case E::Rainbow:
      return "quest_icon_5";
    case E::FlyBomb:
      return "quest_icon_6";
    default:
      return {};
  }
}

std::string_view MixIcon(E first, E second) {
  // Tested in both orders, since a task may name the line as mixBomb1 or as mixBomb2.
  if ((first == E::FlyBomb && DesignQuestConfig::IsLine(second)) ||
      (second == E::FlyBomb && DesignQuestConfig::IsLine(first))) {
    return "quest_icon_2";
  }
  if (first == E::Rainbow && second == E::Rainbow) {
    return "quest_icon_14";
  }
  // Every remaining pair shares this icon, for example Bomb with a line, or Rainbow with Bomb.
  return "quest_icon_3";
}

}  // namespace

std::string DesignQuestManager::GetElementName(GameElements element, TBlockColor color) {
  const std::string_view key = ElementKey(element, color);
  return key.empty() ? std::string() : Localized(key);
}

std::string DesignQuestManager::GetTaskTips(int index) const {
  const DesignQuestConfig::Task* task = DrawnTask(index);
  if (!task) {
    return {};
  }
  switch (task->type) {
    case TaskType::FinishStage:
      return Format(Localized("Quest_Finish_Stage"), task->targetCount);
    case TaskType::FinishBuilding:
      return Format(Localized("Quest_Finish_Building"), task->targetCount);
    case TaskType::CollectElement:
      // The localized text is itself the format. It receives the count first and the piece's name
      // second, so each translation has to fit these arguments.
      return Format(Localized("Quest_Collect_Element"), task->targetCount, GetElementName(task->elements, task->color));
    case TaskType::MixBomb:
      // This sentence is given no count; the target of such a task appears in GetTaskProgressText.
      return Localized("Mix_Bomb");
    default:
      return {};
  }
}

std::string DesignQuestManager::GetTaskIcon(int index) const {
  const DesignQuestConfig::Task* task = DrawnTask(index);
  if (!task) {
    return {};
  }
  switch (task->type) {
    case TaskType::FinishStage:
      return "quest_icon_4";
    case TaskType::FinishBuilding:
      return "quest_icon_1";
    case TaskType::CollectElement:
      return std::string(CollectIcon(task->elements, task->color));
    case TaskType::MixBomb:
      return std::string(MixIcon(task->mixBomb1, task->mixBomb2));
    default:
      return {};
  }
}

std::string DesignQuestManager::GetTaskProgressText(int index) const {
  const DesignQuestConfig::Task* task = DrawnTask(index);
  // Without a drawn task the target is 0, and an index outside the places shows a count of 0
  // instead of reading past m_tasks. A count of 3 towards 10 gives "3/10".
  const int target = task ? task->targetCount : 0;
  return std::to_string(index >= 0 && index < kPlaces ? m_tasks[index].collectedCount : 0) + "/" +
         std::to_string(target);
}

std::string DesignQuestManager::GetTaskTimeCount() const {
  return CountDownManager::Instance->GetCountDownStr(std::string(QUEST_COUNTDOWN), CountDownType::Local, false);
}

}  // namespace lh
