/*
 * Update feeds the frame time to Simulate, which ages and moves the particles, drops the expired
 * and, while playing, emits new ones through EmitParticles. Play resets the cycle and fires its
 * first burst; Stop only halts emission. Emit turns each particle into one quad, its size and
 * colour interpolated by age. Positions are in the world, so particles already out do not follow
 * the object.
 */
#include "Host/Video/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/View.h"

namespace host {

void ParticleSystem::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("texture", texture);
  f("playOnAwake", playOnAwake);
  f("looping", looping);
  f("duration", duration);
  f("rate", rate);
  f("burst", burst);
  f("lifetime", lifetime);
  f("speed", speed);
  f("direction", direction);
  f("spread", spread);
  f("startSize", startSize);
  f("endSize", endSize);
  f("startColor", startColor);
  f("endColor", endColor);
  f("gravity", gravity);
  f("maxParticles", maxParticles);
}

void ParticleSystem::Awake() {
  if (texture) sharedMaterial().SetMainTexture(texture.ptr);
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(runtime().time().deltaTime()); }

float ParticleSystem::Random01() {
  // Xorshift: a nonzero state never becomes zero, so the seed must not be 0, or every draw would
  // be 0.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  owed_ = 0;
  EmitParticles(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::EmitParticles(int count) {
  const Vec2 origin = transform().position().xy();
  // Particles beyond maxParticles are dropped, not postponed; a count of zero or less emits
  // nothing.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float deg = direction + (Random01() - 0.5f) * spread;
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    const float v = speed * (0.5f + 0.5f * Random01());
    particles_.push_back({origin, {std::cos(rad) * v, std::sin(rad) * v}, 0, lifetime * (0.75f + 0.25f * Random01())});
  }
}

void ParticleSystem::Simulate(float seconds) {
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  cycleTime_ += seconds;
  if (cycleTime_ >= duration && duration > 0) {
    if (!looping) {
      playing_ = false;
      return;
    }
    // Keeps the overshoot: with duration 1, a time of 2.5 becomes 0.5, and one burst fires however
    // many cycles passed.
    cycleTime_ = std::fmod(cycleTime_, duration);
    EmitParticles(burst);
  }
  owed_ += rate * seconds;
  // At rate 10 and 0.016 s a frame, 0.16 is owed each time; the seventh frame reaches 1.12, emits
  // one and carries 0.12.
  const int now = static_cast<int>(owed_);
  owed_ -= static_cast<float>(now);
  EmitParticles(now);
}

bool ParticleSystem::Visible(const View& view) const {
  return !particles_.empty() && BoundsVisible(view, particles_, std::max(startSize, endSize));
}

void ParticleSystem::Emit(const View& view, DrawContext& out) {
  const Texture* tex = sharedMaterial().mainTexture();
  const Sprite& s = tex && tex->whole ? *tex->whole : out.atlas.white();
  for (const Particle& p : particles_) {
    // A life of zero counts as fully aged, which avoids dividing by it.
    const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
    const float half = 0.5f * Lerp(startSize, endSize, t);
    const Color c = Lerp(startColor, endColor, t);
    const SDL_FPoint corners[4] = {view.ToPixel(p.position.x - half, p.position.y + half),
                                   view.ToPixel(p.position.x + half, p.position.y + half),
                                   view.ToPixel(p.position.x + half, p.position.y - half),
                                   view.ToPixel(p.position.x - half, p.position.y - half)};
    FillQuad(out.list.AddQuad(kAtlasTexture), corners, ToSdlColor(c), s, false, false);
  }
}

}  // namespace host
