#pragma once
// The player's progress: the best time of each train, the worlds and trains unlocked, and the won
// game. The only keeper of their keys in the store; the controller decides when they are saved.

namespace host {
class PersistentStore;
}

class PlayerProgress {
 public:
  static constexpr int kTrains = 3;
  static constexpr int kWorlds = 4;

  /// The achievement of reaching world w (0-3) with train t (0-2); world 0 of a train is its unlock.
  static constexpr int AchievementIndex(int train, int world) { return train * kWorlds + world; }
  /// The achievement of winning the game, after every train's worlds.
  static constexpr int kWinAchievement = kTrains * kWorlds;

  /// Only the first train's first world is open and no time is set.
  PlayerProgress();

  /// The best time of train t (0-2), or -1 when it has none or t is no train.
  float Record(int train) const;
  /// Makes `time` the best time of train t (0-2); anything else changes nothing.
  void SetRecord(int train, float time);
  /// Whether world w (0-3) of train t (0-2) is open; false for anything else.
  bool Unlocked(int train, int world) const;
  /// Opens world w (0-3) of train t (0-2); anything else changes nothing.
  void Unlock(int train, int world);
  /// Whether the game was won.
  bool GameWon() const { return gameWon_; }
  /// Marks the game won, or not.
  void SetGameWon(bool won) { gameWon_ = won; }

  /// The unlocked worlds as bits, bit t*4+w for world w of train t (as a replay carries them).
  int Grid() const;
  /// Sets the unlocked worlds from bits made by Grid().
  void SetGrid(int grid);
  /// Opens everything, or, when everything is open already, closes all but the first world and
  /// forgets the times.
  void ToggleAll();

  /// Reads the progress from the store: a missing time reads as none and a missing win as not
  /// won; the grid is read only when its first key is there, else it stays as it was.
  void Load(const host::PersistentStore& store);
  /// Writes every key of the progress to the store (without flushing it).
  void Save(host::PersistentStore& store) const;

 private:
  float records_[kTrains];
  bool unlocked_[kTrains][kWorlds] = {};
  bool gameWon_ = false;
};
