#include "RunningServer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace servertest {

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TempFolder::TempFolder() {
  std::random_device random;
  path_ = fs::temp_directory_path() /
          ("bogie-server-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string Answer::code() const {
  if (!body.is_object() || !body.contains("error")) return "";
  return body["error"].value("code", "?");
}

RunningServer::RunningServer(const fs::path& database, const std::vector<std::string>& extra)
    : log_(database.string() + ".log-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
  std::vector<std::string> args = {BOGIE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database",
                                   "sqlite:" + database.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  const std::string mark = "listening on 127.0.0.1:";
  for (int i = 0; i < 2000 && port_ == 0; ++i) {
    const std::string out = ReadAll(log_);
    const size_t at = out.find(mark);
    const size_t end = at == std::string::npos ? at : out.find('\n', at);
    if (end != std::string::npos) port_ = std::stoi(out.substr(at + mark.size(), end - at - mark.size()));
    else std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (port_ == 0) ADD_FAILURE() << "the server did not start: " << ReadAll(log_);
}

RunningServer::~RunningServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    Wait();
  }
  std::error_code ec;
  fs::remove(log_, ec);
}

void RunningServer::Kill() {
  ::kill(pid_, SIGKILL);
  Wait();
}

void RunningServer::Wait() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string RunningServer::Output() const { return ReadAll(log_); }

Answer RunningServer::Ask(const std::string& method, const std::string& path, const std::string& body,
                          const std::string& token) {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(10, 0);
  client.set_read_timeout(30, 0);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result r = method == "GET"    ? client.Get(path, headers)
                      : method == "PUT"  ? client.Put(path, headers, body, "application/json")
                                         : client.Post(path, headers, body, "application/json");
  if (!r) {
    ADD_FAILURE() << method << " " << path << " got no answer: " << httplib::to_string(r.error());
    return {};
  }
  return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
}

Answer RunningServer::Get(const std::string& path, const std::string& token) { return Ask("GET", path, "", token); }

Answer RunningServer::Post(const std::string& path, const std::string& body, const std::string& token) {
  return Ask("POST", path, body, token);
}

Answer RunningServer::Put(const std::string& path, const std::string& body, const std::string& token) {
  return Ask("PUT", path, body, token);
}

std::string RunningServer::SignIn(const std::string& deviceKey, const std::string& name) {
  nlohmann::json body = {{"device_key", deviceKey}};
  if (!name.empty()) body["name"] = name;
  const Answer a = Post("/v1/sign-in", body.dump());
  return a.status == 200 ? a.body.value("token", "") : "";
}

std::string DeviceKey(int n) {
  std::string key = "device-key-" + std::to_string(n) + "-";
  key.resize(40, 'k');
  return key;
}

}  // namespace servertest
