#pragma once

#include <list>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bake/art/variant.h"
#include "bake/source.h"

namespace lh::bake {

/// An element of a sheet, or of a file that it imports.
struct Element {
  Location Where() const { return source->AtOffset(static_cast<size_t>(node.offset_debug())); }
  std::string_view Tag() const { return node.name(); }
  std::vector<Element> Children() const;

  pugi::xml_node node;
  const Source* source = nullptr;
};

/// Something that drawings may refer to by its id: a shape, a gradient, a filter, or one variant of a symbol.
struct Definition {
  std::string id;
  Element element;
  Variant variant;

  bool IsSymbol() const { return element.Tag() == "symbol"; }
};

/// The hues and definitions that a source can draw on: those of the game's look, and of the files added to it.
class Library {
 public:
  /// Begins with the look, which it imports on behalf of `user`.
  explicit Library(const Source& user);

  /// Reads a file, after those that its root names in `import`, and answers with its own symbols in their order.
  std::vector<Definition> Add(const Source& source);

  const Palette& Hues() const { return m_palette; }
  /// Throws, blaming `askedAt`, when nothing has that id.
  const Definition& Find(const std::string& id, const Location& askedAt) const;

 private:
  struct File {
    explicit File(Source from) : source(std::move(from)) {}

    Source source;
    pugi::xml_document document;
  };

  Element Parse(const Source& source);
  bool HasRead(const Source& source) const;
  void AddHue(const Element& element);
  void AddChildren(const Element& parent, std::vector<Definition>& symbols);
  void Define(const Element& element, std::vector<Definition>& symbols);

  std::list<File> m_files;
  Palette m_palette;
  std::map<std::string, Definition> m_definitions;
};

}  // namespace lh::bake
