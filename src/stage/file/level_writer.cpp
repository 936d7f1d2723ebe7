/*
 * Turns a stage into file text, writes such text to disk, and works out where stage and prototype
 * files go. The three path helpers only put names together, while `FirstFreePrototype` and
 * `PrototypeNumberTexts` look at what the folder holds at that moment.
 */
#include "stage/file/level_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr std::string_view kPrototype = "Prototype";
constexpr std::string_view kText = ".txt";
constexpr std::string_view kMeta = ".meta";

/// Takes out the first of each.
std::string Without(std::string name, std::string_view part) {
  if (const size_t at = name.find(part); at != std::string::npos) {
    name.erase(at, part.size());
  }
  return name;
}

}  // namespace

std::string WriteLevelText(const StageData& stage) {
  return ToJsonText(stage);
}

void WriteLevelFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  // A missing file is no error to `remove`, so a first write passes here too.
  std::filesystem::remove(file);
  // Binary mode keeps the line ends just as the text has them on every platform.
  std::ofstream out(file, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The stream does not throw by itself. A failed open or write leaves its error state set, so
  // this one test after the flush covers all three steps.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

// `contentFolder` is joined to "Assets" without a separator, so it has to bring its own leading
// slash; an empty one gives "Assets/PrivateStage". Stage 12 of dimension 3 ends in
// "Dimension3/Stage12_3.txt".
std::filesystem::path StageFilePath(const std::filesystem::path& project, std::string_view contentFolder, int stage,
                                    int dimension) {
  const std::string variant = std::to_string(dimension);
  const std::filesystem::path folder =
      project / ("Assets" + std::string(contentFolder) + "/PrivateStage/Stage/Dimension" + variant);
  return folder / ("Stage" + std::to_string(stage) + "_" + variant + std::string(kText));
}

std::filesystem::path PrototypeFolder(const std::filesystem::path& project) {
  return project / "Assets/PrivateStage/EditorFile/Prototype";
}

std::filesystem::path PrototypeFile(const std::filesystem::path& folder, int number) {
  return folder / (std::string(kPrototype) + std::to_string(number) + std::string(kText));
}

// Gaps are filled: with files 1, 2 and 4 and `from` 1, the answer is 3.
int FirstFreePrototype(const std::filesystem::path& folder, int from) {
  int number = from;
  while (std::filesystem::exists(PrototypeFile(folder, number))) {
    ++number;
  }
  return number;
}

std::vector<std::string> PrototypeNumberTexts(const std::filesystem::path& folder) {
  std::vector<std::string> numbers;
  if (!std::filesystem::is_directory(folder)) {
    return numbers;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(kMeta) == std::string::npos) {
      // The results stay text and are sorted as text, so "10" comes before "2".
      numbers.push_back(Without(Without(name, kPrototype), kText));
    }
  }
  // The file system lists them in any order.
  std::ranges::sort(numbers);
  return numbers;
}

}  // namespace lh
