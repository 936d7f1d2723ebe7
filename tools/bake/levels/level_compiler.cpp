/*
 * Turns a level's text into the stage that the game loads, and refuses one that breaks the rules
 * checked here. `LevelBuilder` starts from the JSON of a default stage, applies the setting lines
 * to it, gathers the cells of the grids in `m_cells`, adds the lines that need those cells, and
 * writes the cells into the JSON. The JSON then goes through the game's own level reader, and the
 * checks run on the stage that comes back. Places noted in `m_places` on the way let a validator
 * fault, which names only a member, point at a source line.
 */
#include "bake/levels/level_compiler.h"

#include <fmt/format.h>

#include <boost/json.hpp>
#include <set>

#include "bake/levels/level_source.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "stage/file/level_file.h"
#include "stage/game_uitil.h"

namespace lh::bake {
namespace {

using namespace levels;

constexpr char kHole = '.';
constexpr char kPlainCell = 'o';
/// How many pieces in a row make a match.
constexpr int kMatchLength = 3;

/// Members that the grid and the named lines make; a line of their own name would only get in the way.
constexpr std::string_view kMadeMembers[] = {"CollectTargets", "ElementLayerIndex", "GridSettings",
                                             "Births",         "dropConfigs",       "Datas"};

/// Lines that need the cells, and so wait for the grid.
constexpr std::string_view kLinesAfterGrid[] = {"births", "path", "teach"};

/// The lists of grid ids, to which a legend item of the same name adds its cell.
constexpr std::string_view kCellLists[] = {"FruitExitMap", "Snows", "BlueBasketsLine", "CrucibleLine", "GlassBoxes"};

/// The field in which a record takes the cell that it is placed on: "point" unless listed here, and none for records
/// that are found by their grid id alone.
constexpr std::pair<std::string_view, std::string_view> kAnchors[] = {
    {"Ropes", "position"},
    {"Crucibles", "position"},
    {"Curtains", "pointStart"},
    {"PortalMap", ""},
    {"FlyBombTargets", ""},
    {"SpBoxTargets", ""},
    {"FruitBoxTargets", ""},
    {"Floors", ""},
    {"IceCages", ""},
    {"Walls", ""},
    {"SpBoxes", ""},
};

// An empty result is a valid answer and not a failed search: it makes `PlaceRecord` write no cell
// into the record.
std::string_view AnchorOf(std::string_view container) {
  const auto found = std::ranges::find(kAnchors, container, &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(kAnchors) ? "point" : found->second;
}

Json CellJson(Position cell) {
  return {{"x", cell.x}, {"y", cell.y}};
}

// An entry below 1 means that the level chose no layer for the kind, so the game's default is
// used. Placing an element, the rope check and the teaching check go through here, so that they
// look in the same layer.
int LayerOf(const std::vector<int>& layerIndexes, GameElements kind) {
  const int layer = layerIndexes[static_cast<int>(kind)];
  return layer >= 1 ? layer : GameUitil::GetElementLayer(kind);
}

/// Sets `key` in the object, where "a.b" reaches into the member "a".
void SetField(JsonObject& record, std::string_view key, Json value) {
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) {
    record[key] = std::move(value);
    return;
  }
  // `a.b.c=1` is split at its first dot and gives {"a": {"b": {"c": 1}}}. Indexing creates a
  // missing member as null, so the test below covers a new member as well as one that held a plain
  // value, which is replaced. An object that is there already is kept, so `a.x` and `a.y` end up
  // in one "a".
  Json& inner = record[key.substr(0, dot)];
  if (!inner.is_object()) {
    inner = JsonObject();
  }
  SetField(inner.as_object(), key.substr(dot + 1), std::move(value));
}

/// The fields of `given` that `read` lacks, as "a.b".
void FindUnknownFields(const JsonObject& given, const Json& read, const std::string& prefix,
                       std::vector<std::string>& unknown) {
  // Only names are compared, not values, and arrays are not entered. Below a member "point", a
  // stray "z" is reported as "point.z".
  for (const auto& [key, value] : given) {
    const Json* found = FindMember(read, key);
    if (!found) {
      unknown.push_back(prefix + std::string(key));
    } else if (value.is_object()) {
      FindUnknownFields(value.as_object(), *found, prefix + std::string(key) + ".", unknown);
    }
  }
}

/// What the source means to put in one cell.
struct CellPlan {
  Location where;
  // Indexed by layer; an entry whose element is `None` is free. `flags` is indexed by `GridFlag`
  // and `births` by kind, and both hold 0 or 1.
  std::vector<GridData> layers = std::vector<GridData>(kLayerCount);
  std::vector<int> flags = std::vector<int>(kGridFlagCount);
  std::vector<int> births = std::vector<int>(kElementCount);
  // Stays null for a cell on no path. `PathAt` sets this and `pathWhere` in the same step.
  std::shared_ptr<PathData> path;
  std::optional<Location> pathWhere;
};

/// A record as the source wrote it, to be held against what the game reads of it: a misspelt field would be lost.
struct WrittenRecord {
  std::string member;
  std::string list;  ///< The list field, "values" for records by grid id, or empty for an array member.
  // The record's position in its list. For records by grid id it fits "keys" as well as "values",
  // as both grow together.
  size_t index = 0;
  JsonObject fields;
  Location where;
};

/// Turns the sections of a source into a level file, and checks it as the game will.
class LevelBuilder {
 public:
  explicit LevelBuilder(const Source& source)
      : m_source(source), m_level(ReadLevelSource(source)), m_stage(ToJson(StageData(0))), m_defaults(m_stage) {}

