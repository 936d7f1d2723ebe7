/*
 * Checks that names are unique and that each use has a definition, and works out which bundles
 * need which others. CheckNames first enters the definitions of all units into one map and only
 * then looks up the uses, so the order of the units does not matter for finding a name. Faults are
 * added to the caller's error list and the check goes on, so one run reports them all.
 */
#include "bake/names.h"

#include <fmt/format.h>

#include <unordered_map>

#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"

namespace lh::bake {
namespace {

// Points into the units given to CheckNames, which must stay in place while the checker lives.
struct Definition {
  const Mention* mention;
  const Unit* unit;
};

bool IsAsset(NameKind kind) {
  return kind != NameKind::Animation && kind != NameKind::TextKey;
}

/// The game finds an asset by its type and its name, ignoring case, so a name is taken once per type: a layout and a
/// picture may share one, two pictures may not. Layouts and effects are both templates. Animations and texts each
/// have a space of their own, which does not ignore case.
std::string_view SpaceOf(NameKind kind) {
  return kind == NameKind::Effect ? KindName(NameKind::Layout) : KindName(kind);
}

std::string KeyOf(const Mention& mention) {
  if (!IsAsset(mention.kind)) {
    return fmt::format("{}/{}", KindName(mention.kind), mention.name);
  }
  std::string name = mention.name;
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char may hold.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return fmt::format("{}/{}", SpaceOf(mention.kind), name);
}

bool IsPlainName(const std::string& name) {
  return Bundle::IsValidName(name) && !name.starts_with('.') && name.find('/') == name.npos;
}

/// What a built-in layout draws must be there before any bundle is loaded.
bool IsOutOfReach(const Unit& user, const Definition& definition) {
  const NameKind kind = definition.mention->kind;
  const bool isDrawn = kind == NameKind::Sprite || kind == NameKind::Font || kind == NameKind::TextKey;
  // A unit that also goes into another bundle is not held to this rule.
  const bool isOnlyBuiltIn = user.bundles.size() == 1 && user.IsIn(BuiltIn::kBundleName);
  return isDrawn && isOnlyBuiltIn && !definition.unit->IsIn(BuiltIn::kBundleName);
}

class NameChecker {
 public:
  explicit NameChecker(Errors& errors) : m_errors(errors) {}

  void Define(const Mention& mention, const Unit& unit) {
    // emplace keeps the first definition, so the later one is reported and uses resolve to the
    // first. A name refused below stays in the map too, which spares its uses a second error.
    const auto [first, isNew] = m_definitions.emplace(KeyOf(mention), Definition{&mention, &unit});
    if (!isNew) {
      const Mention& other = *first->second.mention;
      Report(mention, fmt::format("the name \"{}\" is taken by the {} \"{}\" at {}", mention.name, KindName(other.kind),
                                  other.name, other.where.ToString()));
    } else if (IsAsset(mention.kind) && !IsPlainName(mention.name)) {
      Report(mention, fmt::format("\"{}\" cannot be the name of an asset", mention.name));
    }
  }

  void Use(const Mention& use, const Unit& user) {
    const auto found = m_definitions.find(KeyOf(use));
    // The kinds are compared because layouts and effects share keys: using an effect "main" finds
    // the layout "Main", which does not count.
    if (found == m_definitions.end() || found->second.mention->kind != use.kind) {
      Report(use, fmt::format("unknown {} \"{}\"", KindName(use.kind), use.name));
    } else if (IsOutOfReach(user, found->second)) {
      Report(use, fmt::format("the {} \"{}\" is not built in, but what uses it is", KindName(use.kind), use.name));
    } else if (IsAsset(use.kind)) {
      AddDependency(user, *found->second.unit);
    }
  }

  Dependencies TakeDependencies() { return std::move(m_dependencies); }

 private:
  void Report(const Mention& mention, std::string reason) { m_errors.emplace_back(mention.where, std::move(reason)); }

  void AddDependency(const Unit& user, const Unit& owner) {
    // The first bundle of a unit stands for it. If the owner is in the user's bundle as well,
    // nothing else has to be loaded, and built-in assets need no dependency. The tests for empty
    // lists come first because front() needs an element.
    if (!user.bundles.empty() && !owner.bundles.empty() && !owner.IsIn(user.bundles.front()) &&
        owner.bundles.front() != BuiltIn::kBundleName) {
      m_dependencies[user.bundles.front()].insert(owner.bundles.front());
    }
  }

  Errors& m_errors;
  std::unordered_map<std::string, Definition> m_definitions;
  Dependencies m_dependencies;
};

}  // namespace

Dependencies CheckNames(const std::vector<Unit>& units, Errors& errors) {
  NameChecker checker(errors);
  for (const Unit& unit : units) {
    for (const Mention& definition : unit.output.definitions) {
      checker.Define(definition, unit);
    }
  }
  for (const Unit& unit : units) {
    for (const Mention& use : unit.output.uses) {
      checker.Use(use, unit);
    }
  }
  return checker.TakeDependencies();
}

}  // namespace lh::bake
