/*
 * Attaches tweeners from the five tables to an animation step, using the step's name as the key
 * into each.
 */
#include "resources/agile/tweener_tables.h"

namespace lh {
namespace {

template <class Tweener>
void BindKind(const RecordMap<Tweener>& map, const std::string& stepName, std::shared_ptr<Tweener>& tweener) {
  // Assigning only on a hit keeps a tweener the step already has when the table has no record for
  // it.
  if (std::shared_ptr<Tweener> found = FindRecord(map, stepName)) {
    tweener = std::move(found);
  }
}

}  // namespace

void TweenerTables::Bind(AnimationData& step) const {
  BindKind(pos, step.name, step.posData);
  BindKind(alpha, step.name, step.alphaData);
  BindKind(scale, step.name, step.scaleData);
  BindKind(rotate, step.name, step.rotateData);
  BindKind(color, step.name, step.colorData);
}

}  // namespace lh