  // The order matters. `layer` lines must be in the JSON before a grid places an element, while
  // `births` and `path` need the cells of the grids, so the settings are walked twice.
  // `WriteCells` follows both, since what is added to `m_cells` after it would not reach the file.
  std::shared_ptr<StageData> Build() {
    for (const Line& line : m_level.settings) {
      Set(line);
    }
    ReadLegend();
    PlaceGrids();
    for (const Line& line : m_level.settings) {
      SetAfterGrid(line);
    }
    WriteCells();
    std::shared_ptr<StageData> stage = Parse();
    // A misspelt field is looked for before the validator runs, so it is reported by its name and
    // not by a fault that follows from it.
    CheckRecordFields(*stage);
    CheckFaults(*stage);
    CheckGoalsAreMade(*stage);
    CheckRopesAreDrawn(*stage);
    for (const Line& line : m_level.settings) {
      if (line.Name() == "teach") {
        CheckTeaching(*stage, line);
      }
    }
    return stage;
  }

 private:
  // The lines above the legend.

  void Set(const Line& line) {
    const std::string& name = line.Name();
    if (name == "target") {
      AddTarget(line);
    } else if (name == "layer") {
      SetLayer(line);
    } else if (name == "drop") {
      SetDropConfig(line);
    } else if (name == "record") {
      AddRecord(line);
    } else if (std::ranges::find(kLinesAfterGrid, name) == std::end(kLinesAfterGrid)) {
      // The names in `kLinesAfterGrid` are passed over in this walk. A name that is known nowhere
      // else ends here and is refused.
      SetMember(line);
    }
  }

  // The member's default value decides how the line is read: as a number or flag, as a plain
  // array, or as an object that wraps its list in "target". So `ColorCount 4` stores 4, and a
  // wrapped list given the words 1 2 3 stores {"target": [1, 2, 3]}.
  void SetMember(const Line& line) {
    const std::string& name = line.Name();
    const Json* fallback = FindMember(m_defaults, name);
    if (!fallback || std::ranges::find(kMadeMembers, name) != std::end(kMadeMembers)) {
      line.Fail(fmt::format("\"{}\" is no setting of a level", name));
    }
    const bool isList = fallback->is_array() || IsListOfValues(*fallback);
    // The name is word 0, so a single value makes two words.
    if (!isList && line.WordCount() > 2) {
      line.Fail("one value is enough");
    }
    // A flag's name standing alone means true.
    if (fallback->is_bool() && line.WordCount() == 1) {
      m_stage.as_object()[name] = true;
    } else if (fallback->is_number() || fallback->is_bool()) {
      m_stage.as_object()[name] = ParseValue(line.Word(1, "a value"), line.Where());
    } else if (fallback->is_array()) {
      m_stage.as_object()[name] = Values(line, 1);
    } else if (isList) {
      m_stage.as_object()[name] = {{"target", Values(line, 1)}};
    } else {
      line.Fail(
          fmt::format("\"{}\" holds records: place them from the legend, or with \"record {} at=x,y\"", name, name));
    }
    line.RejectUnread();
    Remember(name, line.Where());
  }

  void SetLayer(const Line& line) {
    const GameElements kind = ParseKind(line.Word(1, "a kind"), line.Where());
    const int layer = ParseInteger(line.Word(2, "a layer"), line.Where());
    if (layer >= kLayerCount) {
      line.Fail(fmt::format("the layers are 1 to {}", kLayerCount - 1));
    }
    m_stage.at("ElementLayerIndex").as_array().at(Index(kind)) = layer;
    line.RejectUnread();
    // Remembered by the member's name in the file and not as "layer", because the validator's
    // faults name members.
    Remember("ElementLayerIndex", line.Where());
  }

