#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/json_fwd.h"
#include "platform/scene/node.h"

namespace lh {

class Button;
class Image;
class Sprite;
class SpriteRenderer;

/// Small operations on nodes, pictures, texts and dates that the whole game uses. Searches include inactive nodes.
class AppExtensions {
 public:
  // Nodes.

  /// Moves everything *below* the target to the layer; the target keeps its own. Nothing changes below a node that is
  /// on that layer already, the target included.
  static void SetLayer(Ref<Node> target, int layer);

  /// A child's name or a path, tried at the parent and then below each child in turn. An empty parent is logged as an
  /// error and finds nothing.
  static Ref<Node> FindTransform(Ref<Node> parent, std::string_view name);

  /// The component on the node that `FindTransform` finds.
  template <class T>
  static Ref<T> FindComponent(Ref<Node> parent, std::string_view name) {
    const Ref<Node> node = FindTransform(parent, name);
    return node ? node->Get<T>() : Ref<T>();
  }

  /// The first on the parent or below it, depth first.
  template <class T>
  static Ref<T> FindComponent(Ref<Node> parent) {
    return parent->GetBelow<T>(Inactive::Include);
  }

  /// Appends all on the parent and below it. The parent's own come twice.
  template <class T>
  static void FindComponents(Ref<Node> parent, std::vector<Ref<T>>& list) {
    Append(list, parent->GetAll<T>());
    Append(list, parent->GetAllBelow<T>(Inactive::Include));
  }

  /// Appends those on every node of that name, from the parent down.
  template <class T>
  static void FindComponents(Ref<Node> parent, std::string_view name, std::vector<Ref<T>>& list) {
    parent->Visit(Inactive::Include, [&](const Node& node) {
      if (node.Name() == name) {
        Append(list, node.GetAll<T>());
      }
    });
  }

  static void LocalPositionX(Ref<Node> node, float value);
  static void LocalPositionY(Ref<Node> node, float value);
  static void LocalPositionZ(Ref<Node> node, float value);
  static void LocalScaleX(Ref<Node> node, float value);
  static void LocalScaleY(Ref<Node> node, float value);
  static void LocalScaleZ(Ref<Node> node, float value);

  /// The children leave the node at once, and are destroyed at the end of the frame.
  static void DestroyChildren(Ref<Node> node);

  /// For a node, or a component's node. An empty handle is no fault.
  static void SetActive(Ref<Node> node, bool active);
  static void SetActive(Ref<Component> component, bool active);

  // Pictures and buttons. A sprite's name is looked up in the loaded atlases; an empty name clears the sprite.

  static void SetSprite(Ref<SpriteRenderer> renderer, const std::string& sprite);
  static void SetSprite(Ref<SpriteRenderer> renderer, std::shared_ptr<Sprite> sprite);
  static void SetAlpha(Ref<SpriteRenderer> renderer, float value);
  static void SetSprite(Ref<Image> image, const std::string& sprite);
  static void SetSprite(Ref<Image> image, std::shared_ptr<Sprite> sprite);
  static void SetAlpha(Ref<Image> image, float value);

  static void AddListener(Ref<Button> button, Action action);
  static void RemoveListener(Ref<Button> button, const Action& action);

  // Texts, numbers and dates. A text that does not parse throws `std::invalid_argument`; where a text may be missing,
  // that gives 0 or the earliest date.

  static int32_t ToInt(std::string_view text);
  static int64_t ToInt64(std::optional<std::string_view> text);
  static float ToSingle(std::optional<std::string_view> text);
  static DateTime ToDate(std::optional<std::string_view> text);

  /// The same reading in whole seconds, marked as UTC.
  static DateTime ToMongoDate(DateTime date);
  /// "2024_03_09".
  static std::string ToChallengeDay(DateTime date);
  /// Week 1 begins on the first of January, and every later week on a Monday.
  static int WeekOfYear(DateTime date);

  /// Only blanks count as white space here: tabs and line breaks do not.
  static bool IsNullOrWhiteSpace(std::string_view text);
  static std::string ToFirstUper(std::string_view text);
  /// True for a member that is null, too.
  static bool Has(const JsonObject& object, std::string_view key);
  static int32_t Sum(std::span<const int32_t> values);

  /// "2d 5h", "3h 7m" or "05:09"; "00:00:00" once the time is past.
  static std::string GetCountdownStr(TimeSpan span);

 private:
  template <class T>
  static void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
  }
};

}  // namespace lh
