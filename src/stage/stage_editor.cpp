// The level editor's files: stages and prototypes written as the game reads them.

#include "stage/stage_data.h"

#include <algorithm>

#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "platform/assets/asset.h"
#include "platform/assets/assets.h"
#include "platform/core/json_record.h"
#include "platform/core/random.h"
#include "shell/data/global_vars.h"
#include "stage/file/level_writer.h"

namespace lh {
namespace {

constexpr int kNoPrototype = -1;

// Sorted by value, so 2 stands before 10, an order that sorting the texts would reverse. An empty
// result means there is no prototype yet.
std::vector<int> PrototypeNumbers() {
  std::vector<int> numbers;
  for (const std::string& text : PrototypeNumberTexts(PrototypeFolder(StageData::EditorFolder()))) {
    numbers.push_back(AppExtensions::ToInt(text));
  }
  std::ranges::sort(numbers);
  return numbers;
}

}  // namespace

std::filesystem::path& StageData::EditorFolder() {
  static std::filesystem::path folder = ".";
  return folder;
}

void StageData::Save(int dimension) {
  const std::string text = WriteLevelText(*this);
  WriteLevelFile(StageFilePath(EditorFolder(), App::Skin().Direction, StageNum, dimension), text);
  // Counted up after the write, so a write that throws leaves Version as it was.
  ++Version;
}

// `saveNum` is an output: the search from `frontNum` overwrites whatever the caller passed in. The
// folder has to exist before the search and the write use it.
void StageData::SavePrototype(int frontNum, int& saveNum) {
  const std::string text = WriteLevelText(*this);
  const std::filesystem::path folder = PrototypeFolder(EditorFolder());
  std::filesystem::create_directories(folder);
  saveNum = FirstFreePrototype(folder, frontNum);
  WriteLevelFile(PrototypeFile(folder, saveNum), text);
  ++Version;
}

// Null has two meanings, told apart by `num`: kNoPrototype when the folder lists none, or the
// drawn number when no asset of that name, such as "Prototype7", was found.
std::shared_ptr<StageData> StageData::GetRandomPrototype(int& num) {
  const std::vector<int> numbers = PrototypeNumbers();
  if (numbers.empty()) {
    num = kNoPrototype;
    return nullptr;
  }
  num = numbers[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(numbers.size())))];
  const auto text = Assets::TryFind<TextAsset>("Prototype" + std::to_string(num));
  if (!text) {
    return nullptr;
  }
  auto stage = std::make_shared<StageData>(GlobalVars::CurStageNum);
  ReadJsonText(text->Text(), *stage);
  // Set again after the read, so that the current stage number holds whatever number the text
  // carries.
  stage->StageNum = GlobalVars::CurStageNum;
  return stage;
}

}  // namespace lh
