#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace lh {

/// The one scene: it owns all nodes, and takes their components through the frame.
class Scene {
 public:
  static std::vector<Ref<Node>> Roots();

  /// The first node of that name, depth first; or, for "UI/PopUp", the first from which the rest of the path leads on.
  static Ref<Node> Find(std::string_view name_or_path);

  /// A snapshot of the running components of a class, in the order they began to run. Cheap enough for every frame.
  template <class T>
  static std::vector<Ref<T>> Each() {
    static const size_t list =
        AddList([](const Component& c) { return ComponentCast::To<T>(const_cast<Component*>(&c)) != nullptr; });
    const std::vector<Entry>& entries = Running(list);
    std::vector<Ref<T>> found;
    found.reserve(entries.size());
    for (const Entry& entry : entries) {
      found.emplace_back(static_cast<T*>(entry.component.Get()));
    }
    return found;
  }

  /// Destroys every node.
  static void Clear();

  // The steps of a frame, for the engine.
  static void Update();
  static void LateUpdate();
  static void FinishDestruction();

 private:
  friend class Component;
  friend class Node;

  using Filter = bool (*)(const Component&);

  /// One spell of running: an entry goes stale when its component stops, even if that starts again.
  struct Entry {
    Ref<Component> component;
    uint32_t run_count;
  };

  struct List;
  struct Data;

  static Data& Get();
  static Node::NodeList& RootList();
  static size_t AddList(Filter filter);
  static const std::vector<Entry>& Running(size_t list);
  static bool IsCurrent(const Entry& entry);
  static void Enlist(Component& component);
  static void StartNewcomers();
  static void CallEach(std::vector<Entry>& entries, void (Component::*hook)(), bool Component::*wanted);
  static void DestroyLater(Ref<Tracked> node_or_component);
  static void Bury(std::unique_ptr<Tracked> remains);
};

}  // namespace lh
