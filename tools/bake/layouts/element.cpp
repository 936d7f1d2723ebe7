/*
 * Turns an XML source into a tree of elements that own their strings and know their places in the
 * source. ReadElements runs a short-lived reader, whose ChildrenOf and Convert call each other
 * down the tree. The lookups and edits on LayoutElement rely on attribute names being unique,
 * which Convert ensures and Set keeps up.
 */
#include "bake/layouts/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

namespace lh::bake {
namespace {

/// The XML is parsed in place, so that the address of a name tells its line.
class ElementReader {
 public:
  // The parser writes into its buffer, so it gets a copy and the source text stays whole.
  explicit ElementReader(const Source& source) : m_source(source), m_buffer(source.Text() + '\n') {}

  std::vector<LayoutElement> Read() {
    pugi::xml_document document;
    // A fragment may have several top-level elements. Naming UTF-8 keeps the parser from
    // converting into another buffer, which would break the pointer arithmetic in Where.
    const pugi::xml_parse_result result = document.load_buffer_inplace(
        m_buffer.data(), m_buffer.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) {
      throw SourceError(m_source.AtOffset(result.offset), fmt::format("not valid XML: {}", result.description()));
    }
    return ChildrenOf(document);
  }

 private:
  Location Where(const char* text) const { return m_source.AtOffset(text - m_buffer.data()); }

  std::vector<LayoutElement> ChildrenOf(pugi::xml_node parent) const {
    std::vector<LayoutElement> children;
    for (const pugi::xml_node child : parent.children()) {
      // With these options the parser drops comments, declarations and blank text, so what is not
      // an element here is real text or CDATA.
      if (child.type() != pugi::node_element) {
        throw SourceError(Where(child.value()), "text cannot stand between elements");
      }
      children.push_back(Convert(child));
    }
    return children;
  }

  LayoutElement Convert(pugi::xml_node node) const {
    LayoutElement element{node.name(), Where(node.name())};
    for (const pugi::xml_attribute attribute : node.attributes()) {
      // The parser itself accepts repeated attributes.
      if (element.Find(attribute.name())) {
        throw SourceError(Where(attribute.name()), fmt::format("\"{}\" is given twice", attribute.name()));
      }
      element.attributes.push_back({attribute.name(), attribute.value(), Where(attribute.name())});
    }
    element.children = ChildrenOf(node);
    return element;
  }

  const Source& m_source;
  std::string m_buffer;
};

}  // namespace

const Attribute* LayoutElement::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

// Erasing shifts the later attributes, so pointers from Find must not be used after Take or Set.
std::optional<Attribute> LayoutElement::Take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  if (found == attributes.end()) {
    return std::nullopt;
  }
  Attribute taken = std::move(*found);
  attributes.erase(found);
  return taken;
}

void LayoutElement::Set(Attribute attribute) {
  // A replaced attribute moves to the end of the list.
  Take(attribute.name);
  attributes.push_back(std::move(attribute));
}

std::vector<LayoutElement> ReadElements(const Source& source) {
  return ElementReader(source).Read();
}

}  // namespace lh::bake
