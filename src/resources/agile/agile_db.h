#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "resources/agile/agile.h"
#include "resources/agile/tweener_tables.h"
#include "resources/agile/ui_window_schema.h"

namespace lh {

/// Every tween animation of the game, and every window's schema, by name. It is loaded once, from seven tables in the
/// game data, and hands out its own records: a change to one is seen by all who use it.
class AgileDB : public Tracked {
 public:
  /// Reads the tables from the loaded bundles, unless that has been done. Broken tables throw and leave nothing
  /// loaded, so a later call tries again.
  static void Load();

  /// Empty until loaded.
  static Ref<AgileDB> Instance();

  /// Null, or false, for a blank or unknown name.
  std::shared_ptr<Agile> GetAgile(std::string_view name) const;
  bool Contains(std::string_view name) const;

  /// The first schema with exactly that id, or null.
  std::shared_ptr<UIWindowSchema> GetWindowSchema(std::string_view objectId) const;

  /// In file order.
  const AgileRecordList<Agile>& Agiles() const { return m_agiles; }

  /// Binds the tweeners of every step, or of one.
  void FillTweenerData();
  void FillTweenerData(AnimationData& step) const;

  /// Throws if two have the same `id`.
  template <class Tweener>
  static RecordMap<Tweener> TranslateTweenerToMap(const AgileRecordList<Tweener>& tweeners) {
    return IndexRecords(tweeners, &TweenerData::id);
  }

 protected:
  AgileRecordList<UIWindowSchema> m_windows;
  AgileRecordList<Agile> m_agiles;
  RecordMap<Agile> m_agileMap;
  TweenerTables m_tweeners;
};

/// The one database of the process, and how it is read.
class AgileDBRuntime final : public AgileDB {
 public:
  /// Gives the JSON text of the table with that name.
  using TableSource = std::function<std::string(std::string_view)>;

  /// `Load`, from elsewhere than the bundles.
  static void LoadFrom(const TableSource& source);

  /// For tests: the game keeps its database to the end.
  static void Unload();

 private:
  void ReadTables(const TableSource& source);
};

}  // namespace lh
