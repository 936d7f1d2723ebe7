/*
 * Copies one symbol of the library into a new SVG document, filling in variables and carrying out
 * the baker's own attributes on the way. While attributes are copied, the ids they declare and the
 * ids they refer to are noted. Once the symbol is in place, the noted references are worked off
 * one by one: a definition the document still lacks is fetched from the library into the `defs`,
 * which may note further references. The ids and the pending references belong to one document, so
 * a writer serves a single symbol.
 */
#include "bake/art/drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace lh::bake {
namespace {

/// Outlines are chunky and round unless a drawing says otherwise.
constexpr std::pair<const char*, const char*> kHouseStyle[] = {
    {"stroke-width", "5"}, {"stroke-linejoin", "round"}, {"stroke-linecap", "round"}};

/// Attributes that speak to the baker, and must not reach the drawing library.
bool IsForTheBaker(std::string_view attribute) {
  constexpr std::string_view kNames[] = {"each", "when", "solid", "import", "border", "pivot", "density", "viewBox"};
  return attribute.starts_with("xmlns") || std::ranges::find(kNames, attribute) != std::end(kNames);
}

// Removing first keeps a later value from standing beside an earlier one: a second attribute of
// the same name would make the XML malformed.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name).set_value(value.c_str());
}

/// Builds the document of one symbol, and gathers the definitions that it turns out to need.
class DrawingWriter {
 public:
  DrawingWriter(const Library& library, const Rect& view) : m_library(library) {
    m_root = m_document.append_child("svg");
    Set(m_root, "xmlns", "http://www.w3.org/2000/svg");
    Set(m_root, "viewBox", fmt::format("{} {} {} {}", view.x, view.y, view.width, view.height));
    // Lets the view stretch to the size of the picture, so that slightly different proportions
    // leave no empty strip at an edge.
    Set(m_root, "preserveAspectRatio", "none");
    for (const auto& [name, value] : kHouseStyle) {
      Set(m_root, name, value);
    }
  }

  std::string Write(const Definition& symbol) {
    const pugi::xml_node definitions = m_root.append_child("defs");
    CopySymbol(symbol, m_root);
    // References wait until the symbol is complete, since it may declare an id after the place
    // that uses it. Definitions that refer to each other end the loop too, because an id already
    // in `m_ids` is passed over.
    while (!m_references.empty()) {
      // A copy, because CopyDefinition pushes to the same vector and could move its elements.
      const Reference reference = m_references.back();
      m_references.pop_back();
      if (!m_ids.contains(reference.id)) {
        CopyDefinition(reference, definitions);
      }
    }
    std::ostringstream text;
    m_document.save(text, "", pugi::format_raw);
    return text.str();
  }

 private:
  // `variant` is not owned: it points into the symbol being written or into a definition of the
  // library, and both outlive the writer's work.
  struct Reference {
    std::string id;
    Location where;
    /// A definition without variants of its own sees the variables of the drawing that refers to it.
    const Variant* variant;
  };

  void CopyDefinition(const Reference& reference, pugi::xml_node parent) {
    const Definition& definition = m_library.Find(reference.id, reference.where);
    m_ids.insert(reference.id);
    if (definition.IsSymbol()) {
      CopySymbol(definition, parent);
    } else {
      const bool hasVariants = definition.element.node.attribute("each");
      Copy(definition.element, hasVariants ? definition.variant : *reference.variant, parent);
    }
  }

  /// A symbol becomes a group, so that it keeps its own coordinates where another uses it, styled like its sheet.
  void CopySymbol(const Definition& symbol, pugi::xml_node parent) {
    const Element sheet{symbol.element.node.root().child("svg"), symbol.element.source};
    const pugi::xml_node group = parent.append_child("g");
    // The sheet's attributes go first, so that Set lets the symbol's own replace them.
    CopyAttributes(sheet, symbol.variant, group);
    CopyAttributes(symbol.element, symbol.variant, group);
    CopyChildren(symbol.element, symbol.variant, group);
  }

