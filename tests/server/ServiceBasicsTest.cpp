// What every client relies on before it signs in: the status, the command line, and that every
// refusal is one JSON answer with a stable code.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "Host/Core/BuildVersion.h"
#include "RunningServer.h"

namespace {

using servertest::Answer;
using servertest::RunningServer;
using servertest::TempFolder;

struct Finished {
  int exitCode = -1;
  std::string output;
};

Finished RunServer(const std::string& args) {
  Finished run;
  FILE* pipe = ::popen(("exec " + std::string(BOGIE_SERVER_BINARY) + " " + args + " 2>&1").c_str(), "r");
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) run.output.append(block, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerStatus, NamesItsVersionTheBuildsItVerifiesAndWhetherAttemptsAreTimed) {
  TempFolder dir;
  for (const bool timed : {true, false}) {
    RunningServer server(dir.path() / "db.sqlite", timed ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"--no-attempt-timing"});
    const Answer a = server.Get("/v1/status");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["version"], host::CodeVersion());
    EXPECT_EQ(a.body["attempt_timing"], timed);
    ASSERT_EQ(a.body["builds"].size(), 1u);
    EXPECT_EQ(a.body["builds"][0]["code"], host::CodeVersion());
    EXPECT_EQ(a.body["builds"][0]["content"].get<std::string>().size(), 16u);
  }
}

TEST(ServerCommandLine, RefusesABadOptionWithTheUsageAndExitCode2) {
  TempFolder dir;
  for (const std::string args : {"--listen 127.0.0.1", "--listen 127.0.0.1:65536", "--listen :80",
                                 "--database postgres://x", "--database sqlite:", "--database", "--frames 3",
                                 "--rate-limit 0", "--rate-limit 1.5", "--rate-limit"}) {
    const Finished run = RunServer(args + " --database sqlite:" + (dir.path() / "db.sqlite").string());
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: bogie-drift-server"), std::string::npos) << args << ": " << run.output;
  }
}

TEST(ServerCommandLine, SaysWhyItCannotOpenTheDatabaseAndExits1) {
  TempFolder dir;
  // A folder where the file should be: SQLite cannot open it.
  const Finished run = RunServer("--listen 127.0.0.1:0 --database sqlite:" + dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot open the database " + dir.path().string()), std::string::npos) << run.output;
}

TEST(ServerErrors, EveryRefusalIsOneJsonAnswerWithAStableCode) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  const std::string token = server.SignIn(servertest::DeviceKey(1));
  ASSERT_FALSE(token.empty());
  struct Case {
    const char* what;
    std::function<Answer()> ask;
    int status;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"no such route", [&] { return server.Get("/v1/nothing"); }, 404, "not_found"},
      {"a body over the cap", [&] { return server.Post("/v1/sign-in", std::string(65 * 1024, ' ')); }, 413,
       "body_too_large"},
      {"no JSON", [&] { return server.Post("/v1/sign-in", "{\"device_key\": "); }, 400, "bad_json"},
      {"JSON but no object", [&] { return server.Post("/v1/sign-in", "[1, 2]"); }, 400, "bad_json"},
      {"a field of the wrong type", [&] { return server.Post("/v1/sign-in", R"({"device_key": 7})"); }, 400,
       "bad_field"},
      {"a short device key", [&] { return server.Post("/v1/sign-in", R"({"device_key": "abc"})"); }, 400,
       "bad_device_key"},
      {"no token", [&] { return server.Get("/v1/me"); }, 401, "not_signed_in"},
      {"a token never issued", [&] { return server.Get("/v1/me", std::string(64, 'a')); }, 401, "bad_token"},
      {"an unknown board", [&] { return server.Get("/v1/boards/BDRIFTLBD000000009?top=3"); }, 404, "unknown_board"},
      {"a count of 0", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001?top=0"); }, 400, "bad_parameter"},
      {"a count over 100", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001?top=101"); }, 400,
       "bad_parameter"},
      {"a count of no number", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001?top=1e3"); }, 400,
       "bad_parameter"},
      {"around me without a token", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001/around-me"); }, 401,
       "not_signed_in"},
      {"a player without an entry", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001/players/1"); }, 404,
       "no_entry"},
      {"the replay of no entry", [&] { return server.Get("/v1/boards/BDRIFTLBD000000001/players/1/replay"); }, 404,
       "no_replay"},
  };
  for (const Case& c : cases) {
    const Answer a = c.ask();
    EXPECT_EQ(a.status, c.status) << c.what;
    EXPECT_EQ(a.code(), c.code) << c.what << ": " << a.body.dump();
    EXPECT_TRUE(a.body["error"]["message"].is_string()) << c.what;
  }
}

TEST(ServerErrors, RefusesACompressedBodyThatCouldUnpackPastTheCap) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  httplib::Client client("127.0.0.1", server.port());
  const auto r = client.Post("/v1/sign-in", {{"Content-Encoding", "gzip"}}, std::string(100, 'x'), "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 415);
  EXPECT_EQ(nlohmann::json::parse(r->body)["error"]["code"], "unsupported_encoding");
}

}  // namespace