  void AddRecord(const Line& line) {
    // A record without `at` has no cell. A container that is a plain list takes it so, but
    // `AddByGridId` refuses it.
    const std::optional<Position> cell =
        line.Has("at") ? std::optional(ParseCell(line.Text("at"), line.Where())) : std::nullopt;
    PlaceRecord(line.Word(1, "a container"), cell, line, 2);
  }

  void AddTarget(const Line& line) {
    JsonArray& targets = m_stage.at("CollectTargets").as_array();
    // The default stage already holds every target slot, and `m_targetCount` is the next one to
    // fill, so the size of the array is the limit.
    if (m_targetCount == targets.size()) {
      line.Fail(fmt::format("a level has {} targets at most", targets.size()));
    }
    // The number of words tells whether a colour is given: `target Block red 20` has four, with
    // the count in word 3, while `target Ice 5` has three, with the count in word 2.
    const bool hasColor = line.WordCount() > 3;
    const GameElements kind = ParseKind(line.Word(1, "a kind"), line.Where());
    const TBlockColor color = hasColor ? ParseBlockColor(line.Word(2, "a colour"), line.Where()) : TBlockColor::None;
    const int count = ParseInteger(line.Word(hasColor ? 3 : 2, "a count"), line.Where());
    targets[m_targetCount++] = {{"targetNum", count}, {"color", Index(color)}, {"target", Index(kind)}};
    // Entry i belongs to slot i of `CollectTargets`, which `CheckGoalsAreMade` relies on.
    m_targetLines.push_back(line.Where());
    line.RejectUnread();
    Remember("CollectTargets", line.Where());
  }

  // The config is stored at the number of its kind. Its relation becomes two parallel lists:
  // `relation=Stone:0:2` adds the number of Stone to "keys" and {"destoryCount": 0, "leftCount":
  // 2} to "values".
  void SetDropConfig(const Line& line) {
    const size_t kind = Index(ParseKind(line.Word(1, "a kind"), line.Where()));
    JsonObject config = Fields(line, {"relation"});
    JsonObject relation = {{"keys", JsonArray()}, {"values", JsonArray()}};
    for (const std::string& entry : line.List("relation")) {
      const std::vector<std::string> parts = SplitList(entry, ":");
      if (parts.size() != 3) {
        line.Fail("a relation is kind:destroyed:left, as in Stone:0:2");
      }
      relation["keys"].as_array().push_back(Index(ParseKind(parts[0], line.Where())));
      relation["values"].as_array().push_back({{"destoryCount", ParseInteger(parts[1], line.Where())},
                                               {"leftCount", ParseInteger(parts[2], line.Where())}});
    }
    config["relation"] = std::move(relation);
    m_stage.at("dropConfigs").as_array().at(kind) = config;
    // The stage has taken its copy above, so the config can be moved from here, but not earlier.
    // The empty list name says that `dropConfigs` is itself the array.
    m_records.push_back({"dropConfigs", "", kind, std::move(config), line.Where()});
    Remember("dropConfigs", line.Where());
  }

  // The legend and the grids.

  void ReadLegend() {
    for (const Items& entry : m_level.legend) {
      // `emplace` does not replace an entry, so a symbol given twice is caught along with the two
      // built-in ones. The map points into `m_level`, which is const and lives as long as the
      // builder, so the pointers stay good.
      if (entry.symbol == kHole || entry.symbol == kPlainCell || !m_legend.emplace(entry.symbol, &entry).second) {
        throw SourceError(entry.items.front().Where(), fmt::format("\"{}\" has a meaning already", entry.symbol));
      }
    }
  }

  void PlaceGrids() {
    if (m_level.grids.empty()) {
      throw SourceError(m_source.At(1), "a level needs a grid");
    }
    // The first grid decides which cells exist, and further grids only add items to them.
    for (size_t grid = 0; grid < m_level.grids.size(); ++grid) {
      const auto& rows = m_level.grids[grid];
      if (rows.size() > kBoardRows) {
        // Indexing with the limit gives the first row too many, so the error names that row's
        // line.
        throw SourceError(rows[kBoardRows].second, fmt::format("the board has {} rows", kBoardRows));
      }
      for (int y = 0; y < std::ssize(rows); ++y) {
        PlaceRow(rows[y].first, y, rows[y].second, grid == 0);
      }
    }
  }