  void Copy(const Element& element, const Variant& variant, pugi::xml_node parent) {
    const pugi::xml_attribute condition = element.node.attribute("when");
    if (condition && !variant.Meets(condition.value(), element.Where())) {
      return;
    }
    if (element.Tag() == "text" || element.Tag() == "image") {
      throw SourceError(element.Where(), fmt::format("<{}> would look different on every machine", element.Tag()));
    }
    const pugi::xml_node copy = parent.append_child(element.node.name());
    CopyAttributes(element, variant, copy);
    CopyChildren(element, variant, copy);
    // Comes last, because the wash is a copy of the finished shape, children included.
    if (element.node.attribute("solid")) {
      MakeSolid(element, variant, copy);
    }
  }

  void CopyChildren(const Element& element, const Variant& variant, pugi::xml_node copy) {
    for (const Element& child : element.Children()) {
      Copy(child, variant, copy);
    }
  }

  void CopyAttributes(const Element& element, const Variant& variant, pugi::xml_node copy) {
    const Location where = element.Where();
    for (const pugi::xml_attribute attribute : element.node.attributes()) {
      if (!IsForTheBaker(attribute.name())) {
        const std::string value = variant.Fill(attribute.value(), m_library.Hues(), where);
        Set(copy, attribute.name(), value);
        NoteIds(attribute.name(), value, where, variant);
      }
    }
  }

  void NoteIds(std::string_view attribute, const std::string& value, const Location& where, const Variant& variant) {
    constexpr std::string_view kUrl = "url(#";
    if (attribute == "id") {
      m_ids.insert(value);
    } else if (attribute == "href") {
      if (!value.starts_with('#')) {
        throw SourceError(where, fmt::format("\"{}\" is not a reference like \"#coin\"", value));
      }
      m_references.push_back({value.substr(1), where, &variant});
    }
    // One value may hold several references. In "url(#glow)" the mark is found at 0, so the id
    // starts at 5 and ends before the bracket at 9, which gives "glow".
    for (size_t at = value.find(kUrl); at != std::string::npos; at = value.find(kUrl, at + 1)) {
      const size_t start = at + kUrl.size();
      m_references.push_back({value.substr(start, value.find(')', start) - start), where, &variant});
    }
  }

  /// Turns a shape into a group of two: itself in the flat colour with its outline, and the wash of light over it.
  void MakeSolid(const Element& element, const Variant& variant, pugi::xml_node shape) {
    const Location where = element.Where();
    const std::string hue = variant.Fill(element.node.attribute("solid").value(), m_library.Hues(), where);
    pugi::xml_node group = shape.parent().insert_child_after("g", shape);
    // These act on the shape and its wash together: at half opacity the two fade as one picture,
    // and a reference to the id gets both.
    for (const char* ofTheWhole : {"id", "filter", "opacity"}) {
      group.append_copy(shape.attribute(ofTheWhole));
      shape.remove_attribute(ofTheWhole);
    }
    group.append_move(shape);
    Set(shape, "fill", m_library.Hues().Shade(hue, "fill", where));
    if (!shape.attribute("stroke")) {
      Set(shape, "stroke", m_library.Hues().Shade(hue, "dark", where));
    }
    const pugi::xml_node wash = group.append_copy(shape);
    Set(wash, "fill", "url(#wash)");
    Set(wash, "stroke", "none");
    // Set does not go through NoteIds, so the reference to "wash" has to be noted by hand.
    m_references.push_back({"wash", where, &variant});
  }

  const Library& m_library;
  pugi::xml_document m_document;
  pugi::xml_node m_root;
  std::set<std::string> m_ids;
  std::vector<Reference> m_references;
};

}  // namespace

std::string WriteDrawing(const Definition& symbol, const Rect& view, const Library& library) {
  return DrawingWriter(library, view).Write(symbol);
}

}  // namespace lh::bake
