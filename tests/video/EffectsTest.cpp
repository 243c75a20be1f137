// Trails, particles and the water surface.

#include <gtest/gtest.h>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Host/Video/ParticleSystem.h"
#include "Host/Video/TrailRenderer.h"
#include "Host/Video/VideoSystem.h"
#include "Host/Video/WaterRenderer.h"

namespace {

class Effects : public ::testing::Test {
 protected:
  Effects() {
    host::RegisterHostComponents();
    video = &rt.AddSubsystem(std::make_unique<host::VideoSystem>(rt));
    auto& cam = rt.CreateObject("Main Camera").AddComponent<host::Camera>();
    cam.transform().SetPosition({0, 0, -10});
  }
  host::Runtime rt;
  host::VideoSystem* video;
};

TEST_F(Effects, TrailKeepsPointsForItsLifetimeAndNoneWithMinusOne) {
  auto& trail = rt.CreateObject("Bogie").AddComponent<host::TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.05f;
  // Each step of 0.1 is twice minVertexDistance, so every frame can leave a point; 29 rather than
  // 30 allows for one at the edge of its lifetime.
  for (int i = 0; i < 30; ++i) {  // half a second moving right at 6 units a second
    trail.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    rt.Frame(1.0 / 60);
  }
  EXPECT_GE(trail.pointCount(), 29u);
  for (int i = 0; i < 30; ++i) rt.Frame(1.0 / 60);  // standing still: the old points drop off
  EXPECT_LE(trail.pointCount(), 1u);
  trail.time = -1;
  trail.transform().SetPosition({1, 1, 0});
  rt.Frame(1.0 / 60);
  EXPECT_EQ(trail.pointCount(), 0u);
  video->Record();
  EXPECT_EQ(video->recorder().drawn(), 0u);
}

TEST_F(Effects, ParticlesBurstFlyAndDieAndStopWhenNotLooping) {
  auto& sparks = rt.CreateObject("Sparks").AddComponent<host::ParticleSystem>();
  sparks.Clear();
  sparks.burst = 20;
  sparks.rate = 0;
  sparks.looping = false;
  sparks.duration = 0.5f;
  sparks.lifetime = 1;
  sparks.maxParticles = 15;
  sparks.Play();
  EXPECT_EQ(sparks.particleCount(), 15u);  // capped
  EXPECT_TRUE(sparks.isPlaying());
  // 0.6 s is past the 0.5 s duration but within the 1 s lifetime: emitting has ended while the
  // particles fly on.
  rt.Frame(0.3);
  rt.Frame(0.3);
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_EQ(sparks.particleCount(), 15u);
  video->Record();
  // Four vertices for each of the 15 particles.
  EXPECT_EQ(video->lastFrame().vertexCount(), 60u);
  rt.Frame(0.3);
  rt.Frame(0.3);  // 1.2 s: every one has lived out its life
  EXPECT_EQ(sparks.particleCount(), 0u);
  // A steady rate emits about rate × time.
  sparks.looping = true;
  // Raised well above 15, so that the count below comes from the rate and not from the old cap.
  sparks.maxParticles = 1000;
  sparks.burst = 0;
  sparks.rate = 30;
  sparks.Play();
  // 20 frames of 0.025 s make 0.5 s, and 30 a second gives 15; with a lifetime of 1 s none has
  // died yet.
  for (int i = 0; i < 20; ++i) rt.Frame(0.025);
  EXPECT_EQ(sparks.particleCount(), 15u);
}

TEST_F(Effects, WaterReadsItsMaterialParameters) {
  auto& water = rt.CreateObject("Water").AddComponent<host::WaterRenderer>();
  water.sprite = host::AssetLibrary<host::Sprite>::Get(rt, "test-water");
  water.size = {4, 1};
  water.waveAmplitude = 0.5f;
  water.waveLength = 4;
  water.drift = 1;
  EXPECT_NEAR(water.RowOffset(0), 0, 1e-6);
  EXPECT_NEAR(water.RowOffset(1), 0.5f, 1e-6);  // a quarter wave up
  water.sharedMaterial().SetVector("cameraPosition", {1, 0, -10, 0});
  EXPECT_NEAR(water.RowOffset(0), 0.5f, 1e-6);  // the wave travels with the camera
  auto firstX = [&] {
    video->Record();
    return video->lastFrame().vertices()[0].position.x;
  };
  const float before = firstX();
  water.sharedMaterial().SetVector("ownPosition", {0.25f, 0, 0, 0});  // sway a quarter unit: 10 pixels
  EXPECT_NEAR(firstX() - before, 0.25f * 1080 / 10, 1.0f);
  EXPECT_EQ(water.sharedMaterial().GetVector("ownPosition"), (host::Vec4{0.25f, 0, 0, 0}));
  EXPECT_EQ(water.sharedMaterial().GetVector("unset"), host::Vec4{});
}

}  // namespace
