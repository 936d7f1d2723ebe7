/*
 * Copies the tone settings by name from the scene's attributes into `settings`, the struct whose
 * fields the drawing hands to the levels shader.
 */
#include "platform/render/levels_filter.h"

#include "platform/scene/attributes.h"

namespace lh {

void LevelsFilter::Configure(const Attributes& attributes) {
  attributes.Read("inputBlack", settings.inputBlack);
  attributes.Read("inputWhite", settings.inputWhite);
  attributes.Read("gamma", settings.gamma);
  attributes.Read("outputBlack", settings.outputBlack);
  attributes.Read("outputWhite", settings.outputWhite);
}

}  // namespace lh
