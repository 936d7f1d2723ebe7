/*
 * Compiles a tutorial source into the JSON data asset that the engine loads. FtueReader turns each
 * block of lines into a step: the first line gives the id and trigger, the following ones add
 * pages, or add texts and lights to the latest page. A finished step is judged as a whole, against
 * the game's own rule and, for a drag at game start, against the swap taught by the level's
 * source. CompileFtue then compares the triggers of all steps and adds the asset last, so a source
 * that fails a check adds none. Text keys are registered in the output while the lines are read.
 */
#include "bake/ftue/ftue_compiler.h"

#include <fmt/format.h>

#include <set>

#include "bake/levels/level_source.h"
#include "bake/line.h"
#include "home_ui/ftue/ftue_data.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"

namespace lh::bake {
namespace {

using FTUE = FtueData::FTUE;

constexpr std::string_view kExtension = ".ftue";

// Turns a word into a value of the enum, or fails with the list of accepted names. The value is
// dereferenced right after the check, so this relies on Fail not returning.
template <NamedEnum E>
E EnumWord(const std::string& word, const Line& line) {
  const std::optional<E> value = ParseEnum<E>(word);
  if (!value) {
    line.Fail(fmt::format("\"{}\" is none of {}", word, Join(DescribeEnum(E()).names, " ")));
  }
  return *value;
}

// The fallback also fixes E, which lets callers pass the field's present value and name no type.
template <NamedEnum E>
E EnumParameter(const Line& line, std::string_view key, E fallback) {
  return line.Has(key) ? EnumWord<E>(line.Text(key), line) : fallback;
}

// Reads "0,-260" as {0, -260, 0}. When only two numbers are given, z becomes 0 and not the z of
// the fallback, which counts only if the key is absent.
Vec3 Vector3(const Line& line, std::string_view key, Vec3 fallback) {
  if (!line.Has(key)) {
    return fallback;
  }
  const std::vector<float> numbers = line.Numbers(key);
  if (numbers.size() < 2 || numbers.size() > 3) {
    line.Fail(fmt::format("{} is two or three numbers", key));
  }
  return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0.0f};
}

/// A tutorial source, read into the records that the engine loads.
class FtueReader {
 public:
  // Keeps references to both arguments, so they must outlive the reader.
  FtueReader(const Source& source, Output& output) : m_source(source), m_output(output) {}

  FtueData Read() {
    FtueData data;
    for (const std::vector<Line>& block : ReadBlocks(m_source)) {
      auto step = std::make_shared<FTUE>(ReadStep(block));
      data.ftues.push_back(step);
    }
    if (data.ftues.empty()) {
      throw SourceError(m_source.At(1), "a tutorial source needs a step");
    }
    return data;
  }

 private:
  // Expects a block with at least one line, since it takes the front one as the head.
  FTUE ReadStep(const std::vector<Line>& block) {
    const Line& head = block.front();
    if (head.IsIndented() || head.Name() != "step") {
      head.Fail("a step begins with \"step ID TRIGGER\"");
    }
    FTUE step;
    step.id = ParseInteger(head.Word(1, "an id"), head.Where());
    step.nickName = head.Text("nickName", "");
    step.condition = ReadTrigger(head);
    // Has to come after all reads of the head line, so that only parameters nobody asked for are
    // left to refuse. A new step parameter must be read above this point.
    head.RejectUnread();
    for (size_t index = 1; index < block.size(); ++index) {
      ReadPageLine(block[index], step);
    }
    // Asked only once the pages are in, because the rule judges the complete step. A step that the
    // game would drop becomes an error here instead of vanishing at run time.
    if (const std::optional<std::string> fault = step.Fault()) {
      head.Fail(fmt::format("the game would leave this step out: {}", *fault));
    }
    CheckTeaching(step, head);
    return step;
  }

