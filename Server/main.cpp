// bogie-drift-server: the online game service (docs/server.md, the API in docs/service-api.md).

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Host/Core/BuildVersion.h"
#include "Host/Core/Quoted.h"
#include "Server/Api.h"
#include "Server/ServerOptions.h"
#include "Server/SqliteStorage.h"
#include "Server/StorageError.h"
#include "Server/VerifierWorker.h"

namespace {

// Every client held open at once has a thread: enough for a few hundred players' requests at a
// time, each a short database call.
constexpr size_t kServingThreads = 256;

std::string Hex16(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = server::ParseServerOptions(argc, argv, error);
  if (!options) {
    std::cerr << "bogie-drift-server: " << host::Printable(error) << "\n" << server::ServerUsage();
    return 2;
  }
  if (options->help) {
    std::cout << server::ServerUsage();
    return 0;
  }
  // SIGINT and SIGTERM stop the server between requests; they are taken by one thread that waits
  // for them, so every serving thread starts with them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    server::SqliteStorage storage(options->database.substr(std::string_view("sqlite:").size()));
    // The game built beside the server verifies its replays: the same code and content.
    server::VerifierWorker verifier(storage, BOGIE_GAME_BINARY, std::filesystem::temp_directory_path().string());
    server::ServiceInfo info;
    info.attemptTiming = options->attemptTiming;
    info.requestsPerSecond = options->requestsPerSecond;
    info.contentDir = BOGIE_CONTENT_DIR;
    info.builds.push_back({host::CodeVersion(), Hex16(host::ContentHash(info.contentDir)), "native"});
    info.queued = [&verifier] { verifier.Wake(); };

    httplib::Server http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    // The library listens with a queue of 5 waiting connections: a few hundred clients arriving
    // at once would overflow it and wait seconds to be let in. The socket is kept as it is made,
    // so that its queue is made as long as the system allows once it listens.
    int listening = -1;
    http.set_socket_options([&listening](socket_t sock) {
      httplib::default_socket_options(sock);
      listening = sock;
    });
    server::InstallApi(http, storage, info);
    const int port = options->port == 0 ? http.bind_to_any_port(options->host)
                                        : (http.bind_to_port(options->host, options->port) ? options->port : -1);
    if (port >= 0) ::listen(listening, SOMAXCONN);
    if (port < 0) {
      std::cerr << "bogie-drift-server: cannot listen on " << host::Printable(options->host) << ":" << options->port
                << "\n";
      return 1;
    }
    std::cout << "bogie-drift-server: listening on " << options->host << ":" << port << std::endl;
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      http.stop();
    });
    stopper.detach();
    http.listen_after_bind();
  } catch (const server::StorageError& e) {
    std::cerr << "bogie-drift-server: " << host::Printable(e.what()) << "\n";
    return 1;
  }
  return 0;
}
