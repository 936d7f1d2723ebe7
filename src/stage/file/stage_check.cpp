/*
 * Holds the tests that the validator is written in. They all come down to `Require`, which files a
 * fault under the member last named by `In`. Each hands its result back, so a caller can chain
 * tests with `&&` and stop before using a bad number.
 */
#include "stage/file/stage_check.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {
namespace {

/// Enough to mend a level by, and few enough for one log line.
constexpr size_t kMaxFaults = 10;

}  // namespace

StageCheck& StageCheck::In(std::string member) {
  m_member = std::move(member);
  return *this;
}

// The cap limits only the list. Once it is full, a failing test still returns false, so callers
// can go on relying on the answer.
bool StageCheck::Require(bool holds, std::string_view fault) {
  if (!holds && m_faults.size() < kMaxFaults) {
    m_faults.push_back(fmt::format("{}: {}", m_member, fault));
  }
  return holds;
}

bool StageCheck::InRange(std::string_view what, int value, int min, int max) {
  // The message is put together only for a value outside the range.
  return (value >= min && value <= max) ||
         Require(false, fmt::format("{} {} is outside {} to {}", what, value, min, max));
}

bool StageCheck::Length(size_t length, size_t expected) {
  return length == expected || Require(false, fmt::format("{} entries instead of {}", length, expected));
}

bool StageCheck::Kind(GameElements kind) {
  return InRange("kind", static_cast<int>(kind), 0, kElementCount - 1);
}

bool StageCheck::Color(TBlockColor color) {
  return InRange("colour", static_cast<int>(color), 0, static_cast<int>(TBlockColor::Super));
}

bool StageCheck::Direction(TDirection direction) {
  return Require(IsEnumMember(direction), EnumName(direction) + " is no direction");
}

bool StageCheck::Target(const CollectItem& target) {
  return Kind(target.target) && Color(target.color);
}

bool StageCheck::GridId(int gridId) {
  return InRange("grid id", gridId, 0, kBoardCells - 1);
}

bool StageCheck::OnBoard(Position cell) {
  return Require(cell.IsAvailable(), cell.ToString() + " is off the board");
}

bool StageCheck::OnBoard(const Footprint& cells) {
  // Stops at the first cell off the board, so one footprint adds at most one fault.
  return std::ranges::all_of(cells, [this](Position cell) { return OnBoard(cell); });
}

bool StageCheck::Link(Position cell) {
  // The board test comes first, so `HasCell` is asked only about cells within the board.
  return cell == Position::UnAvailablePos ||
         (OnBoard(cell) && Require(m_stage.HasCell(cell), "a link leads into the hole " + cell.ToString()));
}

}  // namespace lh