  void PlaceRow(const std::string& row, int y, const Location& where, bool makesCells) {
    if (row.size() > kBoardColumns) {
      throw SourceError(where, fmt::format("the board has {} columns", kBoardColumns));
    }
    for (int x = 0; x < std::ssize(row); ++x) {
      const char symbol = row[x];
      // A blank counts as a hole, so a further grid needs to show only the cells that it adds to.
      if (symbol == kHole || symbol == ' ') {
        continue;
      }
      const Position cell(x, y);
      if (makesCells) {
        m_cells[cell.ToInt()].emplace().where = where;
        // A new cell starts with this flag set, and the legend item `empty` clears it again.
        m_cells[cell.ToInt()]->flags[static_cast<int>(GridFlag::Generate)] = 1;
      }
      PlaceSymbol(symbol, cell, where);
    }
  }

  void PlaceSymbol(char symbol, Position cell, const Location& where) {
    // This comes before the test for a plain cell, so a later grid cannot put even an "o" outside
    // the first one. For the first grid, `PlaceRow` has just made the cell.
    if (!m_cells[cell.ToInt()]) {
      throw SourceError(where, fmt::format("{} is no cell of the first grid", cell.ToString()));
    }
    if (symbol == kPlainCell) {
      return;
    }
    const auto entry = m_legend.find(symbol);
    if (entry == m_legend.end()) {
      throw SourceError(where, fmt::format("\"{}\" is not in the legend", symbol));
    }
    for (const Line& item : entry->second->items) {
      // Items apply from left to right, and each is read anew for every cell that bears the
      // symbol.
      PlaceItem(item, cell);
      item.RejectUnread();
    }
  }

  // The first test that fits wins: special words, then cell lists, then containers. What is left
  // must be a kind, and `ParseKind` refuses it if not. The cell has to exist, which `PlaceSymbol`
  // has made sure of.
  void PlaceItem(const Line& item, Position cell) {
    CellPlan& plan = *m_cells[cell.ToInt()];
    const std::string& word = item.Name();
    if (word == "empty") {
      plan.flags[static_cast<int>(GridFlag::Generate)] = 0;
    } else if (word == "flag") {
      for (size_t index = 1; index < item.WordCount(); ++index) {
        plan.flags[static_cast<int>(ParseFlag(item.Word(index, "a flag"), item.Where()))] = 1;
      }
    } else if (word == "born") {
      AddBirths(plan, item, 1);
    } else if (std::ranges::find(kCellLists, word) != std::end(kCellLists)) {
      m_stage.at(word).as_array().push_back(cell.ToInt());
      Remember(word, item.Where());
    } else if (IsContainer(word)) {
      PlaceRecord(word, cell, item, 1);
    } else {
      PlaceElement(plan, item, cell);
    }
  }

  // A layer of a cell holds one element, so `Ice hp=2 + Block red` works only while the two kinds
  // lie in different layers. This holds across grids too, since they fill the same plan.
  void PlaceElement(CellPlan& plan, const Line& item, Position cell) {
    const GameElements kind = ParseKind(item.Name(), item.Where());
    // Parameters do not count as words, so `Ice hp=2` has one word and no colour.
    const TBlockColor color =
        item.WordCount() > 1 ? ParseBlockColor(item.Word(1, "a colour"), item.Where()) : TBlockColor::None;
    const int layer = LayerOf(ElementLayers(), kind);
    GridData& held = plan.layers.at(layer);
    if (held.element != GameElements::None) {
      item.Fail(fmt::format("{} has {} in layer {} already", cell.ToString(), EnumName(held.element), layer));
    }
    held = {kind, color, item.Integer("hp", GameUitil::GetElementDefaultHp(kind))};
  }

  // `firstWord` is where bare words are no longer allowed: 1 for a legend item, whose word 0 is
  // the container, and 2 for a `record` line, whose word 1 is.
  void PlaceRecord(const std::string& container, std::optional<Position> cell, const Line& line, size_t firstWord) {
    if (!IsContainer(container)) {
      line.Fail(fmt::format("\"{}\" is no container of records", container));
    }
    if (line.WordCount() > firstWord) {
      line.Fail(fmt::format("\"{}\" is not a field=value", line.Word(firstWord, "")));
    }
    JsonObject record;
    const std::string_view anchor = AnchorOf(container);
    if (cell && !anchor.empty()) {
      record[anchor] = CellJson(*cell);
    }
    // Fields are set after the anchor, so a source that names the anchor itself replaces the whole
    // cell written above.
    for (auto& [key, value] : Fields(line, {"at"})) {
      record[key] = value;
    }
    Json& member = m_stage.at(container);
    if (member.as_object().contains("keys")) {
      AddByGridId(container, cell, std::move(record), line);
    } else {
      // `IsContainer` has made sure that an object without "keys" has exactly one member, which is
      // an array, so the first member is the list, whatever its name.
      JsonArray& list = member.as_object().begin()->value().as_array();
      list.push_back(record);
      m_records.push_back({container, member.as_object().begin()->key(), list.size() - 1, record, line.Where()});
    }
    Remember(container, line.Where());
  }

