#pragma once
// Shared pieces of the pay overview, competition and funnel tests.

#include <wx/file.h>
#include <wx/arrstr.h>

#include <string>
#include <vector>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/main/CsvWriter.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

namespace stats_testing {

using Rows = std::vector<std::vector<wxString>>;

/// The header line and rows of the CSV file written to the save dialog's
/// answer, read back in the code page the writer used.
inline Rows ExportedRows() {
  Rows rows;
  wxFile file(testing_support::Seams().saveAnswer);
  if (!file.IsOpened()) return rows;
  std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
  file.Read(bytes.data(), bytes.size());
  const wxString text(bytes.data(), *csv::LocaleConversion(), bytes.size());
  for (const wxString& line : wxSplit(text, '\n', '\0')) {
    if (line.empty()) continue;
    rows.emplace_back();
    // Every field ends with a comma; the line with CR LF.
    wxString rest = line.BeforeLast('\r');
    while (rest.Contains(",")) {
      rows.back().push_back(rest.BeforeFirst(','));
      rest = rest.AfterFirst(',');
    }
  }
  return rows;
}

/// A client against a scripted peer, already in its main window.
class ScriptedClientTest : public testing_support::ClientTest {
 protected:
  void StartAgainst(testing_support::ScriptedPeer& peer) {
    UseServer("127.0.0.1", peer.Port());
    StartApp();
    ASSERT_TRUE(App().GetClient()->Connect());
    App().ShowLoginFrame(false);
    App().ShowQueryFrame(true);
  }
  QueryFrame& Frame() { return *App().GetQueryFrame(); }
  /// Idle until every queued reply is handled and the window is not busy.
  bool WaitReplies() {
    return IdleUntil([&] {
      return ResultStore::Instance().m_replyQueue.empty() && Frame().GetEvtHandlerEnabled();
    });
  }
  /// Has the peer answer the next request of typeCode with reply.
  void Answer(testing_support::ScriptedPeer& peer, std::size_t requestsSoFar, int typeCode,
              const google::protobuf::MessageLite& reply) {
    ASSERT_TRUE(peer.WaitForRequests(requestsSoFar + 1));
    ASSERT_EQ(peer.Requests().back().typeCode, typeCode);
    peer.Reply(typeCode, reply);
    ASSERT_TRUE(WaitReplies());
  }
};

}  // namespace stats_testing
