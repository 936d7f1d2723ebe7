#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile/ui_window_schema.h"

namespace lh {

/// The animation player on the root of every window's layout. By its `id` it finds the window's schema, plays a part
/// of that on the root and the children, and reports when all of them are done.
///
/// Attributes: those of `UIAgileObject`; `layerType`, `IsTestMode`.
class UIWindowAnimation final : public UIAgileObject {
 public:
  /// A `Mask` lies among the pop-ups, but never comes to the front by being shown.
  enum class LayerType { Normal, PopUp, Mask };

  using UIAgileObject::Play;

  /// Gathers the layout's players. Throws if two have the same id.
  void BindWindow();

  /// With nothing to wait for, the part is over inside this call. Throws if the window has no schema.
  void Play(UIWindowAnimationType part);
  /// Stops the hide that is running, and puts back whatever it has moved or faded.
  void CancelHide();

  void Configure(const Attributes& attributes) override;

  LayerType layerType = LayerType::Normal;
  /// The window stays visible when it is hidden.
  bool IsTestMode = false;
  Event<> OnWindowPlayOver;

 private:
  using SubSchemas = std::vector<UIWindowSchema::SubSchema>;

  void OnComplete() override;
  UIWindowSchema& Schema();
  void PlayPart(const std::string& main, SubSchemas& children);
  void DropMissingChildren(SubSchemas& children) const;
  void PlayCounted(UIAgileObject& player, const std::string& agile);
  void CountPlayedAgiles();

  std::map<std::string, Ref<UIAgileObject>> m_agiles;
  std::shared_ptr<UIWindowSchema> m_windowData;
  /// The players of the part that was played last.
  std::vector<Ref<UIAgileObject>> m_players;
  int m_playingCount = 0;
  int m_playedCount = 0;
};

/// A mark that a layout may carry; it does nothing.
class UILayerCheck final : public Component {};

}  // namespace lh
