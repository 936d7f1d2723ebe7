/*
 * Compiles a layout source into templates, and for windows also into a schema row. CompileLayouts
 * loads declarations and shared pieces first, then expands the elements in order and gives each
 * resulting root to a TemplateBuilder of its own. The builder walks the tree from parent to child.
 * At each node the identity, the components and the window take their attributes off the element,
 * and the rest must fit a component or the node's pose. Node names and references gather on the
 * way and are compared once the tree is complete.
 */
#include "bake/layouts/layout_compiler.h"

#include <fmt/format.h>

#include "bake/art/library.h"
#include "bake/layouts/component_set.h"
#include "bake/layouts/pieces.h"
#include "bake/layouts/window_schema.h"
#include "bake/line.h"

namespace lh::bake {
namespace {

constexpr std::string_view kWindowComponent = "UIWindowAnimation";

using Triple = std::array<float, 3>;

/// Takes "x y z", or "x y" with z as it is. One number is a turn about z, or a scale in x and y.
void ReadPose(const Attribute& attribute, Triple& target) {
  const std::vector<float> numbers = ParseNumbers(attribute.value, attribute.where);
  // A turn about z leaves x and y as they were, while a scale of "2" gives 2, 2, 1. A lone number
  // for "position" fits no case and ends in the error.
  if (numbers.size() == 1 && attribute.name == "rotation") {
    target[2] = numbers[0];
  } else if (numbers.size() == 1 && attribute.name == "scale") {
    target = {numbers[0], numbers[0], 1};
  } else if (numbers.size() == 2 || numbers.size() == 3) {
    std::ranges::copy(numbers, target.begin());
  } else {
    throw SourceError(attribute.where, fmt::format("\"{}\" takes two or three numbers", attribute.name));
  }
}

// Points into the given node, or is null for a name that is no part of the pose.
Triple* PoseNamed(std::string_view name, TemplateNode& node) {
  if (name == "position") {
    return &node.position;
  }
  if (name == "rotation") {
    return &node.rotation;
  }
  return name == "scale" ? &node.scale : nullptr;
}

/// Turns one expanded top-level element into a template.
class TemplateBuilder {
 public:
  TemplateBuilder(const Source& source, const Declarations& declarations, Output& output)
      : m_source(source), m_declarations(declarations), m_output(output) {}

  void Build(LayoutElement root, const std::string& folder) {
    // The root is moved away below, but its place is still needed for the asset.
    const Location where = root.where;
    if (!root.Find("name")) {
      throw SourceError(where, "a top-level element needs a name");
    }
    const TemplateNode node = BuildNode(std::move(root), nullptr);
    // A reference may name a node that comes later in the tree, so this has to wait until all
    // nodes are built.
    CheckReferences();
    if (m_window) {
      m_window->Finish(m_output);
    }
    m_output.AddAsset(NameKind::Layout, folder + node.name, Template::Encode(node), where);
  }

 private:
  // The order matters: each of the first three steps removes the attributes it understands, and
  // what remains goes to Assign. JoinWindow also needs the components known and may add an `id` or
  // `fixOriginal` for Assign to hand out. Children come last, so a window at the root exists
  // before they look for it.
  TemplateNode BuildNode(LayoutElement element, const TemplateNode* parent) {
    TemplateNode node = ReadIdentity(element, parent);
    ComponentSet components = ReadComponents(element);
    JoinWindow(element, node.name, !parent, components);
    for (const Attribute& attribute : element.attributes) {
      Assign(attribute, element.tag, components, node);
    }
    node.components = components.Finish();
    for (LayoutElement& child : element.children) {
      node.children.push_back(BuildNode(std::move(child), &node));
    }
    return node;
  }

  TemplateNode ReadIdentity(LayoutElement& element, const TemplateNode* parent) {
    TemplateNode node;
    const std::optional<Attribute> name = element.Take("name");
    // Below the root the name is optional, and the tag stands in for it.
    node.name = name ? name->value : element.tag;
    m_nodeNames.insert(node.name);
    if (const std::optional<Attribute> active = element.Take("active")) {
      CheckValue(*active, "bool", m_output);
      node.active = active->value == "true";
    }
    if (const std::optional<Attribute> layer = element.Take("layer")) {
      node.layer = ParseInteger(layer->value, layer->where);
    } else if (parent) {
      // The parent's layer is settled before its children are built, so a layer passes down until
      // a node sets its own.
      node.layer = parent->layer;
    }
    return node;
  }

