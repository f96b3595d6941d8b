// event_collector: a local stand-in for the event and session servers, keeping what arrives in SQLite.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <thread>

#include "tools/event_collector/CollectorOptions.h"
#include "tools/event_collector/CollectorServer.h"
#include "tools/event_collector/CollectorStore.h"

using namespace Tools::EventCollector;

int main(int argc, char** argv) {
  CollectorOptions options;
  if (auto status = ParseCollectorOptions(argc, argv, options, std::cout, std::cerr)) {
    return *status;
  }
  // Each idle connection holds a descriptor: take all the descriptors the system allows.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // Interrupts are taken by one thread with sigwait, so that stopping needs no signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    CollectorStore store(options.Database);
    CollectorServer server(store, [](const std::string& line) { std::cout << line << std::endl; });
    const int port = server.Bind(options.Port);
    if (port < 0) {
      std::cerr << "event_collector: cannot listen on 127.0.0.1:" << options.Port << ": "
                << server.BindError() << "\n";
      return 1;
    }
    std::cout << "event_collector: listening on http://127.0.0.1:" << port << " (database "
              << options.Database << ")" << std::endl;
    std::thread waiter([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    const bool served = server.Listen();
    // Wakes the waiter when serving ended by itself; after a signal it has already returned.
    kill(getpid(), SIGTERM);
    waiter.join();
    std::cout << "event_collector: stopped" << std::endl;
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "event_collector: " << e.what() << "\n";
    return 1;
  }
}
