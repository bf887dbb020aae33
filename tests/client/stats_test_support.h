#pragma once
// Shared pieces of the pay overview, competition and funnel tests.

#include <wx/textfile.h>

#include <string>
#include <vector>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

namespace stats_testing {

using Rows = std::vector<std::vector<wxString>>;

/// The header line and rows a panel exported: from its export table while
/// the main window still holds it, otherwise from the CSV file written to
/// the save dialog's answer.
inline Rows ExportedRows(const BasePanel& panel) {
  Rows rows;
  if (const ExportTable* table = panel.m_exportList.get()) {
    rows.emplace_back();
    for (std::size_t column = 0; column < table->ColumnCount(); ++column) {
      rows.back().push_back(table->Header(column));
    }
    for (std::size_t row = 0; row < table->RowCount(); ++row) {
      rows.emplace_back();
      for (std::size_t column = 0; column < table->ColumnCount(); ++column) {
        rows.back().push_back(table->Cell(row, column));
      }
    }
    return rows;
  }
  wxTextFile file;
  if (!file.Open(testing_support::Seams().saveAnswer, wxConvLocal)) return rows;
  for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
    rows.emplace_back();
    wxString rest = line;
    // Every field ends with a comma.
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
