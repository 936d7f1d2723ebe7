/*
 * Reads the component declarations into a map by name, and checks layout values against the types
 * they give. The constructor goes through the lines in order: an unindented line makes an entry
 * through Declare, and ReadFields adds attribute types to the entry in hand. Type names are held
 * against two tables, one of value readers and one of asset kinds, or are a choice of words.
 * CheckValue later consults the same tables, so a type added there is both declarable and checked.
 */
#include "bake/layouts/declarations.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/line.h"
#include "platform/scene/attributes.h"

namespace lh::bake {
namespace {

/// Reads the value just as a component will.
template <class T>
void ReadAs(const Attribute& attribute) {
  // The component's reader knows no source position, so its error is rethrown with the place where
  // the attribute was written.
  try {
    T value{};
    Attributes({{attribute.name, attribute.value}}).Read(attribute.name, value);
  } catch (const AttributeError& error) {
    throw SourceError(attribute.where, error.what());
  }
}

const std::map<std::string_view, void (*)(const Attribute&)> kValueTypes = {
    {"text", &ReadAs<std::string>}, {"node", &ReadAs<std::string>}, {"bool", &ReadAs<bool>},
    {"int", &ReadAs<int>},          {"number", &ReadAs<float>},     {"vec2", &ReadAs<Vec2>},
    {"vec3", &ReadAs<Vec3>},        {"vec4", &ReadAs<Vec4>},        {"numbers", &ReadAs<std::vector<float>>},
    {"color", &ReadAs<Color>},
};

const std::map<std::string_view, NameKind> kNameTypes = {
    {"sprite", NameKind::Sprite}, {"picture", NameKind::Picture},     {"layout", NameKind::Layout},
    {"effect", NameKind::Effect}, {"clip", NameKind::Clip},           {"sound", NameKind::Sound},
    {"font", NameKind::Font},     {"animation", NameKind::Animation}, {"key", NameKind::TextKey},
};

/// A list of names is spelled "clip...".
std::string_view ItemType(std::string_view type) {
  // Without "..." find gives npos, and substr then keeps the whole type.
  return type.substr(0, type.find("..."));
}

/// An item of a list of names may give its asset a name of its own, "NAME=ASSET"; it uses the asset.
std::string UsedName(const std::string& item) {
  // Without "=" npos + 1 wraps to 0, so the whole item is kept; "idle=hero" gives "hero".
  return item.substr(item.find('=') + 1);
}

// Only kinds of names may be lists: "clip..." is known, but "number..." is not, and "numbers"
// serves instead.
bool IsKnownType(std::string_view type) {
  return kValueTypes.contains(type) || kNameTypes.contains(ItemType(type)) || type.find('|') != type.npos;
}

}  // namespace

Declarations::Declarations(const std::vector<Source>& sources) {
  for (const Source& source : sources) {
    // Starting from null in each source keeps an indented first line from going on with the last
    // component of another source.
    ComponentDeclaration* component = nullptr;
    for (const Line& line : ReadLines(source)) {
      if (!component || !line.IsIndented()) {
        component = &Declare(line);
      }
      ReadFields(line, *component);
      line.RejectUnread();
    }
  }
}

ComponentDeclaration& Declarations::Declare(const Line& line) {
  ComponentDeclaration component;
  if (line.Has("like")) {
    const ComponentDeclaration* base = Find(line.Text("like"));
    if (!base) {
      line.Fail(fmt::format("\"{}\" is not declared before this line", line.Text("like")));
    }
    // The copy brings the base's fields and companions, and `with` adds to those companions. The
    // name, `abstract` and `by` are set afresh below, so a derived component does not compete for
    // its base's summoning attribute.
    component = *base;
  }
  component.name = line.Name();
  component.isAbstract = line.Flag("abstract");
  component.summonedBy = line.Text("by", "");
  std::ranges::move(line.List("with"), std::back_inserter(component.companions));
  const auto [entry, isNew] = m_components.emplace(line.Name(), std::move(component));
  if (!isNew) {
    line.Fail(fmt::format("\"{}\" is declared already", line.Name()));
  }
  // Map entries stay where they are when others are added, so the constructor may hold this
  // address while it reads on.
  return entry->second;
}

void Declarations::ReadFields(const Line& line, ComponentDeclaration& component) const {
  for (const std::string& key : line.Keys()) {
    if (key == "like" || key == "with" || key == "by") {
      continue;
    }
    const std::vector<std::string> parts = SplitList(line.Text(key), "@");
    if (parts.empty() || !IsKnownType(parts.front())) {
      line.Fail(fmt::format("unknown type \"{}\"", line.Text(key)));
    }
    component.fields[key] = {parts.front(), parts.size() > 1 ? parts[1] : ""};
  }
}

const ComponentDeclaration* Declarations::Find(std::string_view name) const {
  const auto found = m_components.find(name);
  return found == m_components.end() ? nullptr : &found->second;
}

const ComponentDeclaration* Declarations::SummonedBy(std::string_view attribute) const {
  // The map is sorted, so if two components name the same attribute, the first by name is
  // summoned.
  for (const auto& [name, component] : m_components) {
    if (component.summonedBy == attribute) {
      return &component;
    }
  }
  return nullptr;
}

void CheckValue(const Attribute& attribute, std::string_view type, Output& output) {
  if (const auto reader = kValueTypes.find(type); reader != kValueTypes.end()) {
    reader->second(attribute);
  } else if (const auto kind = kNameTypes.find(ItemType(type)); kind != kNameTypes.end()) {
    for (const std::string& item : SplitList(attribute.value, type == ItemType(type) ? "" : ", ")) {
      // Only an item of a list may have a name of its own; a single name is passed on with any "="
      // in it.
      output.Use(kind->second, type == ItemType(type) ? item : UsedName(item), attribute.where);
    }
  } else if (std::ranges::count(SplitList(type, "|"), attribute.value) == 0) {
    throw SourceError(attribute.where, fmt::format("\"{}\" must be one of {}", attribute.name, type));
  }
}

}  // namespace lh::bake
