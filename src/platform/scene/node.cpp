/*
 * Keeps the tree of nodes: a parent owns its children and components, and nodes without a parent
 * lie in the scene's root list. `Insert` links a node into its list, and `RefreshActive` then
 * brings the active flags up to date and lets the affected components follow. Hooks may change the
 * tree at any point, so handles are checked again after them. Destruction calls the hooks first,
 * then retires the whole subtree, and last hands it to the scene.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace lh {
namespace {

constexpr int kLayerCount = 32;

int32_t NextId() {
  static int32_t last_id = 0;
  return ++last_id;
}

template <class T>
auto PlaceOf(std::vector<std::unique_ptr<T>>& list, const T* item) {
  return std::find_if(list.begin(), list.end(), [item](const auto& other) { return other.get() == item; });
}

// The item must be in the list, as its place is used unchecked. The others keep their order, and
// the caller becomes the owner.
template <class T>
std::unique_ptr<T> Take(std::vector<std::unique_ptr<T>>& list, const T* item) {
  const auto place = PlaceOf(list, item);
  std::unique_ptr<T> taken = std::move(*place);
  list.erase(place);
  return taken;
}

}  // namespace

Node::Node(std::string name) : m_id(NextId()), m_name(std::move(name)) {}

Node::Node(const Node& original)
    : Tracked(original),
      m_id(NextId()),
      m_name(original.m_name),
      m_layer(original.m_layer),
      m_active_self(original.m_active_self),
      m_position(original.m_position),
      m_angles(original.m_angles),
      m_scale(original.m_scale) {
  for (const auto& component : original.m_components) {
    if (std::unique_ptr<Component> copy = component->m_copier(*component)) {
      // A component made afresh in place of a copy would have the number 0, and `ComponentCast`
      // would then fall back on `dynamic_cast` at each look-up.
      copy->m_class = component->m_class;
      Adopt(std::move(copy), component->m_copier);
    }
  }
  for (const auto& child : original.m_children) {
    Insert(std::unique_ptr<Node>(new Node(*child)), this);
  }
}

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
  const Ref<Node> node = Insert(std::unique_ptr<Node>(new Node(std::move(name))), parent.Get());
  node->m_layer = parent ? parent->m_layer : 0;
  node->RefreshActive();
  return node;
}

Ref<Node> Node::Clone(Ref<Node> parent) const {
  std::vector<const Tracked*> originals;
  // Inactive nodes count too, since a `Ref` in the tree may point at any of its nodes or
  // components.
  Visit(Inactive::Include, [&originals](const Node& node) {
    originals.push_back(&node);
    for (const auto& component : node.m_components) {
      originals.push_back(component.get());
    }
  });

  std::unique_ptr<Node> copy;
  {
    // The scope covers the copying alone; it has ended by the time the clone is inserted and hooks
    // run.
    const CloneScope scope(originals);
    copy.reset(new Node(*this));
  }
  const Ref<Node> clone = Insert(std::move(copy), parent.Get());
  clone->AnnounceParent(Keep::Local);
  return clone;
}

void Node::Destroy() {
  Scene::DestroyLater(this);
}

void Node::DestroyNow() {
  // A hook that destroys this node again returns here and does not start a second pass.
  if (std::exchange(m_dying, true)) {
    return;
  }
  const Ref<Node> self = this;
  for (const Ref<Component>& component : GetAllBelow<Component>(Inactive::Include)) {
    // An earlier hook may have destroyed it, or moved its node to safety.
    if (component && component->m_node->IsWithin(self)) {
      component->NotifyDestroyed();
    }
  }
  // A hook may have destroyed an ancestor, which retires this node along with it; then there is
  // nothing left to take out.
  if (self) {
    RetireAll();
    Scene::Bury(TakeFromParent());
  }
}

// Calls no hooks; `DestroyNow` has done so before, while handles to the tree were still good.
void Node::RetireAll() {
  m_dying = true;
  m_active = false;
  for (const auto& component : m_components) {
    component->m_running = false;
    component->Retire();
  }
  for (const auto& child : m_children) {
    child->RetireAll();
  }
  Retire();
}

std::string Node::Path() const {
  return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("There is no layer " + std::to_string(layer));
  }
  m_layer = layer;
}

void Node::SetActive(bool active) {
  m_active_self = active;
  RefreshActive();
}

// All flags change before any hook runs, so that hooks see the whole tree in its new state.
void Node::RefreshActive() {
  std::vector<Ref<Component>> affected;
  InheritActive(affected);
  for (const Ref<Component>& component : affected) {
    if (component) {
      component->FollowNode();
    }
  }
}

void Node::InheritActive(std::vector<Ref<Component>>& affected) {
  const bool active = m_active_self && (!m_parent || m_parent->m_active);
  // The flags below depend on this one, so if it stays the same the walk can stop. Switching on a
  // node under an inactive parent gives true and false, which is false as before, and nothing is
  // collected.
  if (std::exchange(m_active, active) == active) {
    return;
  }
  // A node's components come before those of its children, so hooks run from the top down.
  Collect(affected);
  for (const auto& child : m_children) {
    child->InheritActive(affected);
  }
}

Node::NodeList& Node::ChildrenOf(Node* parent) {
  return parent ? parent->m_children : Scene::RootList();
}

Ref<Node> Node::Insert(std::unique_ptr<Node> node, Node* parent) {
  node->m_parent = parent;
  node->MarkMoved();
  return ChildrenOf(parent).emplace_back(std::move(node)).get();
}

std::unique_ptr<Node> Node::TakeFromParent() {
  // The exchange yields the old parent, whose list is searched, and leaves the node without one.
  // Until it is inserted or buried, the returned pointer is its only owner.
  return Take(ChildrenOf(std::exchange(m_parent, nullptr)), this);
}

void Node::SetParent(Ref<Node> parent, Keep keep) {
  if (parent.Get() == m_parent || m_dying) {
    return;
  }
  // A node counts as within itself, so this refuses the node as its own parent as well as anything
  // below it.
  if (parent && parent->IsWithin(this)) {
    throw std::invalid_argument("Cannot put " + Path() + " inside itself");
  }
  // Has to be read before the move, while the old parent still determines it.
  const WorldPose pose = keep == Keep::World ? GetWorldPose() : WorldPose{};
  Insert(TakeFromParent(), parent.Get());
  if (keep == Keep::World) {
    SetWorldPose(pose);
  }
  AnnounceParent(keep);
}

void Node::AnnounceParent(Keep keep) {
  const Ref<Node> self = this;
  for (const Ref<Component>& component : GetAll()) {
    if (component) {
      Guarded(m_name, [&] { component->OnParentChanged(keep); });
    }
  }
  // Only after the announcement, so components learn of the new parent before they wake, start or
  // stop because of it.
  if (self) {
    RefreshActive();
  }
}

bool Node::IsWithin(const Ref<Node>& ancestor) const {
  return this == ancestor.Get() || (m_parent && m_parent->IsWithin(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
  return Snapshot(m_children);
}

std::vector<Ref<Node>> Node::Snapshot(const NodeList& nodes) {
  std::vector<Ref<Node>> handles;
  handles.reserve(nodes.size());
  for (const auto& node : nodes) {
    handles.emplace_back(node.get());
  }
  return handles;
}

int Node::SiblingIndex() const {
  NodeList& siblings = ChildrenOf(m_parent);
  return static_cast<int>(PlaceOf(siblings, this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (m_dying) {
    return;
  }
  NodeList& siblings = ChildrenOf(m_parent);
  std::unique_ptr<Node> self = Take(siblings, this);
  // The node is already out of the list, so the limit is the number of its siblings: with four
  // nodes in all, an index of 10 becomes 3, the last place.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

Ref<Node> Node::FindPath(std::string_view path) const {
  if (path.empty()) {
    return Self();
  }
  const size_t slash = path.find('/');
  // For "a/b/c" the child a is asked for "b/c"; for "a" the rest is empty and the child answers
  // with itself.
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (const auto& child : m_children) {
    // If the rest is not found below one child, the search goes on to the next child of the same
    // name.
    if (const Ref<Node> found = child->m_name == path.substr(0, slash) ? child->FindPath(rest) : nullptr) {
      return found;
    }
  }
  return {};
}

// Searches depth first, the node itself before its children, and the first match wins.
Ref<Node> Node::Find(std::string_view name) const {
  if (m_name == name) {
    return Self();
  }
  for (const auto& child : m_children) {
    if (const Ref<Node> found = child->Find(name)) {
      return found;
    }
  }
  return {};
}

Ref<Node> Node::FindNearest(std::string_view name) const {
  const Ref<Node> found = Find(name);
  // Widens the search one parent at a time, up to the top of this tree; other root nodes are not
  // searched.
  return found || !m_parent ? found : m_parent->FindNearest(name);
}

// Only stores the component, without hooks, because the copy constructor uses it while the cloned
// tree is still incomplete.
void Node::Adopt(std::unique_ptr<Component> component, Component::Copier copier) {
  component->m_node = this;
  component->m_copier = copier;
  m_components.push_back(std::move(component));
}

void Node::Attach(std::unique_ptr<Component> component, Component::Copier copier) {
  const Ref<Component> added = component.get();
  Adopt(std::move(component), copier);
  added->CallHook(&Component::OnAttach);
  // `OnAttach` may have destroyed the component.
  if (added) {
    added->FollowNode();
  }
}

// `Component::DestroyNow` has called the hooks before it comes here; this only retires the
// component and passes its ownership to the scene.
void Node::Remove(Component& component) {
  component.Retire();
  Scene::Bury(Take(m_components, &component));
}

}  // namespace lh