  // Appends to "keys" and "values" together. Entry i of one belongs to entry i of the other, so
  // the two must stay equally long. A second record of the container for the same cell is refused.
  void AddByGridId(const std::string& container, std::optional<Position> cell, JsonObject record, const Line& line) {
    if (!cell) {
      line.Fail(fmt::format("a record of {} needs its cell: at=x,y", container));
    }
    JsonArray& keys = m_stage.at(container).at("keys").as_array();
    JsonArray& values = m_stage.at(container).at("values").as_array();
    if (std::ranges::find(keys, Json(cell->ToInt())) != keys.end()) {
      line.Fail(fmt::format("{} has a record of {} already", cell->ToString(), container));
    }
    keys.push_back(cell->ToInt());
    values.push_back(record);
    m_records.push_back({container, "values", values.size() - 1, std::move(record), line.Where()});
  }

  // The lines that need the cells.

  void SetAfterGrid(const Line& line) {
    if (line.Name() == "births") {
      SetTopBirths(line);
    } else if (line.Name() == "path") {
      AddPath(line);
    }
  }

  // Rows are numbered downwards, so the first cell found in a column is its top one, and the
  // `break` leaves the cells below it alone. A column without cells gets nothing.
  void SetTopBirths(const Line& line) {
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        if (m_cells[Position::ToInt(x, y)]) {
          AddBirths(*m_cells[Position::ToInt(x, y)], line, 1);
          break;
        }
      }
    }
    line.RejectUnread();
  }

  // `path 0,0 0,1 0,2` has four words and makes two links, from 0,0 to 0,1 and from 0,1 to 0,2.
  void AddPath(const Line& line) {
    if (line.WordCount() < 3) {
      line.Fail("a path runs through two cells at least");
    }
    std::vector<Position> cells;
    for (size_t index = 1; index < line.WordCount(); ++index) {
      cells.push_back(ParseCell(line.Word(index, "a cell"), line.Where()));
    }
    for (size_t index = 0; index + 1 < cells.size(); ++index) {
      Link(cells[index], cells[index + 1], line);
    }
    line.RejectUnread();
  }

  // A link is stored at both ends, as `toGrid` of one cell and in a free slot of `fromGrids` of
  // the other, and the two must agree. A cell leads on to one cell but can be fed by as many as
  // `fromGrids` has slots, so paths may join but not fork.
  void Link(Position from, Position to, const Line& line) {
    PathData& leaving = PathAt(from, line);
    PathData& entering = PathAt(to, line);
    if (leaving.toGrid != PathData::kNoLink) {
      line.Fail(fmt::format("{} leads on already", from.ToString()));
    }
    const auto feeder = std::ranges::find(entering.fromGrids, PathData::kNoLink);
    if (feeder == entering.fromGrids.end()) {
      line.Fail(fmt::format("{} is fed by four cells already", to.ToString()));
    }
    leaving.toGrid = to.ToInt();
    *feeder = from.ToInt();
  }

  // Makes the path data on first use, so that a cell on no path keeps its null pointer. Later
  // faults in the cell's path are laid to the line that touched it first.
  PathData& PathAt(Position cell, const Line& line) {
    std::optional<CellPlan>& plan = m_cells[cell.ToInt()];
    if (!plan) {
      line.Fail(fmt::format("a path leads through {}, which is no cell", cell.ToString()));
    }
    if (!plan->path) {
      plan->path = std::make_shared<PathData>();
      plan->pathWhere = line.Where();
    }
    return *plan->path;
  }

