#pragma once
// The intro comic: panels shown one after another in time with their music, each with a line for
// each of the two crew, skipped by a second press. It plays once a launch, over the title.

#include <string>
#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/Text.h"

class Logic;

class IntroComic : public host::Component {
  BOGIE_COMPONENT(IntroComic)
 public:
  /// One panel: what each speaker says (empty: nothing) and how long it lasts on the music.
  struct Dialog {
    std::string yellow;  ///< the yellow speaker's line
    std::string purple;  ///< the purple speaker's line
    float time = 0;      ///< seconds of music
  };
  /// How far into a panel its lines appear, in seconds of music.
  static constexpr float TEXT_DELAY = 0.3f;
  /// How long the last panel stays after its end, in seconds of game clock.
  static constexpr float END_WAIT = 0.5f;

  std::vector<Dialog> dialogs;                    ///< scene: the panels in order
  host::Ref<host::Text> yellowText, purpleText;  ///< scene: the two speech texts
  std::vector<host::Ref<host::GameObject>> covers;  ///< scene: what waits beneath the comic while it plays
  host::Ref<host::Image> yellowBox, purpleBox;   ///< the images on the texts' parents
  host::Ref<host::Animator> anim;
  host::Ref<host::AudioSource> music;
  host::Ref<Logic> l;
  int i = 0;
  float time = 0;  ///< end of the current panel on the music clock
  bool textSet = false;
  int clicks = 0;
  bool needWait = false;
  float waitTime = 0;

  void Fields(host::FieldVisitor& f) override {
    f("dialogs", dialogs);
    f("yellowText", yellowText);
    f("purpleText", purpleText);
    f("covers", covers);
  }
  /// Hides the comic when it has played in this launch, else what it covers.
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Moves on to panel `i`: keeps the lines and boxes that carry over, and shows the new lines at
  /// once when `force` is set.
  void SetDialog(bool force);
  /// Shows the current panel's lines, each box only when its line has words.
  void SetDialogText();
};

namespace host {
/// A panel in content: {"yellow": "...", "purple": "...", "time": seconds}.
template <>
struct Codec<IntroComic::Dialog> : ValueCodec<IntroComic::Dialog> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override;
  nlohmann::json Dump(const void* f) const override;
};
}  // namespace host
