#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh {

struct RandomCommonReward;

/// What the developers' panel writes to the log for its tests, apart from the window that shows them.
namespace diagnostics {

/// The draws over which a prize table's odds are told.
inline constexpr int kDraws = 100000;

/// A line for each entry of the table: how often it comes up in `kDraws` draws, and the chance of it in percent.
std::string DrawOdds(const std::vector<RandomCommonReward>& table);

/// The number that the ad bridge's revenue test reads from a message: the third of its '|' pieces, up to any '&'.
/// Throws `std::out_of_range` for a message of fewer than three pieces.
std::string RevenuePiece(std::string_view message);

/// "state:null" before the advertising identifier's state is stored, else "state:" and that state.
std::string IDFAState();

}  // namespace diagnostics
}  // namespace lh
