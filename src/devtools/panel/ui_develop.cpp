#include "devtools/panel/ui_develop.h"

#include "platform/core/text.h"
#include "platform/ui/input_field.h"

namespace lh {

void UIDevelop::ClosePanel(Action then) {
  Close(std::move(then));
}

int UIDevelop::InputInt(const Ref<InputField>& input, int fallback) const {
  return input ? TryParse<int32_t>(input->Value()).value_or(fallback) : fallback;
}

float UIDevelop::InputFloat(const Ref<InputField>& input, float fallback) const {
  return input ? TryParse<float>(input->Value()).value_or(fallback) : fallback;
}

}  // namespace lh
