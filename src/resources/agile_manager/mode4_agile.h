#pragma once

#include <memory>
#include <string>

#include "resources/agile_manager/base_mode.h"

namespace lh {

class Mode1Agile;
struct AgileComplex;
struct AgileComplexData;

/// A run of a composite animation. The record's first member, the head, plays on a flying copy of this builder's; each
/// of the others is a flight of its own. Members of a group hang side by side, under the first of the group before.
class Mode4Agile final : public BaseMode {
 public:
  /// Throws for a record without members.
  void Prepare(const AgileComplex& record);

  /// The sprite of the last member; "none" leaves it its own. The size is also the head's scale. The members' kinds
  /// come from the record alone.
  Mode4Agile& Image(AgileMode1Type kind, std::string sprite, Vec2 size);
  Mode4Agile& Image(AgileMode1Type kind, std::string sprite);

 private:
  Ref<UIAgileObject> GetAgile() override;
  void PlayAgile() override;
  void Finish() override;

  const AgileComplexData& Head() const;
  void ShowHead();
  void StartMembers(Ref<Node> head);
  Mode1Agile& MemberRun(const AgileComplexData& member, bool isLast) const;

  std::shared_ptr<const AgileComplex> m_mergeData;
  std::string m_img;
  Vec2 m_size{0};
};

}  // namespace lh
