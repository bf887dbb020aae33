/*
 * Runs the TCP listener for the statistics service. Start validates the configuration, opens the
 * database, binds an acceptor and starts worker threads that all run one io_context. Each accepted
 * socket becomes a Session on its own strand, sharing SessionServices, which points into the
 * database and login guard owned here; those objects must therefore outlive every session.
 * Sessions are tracked only weakly, so they can end on their own while Stop can still close the
 * ones that are alive. The public destructor calls Stop.
 */
#include "server/StatisticsServer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <spdlog/spdlog.h>

#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/net/Session.h"
#include "server/storage/SqliteDatabase.h"

namespace orvane::server {

class StatisticsServer::Impl {
 public:
  explicit Impl(ServerConfig config) : m_config(std::move(config)) {}

  bool Start(std::string* error);
  void Stop();
  std::uint16_t Port() const { return m_port; }

 private:
  void Accept();
  void Track(const std::shared_ptr<Session>& session);

  ServerConfig m_config;
  std::unique_ptr<Database> m_database;
  std::unique_ptr<LoginGuard> m_loginGuard;
  SessionServices m_services;
  std::unique_ptr<asio::io_context> m_io;
  std::unique_ptr<asio::ip::tcp::acceptor> m_acceptor;
  std::vector<std::thread> m_threads;
  std::uint16_t m_port = 0;
  std::mutex m_sessionsMutex;
  // Held weakly so a finished session is freed by its own handlers; Track removes expired entries
  // each time a connection arrives.
  std::vector<std::weak_ptr<Session>> m_sessions;
};

bool StatisticsServer::Impl::Start(std::string* error) {
  auto fail = [error](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  // m_io also serves as the started flag.
  if (m_io) return fail("server already started");
  if (m_config.databasePath.empty()) return fail("no database given");
  if (m_config.threads < 0) return fail("thread count must not be negative");
  // A frame has to hold at least the command id plus four more bytes.
  if (m_config.maxFrameLength < vexo::net::kCommandIdBytes + 4) return fail("frame limit too small");
  try {
    // An Open failure arrives as an exception, and its text becomes the one-line error.
    m_database = SqliteDatabase::Open(m_config.databasePath, SqliteDatabase::OpenMode::kExisting);
  } catch (const std::exception& failure) {
    return fail(failure.what());
  }
  m_loginGuard = std::make_unique<LoginGuard>(m_config.loginLimits);
  // SessionServices holds raw pointers into m_database and m_loginGuard; both live until the Impl
  // is destroyed, which comes after Stop has freed the sessions.
  m_services = SessionServices{m_database.get(), m_loginGuard.get(),
                               HandlerSettings{m_config.requiredVersion, m_config.maintenance},
                               m_config.maxFrameLength, m_config.frameTimeout};

  m_io = std::make_unique<asio::io_context>();
  asio::error_code code;
  const auto address = asio::ip::make_address(m_config.listenAddress, code);
  if (code) return fail("invalid listen address '" + m_config.listenAddress + "'");
  m_acceptor = std::make_unique<asio::ip::tcp::acceptor>(*m_io);
  const asio::ip::tcp::endpoint endpoint(address, m_config.port);
  m_acceptor->open(endpoint.protocol(), code);
  // Each step runs only if the previous one succeeded, so code ends up holding the first failure.
  // reuse_address lets a restart bind a port that still has connections in TIME_WAIT.
  if (!code) m_acceptor->set_option(asio::socket_base::reuse_address(true), code);
  if (!code) m_acceptor->bind(endpoint, code);
  if (!code) m_acceptor->listen(asio::socket_base::max_listen_connections, code);
  if (code) {
    const std::string text = "cannot listen on " + m_config.listenAddress + ":" +
                             std::to_string(m_config.port) + ": " + code.message();
    m_acceptor.reset();
    m_io.reset();
    return fail(text);
  }
  // The port is read back from the socket, so a configured port 0 reports the ephemeral port the
  // system picked.
  m_port = m_acceptor->local_endpoint().port();
  // The first accept is queued before any thread runs the context, so run() has pending work and
  // does not return immediately.
  Accept();

  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // hardware_concurrency may report 0, hence the floor of 1 above. A threads value of 0 means one
  // thread per hardware thread.
  const unsigned count = m_config.threads > 0 ? static_cast<unsigned>(m_config.threads) : hardware;
  for (unsigned i = 0; i < count; ++i) {
    // Each thread captures the raw context pointer; Stop joins the threads before m_io is reset.
    m_threads.emplace_back([io = m_io.get()] { io->run(); });
  }
  spdlog::info("listening on {}:{} with {} threads, database {}", m_config.listenAddress, m_port,
               count, m_config.databasePath);
  return true;
}

void StatisticsServer::Impl::Accept() {
  // Every accepted socket gets a fresh strand, so one session's handlers run one at a time while
  // different sessions run in parallel.
  m_acceptor->async_accept(asio::make_strand(*m_io), [this](const asio::error_code& error,
                                                            asio::ip::tcp::socket socket) {
    // After Stop closes the acceptor, the pending accept completes with operation_aborted;
    // returning here ends the accept loop instead of re-arming it.
    if (error == asio::error::operation_aborted || !m_acceptor->is_open()) return;
    if (!error) {
      auto session = std::make_shared<Session>(std::move(socket), m_services);
      Track(session);
      // Start on the session's strand: its handlers never run concurrently.
      asio::post(session->Executor(), [session] { session->Start(); });
    } else {
      spdlog::warn("accept failed: {}", error.message());
    }
    // The accept is re-armed after success and after other errors alike, so one failed accept does
    // not stop the listening.
    Accept();
  });
}

void StatisticsServer::Impl::Track(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(m_sessionsMutex);
  // Pruning on each insert keeps the list no longer than the live sessions plus the new one.
  std::erase_if(m_sessions, [](const std::weak_ptr<Session>& weak) { return weak.expired(); });
  m_sessions.push_back(session);
}

void StatisticsServer::Impl::Stop() {
  if (!m_io) return;
  // The close is posted rather than done directly, because the acceptor's handlers run on the
  // worker threads.
  asio::post(*m_io, [this] {
    asio::error_code ignored;
    m_acceptor->close(ignored);
  });
  {
    std::lock_guard lock(m_sessionsMutex);
    for (auto& weak : m_sessions) {
      // Only sessions still alive are closed; lock() returns null for sessions already freed.
      if (auto session = weak.lock()) session->Close();
    }
    m_sessions.clear();
  }
  // stop() makes every run() return even with work still queued, so the joins below finish.
  m_io->stop();
  for (auto& thread : m_threads) thread.join();
  m_threads.clear();
  // The acceptor is destroyed before its io_context, the order asio requires for I/O objects.
  m_acceptor.reset();
  // Frees the handlers still queued, and with them the last sessions.
  m_io.reset();
  spdlog::info("server stopped");
}

StatisticsServer::StatisticsServer(ServerConfig config)
    : m_impl(std::make_unique<Impl>(std::move(config))) {}

StatisticsServer::~StatisticsServer() { Stop(); }

bool StatisticsServer::Start(std::string* error) { return m_impl->Start(error); }

std::uint16_t StatisticsServer::Port() const { return m_impl->Port(); }

void StatisticsServer::Stop() { m_impl->Stop(); }

}  // namespace orvane::server
