/*
 * Expands pieces, slots, conditions and repeats until plain elements are left. ExpandInto is the
 * hub: it resolves an element's attributes in the current scope, then hands it to Repeat, fills a
 * slot, calls Instantiate for a piece, or keeps it as it is. Instantiate opens a new scope with
 * the piece's arguments and the children it was given, and expands the body through the same path.
 * Arguments are copied with a scope, but the fillings are shared by pointer, so a slot that takes
 * its children takes them for the whole piece.
 */
#include "bake/layouts/pieces.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/line.h"

namespace lh::bake {
namespace {

// Counts pieces used inside the bodies of pieces, so one that leads back to itself ends in an
// error and not in endless recursion.
constexpr int kMaxDepth = 32;
constexpr int kMaxRepeats = 1000;

using Arguments = std::map<std::string, Attribute>;
/// The children given to a piece, by the name of their slot. A slot takes its own out.
using Fillings = std::map<std::string, std::vector<LayoutElement>>;

void Append(std::vector<LayoutElement>& list, std::vector<LayoutElement> more) {
  std::ranges::move(more, std::back_inserter(list));
}

/// Fills in "{parameter}". The result is blamed on where the argument was written.
Attribute Substitute(Attribute attribute, const Arguments& arguments) {
  std::string& text = attribute.value;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    // A brace that is not closed, or not followed by a letter, is plain text: "{0}" stays as it
    // is.
    if (close == text.npos || !std::isalpha(static_cast<unsigned char>(text[open + 1]))) {
      ++open;
      continue;
    }
    const std::string name = text.substr(open + 1, close - open - 1);
    const auto argument = arguments.find(name);
    if (argument == arguments.end()) {
      throw SourceError(attribute.where, fmt::format("unknown parameter \"{}\"", name));
    }
    text.replace(open, close - open + 1, argument->second.value);
    // Going on behind the inserted text means that braces in an argument are not expanded again.
    // In "item_{i}.png" with i = 12, open moves from 5 to 7, onto the dot.
    open += argument->second.value.size();
    attribute.where = argument->second.where;
  }
  return attribute;
}

bool IsTrue(const Attribute& attribute) {
  return !attribute.value.empty() && attribute.value != "false";
}

/// The element without its children and with its arguments filled in; none if a condition drops it.
std::optional<LayoutElement> Resolve(const LayoutElement& written, const Arguments& arguments) {
  LayoutElement element{written.tag, written.where};
  for (const Attribute& raw : written.attributes) {
    Attribute attribute = Substitute(raw, arguments);
    if (raw.name == "if" || raw.name == "unless") {
      // `if` drops the element when its value is false, `unless` when it is true. The two
      // attributes themselves are not passed on.
      if (IsTrue(attribute) != (raw.name == "if")) {
        return std::nullopt;
      }
    } else if (!attribute.value.empty() || raw.value.empty()) {
      element.attributes.push_back(std::move(attribute));
    }
  }
  return element;
}

std::string TakeText(LayoutElement& element, std::string_view name, const std::string& fallback) {
  const std::optional<Attribute> attribute = element.Take(name);
  return attribute ? attribute->value : fallback;
}

// To be called once the known attributes have been taken, so that whatever is left is unknown.
void RejectRest(const LayoutElement& element) {
  if (!element.attributes.empty()) {
    const Attribute& extra = element.attributes.front();
    throw SourceError(extra.where, fmt::format("<{}> has no attribute \"{}\"", element.tag, extra.name));
  }
}

}  // namespace

// What holds while one piece's body is expanded. At the top level fillings is null, and a slot
// there is treated as an ordinary element.
struct Pieces::Scope {
  Arguments arguments;
  Fillings* fillings = nullptr;
  int depth = 0;
};

void Pieces::Define(LayoutElement definition) {
  if (definition.tag == "pieces") {
    for (LayoutElement& piece : definition.children) {
      Define(std::move(piece));
    }
    return;
  }
  const Location where = definition.where;
  // Taking the name off leaves only the parameters among the piece's attributes.
  const std::string name = TakeText(definition, "name", "");
  if (definition.tag != "piece" || name.empty() || definition.children.empty()) {
    throw SourceError(where, "expected a <piece> with a name and an element inside");
  }
  if (const auto [first, isNew] = m_pieces.try_emplace(name, std::move(definition)); !isNew) {
    throw SourceError(where,
                      fmt::format("the piece \"{}\" exists already at {}", name, first->second.where.ToString()));
  }
}

