#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

struct Attribute {
  std::string name;
  std::string value;
  Location where;
};

/// An XML element that remembers where it and each of its attributes were written.
struct LayoutElement {
  std::string tag;
  Location where;
  std::vector<Attribute> attributes = {};
  std::vector<LayoutElement> children = {};

  const Attribute* Find(std::string_view name) const;
  /// Removes the attribute and hands it over.
  std::optional<Attribute> Take(std::string_view name);
  /// Adds the attribute, or replaces the one of its name.
  void Set(Attribute attribute);
};

/// The top-level elements of an XML source. Text between elements is an error.
std::vector<LayoutElement> ReadElements(const Source& source);

}  // namespace lh::bake
