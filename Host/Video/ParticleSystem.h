#pragma once
// Sprite particles for sparks, smoke and explosions: emitted at a rate and in bursts, flying
// out in a cone, growing or shrinking and fading over their life, drawn with the material's
// main texture (a plain square without one). Its own random source keeps the game's untouched.

#include <cstdint>
#include <vector>

#include "Host/Core/Assets.h"
#include "Host/Video/Renderer.h"
#include "Host/Video/Texture.h"

namespace host {

class ParticleSystem : public Renderer {
  BOGIE_COMPONENT(ParticleSystem)
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  bool Visible(const View& view) const override;
  void Emit(const View& view, DrawContext& out) override;

  Asset<Texture> texture;   ///< the picture; becomes the material's main texture
  bool playOnAwake = true;
  bool looping = true;
  float duration = 1;       ///< seconds of one emission cycle
  float rate = 10;          ///< particles per second while playing
  int burst = 0;            ///< particles emitted at once when a cycle starts
  float lifetime = 1;       ///< seconds
  float speed = 2;          ///< world units per second
  float direction = 90;     ///< degrees, counter-clockwise from +x, in the world
  float spread = 360;       ///< width of the cone in degrees
  float startSize = 0.25f, endSize = 0;  ///< world units
  Color startColor{};
  Color endColor{1, 1, 1, 0};
  Vec2 gravity{0, 0};       ///< world units per second squared
  int maxParticles = 256;

  /// Starts (or restarts) emitting.
  void Play();
  /// Stops emitting; living particles fly on.
  void Stop();
  /// Emits `count` particles now.
  void EmitParticles(int count);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  /// True while emitting.
  bool isPlaying() const { return playing_; }
  /// One living particle, in the world.
  struct Particle {
    Vec2 position, velocity;
    float age, life;  ///< seconds lived, and of its lifetime
  };
  /// Living particles.
  size_t particleCount() const { return particles_.size(); }
  /// The living particles themselves.
  const std::vector<Particle>& particles() const { return particles_; }

  /// Runs the simulation for `seconds`.
  void Simulate(float seconds);

 private:
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float owed_ = 0;  // fractional particles carried between frames
  uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace host
