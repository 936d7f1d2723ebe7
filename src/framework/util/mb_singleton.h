#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/scene.h"

namespace lh {

/// The base of a component class `T` that exists once. It is found in the scene or made on first use, and lives until
/// the program ends; once it has been destroyed, none is made again.
template <class T>
class MBSingleton : public Component {
 public:
  static inline bool applicationIsQuitting = false;

  /// Empty, with a warning, once the instance has been destroyed.
  static Ref<T> Instance() {
    if (applicationIsQuitting) {
      Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                   "' already destroyed on application quit. Won't create again - returning null.");
      return {};
    }
    const std::scoped_lock lock(s_lock);
    if (!s_instance) {
      s_instance = FindOrCreate();
    }
    return s_instance;
  }

  /// If there is an instance already, `value` is destroyed instead.
  static void SetInstance(Ref<T> value) {
    if (!s_instance) {
      s_instance = value;
    } else if (value && value != s_instance) {
      value->Destroy();
    }
  }

 protected:
  /// An override calls this one.
  void OnDestroy() override {
    if (s_instance.Get() == this) {
      applicationIsQuitting = true;
    }
  }

 private:
  static Ref<T> FindOrCreate() {
    const std::vector<Ref<T>> found = FindInScene();
    if (found.empty()) {
      const Ref<T> created = Node::Create(TypeName<T>())->template Add<T>();
      Log::Info("[Singleton] An instance of " + TypeName<T>() + " was needed, so its object was created.");
      return created;
    }
    if (found.size() > 1) {
      Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
          "Reopening the scene might fix it.");
    } else {
      Log::Info("[Singleton] Using instance already created: " + found.front()->GetNode()->Name());
    }
    return found.front();
  }

  /// Not `Scene::Each`, which would miss an instance that asks for itself as it wakes.
  static std::vector<Ref<T>> FindInScene() {
    std::vector<Ref<T>> found;
    for (const Ref<Node>& root : Scene::Roots()) {
      if (root->IsActive()) {
        const std::vector<Ref<T>> below = root->GetAllBelow<T>();
        found.insert(found.end(), below.begin(), below.end());
      }
    }
    return found;
  }

  static inline Ref<T> s_instance;
  static inline std::recursive_mutex s_lock;
};

}  // namespace lh