  ComponentSet ReadComponents(LayoutElement& element) const {
    ComponentSet components(m_declarations);
    if (element.tag != "node") {
      // The tag's component is asked for before those in `with`, so it has the first claim on
      // plain attribute names.
      components.Add(element.tag, element.where);
    }
    if (const std::optional<Attribute> with = element.Take("with")) {
      for (const std::string& name : SplitList(with->value)) {
        components.Add(name, with->where);
      }
    }
    return components;
  }

  // Outside a window, `show`, `hide` and `idle` stay on the element and go to Assign like other
  // attributes.
  void JoinWindow(LayoutElement& element, const std::string& name, bool isRoot, ComponentSet& components) {
    if (components.Has(kWindowComponent)) {
      if (!isRoot) {
        throw SourceError(element.where, "a window must be a top-level element");
      }
      m_window.emplace(name, element);
    } else if (m_window && WindowSchema::IsAnimated(element)) {
      m_window->AddChild(name, element);
      // A fade that finds nothing to act on never reports its end.
      if (components.Has("Box")) {
        components.Add("OpacityGroup", element.where);
      }
    }
    // Runs after the window has given out ids, so those are claimed too. Ids of children that are
    // not animated count as well, since they could clash with one that is.
    if (const Attribute* id = element.Find("id"); id && m_window) {
      m_window->ClaimId(*id);
    }
  }

  void Assign(Attribute attribute, const std::string& tag, ComponentSet& components, TemplateNode& node) {
    // Components are asked before the pose, so one that declares "scale" takes it from the node.
    if (const std::string* type = components.Assign(attribute)) {
      if (*type == "color" && attribute.value.find('.') != std::string::npos) {
        attribute.value = Hues().ColorOf(attribute.value, attribute.where);
        // The first call stored the shade's name; this one puts the color itself in its place.
        components.Assign(attribute);
      }
      CheckValue(attribute, *type, m_output);
      if (*type == "node") {
        m_references.push_back(attribute);
      }
    } else if (Triple* pose = PoseNamed(attribute.name, node)) {
      ReadPose(attribute, *pose);
    } else {
      throw SourceError(attribute.where, fmt::format("<{}> has no attribute \"{}\"", tag, attribute.name));
    }
  }

  /// Read on first use, so that only layouts that name a shade such as "blue.dark" depend on the look.
  const Palette& Hues() { return (m_look ? *m_look : m_look.emplace(m_source)).Hues(); }

  // Checks only that the names in a path exist somewhere in the template, not that the path leads
  // there: "../panel/icon" needs a node "panel" and a node "icon".
  void CheckReferences() const {
    for (const Attribute& reference : m_references) {
      for (const std::string& name : SplitList(reference.value, "/")) {
        if (name != "." && name != ".." && !m_nodeNames.contains(name)) {
          throw SourceError(reference.where, fmt::format("there is no node \"{}\" in this layout", name));
        }
      }
    }
  }

  const Source& m_source;
  std::optional<Library> m_look;
  const Declarations& m_declarations;
  Output& m_output;
  std::optional<WindowSchema> m_window;
  std::set<std::string> m_nodeNames;
  std::vector<Attribute> m_references;
};

bool IsDefinition(const LayoutElement& element) {
  return element.tag == "piece" || element.tag == "pieces";
}

}  // namespace

void CompileLayouts(const Source& source, Output& output) {
  // All shared pieces are defined before anything is expanded, so they may use one another in any
  // order. A piece of this file must stand above the elements that use it, since those are
  // expanded as they are reached.
  const Declarations declarations(source.ImportAll(".components"));
  Pieces pieces;
  for (const Source& shared : source.ImportAll(".pieces")) {
    for (LayoutElement& definition : ReadElements(shared)) {
      pieces.Define(std::move(definition));
    }
  }
  for (LayoutElement& element : ReadElements(source)) {
    if (IsDefinition(element)) {
      pieces.Define(std::move(element));
      continue;
    }
    // A condition may leave no root and a repeat may give several. With a new builder for each, no
    // names, references or window carry over.
    for (LayoutElement& root : pieces.Expand(element)) {
      TemplateBuilder(source, declarations, output).Build(std::move(root), source.AssetFolder());
    }
  }
}

}  // namespace lh::bake
