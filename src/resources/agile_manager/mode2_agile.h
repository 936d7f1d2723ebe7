#pragma once

#include <string>

#include "resources/agile_manager/base_mode.h"

namespace lh {

/// A run on an object of the scene, which is activated and given a player if it has none. Unless `BanOriginal` is
/// called, the object goes back to how it was once it is hidden.
class Mode2Agile final : public BaseMode {
 public:
  void Prepare(std::string agileName, Ref<Node> target);

  /// From inside the start callback: plays on another object instead. For an empty one the answer is null, and the run
  /// stays where it is.
  Mode2Agile* ChangeTarget(Ref<Node> target);

  bool HasLostTarget() const override { return m_hadTarget && !m_target; }

 private:
  void Reset() override;
  Ref<UIAgileObject> GetAgile() override;
  void PlayAgile() override;
  void Finish() override;

  Ref<Node> m_target;
  bool m_hadTarget = false;
};

}  // namespace lh
