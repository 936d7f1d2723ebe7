/*
 * Turns a baked template into live nodes in three passes. With the root held inactive, Build makes
 * the whole tree and lists each component it adds; Configure then hands each listed component its
 * attributes; after that the root gets its planned active state. The list points into the
 * template's own plan, so it is used up within Instantiate.
 */
#include "platform/assets/template.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/scene/attributes.h"
#include "platform/scene/component_types.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

/// A component that is on its node and has yet to be given its attributes.
struct Unconfigured {
  Ref<Component> component;
  const TemplateComponent* plan;
  Ref<Node> node;
};

Vec3 ToVec3(const std::array<float, 3>& values) {
  return {values[0], values[1], values[2]};
}

void ReportFault(const Unconfigured& culprit, std::string_view fault) {
  const std::string path = culprit.node ? culprit.node->Path() : "";
  Log::Error(fmt::format("{} on \"{}\": {}", culprit.plan->type, path, fault));
}

/// Gives a node, which is not active yet, everything that the plan has on and below it.
void Build(const Ref<Node>& node, const TemplateNode& plan, std::vector<Unconfigured>& added) {
  node->SetLayer(plan.layer);
  node->SetLocalPosition(ToVec3(plan.position));
  node->SetLocalAngles(ToVec3(plan.rotation));
  node->SetLocalScale(ToVec3(plan.scale));
  for (const TemplateComponent& component : plan.components) {
    // Listed even when AddTo gives nothing back, so that Configure can report the unknown type
    // with the node's path.
    added.push_back({ComponentTypes::AddTo(*node, component.type), &component, node});
  }
  for (const TemplateNode& child_plan : plan.children) {
    const Ref<Node> child = Node::Create(child_plan.name, node);
    child->SetActive(child_plan.active);
    Build(child, child_plan, added);
  }
}

void Configure(const Unconfigured& target) {
  if (!target.component) {
    ReportFault(target, "there is no such type of component");
    return;
  }
  Attributes attributes;
  for (const auto& [name, value] : target.plan->attributes) {
    attributes.Set(name, value);
  }
  try {
    target.component->Configure(attributes);
  } catch (const std::exception& error) {
    ReportFault(target, error.what());
    // Attributes after the refused one may not have been reached, so the check for unread ones
    // would blame them wrongly.
    return;
  }
  for (const std::string& name : attributes.Unread()) {
    ReportFault(target, fmt::format("it has no attribute \"{}\"", name));
  }
}

}  // namespace

Ref<Node> Template::Instantiate(Ref<Node> parent) const {
  const Ref<Node> root = Node::Create(m_root.name, parent);
  // Comes before Build: under an inactive root, a child that is set active does not wake yet.
  root->SetActive(false);
  std::vector<Unconfigured> added;
  Build(root, m_root, added);
  for (const Unconfigured& component : added) {
    Configure(component);
  }
  root->SetActive(m_root.active);
  return root;
}

}  // namespace lh
