/*
 * Runs one line of a script: its first word picks a command from several tables, and that command
 * reads the rest of the line from the same `Arguments`. `get` and `expect` pick a query in the
 * same way, and `expect` then decides how strictly the answer must match. Paths of node names are
 * resolved here too, for the commands and queries that work on the scene.
 */
#include "drive/commands.h"

#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"

namespace lh::drive {
namespace {

// Tables are searched in the order given, so the first row of a name hides later ones. The result
// refers into the table itself, which must therefore outlive the call.
template <class Row>
const Row& FindRow(std::initializer_list<std::span<const Row>> tables, const std::string& name) {
  for (const std::span<const Row> table : tables) {
    if (const auto row = std::ranges::find(table, name, &Row::name); row != table.end()) {
      return *row;
    }
  }
  throw CommandError("\"" + name + "\" is unknown");
}

const Query& ReadQuery(Arguments& arguments) {
  return FindRow({EngineQueries(), GameQueries(), LevelQueries()}, arguments.Word("WHAT"));
}

// Looks at the top level only: {"x": 640} fits a record that also has "y", but a nested object
// must be equal in full.
bool HasMembers(const JsonObject& expected, const JsonObject& record) {
  return std::ranges::all_of(expected, [&record](const auto& member) {
    const Json* actual = record.if_contains(member.key());
    return actual && *actual == member.value();
  });
}

/// An entry of a history matches where it holds what is expected, and records in it some members, at any depth.
bool IsExcerptOf(const Json& expected, const Json& entry) {
  // Only objects may be named in part; an array inside an entry has to match whole.
  if (!expected.is_object() || !entry.is_object()) {
    return expected == entry;
  }
  const JsonObject& record = entry.as_object();
  return std::ranges::all_of(expected.as_object(), [&record](const auto& member) {
    const Json* actual = record.if_contains(member.key());
    return actual && IsExcerptOf(member.value(), *actual);
  });
}

// One pass in which each entry serves at most one expectation: ["a", "b"] fits ["a", "c", "b"],
// while ["b", "a"] still waits for "a" at the end.
bool HappenedInOrder(const JsonArray& expected, const JsonArray& history) {
  auto next = expected.begin();
  for (const Json& entry : history) {
    if (next != expected.end() && IsExcerptOf(*next, entry)) {
      ++next;
    }
  }
  // An empty list would fit any history, so it is left to the plain comparison in `Expect`, which
  // accepts it only when nothing has happened.
  return !expected.empty() && next == expected.end();
}

Reply Get(Run& run, Arguments& arguments) {
  return ReadQuery(arguments).answer(run, arguments);
}

Reply Expect(Run& run, Arguments& arguments) {
  const Query& query = ReadQuery(arguments);
  // The query takes its own words first; what remains of the line is the expected value.
  const Json actual = query.answer(run, arguments);
  const Json expected = arguments.RestAsJson("the expected value");
  // Only the expected value's kind is tested, so a query marked `is_history` must answer with an
  // array and one marked `is_record` with an object.
  const bool is_excerpt =
      (query.is_history && expected.is_array() && HappenedInOrder(expected.as_array(), actual.as_array())) ||
      (query.is_record && expected.is_object() && HasMembers(expected.as_object(), actual.as_object()));
  if (actual != expected && !is_excerpt) {
    throw CommandError("got " + WriteJson(actual));
  }
  return {};
}

Reply Allow(Run& run, Arguments& arguments) {
  run.Allow(arguments.RestAsText("TEXT"));
  return {};
}

constexpr Command kCheckingCommands[] = {{"get", Get}, {"expect", Expect}, {"allow", Allow}};

std::vector<Ref<Node>> FindAllWithin(const std::vector<Ref<Node>>& scopes, const std::string& name) {
  std::vector<Ref<Node>> found;
  for (const Ref<Node>& scope : scopes) {
    scope->Visit(Inactive::Include, [&](const Node& node) {
      if (node.Name() == name) {
        found.push_back(node.FindPath(""));
      }
    });
  }
  return found;
}

}  // namespace

Reply Perform(Run& run, std::string_view line) {
  Arguments arguments(line);
  const Command& command =
      FindRow<Command>({kCheckingCommands, EngineCommands(), InputCommands(), GameCommands(), LevelCommands()},
                       arguments.Word("COMMAND"));
  // Only the command knows how many words it takes, so leftover words fail the line after it has
  // acted. An error logged meanwhile fails it too, and the reply is dropped.
  Reply reply = command.perform(run, arguments);
  arguments.ExpectEnd();
  run.ThrowLoggedError();
  return reply;
}

std::vector<Ref<Node>> FindAll(std::string_view path) {
  std::vector<Ref<Node>> candidates = Scene::Roots();
  for (const std::string& name : Split(path, '/')) {
    // A name that fits nothing leaves no scopes for the next, so the result is empty and nothing
    // is thrown.
    candidates = FindAllWithin(candidates, name);
  }
  return candidates;
}

std::optional<std::array<Vec2, 4>> ScreenCorners(const Node& node) {
  const Ref<Box> box = node.Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(node);
  if (!box || !canvas || !canvas->GetCamera()) {
    return std::nullopt;
  }
  std::array<Vec2, 4> corners;
  // Keeps the order of `WorldCorners`, on which callers rely when they unpack the four by
  // position.
  std::ranges::transform(box->WorldCorners(), corners.begin(),
                         [&](const DVec3& corner) { return Vec2(canvas->GetCamera()->WorldToScreen(corner)); });
  return corners;
}

Ref<Node> FindTarget(std::string_view path) {
  const std::vector<Ref<Node>> candidates = FindAll(path);
  if (candidates.empty()) {
    throw CommandError("there is no " + std::string(path));
  }
  // Falling back to an inactive node lets the `shown` query answer false instead of failing.
  const auto active = std::ranges::find_if(candidates, [](const Ref<Node>& node) { return node->IsActive(); });
  return active != candidates.end() ? *active : candidates.front();
}

}  // namespace lh::drive
