#pragma once

#include <array>
#include <set>
#include <string>

#include "bake/layouts/element.h"
#include "bake/output.h"

namespace lh::bake {

/// Collects what a window and its children play when it shows, hides and idles, from their `show`, `hide` and `idle`
/// attributes, and refuses what would keep a show or a hide from ending.
class WindowSchema {
 public:
  static bool IsAnimated(const LayoutElement& element);

  /// Takes the three attributes off the window's own element.
  WindowSchema(std::string name, LayoutElement& root);

  /// Takes them off a child, and gives it an `id` if it needs one and has none.
  void AddChild(const std::string& name, LayoutElement& child);
  /// The window finds its animated children by `id`, so no two may share one.
  void ClaimId(const Attribute& id);

  void Finish(Output& output) const;

 private:
  struct Cue {
    std::string objectId;
    Attribute animation;
  };
  struct Moment {
    std::optional<Attribute> own;
    std::vector<Cue> children;
  };

  std::string m_name;
  Location m_where;
  std::array<Moment, 3> m_moments;
  std::set<std::string> m_ids;
};

}  // namespace lh::bake