std::vector<LayoutElement> Pieces::Expand(const LayoutElement& element) const {
  return ExpandAll({element}, {});
}

std::vector<LayoutElement> Pieces::ExpandAll(const std::vector<LayoutElement>& elements, const Scope& scope) const {
  std::vector<LayoutElement> result;
  for (const LayoutElement& element : elements) {
    ExpandInto(result, element, scope);
  }
  return result;
}

void Pieces::ExpandInto(std::vector<LayoutElement>& result, const LayoutElement& written, const Scope& scope) const {
  std::optional<LayoutElement> element = Resolve(written, scope.arguments);
  if (!element) {
    return;
  }
  // Handled before the children are expanded, since they need the counter, which has no value yet.
  if (element->tag == "repeat") {
    Append(result, Repeat(std::move(*element), written.children, scope));
    return;
  }
  // Children are expanded in the scope they were written in, so those given to a piece see the
  // parameters around its use and not the piece's own.
  element->children = ExpandAll(written.children, scope);
  if (element->tag == "slot" && scope.fillings) {
    // Extracting removes the filling, so a second slot of the same name, or the same slot in a
    // later turn of a repeat, falls back to its own children.
    auto filling = scope.fillings->extract(TakeText(*element, "name", ""));
    RejectRest(*element);
    Append(result, std::move(filling ? filling.mapped() : element->children));
  } else if (const auto piece = m_pieces.find(element->tag); piece != m_pieces.end()) {
    result.push_back(Instantiate(piece->second, std::move(*element), scope.depth + 1));
  } else {
    result.push_back(std::move(*element));
  }
}

// The scope is a copy, so the counter hides an outer parameter of the same name only inside the
// repeat. With from="0" and count="3" it runs 0, 1, 2.
std::vector<LayoutElement> Pieces::Repeat(LayoutElement repeat, const std::vector<LayoutElement>& body,
                                          Scope scope) const {
  const int count = ParseInteger(TakeText(repeat, "count", ""), repeat.where);
  const int first = ParseInteger(TakeText(repeat, "from", "1"), repeat.where);
  const std::string counter = TakeText(repeat, "as", "i");
  RejectRest(repeat);
  if (count < 0 || count > kMaxRepeats) {
    throw SourceError(repeat.where, fmt::format("the count must be from 0 to {}", kMaxRepeats));
  }
  std::vector<LayoutElement> result;
  for (int i = 0; i < count; ++i) {
    scope.arguments[counter] = {counter, std::to_string(first + i), repeat.where};
    Append(result, ExpandAll(body, scope));
  }
  return result;
}

LayoutElement Pieces::Instantiate(const LayoutElement& piece, LayoutElement use, int depth) const {
  if (depth > kMaxDepth) {
    throw SourceError(use.where, fmt::format("the piece \"{}\" contains itself", use.tag));
  }
  Fillings fillings;
  // Children without a `slot` are gathered under the empty name, which is also that of a plain
  // `<slot/>`.
  for (LayoutElement& child : use.children) {
    const std::string slot = TakeText(child, "slot", "");
    fillings[slot].push_back(std::move(child));
  }
  Scope scope{{}, &fillings, depth};
  for (const Attribute& parameter : piece.attributes) {
    // Taking the parameters off the use leaves the attributes meant for the top element.
    scope.arguments[parameter.name] = use.Take(parameter.name).value_or(parameter);
  }
  std::vector<LayoutElement> body = ExpandAll(piece.children, scope);
  // Counted after expansion, so a piece may hold several elements if conditions leave one of them.
  if (body.size() != 1) {
    throw SourceError(piece.where, fmt::format("the piece \"{}\" must give exactly one element", use.tag));
  }
  LayoutElement& top = body.front();
  top.where = use.where;
  // Attributes from the use replace those that the piece wrote on its top element.
  for (Attribute& attribute : use.attributes) {
    top.Set(std::move(attribute));
  }
  // The body has taken its fillings by now. Entries are made with a child in them and are
  // extracted whole, so front() has something to return.
  for (auto& [slot, children] : fillings) {
    if (!slot.empty()) {
      throw SourceError(children.front().where, fmt::format("<{}> has no slot \"{}\"", use.tag, slot));
    }
    Append(top.children, std::move(children));
  }
  return std::move(top);
}

}  // namespace lh::bake
