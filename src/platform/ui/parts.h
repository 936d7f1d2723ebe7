#pragma once

#include <string>
#include <string_view>

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {

/// The node below a control that an attribute names, which must exist; without the attribute, the one that has the
/// usual name, if any.
inline Ref<Node> FindPart(const Node& control, const Attributes& attributes, std::string_view attribute,
                          std::string usual_name) {
  const Ref<Node> part = control.Find(attributes.Get(attribute, std::move(usual_name)));
  if (!part && attributes.Has(attribute)) {
    attributes.Reject(attribute, "the name of a node below " + control.Name());
  }
  return part;
}

}  // namespace lh
