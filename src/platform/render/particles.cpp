/*
 * Emits particles, flies them and draws them as textured quads. Once a frame, `LateUpdate` moves
 * the living, lets `Emit` add the newborn, and then drops those whose life is over. `Emit` runs on
 * a clock, `m_time`, that `Begin` sets below 0 for the delay; bursts come at the start of a round
 * and steady births in between. Positions are kept relative to the birthplace, and drawing decides
 * whether that place follows the node. Tint, alpha and growth are not stored but worked out from
 * age when drawn.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

constexpr Vec2 kSpriteCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

Vec2 Heading(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians)};
}

/// The value at `progress`, from 0 to 1, of a line through evenly spaced keys.
template <class T>
T Sample(const std::vector<T>& keys, float progress) {
  // With three keys and a progress of 0.75, the place is 1.5: halfway between keys 1 and 2. At a
  // progress of 1 the place is the last key itself, and the `min` keeps its neighbour in range.
  // There must be at least one key.
  const float place = Clamp01(progress) * static_cast<float>(keys.size() - 1);
  const auto before = static_cast<size_t>(place);
  return Lerp(keys[before], keys[std::min(before + 1, keys.size() - 1)], place - static_cast<float>(before));
}

}  // namespace

void Particles::Play() {
  for (const Ref<Particles>& emitter : GetNode()->GetAllBelow<Particles>()) {
    emitter->Begin();
  }
}

void Particles::Stop() {
  for (const Ref<Particles>& emitter : GetNode()->GetAllBelow<Particles>()) {
    emitter->m_emitting = false;
  }
}

void Particles::Clear() {
  for (const Ref<Particles>& emitter : GetNode()->GetAllBelow<Particles>()) {
    emitter->m_particles.clear();
  }
}

bool Particles::IsAlive() const {
  return std::ranges::any_of(GetNode()->GetAllBelow<Particles>(),
                             [](const Ref<Particles>& emitter) { return emitter->IsPlaying(); });
}

void Particles::SetShape(ParticleShape shape, Vec2 size) {
  m_settings.shape = shape;
  m_settings.area = size;
}

void Particles::Configure(const Attributes& attributes) {
  Drawable::Configure(attributes);
  // The settings must be read before `AddEffect` runs, which hands `autoplay` on and overwrites
  // `duration`.
  m_settings.Read(attributes);
  m_sprite = Assets::Find<Sprite>(m_settings.sprite);
  if (const auto effect = Assets::Find<Template>(attributes.Text("effect").value_or(""))) {
    AddEffect(*effect);
  }
}

// Makes the effect's nodes below this one and fits them to it: they take its layer and `autoplay`,
// and their sorting orders are raised by its own. The duration becomes the longest among them, so
// emitters of 1 and 2.5 seconds give 2.5.
void Particles::AddEffect(const Template& effect) {
  m_settings.duration = 0;
  for (const Ref<Particles>& emitter : effect.Instantiate(GetNode())->GetAllBelow<Particles>()) {
    emitter->GetNode()->SetLayer(GetNode()->Layer());
    emitter->SetSortingOrder(SortingOrder() + emitter->SortingOrder());
    emitter->m_settings.autoplay = m_settings.autoplay;
    m_settings.duration = std::max(m_settings.duration, emitter->Duration());
  }
}

bool Particles::IsSeenBy(const Camera& camera) const {
  return !m_hidden_from_cameras && !m_particles.empty() && Drawable::IsSeenBy(camera);
}

void Particles::OnWake() {
  // Neighbouring ids must not give like streams, and a clone must not go on where its original was.
  std::seed_seq seed{GetNode()->Id()};
  m_random.seed(seed);
  m_emitting = false;
  m_particles.clear();
}

void Particles::OnEnable() {
  if (m_settings.autoplay) {
    Begin();
  }
}

void Particles::OnDisable() {
  m_emitting = false;
  m_particles.clear();
}

// Late, so that a trail starts where this frame's tweens have put the node.
void Particles::LateUpdate() {
  const float seconds = Time::Delta();
  // The living move before anything is born. `Spawn` already moves a newborn by its share of the
  // frame, so the other order would move it twice.
  for (Particle& particle : m_particles) {
    Move(particle, seconds);
  }
  if (m_emitting) {
    Emit(seconds);
  }
  std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void Particles::Begin() {
  if (m_emitting || !IsRunning()) {
    return;
  }
  m_emitting = true;
  m_time = -m_settings.delay;
  m_due = 0;
  // Forgets where the last emission ended; otherwise the first births would be strung out from
  // there to the node's present place.
  m_last_place.reset();
}

void Particles::Emit(float seconds) {
  const float from = m_time;
  m_time += seconds;
  // A duration of 0 cannot loop, as `fmod` by 0 gives no number. Such an emitter gives its burst
  // and stops in the same frame.
  const bool loops = m_settings.loop && m_settings.duration > 0;
  // True only in the frame in which the clock passes 0, so the delay is over and the first burst
  // comes once.
  if (from <= 0 && m_time > 0) {
    EmitBurst();
  }
  // Only the part of the frame inside the emission counts. With a duration of 1, a frame from 0.9
  // to 1.1 yields 0.1 seconds, or the full 0.2 when looping, after which the clock wraps to 0.1.
  EmitSteadily((loops ? m_time : std::min(m_time, m_settings.duration)) - std::max(from, 0.0f));
  m_last_place = GetNode()->WorldPosition();

  if (m_time > m_settings.duration) {
    m_emitting = loops;
    if (loops) {
      // Kept above 0, which would count as the start of one more round.
      m_time = std::max(std::fmod(m_time, m_settings.duration), std::numeric_limits<float>::min());
      EmitBurst();
    }
  }
}

// Each particle gets a sector of its own: left to chance, a dozen would often all fly to one side.
void Particles::EmitBurst() {
  const int count = std::min(m_settings.count, kMostParticles);
  for (int i = 0; i < count; ++i) {
    // Of four particles, number 1 gets a bearing between 0.25 and 0.5, which is 90 to 180 degrees
    // in a full circle. A count of 0 never reaches the division.
    Spawn(GetNode()->WorldPosition(), 0, (static_cast<float>(i) + RandomIn({0, 1})) / static_cast<float>(count));
  }
}

// Births are spread over the frame and along the node's way, so that a fast trail has no gaps.
void Particles::EmitSteadily(float seconds) {
  // During the delay `seconds` is negative, and nothing may be gained or lost then.
  const float gained = m_settings.rate * std::max(seconds, 0.0f);
  const DVec3 place = GetNode()->WorldPosition();
  // The cap bounds the loop below, however high the rate or long the frame.
  m_due = std::min(m_due + gained, static_cast<float>(kMostParticles));
  while (m_due >= 1) {
    m_due -= 1;
    // With 0.5 due and 2 gained, births fall 0.75 and 0.25 of a frame ago, and 0.5 stays due. Less
    // than 1 is ever left over, so the loop is entered only when `gained` is above 0.
    const float share_ago = m_due / gained;
    Spawn(Lerp(place, m_last_place.value_or(place), share_ago), share_ago * seconds, RandomIn({0, 1}));
  }
}

void Particles::Spawn(const DVec3& birthplace, float age, float bearing) {
  if (Count() >= kMostParticles) {
    return;
  }
  Particle& particle = m_particles.emplace_back();
  particle.birthplace = birthplace;
  // When flying outward, the bearing picks the place in a circle, and the place gives the heading.
  // Otherwise the place is random and the bearing picks from the direction range, as it also does
  // for a particle with no way outward.
  particle.position = RandomPlace(m_settings.outward ? bearing : RandomIn({0, 1}));
  const Vec2 outward = m_settings.outward ? Normalized(particle.position) : Vec2(0);
  const Vec2 heading =
      outward != Vec2(0) ? outward : Heading(Lerp(m_settings.direction.x, m_settings.direction.y, bearing));
  particle.velocity = heading * RandomIn(m_settings.speed);
  particle.color = m_settings.color[m_random() % m_settings.color.size()];
  particle.size = RandomIn(m_settings.size);
  particle.angle = RandomIn(m_settings.angle);
  particle.spin = RandomIn(m_settings.spin);
  particle.turns_over = m_settings.flutter > 0 ? RandomIn({0, 1}) : 0;
  particle.life = RandomIn(m_settings.life);
  Move(particle, age);
}

void Particles::Move(Particle& particle, float seconds) const {
  const Vec2 before = particle.velocity;
  particle.velocity.y -= m_settings.gravity * seconds;
  particle.velocity *= std::exp(-m_settings.drag * seconds);
  particle.position += (before + particle.velocity) * (seconds / 2);
  particle.angle += particle.spin * seconds;
  particle.turns_over += m_settings.flutter * seconds;
  particle.age += seconds;
}

void Particles::DrawTinted(Painter& painter, Color tint) const {
  if (!m_sprite) {
    return;
  }
  for (const Particle& particle : m_particles) {
    // Bringing the birthplace into the node's present space cancels the node's movement since the
    // birth. Without `trailing`, particles ride along with the node.
    const Vec2 origin = m_settings.trailing ? Vec2(GetNode()->ToLocal(particle.birthplace)) : Vec2(0);
    DrawParticle(painter, particle, origin + particle.position, tint);
  }
}

// Gives upright boxes centred on the particles; angle, flutter and the sprite's pivot are not
// reckoned in.
std::vector<Rect> Particles::ParticleRects() const {
  std::vector<Rect> rects;
  if (!m_sprite) {
    return rects;
  }
  for (const Particle& particle : m_particles) {
    const Vec2 origin = m_settings.trailing ? Vec2(GetNode()->ToLocal(particle.birthplace)) : Vec2(0);
    const float progress = particle.age / particle.life;
    const Vec2 size = m_sprite->Size() * (particle.size * Sample(m_settings.grow, progress) / m_sprite->Size().x);
    const Vec2 center = origin + particle.position;
    rects.push_back(Rect::FromCorners(center - size / 2.0f, center + size / 2.0f));
  }
  return rects;
}

void Particles::DrawParticle(Painter& painter, const Particle& particle, Vec2 center, Color tint) const {
  const float progress = particle.age / particle.life;
  Color color = particle.color * Sample(m_settings.tint, progress) * tint;
  color.a *= Sample(m_settings.alpha, progress);

  const Vec2 flight = m_settings.aligned ? Normalized(particle.velocity) : Vec2(0);
  // A particle that stands still has no flight to point along, so its own angle serves.
  const Vec2 right = flight != Vec2(0) ? flight : Heading(particle.angle);
  // The cosine squeezes the height to turn the picture over: full at 0, flat at a quarter turn,
  // upside down at a half.
  const Vec2 up = Vec2(-right.y, right.x) * std::cos(particle.turns_over * glm::two_pi<float>());
  // The particle's size is its width: a sprite of 20 by 10 at size 4, not grown, is drawn 4 by 2.
  const Vec2 size = m_sprite->Size() * (particle.size * Sample(m_settings.grow, progress) / m_sprite->Size().x);

  std::array<Corner, std::size(kSpriteCorners)> corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 offset = (kSpriteCorners[i] - m_sprite->Pivot()) * size;
    corners[i] = {center + right * offset.x + up * offset.y, m_sprite->UvAt(kSpriteCorners[i]), color};
  }
  painter.DrawPolygon(m_sprite->GetTexture(), corners, m_settings.blend);
}

Vec2 Particles::RandomPlace(float bearing) {
  const Vec2 reach = m_settings.area / 2.0f;
  if (m_settings.shape == ParticleShape::Rectangle) {
    return {RandomIn({-reach.x, reach.x}), RandomIn({-reach.y, reach.y})};
  }
  // The root spreads births evenly over the area; without it they would crowd in the middle. A
  // draw of 0.25 lands at half the reach.
  return Heading(bearing * 360) * reach * std::sqrt(RandomIn({0, 1}));
}

float Particles::RandomIn(ParticleSettings::Range range) {
  return Lerp(range.x, range.y, static_cast<float>(m_random()) / static_cast<float>(std::minstd_rand::max()));
}

}  // namespace lh
