/*
 * Plays a record of animations as one tree of flying copies. Prepare keeps its own copy of the
 * record and begins with its first member, whose copy this builder drives itself. PlayAgile then
 * starts the other members as separate Mode1 runs and hangs each under a parent worked out from
 * the group numbers. Finish returns just the head's copy to the pool; the member runs are not
 * tracked here.
 */
#include "resources/agile_manager/mode4_agile.h"

#include <algorithm>
#include <utility>

#include "framework/app/state_object_pool.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile/agile_complex.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/builder_pool.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr const char* kNoImage = "none";

}  // namespace

void Mode4Agile::Prepare(const AgileComplex& record) {
  m_mergeData = std::make_shared<AgileComplex>(record);
  Begin(Head().agileName);
  m_img = kNoImage;
  m_size = Vec2(0);
}

Mode4Agile& Mode4Agile::Image(AgileMode1Type kind, std::string sprite, Vec2 size) {
  m_size = size;
  return Image(kind, std::move(sprite));
}

Mode4Agile& Mode4Agile::Image(AgileMode1Type /*kind*/, std::string sprite) {
  m_img = std::move(sprite);
  return *this;
}

// Bounds-checked access, so Prepare throws at its first call to this if the record is empty.
const AgileComplexData& Mode4Agile::Head() const {
  return m_mergeData->datas.at(0);
}

Ref<UIAgileObject> Mode4Agile::GetAgile() {
  return Get(Head().atlas);
}

void Mode4Agile::PlayAgile() {
  BaseMode::PlayAgile();
  if (!HasFlyingCopy()) {
    return;
  }
  const Ref<Node> head = m_agileObj->GetNode();
  // A pooled copy still has the order of its last flight.
  head->Get<SortingGroup>()->SetSortingOrder(Head().depth);
  if (Head().atlas != AgileMode1Type::Object) {
    ShowHead();
  }
  m_agileObj->PlayingDepth(Head().depth);
  m_agileName = Head().agileName;
  StartPlayer();
  StartMembers(head);
}

void Mode4Agile::ShowHead() {
  const Ref<Node> head = m_agileObj->GetNode();
  const Ref<SpriteRenderer> renderer = head->Get<SpriteRenderer>();
  renderer->SetSprite(GameBundleManager::GetSprite(Head().img));
  renderer->SetSortingOrder(Head().depth);
  // A zero size means none was given and yields scale 1; otherwise it becomes the x and y scale as
  // it is.
  head->SetLocalScale(m_size == Vec2(0) ? Vec3(1) : Vec3(m_size, 0));
}

void Mode4Agile::StartMembers(Ref<Node> head) {
  const std::shared_ptr<const AgileComplex> record = m_mergeData;
  const std::vector<AgileComplexData>& members = record->datas;
  Ref<Node> parent = head;
  Ref<Node> groupFirst = head;
  ptrdiff_t leftInGroup = 0;

  for (size_t i = 1; i < members.size(); ++i) {
    const AgileComplexData& member = members[i];
    Mode1Agile& run = MemberRun(member, i + 1 == members.size());
    run.OnStart([parent](Ref<Node> copy) { Attach(copy, parent); }).Play();

    // Example for groups 0, 1, 1, 2: both members of group 1 hang under the head, and when the
    // second brings leftInGroup to 0, the first becomes the parent for group 2. The count spans
    // the whole record, so members of a group must stand together.
    if (member.group != members[i - 1].group) {
      groupFirst = run.GetTrans();
      leftInGroup = std::ranges::count(members, member.group, &AgileComplexData::group);
    }
    if (--leftInGroup == 0) {
      parent = groupFirst;
    }
  }
}

Mode1Agile& Mode4Agile::MemberRun(const AgileComplexData& member, bool isLast) const {
  Mode1Agile& run = AgileManager::Mode1(member.agileName);
  run.Depth(member.depth);
  if (member.atlas == AgileMode1Type::Object) {
    return run;
  }
  // The replacement sprite is not used if the last member is an object, which has returned above.
  if (isLast && m_img != kNoImage) {
    run.Image(m_img, m_size);
  } else {
    run.Image(member.img, member.size);
  }
  if (!m_to.empty()) {
    run.MoveFromTo(m_from, m_to.front());
  }
  if (m_rotateFrom != m_rotateTo) {
    run.RotateFromTo(m_rotateFrom, m_rotateTo);
  }
  return run;
}

void Mode4Agile::Finish() {
  EndWork();
  if (m_agileObj) {
    Pool().FreeToPool(m_agileObj->GetNode(), GameObjectPool::FreeMode::Hide);
  }
  BuilderPool<Mode4Agile>::GiveBack(*this);
}

}  // namespace lh
