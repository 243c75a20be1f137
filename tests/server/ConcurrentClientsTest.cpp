// Two hundred players signing in at the same moment are all let in and answered: a server that
// listened with a short queue of waiting connections dropped most of them.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "RunningServer.h"

namespace {

using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

TEST(ConcurrentClients, TwoHundredSignInsAtOnceAreAllAnswered) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  constexpr int kClients = 200;
  std::atomic<int> ready{0}, answered{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_connection_timeout(30, 0);
      client.set_read_timeout(30, 0);
      ++ready;
      while (ready < kClients) std::this_thread::yield();
      const auto r = client.Post("/v1/sign-in", nlohmann::json({{"device_key", DeviceKey(i)}}).dump(), "application/json");
      if (r && r->status == 200) ++answered;
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(answered, kClients);
}

}  // namespace
