#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

/// Whether a search also looks at nodes that are not active.
enum class Inactive { Skip, Include };

/// An object of the scene: a name, a place in the tree, a pose, and components that give it looks and behaviour. The
/// scene owns it; everyone else holds a `Ref<Node>`. Y points up, and a smaller z is nearer to the camera.
class Node final : public Tracked {
 public:
  /// A new active node, last among its siblings, on its parent's layer.
  static Ref<Node> Create(std::string name, Ref<Node> parent = {});

  /// A deep copy with the same name and local pose, as the last child of `parent`. It wakes once it is complete.
  Ref<Node> Clone(Ref<Node> parent = {}) const;

  /// Destroys the node with everything below it, at the end of the frame or at once. Both are safe from inside a call
  /// on one of its components.
  void Destroy();
  void DestroyNow();

  /// Never reused.
  int32_t Id() const { return m_id; }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string Path() const;

  /// 0 to 31; a camera draws the layers in its mask. Children are not affected.
  int Layer() const { return m_layer; }
  void SetLayer(int layer);

  /// The node's own flag; and whether it and all its ancestors have theirs set.
  bool IsActiveSelf() const { return m_active_self; }
  bool IsActive() const { return m_active; }
  void SetActive(bool active);

  // The tree

  Ref<Node> Parent() const { return m_parent; }
  /// An empty parent makes it a root. Throws if the parent lies below this node.
  void SetParent(Ref<Node> parent, Keep keep = Keep::Local);
  /// True for the node itself too.
  bool IsWithin(const Ref<Node>& ancestor) const;

  int ChildCount() const { return static_cast<int>(m_children.size()); }
  /// Throws for an index out of range.
  Ref<Node> Child(int index) const { return m_children.at(static_cast<size_t>(index)).get(); }
  /// A snapshot, safe to walk while the tree changes.
  std::vector<Ref<Node>> Children() const;

  /// Later siblings are drawn on top in a canvas. An index out of range is clamped.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MakeFirstSibling() { SetSiblingIndex(0); }
  void MakeLastSibling() { SetSiblingIndex(INT32_MAX); }

  // Lookup by exact name; inactive nodes are included, and the result is empty when nothing matches.

  /// By a path of child names such as "Panel/Title".
  Ref<Node> FindPath(std::string_view path) const;
  /// This node or the first one below it, depth first.
  Ref<Node> Find(std::string_view name) const;
  /// Like `Find`, then from each ancestor in turn: how a template refers to its other nodes.
  Ref<Node> FindNearest(std::string_view name) const;

  // The pose. Angles are in degrees, applied about z, then x, then y. Scales may be 0 or negative.

  Vec3 LocalPosition() const { return m_position; }
  void SetLocalPosition(Vec3 position);
  /// As last set, not wrapped into 0 to 360.
  Vec3 LocalAngles() const { return m_angles; }
  void SetLocalAngles(Vec3 angles);
  Vec3 LocalScale() const { return m_scale; }
  void SetLocalScale(Vec3 scale);

  DVec3 WorldPosition() const { return DVec3(LocalToWorld()[3]); }
  void SetWorldPosition(DVec3 position);
  /// Each from 0 to 360.
  Vec3 WorldAngles() const;
  void SetWorldAngles(Vec3 angles);
  /// The product of the scales from the root down.
  Vec3 WorldScale() const;

  const DMat4& LocalToWorld() const;
  DVec3 ToWorld(DVec3 local_point) const { return DVec3(LocalToWorld() * glm::dvec4(local_point, 1)); }
  /// Along an axis that is scaled to nothing the answer is 0.
  DVec3 ToLocal(DVec3 world_point) const;

  // Components. Searches match derived classes too.

  /// On an active node the component wakes inside this call.
  template <class T, class... Args>
  Ref<T> Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->m_class = ComponentCast::ClassOf<T>();
    const Ref<T> added = component.get();
    Attach(std::move(component), &CopyComponent<T>);
    return added;
  }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : m_components) {
      if (T* match = ComponentCast::To<T>(component.get())) {
        return match;
      }
    }
    return {};
  }

  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? found : Add<T>();
  }

  template <class T = Component>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }

  /// On this node or the nearest ancestor that has one, active or not.
  template <class T>
  Ref<T> GetAbove() const {
    const Ref<T> found = Get<T>();
    return found || !m_parent ? found : m_parent->GetAbove<T>();
  }

  /// On this node and below it, depth first. `Skip` leaves out the branches whose own flag is off.
  template <class T>
  std::vector<Ref<T>> GetAllBelow(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> found;
    Visit(inactive, [&found](const Node& node) { node.Collect(found); });
    return found;
  }

  template <class T>
  Ref<T> GetBelow(Inactive inactive = Inactive::Skip) const {
    const std::vector<Ref<T>> found = GetAllBelow<T>(inactive);
    return found.empty() ? Ref<T>() : found.front();
  }

  /// Calls `visit` with this node and those below it, depth first. It must not change the tree.
  template <class F>
  void Visit(Inactive inactive, const F& visit) const {
    visit(*this);
    for (const auto& child : m_children) {
      if (child->m_active_self || inactive == Inactive::Include) {
        child->Visit(inactive, visit);
      }
    }
  }

 private:
  friend class Component;
  friend class Scene;

  using NodeList = std::vector<std::unique_ptr<Node>>;

  struct WorldPose {
    DVec3 position;
    Vec3 angles;
    Vec3 scale;
  };

  explicit Node(std::string name);
  Node(const Node& original);

  template <class T>
  static std::unique_ptr<Component> CopyComponent([[maybe_unused]] const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(original));
    } else if constexpr (std::is_default_constructible_v<T>) {
      return std::make_unique<T>();
    } else {
      return nullptr;
    }
  }

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (const auto& component : m_components) {
      if (T* match = ComponentCast::To<T>(component.get())) {
        found.emplace_back(match);
      }
    }
  }

  static Ref<Node> Insert(std::unique_ptr<Node> node, Node* parent);
  static NodeList& ChildrenOf(Node* parent);
  static std::vector<Ref<Node>> Snapshot(const NodeList& nodes);

  Ref<Node> Self() const { return const_cast<Node*>(this); }
  std::unique_ptr<Node> TakeFromParent();
  void Attach(std::unique_ptr<Component> component, Component::Copier copier);
  void Adopt(std::unique_ptr<Component> component, Component::Copier copier);
  void Remove(Component& component);
  void AnnounceParent(Keep keep);
  void RefreshActive();
  void InheritActive(std::vector<Ref<Component>>& affected);
  void RetireAll();
  void MarkMoved();
  WorldPose GetWorldPose() const;
  void SetWorldPose(const WorldPose& pose);

  int32_t m_id;
  std::string m_name;
  int m_layer = 0;
  bool m_active_self = true;
  bool m_active = false;
  bool m_dying = false;

  Node* m_parent = nullptr;
  NodeList m_children;
  std::vector<std::unique_ptr<Component>> m_components;

  DVec3 m_position{0};
  Vec3 m_angles{0};
  Vec3 m_scale{1};
  mutable DMat4 m_local_to_world{1};
  mutable bool m_moved = true;
};

}  // namespace lh
