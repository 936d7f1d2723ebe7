/*
 * Loads and edits the animation documents. `AgileAsset::Load` reads its own document, has the
 * other two loaded, binds tweeners to the steps and then groups the steps by animation. Steps and
 * animations are tied only by text, the `Id` at the front of a step's name, so creating, finding
 * and removing all build or cut such names. Edits change the plain lists, while the lookups by
 * name use maps that stay as they were until `LoadRuntimeData` runs again.
 */
#include "resources/agile/agile_asset.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "platform/core/type_name.h"
#include "platform/core/wall_clock.h"
#include "resources/agile/agile_db.h"
#include "resources/agile/bundled_text.h"

namespace lh {
namespace {

/// A new step gets a move this short and this small, which is just enough to be valid.
constexpr float kTokenMove = 0.0001f;

// The class name picks the asset to read, so renaming a document class also changes which asset it
// loads.
template <class Document>
std::shared_ptr<Document> ReadDocument() {
  return std::make_shared<Document>(FromJsonText<Document>(ReadBundledText(TypeName<Document>())));
}

/// The `Id` of the animation that the step belongs to.
std::string OwnerOf(const AgileData& step) {
  // Cuts at the last "_" because an `Id` has one of its own: "7_Open_3" belongs to "7_Open". A
  // name without "_" comes back whole.
  return step.name.substr(0, step.name.rfind('_'));
}

// Brings flag and tweener into agreement for one kind. A kind that is not in use is left as it is;
// a flag without a tweener is switched off; an effect with a blank name is dropped from its
// tweener.
template <class Tweener>
void TidyKind(bool& isUsed, std::shared_ptr<Tweener>& tweener) {
  if (!isUsed) {
    return;
  }
  if (!tweener) {
    isUsed = false;
  } else if (tweener->IsEmpty()) {
    tweener = nullptr;
  } else if (tweener->effect && IsBlank(tweener->effect->effect)) {
    tweener->effect = nullptr;
  }
}

void Tidy(AgileData& step) {
  TidyKind(step.usePos, step.posData);
  TidyKind(step.useScale, step.scaleData);
  TidyKind(step.useAlpha, step.alphaData);
  TidyKind(step.useRotation, step.rotateData);
  TidyKind(step.useColor, step.colorData);
  // Cuts names beyond the count: with a count of 1 and three names, the first stays. `ssize` keeps
  // the comparison signed, so a negative count also gets here and empties the list.
  if (step.endTriggerCount < std::ssize(step.endTrigger)) {
    step.endTrigger.resize(std::max(step.endTriggerCount, 0));
  }
}

}  // namespace

void AgileAsset::Load() {
  if (Instance) {
    return;
  }
  // Kept local until all is done: if a later step throws, `Instance` stays empty and the next call
  // starts over. The other two documents have their own guards and are not read twice.
  const std::shared_ptr<AgileAsset> asset = ReadDocument<AgileAsset>();
  TweenerDataAsset::Load();
  MergeAgileAsset::Load();
  // Nulls must go before the loops here and in `LoadRuntimeData`, which dereference every step.
  std::erase(asset->AgileDatas, nullptr);
  for (const std::shared_ptr<AgileData>& step : asset->AgileDatas) {
    // This binds from `AgileDB`, not from the `TweenerDataAsset` loaded above, so the database
    // must be loaded by now.
    step->FillData();
  }
  asset->LoadRuntimeData();
  Instance = asset;
}

void AgileAsset::LoadRuntimeData() {
  // The groups are appended to below, so without this a second run would list each step twice.
  m_dataMaps.clear();
  m_dataAgile = IndexRecords(AgileNames, &Agile::Name);
  const RecordMap<Agile> byId = IndexRecords(AgileNames, &Agile::Id);
  for (const std::shared_ptr<AgileData>& step : AgileDatas) {
    // Steps know the `Id`, but callers ask by `Name`, hence the detour through `byId`. A step
    // whose owner is unknown joins no group, and an animation without steps gets no entry, so
    // `HasAgile` is false for it while `Contaions` is true.
    if (const std::shared_ptr<Agile> owner = FindRecord(byId, OwnerOf(*step))) {
      m_dataMaps[owner->Name].push_back(step);
    }
  }
}

std::shared_ptr<Agile> AgileAsset::GetAgileName(const std::string& agileName) const {
  std::shared_ptr<Agile> agile = FindRecord(m_dataAgile, agileName);
  if (!agile) {
    GameDebug::LogError("AgileAsset", "Not Found Agile:" + agileName);
  }
  return agile;
}

std::shared_ptr<Agile> AgileAsset::FindAgile(std::string_view agileName) const {
  // Scans the list itself rather than the map, so an animation made or removed a moment ago is
  // seen correctly.
  const auto found = std::ranges::find(AgileNames, agileName, &Agile::Name);
  return found == AgileNames.end() ? nullptr : *found;
}

std::shared_ptr<AgileData> AgileAsset::CreateAgile(const std::string& agileName) {
  if (FindAgile(agileName)) {
    return nullptr;
  }
  Agile& agile = *AgileNames.emplace_back(std::make_shared<Agile>());
  agile.Name = agileName;
  // Must be set before the call below, which finds the animation by name and builds the step's
  // name from this `Id`.
  agile.Id = fmt::format("{}_{}", WallClock::Now().ToString("yyyyMMddhhmmss.fff"), agileName);
  return CreateAgileAnimation(agileName);
}

std::shared_ptr<AgileData> AgileAsset::CreateAgileAnimation(std::string_view agileName, int position) {
  const std::shared_ptr<Agile> agile = FindAgile(agileName);
  if (!agile) {
    return nullptr;
  }
  // With three steps, -1 to 3 are accepted; 3 and `kAtTheEnd` both append.
  if (position < kAtTheEnd || position > std::ssize(AgileDatas)) {
    throw std::out_of_range("a place outside the list of steps");
  }
  auto step = std::make_shared<AgileData>();
  // The counter only goes up here, so a removed step's number is not given out again: after "_2"
  // comes "_3", even if "_2" is gone.
  step->name = fmt::format("{}_{}", agile->Id, ++agile->animId);
  step->usePos = true;
  step->posData = std::make_shared<TweenerData_Pos>();
  // Tweeners are matched to steps by this `id`, so it has to equal the step's name.
  step->posData->id = step->name;
  step->posData->from = {0, kTokenMove, 0};
  step->posData->duration = kTokenMove;
  AgileDatas.insert(position == kAtTheEnd ? AgileDatas.end() : AgileDatas.begin() + position, step);
  return step;
}

std::shared_ptr<AgileData> AgileAsset::GetAgileAnimData(std::string_view agileName, const std::string& suffix) const {
  const std::shared_ptr<Agile> agile = FindAgile(agileName);
  // The suffix includes its "_": `Id` "7_Open" and suffix "_1" look for "7_Open_1".
  const auto found = agile ? std::ranges::find(AgileDatas, agile->Id + suffix, &AgileData::name) : AgileDatas.end();
  return found == AgileDatas.end() ? nullptr : *found;
}

std::optional<std::vector<std::string>> AgileAsset::GetAgileDataNames(std::string_view agileName) const {
  const std::shared_ptr<Agile> agile = FindAgile(agileName);
  if (!agile) {
    return std::nullopt;
  }
  // A known animation without steps gives an empty list, which differs from the `nullopt` for an
  // unknown one.
  std::vector<std::string> suffixes;
  for (const std::string& stepName : GetAnimNames(agile->Id)) {
    suffixes.push_back(ReplaceAll(stepName, agile->Id, ""));
  }
  return suffixes;
}

std::vector<std::string> AgileAsset::GetAllAgileNames() const {
  std::vector<std::string> names;
  for (const std::shared_ptr<Agile>& agile : AgileNames) {
    names.push_back(agile->Name);
  }
  return names;
}

std::vector<std::string> AgileAsset::GetAnimNames(std::string_view text) const {
  std::vector<std::string> names;
  for (const std::shared_ptr<AgileData>& step : AgileDatas) {
    if (Contains(step->name, text)) {
      names.push_back(step->name);
    }
  }
  return names;
}

void AgileAsset::RemoveAgile(std::string_view agileName) {
  // This pointer shares ownership, so `Id` can still be read while the record is being erased from
  // `AgileNames`.
  if (const std::shared_ptr<Agile> agile = FindAgile(agileName)) {
    std::erase_if(AgileDatas, [&](const auto& step) { return Contains(step->name, agile->Id); });
    std::erase_if(AgileNames, [&](const auto& other) { return other->Id == agile->Id; });
  }
}

void AgileAsset::RemoveAnims(std::string_view agileName, const std::string& suffix) {
  if (const std::shared_ptr<Agile> agile = FindAgile(agileName)) {
    RemoveAnims(agile->Id + suffix);
  }
}

void AgileAsset::RemoveAnims(const std::string& stepName) {
  // The name may be that of a step that is about to go.
  std::erase_if(AgileDatas, [stepName](const auto& step) { return step->name == stepName; });
}

void AgileAsset::Validate(AgileRecordList<AgileData>& steps) {
  // Goes first, as `Tidy` and `OwnerOf` dereference each step, and as an animation left with no
  // valid step must be dropped below.
  std::erase_if(steps, [](const auto& step) { return !step || !step->Valid(); });
  for (const std::shared_ptr<AgileData>& step : steps) {
    Tidy(*step);
  }
  std::erase_if(AgileNames, [&](const auto& agile) {
    return std::ranges::none_of(steps, [&](const auto& step) { return OwnerOf(*step) == agile->Id; });
  });
}

void TweenerDataAsset::Load() {
  if (Instance) {
    return;
  }
  const std::shared_ptr<TweenerDataAsset> asset = ReadDocument<TweenerDataAsset>();
  asset->m_tweeners.scale = AgileDB::TranslateTweenerToMap(asset->ScaleDatas);
  asset->m_tweeners.pos = AgileDB::TranslateTweenerToMap(asset->PosDatas);
  asset->m_tweeners.alpha = AgileDB::TranslateTweenerToMap(asset->AlphaDatas);
  asset->m_tweeners.rotate = AgileDB::TranslateTweenerToMap(asset->RotateDatas);
  asset->m_tweeners.color = AgileDB::TranslateTweenerToMap(asset->ColorDatas);
  // Published only after all five tables are indexed; a repeated `id` throws before this and
  // leaves nothing loaded.
  Instance = asset;
}

void MergeAgileAsset::Load() {
  if (Instance) {
    return;
  }
  const std::shared_ptr<MergeAgileAsset> asset = ReadDocument<MergeAgileAsset>();
  // The map is static, so `GetAgileComplex` works without `Instance`. `Save` changes only `Datas`,
  // so a newly saved record is not found there.
  m_complexMap = IndexRecords(asset->Datas, &AgileComplex::name);
  Instance = asset;
}

void MergeAgileAsset::Save(std::shared_ptr<AgileComplex> complex) {
  // The match keeps its place in the list, and further namesakes stay. `complex` must not be null,
  // since its name is read here.
  const auto namesake =
      std::ranges::find_if(Datas, [&](const auto& other) { return EqualsIgnoreCase(other->name, complex->name); });
  if (namesake == Datas.end()) {
    Datas.push_back(std::move(complex));
  } else {
    *namesake = std::move(complex);
  }
}

}  // namespace lh
