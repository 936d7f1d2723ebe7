#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// A component to be made: its name in `ComponentTypes`, and what its `Configure` reads. Values are text, as they were
/// written in the source; one that refers to another node of the template holds that node's path or name.
struct TemplateComponent {
  std::string type;
  std::vector<std::pair<std::string, std::string>> attributes;
};

/// A node to be made, with its local pose and everything below it.
struct TemplateNode {
  std::string name;
  bool active = true;
  int layer = 0;
  std::array<float, 3> position = {0, 0, 0};
  std::array<float, 3> rotation = {0, 0, 0};  ///< Euler angles in degrees.
  std::array<float, 3> scale = {1, 1, 1};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

/// A baked tree of nodes and components, from which any number of live copies are made: a window's layout, an effect,
/// an obstacle. Its entry in a bundle is the root node as JSON, in which members with their default value are left out:
///
///     {"name": "UIThanks", "layer": 5,
///      "components": [{"type": "Box", "attributes": {"size": "900 600"}}],
///      "children": [{"name": "Glow", "active": false, "position": [0, 40, 0], "scale": [2, 2, 1]}]}
class Template final : public Asset {
 public:
  static std::string Encode(const TemplateNode& root);
  /// Throws when the text is malformed.
  static std::shared_ptr<Template> Decode(std::string_view text);

  explicit Template(TemplateNode root) : Asset(root.name), m_root(std::move(root)) {}

  const TemplateNode& Root() const { return m_root; }

  /// Makes a live copy as the last child of `parent`, or at the top of the scene. All nodes and components exist before
  /// the first is configured, so references may point anywhere in the tree; and all are configured before the first
  /// wakes. A component of an unknown type, or an attribute that its component refuses or never reads, is logged as an
  /// error.
  Ref<Node> Instantiate(Ref<Node> parent = {}) const;

 private:
  TemplateNode m_root;
};

}  // namespace lh
