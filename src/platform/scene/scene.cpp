#include "platform/scene/scene.h"

#include <deque>

namespace lh {
namespace {

Ref<Node> FindFrom(const Node& start, std::string_view name, std::string_view rest) {
  Ref<Node> found;
  start.Visit(Inactive::Include, [&](const Node& node) {
    if (!found && node.Name() == name) {
      found = node.FindPath(rest);
    }
  });
  return found;
}

}  // namespace

/// The running components that pass a filter. Stale entries are dropped when the list is next read.
struct Scene::List {
  Filter filter;
  std::vector<Entry> entries;
};

struct Scene::Data {
  Node::NodeList roots;
  std::deque<List> lists;
  std::vector<Entry> newcomers;
  std::vector<Entry> updating;
  std::vector<Entry> late_updating;
  std::vector<Ref<Tracked>> doomed;
  /// Destroyed objects whose memory a call further up the stack may still be using.
  std::vector<std::unique_ptr<Tracked>> remains;
};

// Never freed: components must not be destroyed after the facilities that they use.
Scene::Data& Scene::Get() {
  static Data& data = *new Data;
  return data;
}

Node::NodeList& Scene::RootList() {
  return Get().roots;
}

std::vector<Ref<Node>> Scene::Roots() {
  return Node::Snapshot(RootList());
}

Ref<Node> Scene::Find(std::string_view name_or_path) {
  const size_t slash = name_or_path.find('/');
  const std::string_view rest = slash == std::string_view::npos ? "" : name_or_path.substr(slash + 1);
  for (const auto& root : RootList()) {
    if (const Ref<Node> found = FindFrom(*root, name_or_path.substr(0, slash), rest)) {
      return found;
    }
  }
  return {};
}

void Scene::Clear() {
  for (const Ref<Node>& root : Roots()) {
    if (root) {
      root->DestroyNow();
    }
  }
}

bool Scene::IsCurrent(const Entry& entry) {
  const Component* component = entry.component.Get();
  return component && component->m_running && component->m_run_count == entry.run_count;
}

size_t Scene::AddList(Filter filter) {
  List& list = Get().lists.emplace_back(List{filter, {}});
  for (const auto& root : RootList()) {
    for (const Ref<Component>& component : root->GetAllBelow<Component>()) {
      if (component->m_running && filter(*component)) {
        list.entries.push_back({component, component->m_run_count});
      }
    }
  }
  return Get().lists.size() - 1;
}

const std::vector<Scene::Entry>& Scene::Running(size_t list) {
  std::vector<Entry>& entries = Get().lists[list].entries;
  std::erase_if(entries, [](const Entry& entry) { return !IsCurrent(entry); });
  return entries;
}

void Scene::Enlist(Component& component) {
  Data& data = Get();
  const Entry entry{&component, component.m_run_count};
  data.newcomers.push_back(entry);
  for (size_t list = 0; list < data.lists.size(); ++list) {
    std::vector<Entry>& entries = data.lists[list].entries;
    if (!data.lists[list].filter(component)) {
      continue;
    }
    // A list that nobody reads must not grow for ever.
    if (entries.size() == entries.capacity()) {
      Running(list);
    }
    entries.push_back(entry);
  }
}

// Components that begin to run inside a `Start` join the same pass.
void Scene::StartNewcomers() {
  Data& data = Get();
  for (size_t i = 0; i < data.newcomers.size(); ++i) {
    const Entry entry = data.newcomers[i];
    if (!IsCurrent(entry)) {
      continue;
    }
    data.updating.push_back(entry);
    data.late_updating.push_back(entry);
    if (!std::exchange(entry.component->m_started, true)) {
      entry.component->CallHook(&Component::Start);
    }
  }
  data.newcomers.clear();
}

// The list cannot change under the walk: whatever begins to run meanwhile waits among the newcomers.
void Scene::CallEach(std::vector<Entry>& entries, void (Component::*hook)(), bool Component::*wanted) {
  std::erase_if(entries, [wanted](const Entry& entry) { return !IsCurrent(entry) || !(*entry.component.*wanted); });
  for (const Entry& entry : entries) {
    if (IsCurrent(entry)) {
      entry.component->CallHook(hook);
    }
  }
}

void Scene::Update() {
  StartNewcomers();
  CallEach(Get().updating, &Component::Update, &Component::m_wants_update);
}

void Scene::LateUpdate() {
  StartNewcomers();
  CallEach(Get().late_updating, &Component::LateUpdate, &Component::m_wants_late_update);
}

void Scene::DestroyLater(Ref<Tracked> node_or_component) {
  Get().doomed.push_back(node_or_component);
}

void Scene::Bury(std::unique_ptr<Tracked> remains) {
  Get().remains.push_back(std::move(remains));
}

// Hooks and destructors may doom more objects; they go in the same frame.
void Scene::FinishDestruction() {
  Data& data = Get();
  while (!data.doomed.empty() || !data.remains.empty()) {
    for (const Ref<Tracked>& object : std::exchange(data.doomed, {})) {
      if (const Ref<Node> node = object.As<Node>()) {
        node->DestroyNow();
      } else if (const Ref<Component> component = object.As<Component>()) {
        component->DestroyNow();
      }
    }
    std::exchange(data.remains, {}).clear();
  }
}

}  // namespace lh
