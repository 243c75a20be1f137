#include "Scripts/Run/PlayerProgress.h"

#include <string>

#include "Host/Core/PersistentStore.h"

namespace {
bool IsTrain(int t) { return t >= 0 && t < PlayerProgress::kTrains; }
bool IsCell(int t, int w) { return IsTrain(t) && w >= 0 && w < PlayerProgress::kWorlds; }
std::string RecordKey(int t) { return "record" + std::to_string(t); }
std::string UnlockedKey(int t, int w) { return "unlocked" + std::to_string(t) + std::to_string(w); }
}  // namespace

PlayerProgress::PlayerProgress() : records_{-1, -1, -1} { unlocked_[0][0] = true; }

float PlayerProgress::Record(int t) const { return IsTrain(t) ? records_[t] : -1; }

void PlayerProgress::SetRecord(int t, float time) {
  if (IsTrain(t)) records_[t] = time;
}

bool PlayerProgress::Unlocked(int t, int w) const { return IsCell(t, w) && unlocked_[t][w]; }

void PlayerProgress::Unlock(int t, int w) {
  if (IsCell(t, w)) unlocked_[t][w] = true;
}

int PlayerProgress::Grid() const {
  int grid = 0;
  for (int t = 0; t < kTrains; ++t)
    for (int w = 0; w < kWorlds; ++w) grid |= unlocked_[t][w] ? 1 << AchievementIndex(t, w) : 0;
  return grid;
}

void PlayerProgress::SetGrid(int grid) {
  for (int t = 0; t < kTrains; ++t)
    for (int w = 0; w < kWorlds; ++w) unlocked_[t][w] = (grid >> AchievementIndex(t, w) & 1) != 0;
}

void PlayerProgress::ToggleAll() {
  const bool all = unlocked_[kTrains - 1][kWorlds - 1];
  for (auto& row : unlocked_)
    for (bool& cell : row) cell = !all;
  unlocked_[0][0] = true;
  if (all)
    for (float& r : records_) r = -1;
}

void PlayerProgress::Load(const host::PersistentStore& s) {
  for (int t = 0; t < kTrains; ++t) records_[t] = s.HasKey(RecordKey(t)) ? s.GetFloat(RecordKey(t)) : -1;
  if (s.HasKey(UnlockedKey(0, 0)))
    for (int t = 0; t < kTrains; ++t)
      for (int w = 0; w < kWorlds; ++w) unlocked_[t][w] = s.GetInt(UnlockedKey(t, w), 0) > 0;
  gameWon_ = s.HasKey("gameWon") ? s.GetInt("gameWon") > 0 : false;
}

void PlayerProgress::Save(host::PersistentStore& s) const {
  for (int t = 0; t < kTrains; ++t) s.SetFloat(RecordKey(t), records_[t]);
  for (int t = 0; t < kTrains; ++t)
    for (int w = 0; w < kWorlds; ++w) s.SetInt(UnlockedKey(t, w), unlocked_[t][w] ? 1 : 0);
  s.SetInt("gameWon", gameWon_ ? 1 : 0);
}
