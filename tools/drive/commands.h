#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "drive/arguments.h"
#include "drive/run.h"
#include "platform/core/json.h"
#include "platform/core/math.h"

namespace lh {
class Node;
}

namespace lh::drive {

/// What a command prints: a JSON value, or "ok" for none.
using Reply = std::optional<Json>;

struct Command {
  std::string_view name;
  Reply (*perform)(Run& run, Arguments& arguments);
};

/// Something that `get` and `expect` can look at.
struct Query {
  std::string_view name;
  Json (*answer)(Run& run, Arguments& arguments);
  /// The answer is a growing list of what has happened, of which `expect` may name just some, in their order, and of
  /// a record in it, at any depth, just some members.
  bool is_history = false;
  /// The answer is a record, of which `expect` may name just some members.
  bool is_record = false;
};

/// Performs one line of a script. Throws when it fails.
Reply Perform(Run& run, std::string_view line);

/// The node that a script's PATH means. Each name in it may lie at any depth below the one before; of several nodes
/// that fit, the first active one counts.
Ref<Node> FindTarget(std::string_view path);
/// Every node that a script's PATH means, shown or not, in the order of the scene.
std::vector<Ref<Node>> FindAll(std::string_view path);
/// The shown nodes that a script's PATH means, from the top of the screen down, as a player reads a list.
std::vector<Ref<Node>> FindShown(std::string_view path);

/// The corners of the node's box on the screen, in pixels up from the bottom-left: bottom-left, top-left, top-right and
/// bottom-right, as the box has them before it turns. None for a node that is not on the interface.
std::optional<std::array<Vec2, 4>> ScreenCorners(const Node& node);

/// Boots the game if it has not, leaves what it shows, and waits until the home is ready to enter a level.
void GoHome(Run& run);
/// The back key, as a player presses it.
void PressBack(Run& run);

std::span<const Command> EngineCommands();
std::span<const Query> EngineQueries();
std::span<const Command> InputCommands();
std::span<const Command> GameCommands();
std::span<const Query> GameQueries();
std::span<const Command> LevelCommands();
std::span<const Query> LevelQueries();

}  // namespace lh::drive
