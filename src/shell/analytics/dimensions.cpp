/*
 * Decides whether a player belongs to a cohort. Joining is tested at the start stage and stored
 * under a key made from the cohort's tag, so later calls answer from that mark.
 */
#include "shell/analytics/dimensions.h"

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr int kNewInstalls = 1;
constexpr int kUpgrades = 2;

bool Admits(const Dimensions::DimensionItem& cohort) {
  if (!IsBlank(cohort.campaign)) {
    return ToLower(App::Campaign) == cohort.campaign;
  }
  if (!IsBlank(cohort.mediaSource)) {
    return ToLower(App::MediaSource) == cohort.mediaSource;
  }
  return cohort.install <= 0 || cohort.install == (App::isVersionNewUser ? kNewInstalls : kUpgrades);
}

}  // namespace

bool Dimensions::DimensionItem::IsActive(bool& joinedNow) const {
  const int stage = DB::GetInt("AvailabeStage", 1);
  const std::string key = "Dimension" + analyticsTag;
  joinedNow = false;
  // With `startStage` 5 and `endStage` 20, a player first checked at stage 6 stays out, while one
  // who joined at 5 belongs through stage 20.
  if (stage > endStage) {
    return false;
  }
  if (!DB::HasKey(key) && stage == startStage && Admits(*this)) {
    joinedNow = true;
    DB::SetInt(key, 1);
  }
  GameDebug::Log("Dimensions", analyticsTag + " Active:" + ToText(DB::GetInt(key, 0)));
  return DB::GetInt(key, 0) == 1;
}

}  // namespace lh
