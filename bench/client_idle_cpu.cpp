// How much of a core the client uses while connected and idle: runs the real
// main loop with the main window shown for a fixed time against a loopback
// peer that never answers, and prints process CPU time over wall time.
//
//   xvfb-run -a build/bench/client_idle_cpu [seconds]

#include <wx/app.h>
#include <wx/init.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

#include "app/Seams.h"
#include "app/ServerAddresses.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "platform/system/ProgramEnvironment.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;

  // A peer that accepts and then stays silent.
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  asio::ip::tcp::socket peer(io);
  std::thread peerThread([&] { acceptor.accept(peer); });

  const auto dir = std::filesystem::temp_directory_path() / "kelvoro-idle" / "a" / "b";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / ".." / ".." / "servers.ini")
      << "[OrvaneServer]\nIP=127.0.0.1\nPORT=" << acceptor.local_endpoint().port() << "\n";
  platform::OverrideProgramDirectory(dir);
  seams::Hooks hooks;
  hooks.showMessage = [](const wxString&, const wxString&, long) { return wxOK; };
  seams::SetHooks(hooks);

  wxApp::SetInstance(new ToolApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "client_idle_cpu: cannot open a display (run under xvfb-run)\n");
    return 1;
  }
  ToolApp& app = wxGetApp();
  app.OnInit();
  if (!app.GetClient()->Connect()) {
    std::fprintf(stderr, "client_idle_cpu: cannot connect to the loopback peer\n");
    return 1;
  }
  peerThread.join();
  app.ShowLoginFrame(false);
  app.ShowQueryFrame(true);

  // Measured from a thread of its own while the real loop runs; the process
  // then ends without unwinding the toolkit.
  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  std::thread measure([&] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("idle client: %.3f s CPU over %.3f s wall = %.2f%% of one core\n", cpu, wall,
                100.0 * cpu / wall);
    std::fflush(stdout);
    std::quick_exit(0);
  });
  measure.detach();
  app.OnRun();
  return 0;
}
