#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/particle_settings.h"

namespace lh {

class Template;

/// An emitter of small pictures that fly, turn and fade: sparks, confetti, a glow. An effect is a tree of nodes with an
/// emitter on each, so `Play`, `Stop`, `Clear` and `IsAlive` reach the emitters below this one too. An emitter that
/// stops running forgets its particles.
///
/// Each has a random stream of its own, so no effect ever changes the course of a game.
///
/// Attributes: those of `ParticleSettings` and of `Drawable`; `effect`, the name of an effect to make below this node,
/// which then takes its `autoplay` and adds to its `order`.
class Particles final : public Drawable {
 public:
  static constexpr int kMostParticles = 1000;

  /// Starts from the beginning, unless it is emitting already or is not running.
  void Play();
  /// Ends the emission. The particles in the air live out their lives.
  void Stop();
  /// Removes the particles in the air. The emission goes on.
  void Clear();

  /// Whether this emitter is emitting or has particles in the air; and whether any from here down is.
  bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
  bool IsAlive() const;
  int Count() const { return static_cast<int>(m_particles.size()); }

  /// How long this emitter emits, or how long one round of its loop takes.
  float Duration() const { return m_settings.duration; }
  void SetDuration(float seconds) { m_settings.duration = seconds; }
  /// These hold for the particles that are born from now on.
  void SetLifetime(float seconds) { m_settings.life = Vec2(seconds); }
  void SetShape(ParticleShape shape, Vec2 size);

  /// For an owner that draws the emitter in a place of its own, as a canvas does: cameras then leave it out.
  void HideFromCameras() { m_hidden_from_cameras = true; }
  void DrawTinted(Painter& painter, Color tint) const;

  /// What the particles draw, and where each one in the air stands now in the node's space, for whoever looks at what
  /// the screen shows.
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  std::vector<Rect> ParticleRects() const;

  void Configure(const Attributes& attributes) override;
  bool IsSeenBy(const Camera& camera) const override;
  void Draw(Painter& painter) override { DrawTinted(painter, kWhite); }

 private:
  struct Particle {
    /// Where the node stood in the world when the particle was born.
    DVec3 birthplace{0};
    Vec2 position{0};
    Vec2 velocity{0};
    Color color;
    float size = 0;
    float angle = 0;
    float spin = 0;
    float turns_over = 0;
    float age = 0;
    float life = 0;
  };

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void AddEffect(const Template& effect);
  void Begin();
  void Emit(float seconds);
  void EmitBurst();
  void EmitSteadily(float seconds);
  /// `bearing`, from 0 to 1, picks the way that the particle goes.
  void Spawn(const DVec3& birthplace, float age, float bearing);
  void Move(Particle& particle, float seconds) const;
  void DrawParticle(Painter& painter, const Particle& particle, Vec2 center, Color tint) const;

  Vec2 RandomPlace(float bearing);
  float RandomIn(ParticleSettings::Range range);

  ParticleSettings m_settings;
  std::shared_ptr<Sprite> m_sprite;
  std::minstd_rand m_random;
  std::vector<Particle> m_particles;
  bool m_hidden_from_cameras = false;
  bool m_emitting = false;
  /// The time into the current round; negative during the delay.
  float m_time = 0;
  /// The part of the next steadily born particle that is due already.
  float m_due = 0;
  /// Where the node stood in the last frame of this emission.
  std::optional<DVec3> m_last_place;
};

}  // namespace lh
