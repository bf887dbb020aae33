// orvane-server: the Kelvoro statistics server and its administration
// commands (serve, account, demo).

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <spdlog/spdlog.h>
#include <string>

#include "server/StatisticsServer.h"
#include "server/auth/Accounts.h"
#include "server/auth/Passwords.h"
#include "server/demo/DemoData.h"
#include "server/storage/SqliteDatabase.h"

namespace {

using orvane::server::ServerConfig;

// Used unless --port or the config file sets another port; it is put in config before the options
// are registered, so the help shows it as the default.
constexpr std::uint16_t kDefaultPort = 9460;

// Prints the text to standard error after the program name and returns exit status 1, so each
// caller can end with return Fail(...).
int Fail(const std::string& text) {
  std::cerr << "orvane-server: " << text << "\n";
  return 1;
}

int Serve(const ServerConfig& config) {
  // Block the stop signals before any thread starts, then wait for one here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads started later inherit this mask, so SIGINT and SIGTERM wait for sigwait below instead
  // of reaching a worker, where their default action would end the process without Stop.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  orvane::server::StatisticsServer server(config);
  std::string error;
  if (!server.Start(&error)) return Fail(error);
  int received = 0;
  // Blocks until SIGINT or SIGTERM arrives; received holds its number, which is logged before the
  // server is stopped on this thread.
  sigwait(&signals, &received);
  spdlog::info("signal {}: stopping", received);
  server.Stop();
  return 0;
}

// One line from standard input, without echo when it is a terminal.
std::string ReadPassword() {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::cerr << "password: " << std::flush;
    // saved keeps the original modes for restoring below; only ECHO is cleared, so input still
    // ends at Enter.
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string password;
  std::getline(std::cin, password);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
  }
  // Drops the carriage return that CRLF input leaves: a line abc followed by CR LF comes from
  // getline as abc plus CR and is returned as abc.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

int SetAccount(const std::string& db, const std::string& name, const std::string& privilege,
               bool admin) {
  // The password is read before the database is opened, so an empty one fails without touching the
  // file.
  const std::string password = ReadPassword();
  if (password.empty()) return Fail("no password on standard input");
  // Any exception from opening, hashing or saving becomes exit status 1 with its message; the
  // success line prints only after SaveAccount returns.
  try {
    auto database = orvane::server::SqliteDatabase::Open(
        db, orvane::server::SqliteDatabase::OpenMode::kCreate);
    auto connection = database->Acquire();
    orvane::server::SaveAccount(
        *connection, {name, orvane::server::HashPassword(password), privilege, admin});
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  std::cout << "account " << name << " saved in " << db << "\n";
  return 0;
}

int Demo(const std::string& db, const orvane::server::DemoOptions& options) {
  try {
    // Only CreateDemoDatabase is timed; an existing file or any other failure throws and becomes
    // exit status 1.
    const auto start = std::chrono::steady_clock::now();
    const auto summary = orvane::server::CreateDemoDatabase(db, options);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    std::cout << "demo database " << db << ": " << summary.users << " players, "
              << summary.payments << " payments, " << summary.rows << " rows in "
              << seconds.count() << " s\n";
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "orvane-server: the Kelvoro statistics server.\n"
      "Without a subcommand it serves (same as 'serve')."};
  app.set_config("--config", "", "read the serve settings from a TOML/INI file (same keys)");
  app.require_subcommand(0, 1);

  ServerConfig config;
  config.port = kDefaultPort;
  // Parsed into a local and copied into config only on the serve path.
  std::uint32_t maxFrame = config.maxFrameLength;
  app.add_option("--listen", config.listenAddress, "address to listen on")
      ->capture_default_str();
  app.add_option("--port", config.port, "TCP port")->capture_default_str()->check(
      CLI::Range(1, 65535));
  app.add_option("--db", config.databasePath, "SQLite statistics database (must exist)");
  app.add_option("--required-version", config.requiredVersion,
                 "client version the version check accepts")
      ->capture_default_str();
  app.add_flag("--maintenance", config.maintenance,
               "answer accepted logins with the maintenance message");
  app.add_option("--threads", config.threads, "worker threads, 0: one per hardware thread")
      ->capture_default_str()
      ->check(CLI::Range(0, 256));
  app.add_option("--max-frame", maxFrame, "largest request frame in bytes")
      ->capture_default_str()
      ->check(CLI::Range(1024u, 1u << 30));

  auto* serve = app.add_subcommand("serve", "answer the client's requests (default)");
  // Options the serve subcommand does not know fall through to the top level, so serve --port 9000
  // sets config.port.
  serve->fallthrough();

  std::string accountDb, accountName, privilege = "超级管理员";
  bool admin = false;
  auto* account = app.add_subcommand(
      "account", "add an operator account or change its password; reads the password from "
                 "standard input (one line)");
  account->add_option("--db", accountDb, "statistics database")->required();
  account->add_option("--name", accountName, "account name")->required();
  account->add_option("--privilege", privilege, "privilege text shown by the client")
      ->capture_default_str();
  account->add_flag("--admin", admin, "may administer the searchable channels");

  std::string demoDb;
  // Only scale and seed are options here, so accountName stays empty and lastDay stays 0: the demo
  // adds no account and ends today.
  orvane::server::DemoOptions demo;
  auto* demoCommand = app.add_subcommand(
      "demo", "create a demo database with 90 days of deterministic data (add accounts with `account`)");
  demoCommand->add_option("--db", demoDb, "file to create (must not exist)")->required();
  demoCommand->add_option("--scale", demo.scale, "size factor; 1 gives 100,000 payments")
      ->capture_default_str()
      ->check(CLI::Range(1, 100));
  demoCommand->add_option("--seed", demo.seed, "random seed")->capture_default_str();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }

  // Subcommands are checked in this order; with neither account nor demo the serve path runs,
  // whether or not serve was named.
  if (*account) return SetAccount(accountDb, accountName, privilege, admin);
  if (*demoCommand) return Demo(demoDb, demo);
  // The top-level --db is checked only here, so account and demo run without it.
  if (config.databasePath.empty()) return Fail("no database given (--db FILE)");
  config.maxFrameLength = maxFrame;
  return Serve(config);
}