  // Only cells of the grid are written. The other places keep their default entry in `Datas` and
  // an empty "target" in the two other members.
  void WriteCells() {
    JsonArray& stored = m_stage.at("Datas").at("values").as_array();
    JsonArray flags(kBoardCells, JsonObject{{"target", JsonArray()}});
    // Copied while the entries are still blank, so both lists start with an empty "target" for
    // each place on the board.
    JsonArray births = flags;
    for (int gridId = 0; gridId < kBoardCells; ++gridId) {
      if (const std::optional<CellPlan>& plan = m_cells[gridId]) {
        const Position cell = Position::CreatePosition(gridId);
        // `Datas` is stored column by column, so cell (2,1) goes to slot 1 + 2 * kBoardRows, while
        // the two other lists are indexed by grid id.
        stored.at(cell.y + kBoardRows * cell.x) = ToJson(DataItem{plan->layers, plan->path});
        flags[gridId] = ToJson(IntArray{AnySet(plan->flags)});
        births[gridId] = ToJson(IntArray{AnySet(plan->births)});
        // The name with the cell in it gives the exact place. The plain names below keep the first
        // cell met, as `Remember` does not overwrite.
        Remember("Datas" + cell.ToString(), plan->where);
        Remember("Datas", plan->where);
        Remember("GridSettings", plan->where);
        Remember("Births", plan->where);
        if (plan->pathWhere) {
          Remember("Path" + cell.ToString(), *plan->pathWhere);
          Remember("toGrid", *plan->pathWhere);
          Remember("fromGrids", *plan->pathWhere);
        }
      }
    }
    m_stage.at("GridSettings").at("target") = std::move(flags);
    m_stage.at("Births").at("target") = std::move(births);
  }

  // What the game makes of it.

  std::shared_ptr<StageData> Parse() const {
    try {
      return ParseLevelFile(WriteJson(m_stage));
    } catch (const LevelError& error) {
      // The reader worked on text that was made here, so its fault belongs to no source line, and
      // the error points at the first one.
      throw SourceError(m_source.At(1), fmt::format("the level file would not read: {}", error.what()));
    }
  }

  void CheckRecordFields(const StageData& stage) const {
    // Back in JSON, a field that the game's reader did not take up is missing. Finding a record by
    // its index relies on the lists keeping their order through reading and writing.
    const Json read = ToJson(stage);
    for (const WrittenRecord& record : m_records) {
      const Json& member = read.at(record.member);
      const Json& item = (record.list.empty() ? member : member.at(record.list)).at(record.index);
      std::vector<std::string> unknown;
      FindUnknownFields(record.fields, item, "", unknown);
      if (!unknown.empty()) {
        throw SourceError(record.where, fmt::format("a record of {} has no field \"{}\"", record.member, unknown[0]));
      }
    }
  }

  void CheckFaults(const StageData& stage) const {
    const std::vector<std::string> faults = ValidateStage(stage);
    if (faults.empty()) {
      return;
    }
    // A fault "ColorCount: ..." leads to the line that set `ColorCount`. If the source set no such
    // member, the error points at the first line. The first fault alone picks the place, while the
    // message joins them all.
    const std::string member = faults.front().substr(0, faults.front().find(':'));
    const auto place = m_places.find(member);
    throw SourceError(place == m_places.end() ? m_source.At(1) : place->second,
                      fmt::format("the game would refuse this level: {}", Join(faults, "; ")));
  }

  /// A goal of a kind that nothing on the board makes could never be met, and the game would find no picture for it.
  void CheckGoalsAreMade(const StageData& stage) const {
    std::set<GameElements> present = stage.GetStageElements();
    present.merge(KindsOfRecords());
    // Runs over the goals that the source set, not over all slots, so unused slots are not tested.
    for (size_t index = 0; index < m_targetLines.size(); ++index) {
      const GameElements kind = stage.CollectTargets[index].target;
      if (!IsMade(stage, present, kind)) {
        throw SourceError(m_targetLines[index],
                          fmt::format("the goal of {} names a kind that nothing on this board makes", EnumName(kind)));
      }
    }
  }

  /// The kinds that the source places as records or in lists of cells, each named for its kind: "Palettes",
  /// "GlassBoxes".
  std::set<GameElements> KindsOfRecords() const {
    std::set<GameElements> kinds;
    for (const auto& [member, where] : m_places) {
      // Both endings are tried, as the name does not tell which one applies: "GlassBoxes" gives
      // GlassBox without "es", and "Palettes" gives Palette without "s". A stem that is no kind is
      // passed over, so `m_places` may hold other members too.
      for (const std::string_view plural : {"es", "s"}) {
        if (!std::string_view(member).ends_with(plural)) {
          continue;
        }
        if (const auto kind = ParseEnum<GameElements>(member.substr(0, member.size() - plural.size()), true)) {
          kinds.insert(*kind);
        }
      }
    }
    return kinds;
  }

