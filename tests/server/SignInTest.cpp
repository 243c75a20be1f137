// A device signs in with the key the game keeps, and is the same player every time, on every
// session token it was given, across restarts of the server; the tokens are kept only as hashes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "RunningServer.h"

namespace {

using servertest::Answer;
using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

std::string FilesOf(const std::filesystem::path& dir) {
  std::string all;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(f.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

TEST(SignIn, ADeviceIsOnePlayerOnEveryTokenAndAcrossAKilledServer) {
  TempFolder dir;
  std::set<std::string> tokens;
  int64_t player = 0;
  {
    RunningServer server(dir.path() / "db.sqlite");
    const Answer first = server.Post("/v1/sign-in", R"({"device_key": ")" + DeviceKey(1) + R"("})");
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(first.body["created"]);
    player = first.body["player"];
    const Answer again = server.Post("/v1/sign-in", R"({"device_key": ")" + DeviceKey(1) + R"("})");
    EXPECT_FALSE(again.body["created"]);
    EXPECT_EQ(again.body["player"], player);
    const Answer other = server.Post("/v1/sign-in", R"({"device_key": ")" + DeviceKey(2) + R"("})");
    EXPECT_NE(other.body["player"], player);
    for (const Answer& a : {first, again}) {
      const std::string token = a.body["token"];
      EXPECT_EQ(token.size(), 64u);  // 256 bits
      tokens.insert(token);
    }
    ASSERT_EQ(tokens.size(), 2u) << "each sign-in has a token of its own";
    server.Kill();
  }
  RunningServer server(dir.path() / "db.sqlite");
  for (const std::string& token : tokens) EXPECT_EQ(server.Get("/v1/me", token).body["player"], player);
  EXPECT_EQ(server.Post("/v1/sign-in", R"({"device_key": ")" + DeviceKey(1) + R"("})").body["player"], player);
  const std::string output = server.Output();
  const std::string files = FilesOf(dir.path());
  for (const std::string& token : tokens) {
    EXPECT_EQ(output.find(token), std::string::npos) << "a token in the server's output";
    EXPECT_EQ(files.find(token), std::string::npos) << "a token in the database's files as it is";
  }
  EXPECT_EQ(files.find(DeviceKey(1)), std::string::npos) << "a device key in the database's files as it is";
}

// A name is checked by the same rule when it comes with a sign-in and when it is changed later.
TEST(DisplayNames, KeepOneRuleOnEveryPathAndAreUniqueWhateverTheirCase) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  ASSERT_FALSE(server.SignIn(DeviceKey(0), "Rail Baron").empty());
  struct Case {
    std::string name;
    const char* code;  // "" when it is taken
  };
  const std::vector<Case> cases = {
      {"Ada", ""},
      {"drift_king-2.0", ""},
      {"Sixteen chars ok", ""},
      {"Ab", "bad_name"},
      {"Seventeen chars!!", "bad_name"},
      {"seventeen chars a", "bad_name"},
      {" Ada", "bad_name"},
      {"Ada ", "bad_name"},
      {"_Ada", "bad_name"},
      {"Two  spaces", "bad_name"},
      {"Tab\there", "bad_name"},
      {"Zo\xc3\xab", "bad_name"},
      {"semi;colon", "bad_name"},
      {"Robert'); DROP", "bad_name"},
      {"rail baron", "name_taken"},
      {"RAIL BARON", "name_taken"},
  };
  int n = 1;
  std::string refusedKey;  // the new device whose sign-in was refused for a taken name
  for (const Case& c : cases) {
    const nlohmann::json name = {{"name", c.name}};
    // With a sign-in of a new device...
    nlohmann::json signIn = name;
    signIn["device_key"] = DeviceKey(n++);
    if (c.name == "rail baron") refusedKey = signIn["device_key"];
    const Answer viaSignIn = server.Post("/v1/sign-in", signIn.dump());
    // ...and as a change of name of a player who has none yet.
    const std::string token = server.SignIn(DeviceKey(n++));
    const Answer viaChange = server.Put("/v1/me/name", name.dump(), token);
    for (const Answer* a : {&viaSignIn, &viaChange}) {
      const bool first = a == &viaSignIn;
      if (*c.code) {
        EXPECT_EQ(a->status, std::string(c.code) == "name_taken" ? 409 : 400) << c.name;
        EXPECT_EQ(a->code(), c.code) << c.name;
      } else if (first) {
        EXPECT_EQ(a->status, 200) << c.name;
        EXPECT_EQ(a->body["name"], c.name);
      } else {
        EXPECT_EQ(a->code(), "name_taken") << c.name << ": the sign-in took it first";
      }
    }
  }
  // A refused sign-in made no player: the same device signs in as new.
  const Answer retry = server.Post("/v1/sign-in", nlohmann::json({{"device_key", refusedKey}}).dump());
  EXPECT_TRUE(retry.body["created"]) << "the sign-in refused for its name \"rail baron\" kept its player";
  // A player may change their own name, to another case of it too, and the old one is free again.
  const std::string token = server.SignIn(DeviceKey(0));
  EXPECT_EQ(server.Put("/v1/me/name", R"({"name": "RAIL baron"})", token).status, 200);
  EXPECT_EQ(server.Put("/v1/me/name", R"({"name": "Yard Master"})", token).status, 200);
  EXPECT_EQ(server.Get("/v1/me", token).body["name"], "Yard Master");
  EXPECT_EQ(server.Put("/v1/me/name", R"({"name": "Rail Baron"})", server.SignIn(DeviceKey(99))).status, 200);
}

}  // namespace
