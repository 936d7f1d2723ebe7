/*
 * Reads sheets of drawings and keeps what they define under unique ids, for later lookup by
 * reference. Adding a sheet parses it, adds the files it imports, then walks its own elements,
 * where hues go to the palette and the rest become definitions, one for each variant. The parsed
 * files stay in the library, because definitions hold nodes and source pointers into them.
 */
#include "bake/art/library.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/line.h"

namespace lh::bake {
namespace {

constexpr std::string_view kLookFile = "kit/look.defs";

}  // namespace

std::vector<Element> Element::Children() const {
  std::vector<Element> children;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) {
      children.push_back({child, source});
    }
  }
  return children;
}

Library::Library(const Source& user) {
  Add(user.Import(kLookFile, user.At(1)));
}

std::vector<Definition> Library::Add(const Source& source) {
  const Element root = Parse(source);
  for (const std::string& path : SplitList(root.node.attribute("import").value())) {
    const Source imported = source.Import(path, root.Where());
    // Parse has already listed the current file, so files that import each other do not recurse
    // without end. The symbols of an imported file are left out of the answer, though its
    // definitions stay.
    if (!HasRead(imported)) {
      Add(imported);
    }
  }
  std::vector<Definition> symbols;
  AddChildren(root, symbols);
  return symbols;
}

const Definition& Library::Find(const std::string& id, const Location& askedAt) const {
  const auto found = m_definitions.find(id);
  if (found == m_definitions.end()) {
    throw SourceError(askedAt, fmt::format("unknown reference \"#{}\"", id));
  }
  return found->second;
}

Element Library::Parse(const Source& source) {
  // Elements keep the address of `file.source`, so the container must not move its entries when it
  // grows.
  File& file = m_files.emplace_back(source);
  const pugi::xml_parse_result result = file.document.load_buffer(source.Text().data(), source.Text().size());
  if (!result) {
    throw SourceError(source.AtOffset(static_cast<size_t>(result.offset)), result.description());
  }
  const Element root{file.document.document_element(), &file.source};
  if (root.Tag() != "svg") {
    throw SourceError(root.Where(), "the root element must be <svg>");
  }
  return root;
}

bool Library::HasRead(const Source& source) const {
  return std::ranges::any_of(m_files, [&](const File& file) { return file.source.Path() == source.Path(); });
}

void Library::AddHue(const Element& element) {
  Hue hue;
  // Takes every attribute as a shade, so that a sheet can introduce a new one without a change
  // here; the id lands among them too.
  for (const pugi::xml_attribute shade : element.node.attributes()) {
    hue[shade.name()] = shade.value();
  }
  m_palette.Add(element.node.attribute("id").value(), std::move(hue), element.Where());
}

void Library::AddChildren(const Element& parent, std::vector<Definition>& symbols) {
  for (const Element& child : parent.Children()) {
    if (child.Tag() == "defs") {
      AddChildren(child, symbols);
    } else if (!child.node.attribute("id")) {
      throw SourceError(child.Where(), fmt::format("this <{}> has no id and is part of no symbol", child.Tag()));
    } else if (child.Tag() == "hue") {
      AddHue(child);
    } else {
      Define(child, symbols);
    }
  }
}

void Library::Define(const Element& element, std::vector<Definition>& symbols) {
  const Location where = element.Where();
  for (const Variant& variant : Variant::AllOf(element.node.attribute("each").value(), where)) {
    // With `each` as "hp: 1 2", the id "coin{hp}" gives "coin1" and "coin2". An id that leaves the
    // variable out comes out the same twice and ends in the error below.
    const Definition definition{variant.Fill(element.node.attribute("id").value(), m_palette, where), element, variant};
    const auto [first, isNew] = m_definitions.emplace(definition.id, definition);
    if (!isNew) {
      const std::string firstPlace = first->second.element.Where().ToString();
      throw SourceError(where, fmt::format("duplicate id \"{}\", first defined at {}", definition.id, firstPlace));
    }
    if (definition.IsSymbol()) {
      symbols.push_back(definition);
    }
  }
}

}  // namespace lh::bake
