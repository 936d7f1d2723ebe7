/*
 * Gathers the components of one piece together with their attributes, and lists them in the order
 * they are to be set up. Add brings in a component and its companions, and Assign gives an
 * attribute to a member, adding the component first if need be. Finish then fills in copied values
 * and returns the result without changing the set.
 */
#include "bake/layouts/component_set.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh::bake {

// An abstract declaration is refused like an unknown one, and adding a present component does
// nothing.
void ComponentSet::Add(std::string_view name, const Location& where) {
  const ComponentDeclaration* declaration = m_declarations.Find(name);
  if (!declaration || declaration->isAbstract) {
    throw SourceError(where, fmt::format("unknown piece or component \"{}\"", name));
  }
  if (Has(name)) {
    return;
  }
  const size_t index = m_members.size();
  // The member is stored before its companions, so two components that name each other stop at
  // Has. Its index joins the setup order after them: if A needs B, the members are A, B and the
  // setup order is B, A.
  m_members.push_back({declaration, {declaration->name, {}}});
  for (const std::string& companion : declaration->companions) {
    Add(companion, where);
  }
  m_setupOrder.push_back(index);
}

bool ComponentSet::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

// Returns the type of the field that took the value, or null if none did. "Owner.field" adds Owner
// when absent; a bare name goes to the earliest added member that has the field.
const std::string* ComponentSet::Assign(Attribute attribute) {
  std::string owner;
  if (const size_t dot = attribute.name.find('.'); dot != attribute.name.npos) {
    owner = attribute.name.substr(0, dot);
    attribute.name.erase(0, dot + 1);
    Add(owner, attribute.where);
  }
  for (Member& member : m_members) {
    const auto field = member.declaration->fields.find(attribute.name);
    if (field != member.declaration->fields.end() && (owner.empty() || owner == member.component.type)) {
      // A later value replaces the earlier one, so an attribute appears once per component.
      std::erase_if(member.component.attributes, [&](const auto& pair) { return pair.first == attribute.name; });
      member.component.attributes.emplace_back(attribute.name, attribute.value);
      return &field->second.type;
    }
  }
  const ComponentDeclaration* summoned = owner.empty() ? m_declarations.SummonedBy(attribute.name) : nullptr;
  if (!summoned) {
    return nullptr;
  }
  // The qualified name makes the second call add the component. That call has an owner and cannot
  // summon again, so the recursion ends there.
  attribute.name = summoned->name + "." + attribute.name;
  return Assign(std::move(attribute));
}

std::vector<TemplateComponent> ComponentSet::Finish() const {
  std::vector<TemplateComponent> components;
  for (const size_t index : m_setupOrder) {
    TemplateComponent& component = components.emplace_back(m_members[index].component);
    for (const auto& [name, field] : m_members[index].declaration->fields) {
      const std::string* copied = field.copiedFrom.empty() ? nullptr : ValueOf(field.copiedFrom);
      // An assigned value beats a copied one. Both lookups read the stored members, not the result
      // being built, so a copied value is not copied onward.
      if (copied && !ValueOf(component.type + "." + name)) {
        component.attributes.emplace_back(name, *copied);
      }
    }
  }
  return components;
}

// The pointer is into m_members, so adding a component can invalidate it.
const ComponentSet::Member* ComponentSet::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(m_members, [&](const Member& it) { return it.component.type == name; });
  return found == m_members.end() ? nullptr : &*found;
}

// Expects "owner.name", where the owner "*" matches any member and the earliest added one with the
// attribute wins.
const std::string* ComponentSet::ValueOf(std::string_view qualifiedName) const {
  const size_t dot = qualifiedName.find('.');
  const std::string_view owner = qualifiedName.substr(0, dot);
  for (const Member& member : m_members) {
    for (const auto& [name, value] : member.component.attributes) {
      if ((owner == "*" || owner == member.component.type) && name == qualifiedName.substr(dot + 1)) {
        return &value;
      }
    }
  }
  return nullptr;
}

}  // namespace lh::bake
