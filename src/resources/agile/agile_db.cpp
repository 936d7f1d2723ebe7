/*
 * Builds the one animation database of the process and answers lookups from it. Loading reads the
 * tweener tables, then the window schemas and animations, and finally binds tweeners to steps by
 * name. The finished object is published through a single global pointer, which `Instance` hands
 * out and which is null until loading has succeeded.
 */
#include "resources/agile/agile_db.h"

#include <algorithm>
#include <utility>

#include "framework/game_debug.h"
#include "framework/serialization.h"
#include "platform/core/text.h"
#include "resources/agile/bundled_text.h"

namespace lh {
namespace {

/// Never destroyed at exit, when the handle table may be gone already.
AgileDBRuntime* g_runtimeInstance = nullptr;

// Null rows are dropped here, so indexing and lookups can dereference every record.
template <class Record>
AgileRecordList<Record> ReadTable(const AgileDBRuntime::TableSource& source, std::string_view name) {
  AgileRecordList<Record> rows = FromJsonText<JsonTemplate<std::shared_ptr<Record>>>(source(name)).values;
  std::erase(rows, nullptr);
  return rows;
}

}  // namespace

void AgileDB::Load() {
  AgileDBRuntime::LoadFrom(&ReadBundledText);
}

Ref<AgileDB> AgileDB::Instance() {
  return g_runtimeInstance;
}

std::shared_ptr<Agile> AgileDB::GetAgile(std::string_view name) const {
  return IsBlank(name) ? nullptr : FindRecord(m_agileMap, std::string(name));
}

bool AgileDB::Contains(std::string_view name) const {
  return GetAgile(name) != nullptr;
}

std::shared_ptr<UIWindowSchema> AgileDB::GetWindowSchema(std::string_view objectId) const {
  // Scans in file order, so the first of several schemas with the same id wins.
  const auto found = std::ranges::find(m_windows, objectId, &UIWindowSchema::objectId);
  return found == m_windows.end() ? nullptr : *found;
}

void AgileDB::FillTweenerData() {
  for (const std::shared_ptr<Agile>& agile : m_agiles) {
    // `ReadTable` drops null animations but not null steps inside them, which the loop below would
    // dereference.
    std::erase(agile->datas, nullptr);
    for (const std::shared_ptr<AgileData>& step : agile->datas) {
      FillTweenerData(*step);
    }
  }
}

void AgileDB::FillTweenerData(AnimationData& step) const {
  m_tweeners.Bind(step);
}

void AgileDBRuntime::LoadFrom(const TableSource& source) {
  if (g_runtimeInstance) {
    return;
  }
  // Owned locally while reading: if a table throws, the half-built database is freed and the
  // global pointer stays null.
  auto database = std::make_unique<AgileDBRuntime>();
  database->ReadTables(source);
  g_runtimeInstance = database.release();
  GameDebug::Log("Agile", "装载Runtime AgileDB数据完毕");
}

void AgileDBRuntime::Unload() {
  // The pointer is cleared before the delete, so `Instance` is already empty while the destructor
  // runs, and a second call deletes null, which does nothing.
  delete std::exchange(g_runtimeInstance, nullptr);
}

void AgileDBRuntime::ReadTables(const TableSource& source) {
  m_tweeners.pos = TranslateTweenerToMap(ReadTable<TweenerData_Pos>(source, "TweenerPos"));
  m_tweeners.scale = TranslateTweenerToMap(ReadTable<TweenerData_Scale>(source, "TweenerScale"));
  m_tweeners.rotate = TranslateTweenerToMap(ReadTable<TweenerData_Rotation>(source, "TweenerRotate"));
  m_tweeners.alpha = TranslateTweenerToMap(ReadTable<TweenerData_Alpha>(source, "TweenerAlpha"));
  m_tweeners.color = TranslateTweenerToMap(ReadTable<TweenerData_Color>(source, "TweenerColor"));
  m_windows = ReadTable<UIWindowSchema>(source, "WindowSchema");
  m_agiles = ReadTable<Agile>(source, "Agile");
  // The map shares its records with `m_agiles`, so the tweeners bound below are also seen through
  // `GetAgile`.
  m_agileMap = IndexRecords(m_agiles, &Agile::Name);
  // Comes last, because it needs both the steps and all five tweener maps.
  FillTweenerData();
}

}  // namespace lh
