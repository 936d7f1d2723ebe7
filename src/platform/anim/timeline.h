#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/tween.h"

namespace lh {

/// What a `Tween` handle leads to: one run of time, with its delay, loops and callbacks, that drives either a writer
/// or the parts of a sequence. The settings are plain fields, for `Tween` to fill in.
class Timeline {
 public:
  Timeline(Bond owner, float seconds, Callback<Tween::Writer()> begin);

  /// For sequences. Throws if the part cannot be taken over.
  void AddPart(double start, const std::shared_ptr<Timeline>& part);
  void AppendPart(const std::shared_ptr<Timeline>& part);
  void JoinPart(const std::shared_ptr<Timeline>& part) { AddPart(m_last_append, part); }
  void Lengthen(double seconds) { m_run_length += seconds; }

  /// Both return at once for a timeline that has ended.
  void Advance(double seconds);
  void Complete();
  void End();

  bool IsActive() const;
  bool IsComplete() const { return m_complete; }
  bool IsEndless() const { return runs < 0; }
  bool IsPart() const { return m_is_part; }

  Ease ease = Ease::OutQuad;
  std::optional<Curve> curve;
  double delay = 0;
  int runs = 1;
  Tween::Repeat repeat = Tween::Repeat::Restart;
  Action on_start;
  Action on_update;
  Action on_complete;
  bool playing = false;
  bool listed = false;

 private:
  struct Part {
    double start;
    std::shared_ptr<Timeline> timeline;
  };

  double Length() const;
  bool HasItsTargets() const;
  void Seek(double time);
  void Start();
  void Show(double position);
  void ShowRun(int64_t run, double progress);
  void SeekParts(double time);
  void Rewind();
  void Finish();

  Bond m_owner;
  double m_run_length;
  Callback<Tween::Writer()> m_begin;
  Tween::Writer m_writer;

  std::vector<Part> m_parts;
  double m_last_append = 0;
  double m_parts_time = 0;

  double m_elapsed = 0;
  /// The time on show, counted from the end of the delay; none before that.
  std::optional<double> m_position;
  int64_t m_run = 0;
  bool m_is_part = false;
  bool m_started = false;
  bool m_complete = false;
  bool m_ended = false;
};

}  // namespace lh
