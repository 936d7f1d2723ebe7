#pragma once

#include <string>

#include "resources/agile_manager/base_mode.h"

namespace lh {

/// A run on a copy that stands in for an object of the scene. The object is hidden meanwhile and comes back untouched.
class Mode3Agile final : public BaseMode {
 public:
  void Prepare(std::string agileName, Ref<Node> target);

  bool HasLostTarget() const override { return m_hadTarget && !m_target; }

 private:
  Ref<UIAgileObject> GetAgile() override;
  void PlayAgile() override;
  void Finish() override;

  Ref<Node> m_target;
  bool m_hadTarget = false;
  Ref<Node> m_cloneTarget;
};

}  // namespace lh
