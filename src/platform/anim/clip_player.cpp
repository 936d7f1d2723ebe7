/*
 * Plays one named clip at a time on a node and those below it. Clips sit in slots, each with its
 * own time and speed, and m_playing names the slot that runs. UpdateAll drives the running
 * players: Advance moves the time, shows the pose, then raises the cues. An empty name stands for
 * the default clip, and a clip not yet in a slot is loaded when Play or Pose asks for it.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/assets/assets.h"
#include "platform/scene/attributes.h"
#include "platform/scene/scene.h"

namespace lh {
namespace {

/// So that steps which add up to the length, but for rounding, do end the clip.
constexpr double kRoundingSlack = 1e-5;

}  // namespace

void ClipPlayer::AddClip(std::shared_ptr<const Clip> clip, std::string name) {
  if (!clip) {
    return;
  }
  if (name.empty()) {
    name = clip->Name();
  }
  // A clip under a name in use replaces the old slot, and its time and speed start afresh. Slot
  // pointers obtained earlier do not survive this.
  std::erase_if(m_slots, [&](const Slot& slot) { return slot.name == name; });
  m_slots.push_back({std::move(name), std::move(clip)});
}

std::shared_ptr<const Clip> ClipPlayer::FindClip(std::string_view name) const {
  const Slot* slot = FindSlot(name);
  return slot ? slot->clip : nullptr;
}

float ClipPlayer::Length(std::string_view name) const {
  const Slot* slot = FindSlot(name);
  return slot ? slot->clip->length : 0;
}

bool ClipPlayer::Play(std::string_view name) {
  Slot* slot = FindOrLoadSlot(name);
  if (!slot) {
    return false;
  }
  // Playing the clip that already runs changes nothing, so it does not start over.
  if (slot->name != m_playing) {
    Stop();
    m_playing = slot->name;
    // Played backwards from 0, a clamped clip would end in its first step, so it starts from its
    // end.
    if (slot->speed < 0 && slot->time == 0) {
      slot->time = slot->clip->length;
    }
  }
  return true;
}

void ClipPlayer::Stop() {
  if (IsPlaying()) {
    // The exchange clears m_playing and still yields the old name, whose slot goes back to 0. The
    // nodes keep the pose they have.
    SetClipTime(std::exchange(m_playing, {}), 0);
  }
}

void ClipPlayer::Rewind() {
  for (Slot& slot : m_slots) {
    slot.time = 0;
  }
}

void ClipPlayer::Sample() {
  if (IsPlaying()) {
    Show(FindClip(m_playing), ClipTime(m_playing));
  }
}

// Shows one moment of a clip and leaves the player stopped; no cues are raised and the slot's time
// is not used.
bool ClipPlayer::Pose(std::string_view name, float time) {
  const Slot* slot = FindOrLoadSlot(name);
  if (!slot) {
    return false;
  }
  Stop();
  Show(slot->clip, time);
  return true;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const Slot* slot = FindSlot(name);
  return IsPlaying() && slot && slot->name == m_playing;
}

float ClipPlayer::ClipTime(std::string_view name) const {
  const Slot* slot = FindSlot(name);
  return slot ? static_cast<float>(slot->time) : 0;
}

void ClipPlayer::SetClipTime(std::string_view name, float time) {
  if (Slot* slot = FindSlot(name)) {
    slot->time = time;
  }
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
  // An infinite or NaN speed would spoil the slot's time for good, so it is ignored.
  if (Slot* slot = FindSlot(name); slot && std::isfinite(speed)) {
    slot->speed = speed;
  }
}

void ClipPlayer::SetSpeedOfAll(float speed) {
  for (const Slot& slot : m_slots) {
    SetSpeed(slot.name, speed);
  }
}

void ClipPlayer::Configure(const Attributes& attributes) {
  attributes.Read("clip", m_default);
  attributes.Read("autoplay", m_autoplay);
  std::istringstream names(m_default + " " + attributes.Text("clips").value_or(""));
  for (std::string name; names >> name;) {
    const size_t renamed = name.find('=');
    if (renamed == std::string::npos) {
      FindOrLoadSlot(name);
    } else {
      // "Open=PanelOpen" puts the asset PanelOpen in a slot named Open.
      AddClip(Assets::Find<Clip>(name.substr(renamed + 1)), name.substr(0, renamed));
    }
  }
}

void ClipPlayer::UpdateAll(float seconds) {
  for (const Ref<ClipPlayer>& player : Scene::Each<ClipPlayer>()) {
    // Tested for each player in turn, since the cues of one may stop or destroy another.
    if (player && player->IsRunning() && player->IsPlaying()) {
      player->Advance(seconds);
    }
  }
}

void ClipPlayer::OnEnable() {
  if (m_autoplay && !IsPlaying()) {
    Play();
  }
}

void ClipPlayer::OnDisable() {
  // If the node is still active, the clip and its time are kept, and OnEnable does not start it
  // again.
  if (!GetNode()->IsActive()) {
    Stop();
  }
}

const ClipPlayer::Slot* ClipPlayer::FindSlot(std::string_view name) const {
  const auto found = std::ranges::find(m_slots, name.empty() ? m_default : name, &Slot::name);
  return found == m_slots.end() ? nullptr : &*found;
}

ClipPlayer::Slot* ClipPlayer::FindSlot(std::string_view name) {
  return const_cast<Slot*>(std::as_const(*this).FindSlot(name));
}

ClipPlayer::Slot* ClipPlayer::FindOrLoadSlot(std::string_view name) {
  const std::string wanted(name.empty() ? m_default : name);
  if (!FindSlot(wanted)) {
    AddClip(Assets::Find<Clip>(wanted), wanted);
  }
  // The second search is needed because AddClip ignores a null clip; the result is then null.
  return FindSlot(wanted);
}

void ClipPlayer::Advance(float seconds) {
  Slot& slot = *FindSlot(m_playing);
  const std::shared_ptr<const Clip> clip = slot.clip;
  const double from = slot.time;
  double to = from + seconds * slot.speed;
  slot.time = to;
  // The clip stops before its last pose and cues go out, so a listener that plays another clip is
  // not cut off afterwards. Stop sets the slot to 0, hence the local `to`. With length 1, a `to`
  // of 0.999995 counts as the end and becomes 1.000015, so a cue at 1 is still raised. Backwards,
  // `to` lies below `from` and no cue is found.
  if (clip->wrap == Wrap::Clamp && (slot.speed < 0 ? to <= 0 : to + kRoundingSlack >= clip->length)) {
    to += std::copysign(2 * kRoundingSlack, slot.speed);
    Stop();
  }
  const Ref<ClipPlayer> self = this;
  Show(clip, to);
  for (const std::string& cue : clip->CuesBetween(from, to)) {
    if (self) {
      m_on_cue.RaiseGuarded(cue);
    }
  }
}

/// Switching a node on or off calls into the game, which may replace the clip or destroy the player.
void ClipPlayer::Show(std::shared_ptr<const Clip> clip, double time) {
  const float folded = WrapTime(clip->wrap, static_cast<float>(time), clip->length);
  const Ref<ClipPlayer> self = this;
  for (const Clip::Track& track : clip->tracks) {
    if (!self) {
      return;
    }
    const Ref<Node> node = track.path.empty() ? GetNode() : GetNode()->FindPath(track.path);
    if (!node) {
      continue;
    }
    const float value = track.curve.Evaluate(folded);
    if (track.channel == Clip::Channel::Active) {
      node->SetActive(value >= 0.5f);
    } else {
      TargetOf(track).Write(*node, track, value);
    }
  }
}

// Targets outlive a change of clip, so clips whose tracks a target serves share it. Adding one may
// move the others, so the reference is for use at once.
ClipTarget& ClipPlayer::TargetOf(const Clip::Track& track) {
  const auto found = std::ranges::find_if(m_targets, [&](const ClipTarget& target) { return target.Serves(track); });
  return found != m_targets.end() ? *found : m_targets.emplace_back(track);
}

}  // namespace lh
