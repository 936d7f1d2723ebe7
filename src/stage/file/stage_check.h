#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/stage_data.h"

namespace lh {

/// The validator's words: it tests the numbers that the board will use as indexes, and gathers what is wrong. Each
/// test returns whether it passed.
class StageCheck {
 public:
  explicit StageCheck(const StageData& stage) : m_stage(stage) {}

  const StageData& Stage() const { return m_stage; }
  const std::vector<std::string>& Faults() const { return m_faults; }

  /// Names the member of the file that the following tests are about.
  StageCheck& In(std::string member);

  bool Require(bool holds, std::string_view fault);
  /// Both ends are included.
  bool InRange(std::string_view what, int value, int min, int max);
  bool Length(size_t length, size_t expected);

  bool Kind(GameElements kind);
  bool Color(TBlockColor color);
  bool Direction(TDirection direction);
  bool Target(const CollectItem& target);

  bool GridId(int gridId);
  bool OnBoard(Position cell);
  bool OnBoard(const Footprint& cells);
  /// `UnAvailablePos`, or a cell that is no hole.
  bool Link(Position cell);

 private:
  const StageData& m_stage;
  std::string m_member;
  std::vector<std::string> m_faults;
};

/// Drop paths, portals and robots' roads.
void CheckLinks(StageCheck& check);
/// The obstacles' records. A kind with needs of its own adds them in obstacle_checks.cpp.
void CheckObstacles(StageCheck& check);

}  // namespace lh
