/*
 * Keeps the player's portrait and frame numbers in `DB` and turns numbers into sprite names. The
 * player's names are built from the stored number at each call, so a new number shows the next
 * time a name is asked for. A portrait's kind decides both its name prefix and its highest number.
 */
#include "cloud/portarit_manager.h"

#include "platform/core/random.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kPortraitKey = "UserPortrait";
constexpr std::string_view kFrameKey = "UserPortraitFrame";

int CountOf(PortaritManager::EPortaritType type) {
  return type == PortaritManager::EPortaritType::FB ? PortaritManager::PortraitCount_FB
                                                    : PortaritManager::PortraitCount;
}

std::string PrefixOf(PortaritManager::EPortaritType type) {
  return type == PortaritManager::EPortaritType::FB ? "portrait_" : "portrait";
}

/// From 1 to `count`, both included.
int DrawUpTo(int count) {
  // `Range` leaves out its upper bound, hence the + 1: for the 4 frames, `Range(1, 5)` gives 1 to
  // 4.
  return Random::Range(1, count + 1);
}

}  // namespace

// In both initializers `id` and `type` are the parameters, so the draw does not depend on the
// order in which the members are set.
PortaritManager::Portarit::Portarit(EPortaritType type, int id)
    : id(id == -1 ? GetRandomPortrait(type) : id), type(type) {}

void PortaritManager::SetUserPortrait(int id) {
  DB::SetInt(kPortraitKey, id);
}

int PortaritManager::GetUserPortrait() {
  return DB::GetInt(kPortraitKey, kUserDefaultPortrait);
}

std::string PortaritManager::GetUserPortraitString() {
  return GetPortraitString(EPortaritType::Normal, GetUserPortrait());
}

std::string PortaritManager::GetPortraitString(EPortaritType type, int id) {
  const int count = CountOf(type);
  // With 62 FB portraits, 62 gives "portrait_62" and 63 a draw from 1 to 62. A caller that needs a
  // steady picture has to keep the returned name.
  return PrefixOf(type) + std::to_string(id > count ? DrawUpTo(count) : id);
}

int PortaritManager::GetRandomPortrait(EPortaritType type) {
  return DrawUpTo(CountOf(type));
}

void PortaritManager::SetUserPortraitFrame(int id) {
  DB::SetInt(kFrameKey, id);
}

int PortaritManager::GetUserPortraitFrame() {
  return DB::GetInt(kFrameKey, kUserDefaultFrame);
}

std::string PortaritManager::GetUserPortraitFrameString() {
  return GetPortraitFrameString(GetUserPortraitFrame());
}

std::string PortaritManager::GetPortraitFrameString(int id) {
  return "portrait_frame" + std::to_string(id);
}

int PortaritManager::GetRandomPortraitFrame() {
  return DrawUpTo(PortraitFrameCount);
}

}  // namespace lh