  /// Pieces and special pieces come of refills and matches; the rest come of the board, its births, its drops, or a
  /// surprise chest on it.
  static bool IsMade(const StageData& stage, const std::set<GameElements>& present, GameElements kind) {
    if (GameUitil::IsBlock(kind) || GameUitil::IsBomb(kind) || kind == GameElements::XBomb || present.contains(kind)) {
      return true;
    }
    // The drops are indexed by kind. The list may end before this kind, and an entry may be null,
    // so both are tested before the entry is used.
    const size_t index = Index(kind);
    if (index < stage.dropConfigs.size() && stage.dropConfigs[index] && !stage.dropConfigs[index]->IsEmpty()) {
      return true;
    }
    return present.contains(GameElements::SupriseChest) && GameUitil::SupriseChestCanUseElement(kind);
  }

  /// The board draws a rope by the rope kind in its cell's layer, and the record holds its edges: a record alone would
  /// hold pieces apart with nothing to be seen.
  void CheckRopesAreDrawn(const StageData& stage) const {
    const int layer = LayerOf(stage.ElementLayerIndex, GameElements::Rope);
    const JsonArray& cells = m_stage.at("Ropes").at("keys").as_array();
    for (const WrittenRecord& record : m_records) {
      if (record.member != "Ropes") {
        continue;
      }
      // The index of the record fits "keys" too, which gives back its cell. A rope at a place
      // without a cell is passed over here.
      const Position cell = Position::CreatePosition(static_cast<int>(cells.at(record.index).to_number<int64_t>()));
      if (stage.HasCell(cell) && stage.Datas.target(cell.x, cell.y).Grids[layer].element != GameElements::Rope) {
        throw SourceError(record.where,
                          fmt::format("the rope at {} would not be drawn: its cell needs the kind as well, "
                                      "\"Rope + Ropes ...\"",
                                      cell.ToString()));
      }
    }
  }

  /// The swap must line up three of the pieces that the grid sets, which are all that the board is sure to hold.
  void CheckTeaching(const StageData& stage, const Line& line) const {
    const Position first = ParseCell(line.Word(1, "a cell"), line.Where());
    const Position second = ParseCell(line.Word(2, "another cell"), line.Where());
    line.RejectUnread();
    // The distances add up to 1 only for cells side by side: 4,1 and 4,2 give 0 + 1, a diagonal
    // gives 1 + 1, and a cell with itself gives 0.
    if (std::abs(first.x - second.x) + std::abs(first.y - second.y) != 1) {
      line.Fail("a swap is of two neighbouring cells");
    }
    std::array<TBlockColor, kBoardCells> colors = PresetColors(stage);
    if (colors[first.ToInt()] == TBlockColor::None || colors[second.ToInt()] == TBlockColor::None) {
      line.Fail("a swap that teaches is of two pieces that the grid sets");
    }
    std::swap(colors[first.ToInt()], colors[second.ToInt()]);
    // Either piece may complete a line, so both ends are tested, with the colours already swapped.
    if (!MakesLine(colors, first) && !MakesLine(colors, second)) {
      line.Fail(fmt::format("swapping {} and {} lines up no three pieces", first.ToString(), second.ToString()));
    }
  }

  static std::array<TBlockColor, kBoardCells> PresetColors(const StageData& stage) {
    // Places without a set piece keep the zero value, so `None` has to be the zero value of
    // `TBlockColor`. A Block placed without a colour holds `None` as well and does not count as
    // set.
    std::array<TBlockColor, kBoardCells> colors{};
    const int layer = LayerOf(stage.ElementLayerIndex, GameElements::Block);
    for (const Position cell : stage.Cells()) {
      const GridData& held = stage.Datas.target(cell.x, cell.y).Grids[layer];
      if (held.element == GameElements::Block) {
        colors[cell.ToInt()] = held.color;
      }
    }
    return colors;
  }

  // `run` counts the neighbours of the same colour in one direction without the cell itself, hence
  // the 1: two to the left and none to the right make 1 + 0 + 2 = 3. The axes are not added
  // together, so three pieces around a corner are no line. `IsAvailable` must be tested before the
  // colour, as it keeps the index on the board.
  static bool MakesLine(const std::array<TBlockColor, kBoardCells>& colors, Position cell) {
    const auto run = [&](int dx, int dy) {
      int length = 0;
      for (Position next(cell.x + dx, cell.y + dy); next.IsAvailable() && colors[next.ToInt()] == colors[cell.ToInt()];
           next = Position(next.x + dx, next.y + dy)) {
        ++length;
      }
      return length;
    };
    return 1 + run(1, 0) + run(-1, 0) >= kMatchLength || 1 + run(0, 1) + run(0, -1) >= kMatchLength;
  }

  // Helpers.

  template <class E>
  static size_t Index(E value) {
    return static_cast<size_t>(value);
  }

