// An address or a player going faster than its rate is told to come back later, and no one else
// is held up by it.

#include <gtest/gtest.h>

#include <optional>

#include "RunningServer.h"

namespace {

using servertest::Answer;
using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

TEST(RateLimits, AnAddressOverItsRateIsToldWhenToComeBack) {
  TempFolder dir;
  // Two requests a second, twenty at once: forty sent within ten seconds cannot all pass.
  RunningServer server(dir.path() / "db.sqlite", {"--rate-limit", "2"});
  httplib::Client client("127.0.0.1", server.port());
  int passed = 0;
  std::optional<httplib::Response> refused;
  for (int i = 0; i < 40 && !refused; ++i) {
    httplib::Result r = client.Get("/v1/status");
    ASSERT_TRUE(r);
    if (r->status == 200) ++passed;
    else refused = *r;
  }
  EXPECT_GE(passed, 20) << "the burst passes";
  ASSERT_TRUE(refused) << "forty requests at once all passed";
  EXPECT_EQ(refused->status, 429);
  EXPECT_EQ(nlohmann::json::parse(refused->body)["error"]["code"], "rate_limited");
  EXPECT_GE(std::stoi(refused->get_header_value("Retry-After")), 1);
}

TEST(RateLimits, APlayerStartsTwentyRunsAtOnceThenOneEveryThreeSeconds) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  const std::string ada = server.SignIn(DeviceKey(1));
  for (int i = 0; i < 20; ++i) ASSERT_EQ(server.Post("/v1/attempts", "", ada).status, 201) << "attempt " << i;
  EXPECT_EQ(server.Post("/v1/attempts", "", ada).code(), "rate_limited");
  EXPECT_EQ(server.Post("/v1/attempts", "", server.SignIn(DeviceKey(2))).status, 201) << "another player is held up";
}

}  // namespace
