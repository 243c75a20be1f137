#include "Scripts/GameComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Scripts/Achievements.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Autopilot/DemoRun.h"
#include "Scripts/Camera/DemoMark.h"
#include "Scripts/Menus/TitleDemo.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Camera/RecordButton.h"
#include "Scripts/Control.h"
#include "Scripts/Controls/DeviceText.h"
#include "Scripts/Intro/FollowCanvasPos.h"
#include "Scripts/Intro/IntroComic.h"
#include "Scripts/Intro/MusicHolder.h"
#include "Scripts/Intro/SpeechBox.h"
#include "Scripts/Intro/Tandrevel.h"
#include "Scripts/Menus/ClickToSocial.h"
#include "Scripts/Menus/PauseImage.h"
#include "Scripts/Menus/ClickToStart.h"
#include "Scripts/Menus/ControlsPanel.h"
#include "Scripts/Menus/BackButton.h"
#include "Scripts/Menus/ButtonAnimator.h"
#include "Scripts/Menus/ButtonSound.h"
#include "Scripts/Menus/ClickToCredits.h"
#include "Scripts/Menus/ClickToSteam.h"
#include "Scripts/Menus/DebugRestartAchievements.h"
#include "Scripts/Menus/PlatformSprite.h"
#include "Scripts/Menus/PreferenceSwitch.h"
#include "Scripts/URLClicker.h"
#include "Scripts/Menus/MoveToPoint.h"
#include "Scripts/Camera/CameraMenu.h"
#include "Scripts/Menus/LeaderBoardStar.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/PressToStart.h"
#include "Scripts/Menus/RecordDisplay.h"
#include "Scripts/Menus/SelectorControls.h"
#include "Scripts/Logic.h"
#include "Scripts/SocialPlatforms.h"
#include "Scripts/SoundHolder.h"
#include "Scripts/Utils/DontDestroy.h"
#include "Scripts/Utils/OneTimeInstantiate.h"
#include "Scripts/World/Background/AnimatedWater.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Background/BackgroundHelper.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "Scripts/World/Background/Parallaxed.h"
#include "Scripts/World/Background/ParallaxedFollower.h"
#include "Scripts/World/Background/PersistentBackground.h"
#include "Scripts/World/Background/WorldRelativeSprite.h"
#include "Scripts/World/Background/WorldRelativeTint.h"
#include "Scripts/World/Level/Rail.h"
#include "Scripts/World/Level/DirectionLight.h"
#include "Scripts/World/Level/DestroyOnDistance.h"
#include "Scripts/World/Level/RailPreset.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/LevelGeneratorMatrix.h"
#include "Scripts/World/Level/LevelGeneratorProgressive.h"
#include "Scripts/World/Level/LevelGenerator.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"
#include "Scripts/Train/KillOnTrigger.h"
#include "Scripts/Train/BoggieRendering.h"
#include "Scripts/Train/Smoke.h"
#include "Scripts/Train/Sparklez.h"
#include "Scripts/Train/SpriteParticle.h"
#include "Scripts/Train/EnsurePrefabInstance.h"
#include "Scripts/Train/DebugDie.h"
#include "Scripts/Camera/CameraFollow.h"
#include "Scripts/Trailer/CameraTrailer.h"
#include "Scripts/Trailer/GoodTrain.h"
#include "Scripts/Trailer/TrainCrash.h"
#include "Scripts/Camera/CameraGUI.h"
#include "Scripts/Camera/Aligned.h"
#include "Scripts/Camera/ShakeCamera.h"
#include "Scripts/Camera/GUIHint.h"
#include "Scripts/Camera/CameraMovementCanvasDebug.h"
#include "Scripts/Utils/DevelopmentOnly.h"
#include "Scripts/Utils/PlayerOnly.h"
#include "Scripts/Utils/SafeAreaPin.h"
#include "Scripts/World/Level/PresetTemplates.h"
#include "Scripts/Menus/PanelResizeSafeArea.h"

void RegisterGameComponents() {
  InstallPresetTemplates();
  auto& r = host::ComponentRegistry::Global();
  r.Add<OneTimeInstantiate>();
  r.Add<DontDestroy>();
  r.Add<Logic>();
  r.Add<Autopilot>();
  r.Add<DemoRun>();
  r.Add<DemoMark>();
  r.Add<TitleDemo>();
  r.Add<Control>();
  r.Add<DeviceText>();
  r.Add<ControlsPanel>();
  r.Add<SoundHolder>();
  r.Add<Achievements>();
  r.Add<SocialPlatforms>();
  r.Add<Record>();
  r.Add<RecordButton>();
  r.Add<RecordDisplay>();
  r.Add<Tandrevel>();
  r.Add<IntroComic>();
  r.Add<MusicHolder>();
  r.Add<FollowCanvasPos>();
  r.Add<SpeechBox>();
  r.Add<PressToStart>();
  r.Add<PauseImage>();
  r.Add<ClickToSocial>();
  r.Add<MenuBackground>();
  r.Add<ClickChangeWorld>();
  r.Add<DragToChangeWorld>();
  r.Add<MenuRails>();
  r.Add<ClickChangeTrain>();
  r.Add<DragToChangeTrain>();
  r.Add<LeaderBoardStar>();
  r.Add<MoveToPoint>();
  r.Add<ClickToStart>();
  r.Add<CameraMenu>();
  r.Add<PreferenceSwitch>();
  r.Add<ButtonAnimator>();
  r.Add<ButtonSound>();
  r.Add<BackButton>();
  r.Add<ClickToCredits>();
  r.Add<ClickToSteam>();
  r.Add<URLClicker>();
  r.Add<PlatformSprite>();
  r.Add<DebugRestartAchievements>();
  r.Add<PersistentBackground>();
  r.Add<BackgroundGenerator>();
  r.Add<ParallaxBackground>();
  r.Add<Parallaxed>();
  r.Add<ParallaxedFollower>();
  r.Add<AnimatedWater>();
  r.Add<WorldRelativeSprite>();
  r.Add<WorldRelativeTint>();
  r.Add<BackgroundHelper>();
  r.Add<Rail>();
  r.Add<DirectionLight>();
  r.Add<DestroyOnDistance>();
  r.Add<RailPreset>();
  r.Add<PersistentLevel>();
  r.Add<LevelGeneratorMatrix>();
  r.Add<LevelGeneratorProgressive>();
  r.Add<LevelGenerator>();
  r.Add<Movement>();
  r.Add<TrainMaxSpeed>();
  r.Add<KillOnTrigger>();
  r.Add<BoggieRendering>();
  r.Add<Smoke>();
  r.Add<Sparklez>();
  r.Add<SpriteParticle>();
  r.Add<EnsurePrefabInstance>();
  r.Add<DebugDie>();
  r.Add<CameraFollow>();
  r.Add<CameraTrailer>();
  r.Add<GoodTrain>();
  r.Add<TrainCrash>();
  r.Add<CameraGUI>();
  r.Add<Aligned>();
  r.Add<ShakeCamera>();
  r.Add<GUIHint>();
  r.Add<CameraMovementCanvasDebug>();
  r.Add<DevelopmentOnly>();
  r.Add<PlayerOnly>();
  r.Add<SafeAreaPin>();
  r.Add<PanelResizeSafeArea>();
}

