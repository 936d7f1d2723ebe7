#pragma once

#include <string_view>
#include <vector>

#include "bake/layouts/declarations.h"
#include "platform/assets/template.h"

namespace lh::bake {

/// The components of one node while its element is read. It hands each attribute to the component it is meant for.
class ComponentSet {
 public:
  explicit ComponentSet(const Declarations& declarations) : m_declarations(declarations) {}

  /// Adds the component and its companions, unless they are there.
  void Add(std::string_view name, const Location& where);
  bool Has(std::string_view name) const;

  /// "Button.color" goes to that component, which is added if need be. A plain name goes to the first component that
  /// declares it, in the order they were asked for, or else to one that it summons. Returns the attribute's type, or
  /// null if no component takes it.
  const std::string* Assign(Attribute attribute);

  /// In the order of setting up: companions first.
  std::vector<TemplateComponent> Finish() const;

 private:
  struct Member {
    const ComponentDeclaration* declaration;
    TemplateComponent component;
  };

  const Member* Find(std::string_view name) const;
  const std::string* ValueOf(std::string_view qualifiedName) const;

  const Declarations& m_declarations;
  std::vector<Member> m_members;
  std::vector<size_t> m_setupOrder;
};

}  // namespace lh::bake