  // Word 1 of the head line is the id, so the trigger is word 2. The parameters are read whatever
  // the trigger type is, and absent ones become 0 or empty text.
  static FTUE::Trigger ReadTrigger(const Line& line) {
    FTUE::Trigger trigger;
    trigger.type = EnumWord<FTUE::TriggerType>(line.Word(2, "a trigger"), line);
    trigger.stage = line.Integer("stage", 0);
    if (line.Has("dimensions")) {
      // Given dimensions replace the record's default list instead of extending it. Without the
      // parameter the default stays.
      trigger.dimensions.clear();
      for (const float dimension : line.Numbers("dimensions")) {
        trigger.dimensions.push_back(static_cast<int>(dimension));
      }
    }
    trigger.chapterId = line.Integer("chapter", 0);
    trigger.roomId = line.Integer("room", 0);
    trigger.showUI = line.Text("showUI", "");
    trigger.hideUI = line.Text("hideUI", "");
    trigger.furnitureId = line.Integer("furniture", 0);
    return trigger;
  }

  // Lines attach by order: a text or light goes to the last page read so far, so moving a line
  // below another page changes its owner. One that comes before the first page is an error.
  void ReadPageLine(const Line& line, FTUE& step) {
    const std::string& kind = line.Name();
    if (kind == "page") {
      step.items.push_back(ReadPage(line));
    } else if (kind == "text" || kind == "light") {
      if (step.items.empty()) {
        line.Fail(fmt::format("a {} belongs to a page above it", kind));
      }
      FTUE::Item& page = step.items.back();
      if (kind == "text") {
        page.contents.push_back(ReadText(line));
      } else {
        page.action.lightObjPaths.push_back(ReadLight(line));
      }
    } else {
      line.Fail(fmt::format("\"{}\" is none of page, text, light", kind));
    }
    line.RejectUnread();
  }

  // Serves both "text" lines and "page" lines, whose first word and duration describe the page's
  // opening text. The key is registered with its line, so a complaint about it can point there.
  FTUE::LanguageContent ReadText(const Line& line) {
    FTUE::LanguageContent text{line.Word(1, "a text key"), line.Number("duration", 0.0f)};
    m_output.Use(NameKind::TextKey, text.key, line.Where());
    return text;
  }

  // Each field passes its present value as the fallback, so a parameter left out keeps the
  // record's own default.
  FTUE::Item ReadPage(const Line& line) {
    FTUE::Item page;
    page.contents.push_back(ReadText(line));
    FTUE::ViewData& view = page.view;
    view.anchor = EnumParameter(line, "anchor", view.anchor);
    view.pos = Vector3(line, "pos", view.pos);
    view.scale = Vector3(line, "scale", view.scale);
    view.rotation = Vector3(line, "rotation", view.rotation);
    FTUE::Action& action = page.action;
    action.continueType = EnumParameter(line, "continue", action.continueType);
    action.fingerTo = EnumParameter(line, "finger", action.fingerTo);
    action.lightMode = EnumParameter(line, "light", action.lightMode);
    action.hideDialog = line.Flag("hideDialog");
    // The area has two dimensions but is read with the three-number helper: z is filled with 0 on
    // the way in and dropped on the way out.
    const Vec3 area = Vector3(line, "area", Vec3(action.lightArea, 0));
    action.lightArea = {area.x, area.y};
    action.lightPos = Vector3(line, "at", action.lightPos);
    return page;
  }

  static FTUE::Action::LightObj ReadLight(const Line& line) {
    FTUE::Action::LightObj light;
    light.uiObjPath = line.Text("path", "");
    light.roomLayer = static_cast<FTUE::RoomLayer>(line.Integer("layer", 0));
    // Without a cell the record's default coordinates stay, and FingerCell relies on HasGameXY to
    // tell such a light from one on the board.
    if (line.Has("cell")) {
      const std::vector<float> cell = line.Numbers("cell");
      if (cell.size() != 2) {
        line.Fail("a cell is x,y");
      }
      light.gameX = static_cast<FTUE::GameX>(cell[0]);
      light.gameY = static_cast<FTUE::GameY>(cell[1]);
    }
    light.fingerOrder = static_cast<FTUE::FingerOrder>(line.Integer("order", 0));
    light.fingerOffset = Vector3(line, "offset", light.fingerOffset);
    return light;
  }

