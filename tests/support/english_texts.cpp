/*
 * Walks a content folder and gathers the keys in the [en] sections of its .text files.
 */
#include "english_texts.h"

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace lh {

std::set<std::string> EnglishKeys(const std::filesystem::path& content) {
  std::set<std::string> keys;
  for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".text") {
      continue;
    }
    // Reset for each file, so keys before its first section header are skipped. A line "a = b"
    // gives "a", and repeated keys count once.
    bool isEnglish = false;
    for (const std::string& line : Split(ReadFile(entry.path()).value(), "\n", EmptyPieces::Drop)) {
      if (line.starts_with('[')) {
        isEnglish = line.starts_with("[en]");
      } else if (const size_t equals = line.find(" = "); isEnglish && equals != line.npos) {
        keys.insert(line.substr(0, equals));
      }
    }
  }
  return keys;
}

}  // namespace lh
