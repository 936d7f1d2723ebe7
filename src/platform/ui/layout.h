#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

class Box;

/// Places the boxes of a node's active children, and can size the node to hold them. This happens at the end of every
/// frame, inner layouts first; `ArrangeNow` is for code that needs the result sooner. Children keep their own sizes.
///
/// Attributes: `padding` (left top right bottom); `align` (center, left, right, top, bottom, top-left...), where the
/// children sit when there is room to spare; `fit` (none, width, height, both).
class Layout : public Component {
 public:
  /// Brings the layouts on this node and below it up to date, whether or not the node is active.
  static void ArrangeNow(const Ref<Node>& node);
  /// For the engine.
  static void ArrangeAll();

  void Configure(const Attributes& attributes) override;

 protected:
  /// Where the children go, measured right and down from the top left corner of the block that they make up.
  struct Arrangement {
    std::vector<Rect> places;
    Vec2 size{0};
  };

  virtual Arrangement Plan(const std::vector<Vec2>& sizes, Vec2 room) const = 0;

  /// From 0 to 1, rightwards and downwards.
  Vec2 Alignment() const { return {m_alignment.x, 1 - m_alignment.y}; }

 private:
  void Arrange();

  Vec4 m_padding{0};
  Vec2 m_alignment{0.5f};
  glm::bvec2 m_fit{false};
};

/// Children side by side along one axis. Attributes: `spacing`, which may be negative; `wrap`: children that would
/// run past the room start a new line beside the first, rightwards for a column and downwards for a row.
class LineLayout : public Layout {
 public:
  float Spacing() const { return m_spacing; }
  void SetSpacing(float spacing) { m_spacing = spacing; }

  void Configure(const Attributes& attributes) override;

 protected:
  explicit LineLayout(int axis) : m_axis(axis) {}

 private:
  /// The first child of each line, and one past the last child.
  std::vector<size_t> LineStarts(const std::vector<Vec2>& sizes, float room) const;
  Arrangement Plan(const std::vector<Vec2>& sizes, Vec2 room) const override;

  int m_axis;
  float m_spacing = 0;
  bool m_wrap = false;
};

/// From left to right.
class Row final : public LineLayout {
 public:
  Row() : LineLayout(0) {}
};

/// From top to bottom.
class Column final : public LineLayout {
 public:
  Column() : LineLayout(1) {}
};

/// Children in rows of equal cells, each given the cell's size.
///
/// Attributes: `cell`, `spacing`, `columns` (as many as fit if absent).
class Grid final : public Layout {
 public:
  void SetCellSize(Vec2 size) { m_cell = size; }
  void SetColumns(int columns) { m_columns = columns; }

  void Configure(const Attributes& attributes) override;

 private:
  Arrangement Plan(const std::vector<Vec2>& sizes, Vec2 room) const override;

  Vec2 m_cell{100};
  Vec2 m_spacing{0};
  int m_columns = 0;
};

/// Keeps a child out of its parent's layout: a backdrop, say, or a badge.
class IgnoreLayout final : public Component {};

/// Sizes a node to its text. Attributes: `fit` (width, height, both); `maxWidth`, beyond which the text wraps.
class FitText final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

 private:
  friend class Layout;

  void Fit();

  glm::bvec2 m_fit{true};
  float m_max_width = 0;
};

/// How many cells of that width fit side by side in the room; at least one.
int ColumnsThatFit(float room, float cell_width, float spacing);

}  // namespace lh
