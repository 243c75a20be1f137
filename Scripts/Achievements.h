#pragma once
// The game's thirteen achievements and their on-screen messages: a title banner and a two-line
// dialogue banner, one message at a time from a ring of four.

#include <string>
#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Interface/Text.h"
#include "Host/Core/Fields.h"

class Logic;

class Achievements : public host::Component {
  BOGIE_COMPONENT(Achievements)
 public:
  /// One achievement.
  struct Achievement {
    std::string title;
    std::string description;  ///< two lines separated by '\n'
    bool unlocked = false;
  };

  static constexpr int TITLES_SIZE = 4;
  static constexpr float ANIMATION_TIME = 5.0f;

  /// The one instance of the game `runtime` plays (each runtime has its own banners).
  static host::Ref<Achievements>& instance(host::Runtime& runtime);

  std::vector<Achievement> achievements;
  std::string titles[TITLES_SIZE], descriptions[TITLES_SIZE];
  int currentIt = 0;
  int maxIt = 0;
  host::Ref<Logic> l;
  float time = 0;
  std::vector<std::string> splitDesc;

  host::Ref<host::Animator> achievementAnim;     ///< the title banner; trigger "show"
  host::Ref<host::Animator> achievementDescAnim; ///< the dialogue banner; trigger "show"
  host::Ref<host::Text> title, description, description1, description2;

  void Fields(host::FieldVisitor& f) override;
  void Update() override;

  /// Builds the list on first use and copies the unlocked flags from the controller.
  void Init(Logic* lo);
  /// True when entry i was locked and is now unlocked; queues its message.
  bool Unlock(int i);
  void OnDestroy() override;
  /// Appends a message to the ring.
  void QueueMessage(const std::string& messageTitle, const std::string& messageDescription);

 private:
  static void Show(const host::Ref<host::Text>& t, const std::string& s) {
    if (t) t->text = s;
  }
  int runEndKey_ = -1;
};
