// How a template is written to its entry in a bundle, and read back.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/assets/template.h"
#include "platform/core/json.h"

namespace lh {
namespace {

constexpr int kLayerCount = 32;

using Triple = std::array<float, 3>;

// Compares exactly, and relies on ReadIfPresent leaving a missing member at the same default. A
// layer of 0 is not written; a layer of 5 is.
template <class T>
void WriteUnlessDefault(JsonObject& json, std::string_view key, const T& value, const T& usual) {
  if (value != usual) {
    json[key] = ToJson(value);
  }
}

JsonObject Write(const TemplateComponent& component) {
  JsonObject attributes;
  for (const auto& [name, value] : component.attributes) {
    // A JSON object holds a name once, so of two attributes with the same name the later value is
    // kept.
    attributes[name] = value;
  }
  JsonObject json;
  json["type"] = component.type;
  json["attributes"] = std::move(attributes);
  return json;
}

// Has to be declared before WriteList, which calls it for children: lookup by argument type does
// not see into an unnamed namespace, so a later definition alone would not be found.
JsonObject Write(const TemplateNode& node);

template <class T>
void WriteList(JsonObject& json, std::string_view key, const std::vector<T>& items) {
  if (!items.empty()) {
    JsonArray& list = json[key].emplace_array();
    for (const T& item : items) {
      list.push_back(Write(item));
    }
  }
}

JsonObject Write(const TemplateNode& node) {
  // The defaults come from TemplateNode itself. Changing one there also changes what entries
  // already written mean, since a member left out takes the new value when read.
  const TemplateNode usual;
  JsonObject json;
  json["name"] = node.name;
  WriteUnlessDefault(json, "active", node.active, usual.active);
  WriteUnlessDefault(json, "layer", node.layer, usual.layer);
  WriteUnlessDefault(json, "position", node.position, usual.position);
  WriteUnlessDefault(json, "rotation", node.rotation, usual.rotation);
  WriteUnlessDefault(json, "scale", node.scale, usual.scale);
  WriteList(json, "components", node.components);
  WriteList(json, "children", node.children);
  return json;
}

template <class T>
void ReadIfPresent(const Json& json, std::string_view key, T& value) {
  if (const Json* member = FindMember(json, key)) {
    ReadJson(*member, value);
  }
}

template <class T>
std::vector<T> ReadList(const Json& json, std::string_view key, T (*read)(const Json&)) {
  std::vector<T> items;
  if (const Json* list = FindMember(json, key)) {
    std::ranges::transform(list->as_array(), std::back_inserter(items), read);
  }
  return items;
}

TemplateComponent ReadComponent(const Json& json) {
  TemplateComponent component;
  component.type = FromJson<std::string>(json.at("type"));
  if (const Json* attributes = FindMember(json, "attributes")) {
    for (const auto& attribute : attributes->as_object()) {
      component.attributes.emplace_back(attribute.key(), FromJson<std::string>(attribute.value()));
    }
  }
  return component;
}

// False if one of the three numbers is infinite or NaN.
bool IsFinite(const Triple& values) {
  return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

/// The parser has bounded the depth.
TemplateNode ReadNode(const Json& json) {
  TemplateNode node;
  // The name has no default: Write puts it in for each node, and it is read as a required member.
  node.name = FromJson<std::string>(json.at("name"));
  ReadIfPresent(json, "active", node.active);
  ReadIfPresent(json, "layer", node.layer);
  ReadIfPresent(json, "position", node.position);
  ReadIfPresent(json, "rotation", node.rotation);
  ReadIfPresent(json, "scale", node.scale);
  // Layers 0 to 31 pass, -1 and 32 do not. One bad node anywhere in the tree makes the whole
  // Decode fail, so no partial template comes out.
  if (node.layer < 0 || node.layer >= kLayerCount || !IsFinite(node.position) || !IsFinite(node.rotation) ||
      !IsFinite(node.scale)) {
    throw std::runtime_error("the layer or the pose of \"" + node.name + "\" is out of range");
  }
  node.components = ReadList(json, "components", ReadComponent);
  node.children = ReadList(json, "children", ReadNode);
  return node;
}

}  // namespace

std::string Template::Encode(const TemplateNode& root) {
  return WriteJson(Write(root));
}

// The asset takes its name from the root node, through the constructor of Template.
std::shared_ptr<Template> Template::Decode(std::string_view text) {
  return std::make_shared<Template>(ReadNode(ParseJson(text)));
}

}  // namespace lh
