// The component layer: sources on scene objects, clips and groups named as content names them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Host/Audio/AudioComponents.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Audio/AudioSystem.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"
#include "Host/Core/Runtime.h"

namespace host {
namespace {

// Drives audio sources through a full runtime whose audio system has silent output, so the music
// position moves with the frames a test runs and can be checked to the sample. The fixture adds
// the audio system before it creates the object that carries the source. Tests then take clips and
// groups by name from the asset library, give the source commands, and read the result back from
// it or from the system's mixer. The last test leaves the audio system out.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    runtime.log().SetEcho(false);
    audio = &runtime.AddSubsystem(std::make_unique<AudioSystem>(
        runtime, AudioSystemDef{.folder = BOGIE_CONTENT_DIR "/Audio", .output = AudioOutput::Silent}));
    source = &runtime.CreateObject("Camera").AddComponent<AudioSource>();
  }
  // The runtime owns the system and the component. The two pointers below only borrow them, and
  // `source` must not be used once its object has been destroyed.
  Runtime runtime;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, MusicPositionFollowsTheFramesExactly) {
  source->SetClip(AssetLibrary<AudioClip>::Get(runtime, "music120"));
  source->SetLoop(true);
  source->Play();
  for (int frame = 1; frame <= 90; ++frame) {
    runtime.Frame(1.0 / 60.0);
    ASSERT_EQ(source->timeSamples(), 800 * frame);
  }
  EXPECT_FLOAT_EQ(source->time(), 1.5f);
  // A paused game (time scale 0) does not pause the speaker, so the music keeps its place.
  runtime.time().SetTimeScale(0.0f);
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(source->timeSamples(), 800 * 91);
}

TEST_F(AudioSourceTest, PlayingALibraryClipHasItSynthesised) {
  const Asset<AudioClip> effect = AssetLibrary<AudioClip>::Get(runtime, "switch-success");
  const Asset<AudioClip> idle = AssetLibrary<AudioClip>::Get(runtime, "switch-late");
  source->PlayOneShot(effect);
  for (int i = 0; i < 5000 && !effect->IsComplete(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(effect->IsComplete()) << "the clip a source plays is made in the background";
  EXPECT_EQ(idle->ReadyFrames(), 0) << "a clip only named costs nothing";
}

TEST_F(AudioSourceTest, OneShotOnAStoppedSourceCountsAsPlaying) {
  source->SetClip(AssetLibrary<AudioClip>::Get(runtime, "music100"));
  source->Play();
  source->Stop();
  source->PlayOneShot(AssetLibrary<AudioClip>::Get(runtime, "music100-lose"));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip().name, "music100") << "the one-shot does not replace the clip";
  EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, GroupsAreAssetsWithTheirMasterVolume) {
  const Asset<AudioMixerGroup> music = AssetLibrary<AudioMixerGroup>::Get(runtime, "music");
  ASSERT_TRUE(music);
  source->SetOutputAudioMixerGroup(music);
  EXPECT_TRUE(music->SetFloat("MasterVolume", -80.0f));
  float value = 1.0f;
  EXPECT_TRUE(music->GetFloat("MasterVolume", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_EQ(audio->mixer().GroupVolumeDb(audio->mixer().FindGroup("music")), -80.0f);
  EXPECT_FALSE(music->SetFloat("Pitch", 1.0f)) << "only MasterVolume is exposed";
  EXPECT_FALSE(AssetLibrary<AudioMixerGroup>::Get(runtime, "voices")) << "unknown groups are not made up";
  std::string error;
  EXPECT_EQ(AssetLibrary<AudioClip>::Find(runtime, "no-such-song", error), nullptr);
  EXPECT_NE(error.find("no-such-song"), std::string::npos);
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingFreesTheSource) {
  source->SetClip(AssetLibrary<AudioClip>::Get(runtime, "run-cart"));
  source->SetLoop(true);
  source->Play();
  runtime.Frame(1.0 / 60.0);
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  runtime.Destroy(source->gameObject());
  runtime.Frame(1.0 / 60.0);
  // Every source slot can be taken again.
  for (int i = 0; i < AudioMixerDef{}.maxSources; ++i) audio->mixer().CreateSource();
}

TEST_F(AudioSourceTest, ScenesNameClipsAndGroupsAndPlayOnAwake) {
  RegisterAudioComponents();
  runtime.LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[{"name":"Menu","components":[
      {"type":"AudioSource","clip":"menu","output":"music","loop":true,"volume":0.5,"playOnAwake":true}]}]})"),
                            "menu.json");
  const AudioSource* menu = runtime.Find("Menu")->GetComponent<AudioSource>();
  ASSERT_NE(menu, nullptr);
  // No frame has run since the load, so playOnAwake must have taken effect while the scene was
  // loading.
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_EQ(menu->clip().name, "menu");
  EXPECT_EQ(menu->outputAudioMixerGroup()->name(), "music");
  EXPECT_TRUE(menu->loop());
  EXPECT_FLOAT_EQ(menu->volume(), 0.5f);
  try {
    runtime.LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[{"name":"Bad","components":[
        {"type":"AudioSource","clip":"menu-typo"}]}]})"),
                              "bad.json");
    // Without this, a load that wrongly succeeds would leave the try block and pass unnoticed.
    FAIL() << "a scene naming a missing clip loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("no song or sound \"menu-typo\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
  }
}

TEST(AudioSourceInAReplay, PlaysOnFromTheRecordedClockWithoutMixingTheTimeBefore) {
  // A run recorded ten minutes after the start: its replay starts there, and the music that
  // starts with the run has played one frame after one frame, as it had when it was recorded.
  RegisterAudioComponents();
  RuntimeDef def;
  def.recordScene = 0;
  Runtime runtime(def);
  runtime.log().SetEcho(false);
  runtime.AddSubsystem(std::make_unique<AudioSystem>(
      runtime, AudioSystemDef{.folder = BOGIE_CONTENT_DIR "/Audio", .output = AudioOutput::Silent}));
  ReplayHeader header;
  header.clock.unscaledTime = header.clock.time = 600;
  runtime.ReplayNextRun(header);
  runtime.LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[{"name":"Run","components":[
      {"type":"AudioSource","clip":"music120","loop":true,"playOnAwake":true}]}]})"),
                            "run.json", 0);
  const AudioSource* music = runtime.Find("Run")->GetComponent<AudioSource>();
  ASSERT_TRUE(music && music->isPlaying());
  for (int frame = 1; frame <= 3; ++frame) {
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(music->timeSamples(), 800 * frame);
  }
}

TEST(AudioSourceWithoutAudio, StaysSilentAndSaysNotPlaying) {
  Runtime runtime;
  auto& source = runtime.CreateObject("Camera").AddComponent<AudioSource>();
  // With no audio system to carry it out, the command must be harmless and leave no trace in the
  // state.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.timeSamples(), 0);
}

}  // namespace
}  // namespace host
