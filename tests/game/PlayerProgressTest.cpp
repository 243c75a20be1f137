// The player's progress and preferences in the store: each part writes its own keys and none of
// the other's, and what the progress writes it reads back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "Scripts/Run/PlayerProgress.h"
#include "Scripts/Run/Preferences.h"

namespace {

std::vector<std::string> ProgressKeys() {
  std::vector<std::string> keys = {"record0", "record1", "record2", "gameWon"};
  for (int t = 0; t < 3; ++t)
    for (int w = 0; w < 4; ++w) keys.push_back("unlocked" + std::to_string(t) + std::to_string(w));
  return keys;
}
const std::vector<std::string> kPreferenceKeys = {"musicOn", "soundOn", "guiOn", "record", "keysFrontUp", "padRetry"};

TEST(StoreKeys, TheProgressAndThePreferencesEachWriteOnlyTheirOwnKeys) {
  host::Log log;
  log.SetEcho(false);
  host::PersistentStore byProgress("", log), byPreferences("", log);
  PlayerProgress().Save(byProgress);
  Preferences().Save(byPreferences);
  for (const std::string& key : ProgressKeys()) {
    EXPECT_TRUE(byProgress.HasKey(key)) << key;
    EXPECT_FALSE(byPreferences.HasKey(key)) << key << " belongs to the progress";
  }
  for (const std::string& key : kPreferenceKeys) {
    EXPECT_TRUE(byPreferences.HasKey(key)) << key;
    EXPECT_FALSE(byProgress.HasKey(key)) << key << " belongs to the preferences";
  }
}

TEST(StoreKeys, TheProgressReadsBackWhatItWrote) {
  host::Log log;
  log.SetEcho(false);
  PlayerProgress made;
  made.SetRecord(0, 12.5f);
  made.SetRecord(2, 80.25f);
  made.Unlock(1, 0);
  made.Unlock(2, 3);
  made.SetGameWon(true);
  host::PersistentStore store("", log);
  made.Save(store);
  PlayerProgress read;
  read.Load(store);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(read.Record(t), made.Record(t)) << "train " << t;
  EXPECT_EQ(read.Grid(), made.Grid());
  EXPECT_TRUE(read.GameWon());
}

}  // namespace
