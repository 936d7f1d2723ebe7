#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/layouts/element.h"

namespace lh::bake {

/// The shared pieces that layouts are made of, and their expansion into plain elements.
///
/// `<piece name="badge" icon="star">` has one child, and its other attributes are parameters with their defaults, which
/// "{icon}" stands for inside. An attribute that comes out empty that way is dropped. In `<badge icon="x" size="9 9">`
/// an attribute that is no parameter goes to the piece's top element. The children go where the piece has `<slot/>`
/// (or else last), and a child with `slot="footer"` goes to `<slot name="footer"/>`; a slot that gets none keeps its
/// own. Anywhere, `if` and `unless` drop an element (empty and "false" count as false), and `<repeat count="3">`
/// repeats its children with "{i}" counting from 1 (`as` and `from` change the name and the start).
class Pieces {
 public:
  /// Takes a `<piece>`, or a `<pieces>` that holds some.
  void Define(LayoutElement definition);

  /// What a top-level element of a layout stands for: as a rule, one element.
  std::vector<LayoutElement> Expand(const LayoutElement& element) const;

 private:
  struct Scope;

  void ExpandInto(std::vector<LayoutElement>& result, const LayoutElement& written, const Scope& scope) const;
  std::vector<LayoutElement> ExpandAll(const std::vector<LayoutElement>& elements, const Scope& scope) const;
  std::vector<LayoutElement> Repeat(LayoutElement repeat, const std::vector<LayoutElement>& body, Scope scope) const;
  LayoutElement Instantiate(const LayoutElement& piece, LayoutElement use, int depth) const;

  std::map<std::string, LayoutElement> m_pieces;
};

}  // namespace lh::bake
