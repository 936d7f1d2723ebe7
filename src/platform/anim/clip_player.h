#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/clip_target.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace lh {

/// Holds named clips and plays one at a time on its node and those below. A clip that does not loop stops on its last
/// pose; deactivating the node stops it where it is; disabling the player holds it. Wherever a name is asked for, an
/// empty one means the default clip.
///
/// In a template: `clip` (the default clip), `clips` (more names, apart by spaces), `autoplay` (true). An entry of
/// `clips` may be "NAME=CLIP": the player then plays the content's clip CLIP by the name NAME.
class ClipPlayer final : public Component {
 public:
  /// Replaces a clip of the same name. Without a name it goes by its own.
  void AddClip(std::shared_ptr<const Clip> clip, std::string name = {});
  /// None if the player does not hold it.
  std::shared_ptr<const Clip> FindClip(std::string_view name = {}) const;
  /// In seconds; 0 if the player does not hold it.
  float Length(std::string_view name = {}) const;

  const std::string& DefaultClip() const { return m_default; }
  void SetDefaultClip(std::string name) { m_default = std::move(name); }
  /// Whether the default clip starts whenever the node becomes active.
  void SetAutoplay(bool autoplay) { m_autoplay = autoplay; }

  /// Stops and rewinds any other clip; one that is playing already carries on. A clip that the player does not hold is
  /// added from the open bundles. False, with a content fault, if there is none.
  bool Play(std::string_view name = {});
  /// Stops and rewinds, leaving the nodes as they are.
  void Stop();
  /// Sets every clip's time to 0.
  void Rewind();
  /// Writes the playing clip's pose now, rather than in the next frame.
  void Sample();
  /// Stops, and shows a clip at that time.
  bool Pose(std::string_view name, float time);

  bool IsPlaying() const { return !m_playing.empty(); }
  bool IsPlaying(std::string_view name) const;

  /// A clip's time keeps growing while it loops.
  float ClipTime(std::string_view name = {}) const;
  void SetClipTime(std::string_view name, float time);
  /// 1 by default. A negative speed plays backwards, and passes cues in silence.
  void SetSpeed(std::string_view name, float speed);
  void SetSpeedOfAll(float speed);

  /// Raised with a cue's name. A listener may play another clip or destroy the node.
  Event<const std::string&>& OnCue() { return m_on_cue; }

  void Configure(const Attributes& attributes) override;

  /// The engine's call, once a frame.
  static void UpdateAll(float seconds);

 private:
  struct Slot {
    std::string name;
    std::shared_ptr<const Clip> clip;
    double time = 0;
    float speed = 1;
  };

  void OnEnable() override;
  void OnDisable() override;

  const Slot* FindSlot(std::string_view name) const;
  Slot* FindSlot(std::string_view name);
  Slot* FindOrLoadSlot(std::string_view name);
  void Advance(float seconds);
  void Show(std::shared_ptr<const Clip> clip, double time);
  ClipTarget& TargetOf(const Clip::Track& track);

  std::vector<Slot> m_slots;
  std::vector<ClipTarget> m_targets;
  std::string m_default;
  std::string m_playing;
  bool m_autoplay = true;
  Event<const std::string&> m_on_cue;
};

}  // namespace lh
