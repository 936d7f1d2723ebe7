#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/agile/agile_complex.h"
#include "resources/agile/tweener_tables.h"

// The documents in which an editor keeps animations. The game plays from `AgileDB` and never loads these. Each is the
// JSON text asset named like its class; `Load` reads it once, and throws if it is missing or holds a key twice.

namespace lh {

/// The animations, and all their steps in one list. A step belongs to the animation whose `Id` is the step's name up to
/// its last "_"; what follows the `Id` is the step's suffix ("_1").
class AgileAsset {
 public:
  static constexpr int kAtTheEnd = -1;

  /// Also loads the other two documents, and binds the steps' tweeners from the animation database.
  static void Load();
  /// Groups the steps by animation, for the next four lookups. Edits do not show there until it runs again.
  void LoadRuntimeData();

  bool Contaions(const std::string& agileName) const { return m_dataAgile.contains(agileName); }
  bool HasAgile(const std::string& agileName) const { return m_dataMaps.contains(agileName); }
  /// Throws for an animation that has no steps.
  const AgileRecordList<AgileData>& GetDatas(const std::string& agileName) const { return m_dataMaps.at(agileName); }
  /// Null, with an error, for an unknown name.
  std::shared_ptr<Agile> GetAgileName(const std::string& agileName) const;

  /// Gives the new animation's first step; null if the name is taken.
  std::shared_ptr<AgileData> CreateAgile(const std::string& agileName);
  /// A new step, at that place among all steps; null if there is no such animation.
  std::shared_ptr<AgileData> CreateAgileAnimation(std::string_view agileName, int position = kAtTheEnd);

  std::shared_ptr<AgileData> GetAgileAnimData(std::string_view agileName, const std::string& suffix) const;
  /// The suffixes of its steps; none if there is no such animation.
  std::optional<std::vector<std::string>> GetAgileDataNames(std::string_view agileName) const;
  std::vector<std::string> GetAllAgileNames() const;
  /// The names of the steps that contain the text.
  std::vector<std::string> GetAnimNames(std::string_view text) const;

  void RemoveAgile(std::string_view agileName);
  void RemoveAnims(std::string_view agileName, const std::string& suffix);
  void RemoveAnims(const std::string& stepName);

  /// Before an export: drops what would never play from the steps, and then the animations that have no step left.
  void Validate(AgileRecordList<AgileData>& steps);

  static inline std::shared_ptr<AgileAsset> Instance;

  AgileRecordList<Agile> AgileNames;
  AgileRecordList<AgileData> AgileDatas;
  LH_JSON_FIELDS(AgileNames, AgileDatas);

 private:
  std::shared_ptr<Agile> FindAgile(std::string_view agileName) const;

  std::map<std::string, AgileRecordList<AgileData>> m_dataMaps;
  RecordMap<Agile> m_dataAgile;
};

/// The tweeners of all steps.
class TweenerDataAsset {
 public:
  static void Load();

  /// Gives the step the tweeners that bear its name.
  void FillData(AnimationData& step) const { m_tweeners.Bind(step); }

  static inline std::shared_ptr<TweenerDataAsset> Instance;

  AgileRecordList<TweenerData_Scale> ScaleDatas;
  AgileRecordList<TweenerData_Pos> PosDatas;
  AgileRecordList<TweenerData_Alpha> AlphaDatas;
  AgileRecordList<TweenerData_Rotation> RotateDatas;
  AgileRecordList<TweenerData_Color> ColorDatas;
  LH_JSON_FIELDS(ScaleDatas, PosDatas, AlphaDatas, RotateDatas, ColorDatas);

 private:
  TweenerTables m_tweeners;
};

/// The composite animations.
class MergeAgileAsset {
 public:
  static void Load();

  /// As loaded. Throws for an unknown name.
  static std::shared_ptr<AgileComplex> GetAgileComplex(const std::string& name) { return m_complexMap.at(name); }

  /// Replaces the first one of that name, in any case, or else adds it.
  void Save(std::shared_ptr<AgileComplex> complex);

  static inline std::shared_ptr<MergeAgileAsset> Instance;

  AgileRecordList<AgileComplex> Datas;
  LH_JSON_FIELDS(Datas);

 private:
  static inline RecordMap<AgileComplex> m_complexMap;
};

}  // namespace lh
