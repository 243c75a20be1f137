#pragma once
// A game-service client whose answers a test scripts: the sign-in statuses to give in order,
// and whether reports succeed. It records every call it gets.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Host/Service/GameService.h"
#include "Host/Service/GameServiceClient.h"

class ScriptedGameClient : public host::GameServiceClient {
 public:
  explicit ScriptedGameClient(host::GameService& service) : service_(service) {}
  /// Puts a new scripted client behind `service` and returns it (the service owns it).
  static ScriptedGameClient& InstallOn(host::GameService& service) {
    auto client = std::make_unique<ScriptedGameClient>(service);
    ScriptedGameClient& installed = *client;
    service.SetClient(std::move(client));
    return installed;
  }

  std::deque<host::SignInStatus> signIns;  ///< statuses for the coming sign-in attempts
  bool reportsSucceed = true;
  // A successful sign-in sets this when its answer is delivered; no method here clears it.
  bool signedIn = false;
  std::vector<std::string> calls;          ///< "auto", "interactive", "achievements", "board ID", "progress ID P", "score ID S"

  void Activate(bool debug) override { calls.push_back(debug ? "activate debug" : "activate"); }
  bool IsSignedIn() const override { return signedIn; }
  void SignInAutomatic(std::function<void(host::SignInStatus)> done) override { SignIn("auto", std::move(done)); }
  void SignInInteractive(std::function<void(host::SignInStatus)> done) override {
    SignIn("interactive", std::move(done));
  }
  void ShowAchievementsScreen() override { calls.push_back("achievements"); }
  void ShowLeaderboardScreen(const std::string& id) override { calls.push_back("board " + id); }
  void ReportProgress(const std::string& id, double p, std::function<void(bool)> done) override {
    // The cast drops the fraction, so 33.9 is recorded as 33.
    calls.push_back("progress " + id + " " + std::to_string(static_cast<int>(p)));
    // The result is copied now, so changing reportsSucceed later does not alter an answer already
    // posted.
    service_.Post([done = std::move(done), ok = reportsSucceed] { done(ok); });
  }
  void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
    calls.push_back("score " + id + " " + std::to_string(score));
    service_.Post([done = std::move(done), ok = reportsSucceed] { done(ok); });
  }
  std::string Name() const override { return "the scripted game service"; }
  std::string LocalPlayerId() const override { return "scripted"; }

 private:
  void SignIn(const char* how, std::function<void(host::SignInStatus)> done) {
    calls.push_back(how);
    // The status is taken at the request, so overlapping attempts get successive entries; an empty
    // queue means success.
    const host::SignInStatus s = signIns.empty() ? host::SignInStatus::Success : signIns.front();
    if (!signIns.empty()) signIns.pop_front();
    // The closure holds this, so the client must still exist when it runs. The flag is set before
    // done, so the callback already sees IsSignedIn() as true.
    service_.Post([this, s, done = std::move(done)] {
      if (s == host::SignInStatus::Success) signedIn = true;
      done(s);
    });
  }
  host::GameService& service_;
};
