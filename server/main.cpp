#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "ServerOptions.h"
#include "SkywayServer.h"

// skyway-server: the game's world-time (and account) endpoints over HTTP.
int main(int argc, char** argv) {
  skyserver::ServerOptions options;
  std::string error;
  if (!skyserver::ParseServerOptions(argc, argv, options, error)) {
    std::cerr << "skyway-server: " << error << "\n" << skyserver::ServerUsage();
    return 2;
  }
  if (options.help) {
    std::cout << skyserver::ServerUsage();
    return 0;
  }
  // The stop signals are taken by one waiting thread, never by a handler
  // running inside a server thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  skyserver::SkywayServer server(options, std::cout);
  if (!server.Bind(error)) {
    std::cerr << "skyway-server: " << error << "\n";
    return 1;
  }
  std::cout << "skyway-server listening on " << options.address << ":" << server.port() << std::endl;
  std::atomic<bool> signalled{false};
  std::thread waiter([&server, &signalled, stopSignals] {
    int received = 0;
    sigwait(&stopSignals, &received);
    signalled = true;
    std::cout << "skyway-server stopping (signal " << received << ")" << std::endl;
    server.Stop();
  });
  server.Run();
  // Run also returns when listening fails; wake the waiter so it can be joined.
  if (!signalled) kill(getpid(), SIGTERM);
  waiter.join();
  std::cout << "skyway-server stopped" << std::endl;
  return 0;
}
