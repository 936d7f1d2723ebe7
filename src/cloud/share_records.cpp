/*
 * Builds a value's key by appending the index, without checking its range.
 */
#include "cloud/share_records.h"

namespace lh {

std::string CloudShareRecord::ValueKey(int index) {
  return "Value" + std::to_string(index);
}

}  // namespace lh