  static GridFlag ParseFlag(std::string_view word, const Location& where) {
    const std::optional<GridFlag> flag = ParseEnum<GridFlag>(word, true);
    return flag && *flag != GridFlag::Max ? *flag : throw SourceError(where, fmt::format("\"{}\" is no flag", word));
  }

  // A list of zeros is stored as an empty one, while {0, 1, 0} keeps its full length, since the
  // position says which flag or kind is meant.
  static std::vector<int> AnySet(const std::vector<int>& values) {
    return std::ranges::any_of(values, [](int value) { return value != 0; }) ? values : std::vector<int>();
  }

  // Sets entries and clears none, so the kinds of a `born` item and of a `births` line add up in
  // one cell.
  static void AddBirths(CellPlan& plan, const Line& line, size_t firstWord) {
    if (line.WordCount() <= firstWord) {
      line.Fail("name the kinds that are born");
    }
    for (size_t index = firstWord; index < line.WordCount(); ++index) {
      plan.births[Index(ParseKind(line.Word(index, "a kind"), line.Where()))] = 1;
    }
  }

  /// The stored form of a plain list of numbers, such as `ColorWeight`.
  static bool IsListOfValues(const Json& member) {
    return member.is_object() && member.as_object().size() == 1 && member.as_object().contains("target");
  }

  // Two shapes count: an object with "keys" and "values", or one whose only member is an array not
  // named "target". The defaults are asked, so the answer does not depend on what has been placed.
  bool IsContainer(std::string_view name) const {
    const Json* member = FindMember(m_defaults, name);
    if (!member || !member->is_object()) {
      return false;
    }
    const JsonObject& object = member->as_object();
    return (object.contains("keys") && object.contains("values")) ||
           (object.size() == 1 && object.begin()->value().is_array() && !IsListOfValues(*member));
  }

  std::vector<int> ElementLayers() const {
    std::vector<int> layers;
    for (const Json& layer : m_stage.at("ElementLayerIndex").as_array()) {
      layers.push_back(static_cast<int>(layer.to_number<int64_t>()));
    }
    return layers;
  }

  static JsonArray Values(const Line& line, size_t firstWord) {
    JsonArray values;
    // Each word is parsed alone, so `3 4` gives [3, 4], whereas the single word `3,4` gives a list
    // with one cell in it.
    for (size_t index = firstWord; index < line.WordCount(); ++index) {
      values.push_back(ParseValue(line.Word(index, ""), line.Where()));
    }
    return values;
  }

  /// The parameters of the line, but for those that the caller reads itself.
  static JsonObject Fields(const Line& line, std::initializer_list<std::string_view> others) {
    JsonObject fields;
    for (const std::string& key : line.Keys()) {
      if (std::ranges::find(others, key) == others.end()) {
        SetField(fields, key, ParseValue(line.Text(key), line.Where()));
      }
    }
    return fields;
  }

  // `emplace` keeps the first place noted for a member, so later calls for it change nothing.
  void Remember(const std::string& member, const Location& where) { m_places.emplace(member, where); }

  // Held by reference, so the source must outlive the builder.
  const Source& m_source;
  const LevelSource m_level;
  Json m_stage;
  // Initialised from `m_stage`, so it must be declared after it. It keeps the shape of each member
  // while `m_stage` is filled.
  const Json m_defaults;
  std::map<char, const Items*> m_legend;
  // Indexed by grid id, and empty where the first grid has no cell.
  std::array<std::optional<CellPlan>, kBoardCells> m_cells;
  size_t m_targetCount = 0;
  /// Where each goal is set, in the order of the goals.
  std::vector<Location> m_targetLines;
  std::vector<WrittenRecord> m_records;
  /// Where the source sets each member, for the game's faults, which name the member.
  std::map<std::string, Location> m_places;
};

}  // namespace

void CompileLevel(const Source& source, Output& output) {
  const std::shared_ptr<StageData> stage = LevelBuilder(source).Build();
  // Written from the checked stage and not from the builder's JSON, so the asset holds what the
  // game's reader took up.
  output.AddAsset(NameKind::Data, source.AssetFolder() + source.Stem(), ToJsonText(*stage), source.At(1));
}

std::shared_ptr<StageData> CompileLevelText(std::string_view text, const std::string& file) {
  const SourceFiles files = {{file, std::string(text)}};
  // The builder only refers to this temporary `Source`, which lives until the end of the full
  // expression. `Build` therefore has to be called within it.
  return LevelBuilder(Source(files, file)).Build();
}

}  // namespace lh::bake