  /// The cell with that finger order on the page, if one has it.
  static std::optional<Position> FingerCell(const FTUE::Item& page, FTUE::FingerOrder order) {
    for (const FTUE::Action::LightObj& light : page.action.lightObjPaths) {
      if (light.fingerOrder == order && light.HasGameXY()) {
        return Position(static_cast<int>(light.gameX), static_cast<int>(light.gameY));
      }
    }
    return std::nullopt;
  }

  /// The swap that the level's source says it teaches, if it says so.
  std::optional<std::pair<Position, Position>> TaughtSwap(int stage, const Location& askedAt) const {
    // The level's source name is built from the stage, so stage 1 reads "Stage1_1.level". The
    // step's head line is passed along as the place that asked for it.
    const Source level = m_source.Import(fmt::format("Stage{}_1.level", stage), askedAt);
    for (const Line& line : levels::ReadLevelSource(level).settings) {
      if (line.Name() == "teach") {
        return std::pair(levels::ParseCell(line.Word(1, "a cell"), line.Where()),
                         levels::ParseCell(line.Word(2, "another cell"), line.Where()));
      }
    }
    return std::nullopt;
  }

  // Concerns only steps triggered by GameStart, and in them only pages that continue on DragObj.
  // Each such page must match the swap by itself.
  void CheckTeaching(const FTUE& step, const Line& head) const {
    if (step.condition.type != FTUE::TriggerType::GameStart) {
      return;
    }
    for (const FTUE::Item& page : step.items) {
      if (page.action.continueType != FTUE::ContinueType::DragObj) {
        continue;
      }
      const auto taught = TaughtSwap(step.condition.stage, head.Where());
      if (!taught) {
        head.Fail(fmt::format("level {} teaches no swap to drag", step.condition.stage));
      }
      const auto first = FingerCell(page, FTUE::FingerOrder::Finger1);
      const auto second = FingerCell(page, FTUE::FingerOrder::Finger2);
      // A finger without a cell is an empty optional, which differs from any position, so a
      // missing light fails here too. Order matters: the right two cells with Finger1 and Finger2
      // exchanged are refused.
      if (first != taught->first || second != taught->second) {
        head.Fail(fmt::format("the drag must be the swap that level {} teaches: Finger1 at {}, Finger2 at {}",
                              step.condition.stage, taught->first.ToString(), taught->second.ToString()));
      }
    }
  }

  const Source& m_source;
  Output& m_output;
};

// Compares each step with those before it, so three steps give the pairs 2-1, 3-1 and 3-2.
// Triggers are equal when their JSON text is, which spares a comparison field by field.
void CheckDistinctTriggers(const FtueData& data, const Source& source) {
  // Steps that share an id share their record on purpose, so only a step that copies another's situation is wrong.
  for (size_t index = 0; index < data.ftues.size(); ++index) {
    for (size_t earlier = 0; earlier < index; ++earlier) {
      const FTUE::Trigger& a = data.ftues[index]->condition;
      const FTUE::Trigger& b = data.ftues[earlier]->condition;
      if (ToJsonText(a) == ToJsonText(b)) {
        throw SourceError(source.At(1), fmt::format("steps {} and {} have one trigger: the second never starts",
                                                    data.ftues[earlier]->id, data.ftues[index]->id));
      }
    }
  }
}

}  // namespace

void CompileFtue(const Source& source, Output& output) {
  const FtueData data = FtueReader(source, output).Read();
  // Must run before the asset is added, as it throws on a repeated trigger.
  CheckDistinctTriggers(data, source);
  output.AddAsset(NameKind::Data, source.Stem(), ToJsonText(data), source.At(1));
}

std::string CompileFtueText(std::string_view text, const std::string& file) {
  const SourceFiles files{{file, std::string(text)}};
  Output output;
  CompileFtue(Source(files, file), output);
  // The output starts out empty, so its first entry is the asset that was just compiled.
  return output.entries.front().bytes;
}

}  // namespace lh::bake
