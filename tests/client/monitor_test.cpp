// Server monitoring: the health rule, local paging, and the panels whose
// results the export does not write.

#include <cmath>
#include <filesystem>

#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "support/ServerFixture.h"
#include "ui/panels/BindPhoneInfoPanel.h"
#include "ui/panels/CardQueryPanel.h"
#include "ui/panels/MonitorStatus.h"
#include "ui/panels/ServerSystemInfoPanel.h"
#include "ViewTestSupport.h"

using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;

namespace {

// Checks how a monitor record's status is judged and shown, first by calling JudgeMonitor and
// ReadCFloat directly and then by sending every rule case through a live server into
// ServerSystemInfoPanel. Both paths share the kStatusCases table, so a change to the rule has to
// keep the direct check and the server round trip in step. MonitorTest::Refresh sends the
// system-info request and waits for the panel before any row is read. Later tests cover local
// paging over 25 records, a failing reply, and the export button doing nothing on three panels.
ServerSystemInfoPanel* Panel() { return Frame().FindPanel<ServerSystemInfoPanel>(); }

// One rule case: the raw information and error flag fed in, the status expected, and the text
// expected in the information column.
struct StatusCase {
  const char* name;
  const char* information;
  std::uint32_t errorFlag;
  const wchar_t* status;
  const char* shown;
};

// With the error flag set, the status is 不正常 and the information shows empty. Otherwise the last
// comma-separated part whose key is FPS in any letter case, with a colon and a non-empty value,
// decides. Its value read as a C float below 100 gives 不正常, and only that part is shown, so
// "FPS:abc120" reads 0 and "FPS:120abc" reads 120. With no such part, the whole text is shown as
// 正常.
const StatusCase kStatusCases[] = {
    {"error flag", "FPS:120", 1, L"不正常", ""},
    {"FPS in the middle at 99.5", "Players:35,FPS:99.5,Memory:512", 0, L"不正常", "FPS:99.5"},
    {"lower-case fps exactly 100", "fps:100", 0, L"正常", "fps:100"},
    {"another key", "Players:35", 0, L"正常", "Players:35"},
    {"two FPS parts, the last decides", "FPS:120,FPS:50", 0, L"不正常", "FPS:50"},
    {"the last healthy decides", "FPS:50,Fps:130", 0, L"正常", "Fps:130"},
    {"FPS without colon", "FPS", 0, L"正常", "FPS"},
    {"FPS with an empty value is no FPS part", "FPS:", 0, L"正常", "FPS:"},
    {"leading blanks before the number", "FPS:   150", 0, L"正常", "FPS:   150"},
    {"a blank before the key", " FPS:50", 0, L"正常", " FPS:50"},
    {"garbage after the number", "FPS:120abc", 0, L"正常", "FPS:120abc"},
    {"garbage before the number", "FPS:abc120", 0, L"不正常", "FPS:abc120"},
    {"empty parts between commas", ",,FPS:80,", 0, L"不正常", "FPS:80"},
    {"a third piece", "FPS:200:extra", 0, L"正常", "FPS:200:extra"},
    {"an exponent", "FPS:1e2", 0, L"正常", "FPS:1e2"},
    {"empty information", "", 0, L"正常", ""},
};

TEST(MonitorStatusTest, RuleCases) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(c.name);
    const MonitorStatus judged = JudgeMonitor(c.information, c.errorFlag != 0);
    EXPECT_EQ(judged.status, c.status);
    EXPECT_EQ(judged.information, c.shown);
  }
}

TEST(MonitorStatusTest, NumbersReadAsTheCLibraryDoes) {
  struct Case {
    const char* text;
    float value;
  };
  // strtof-like reading: leading blanks and one sign are skipped, and hex and exponents are read.
  // Reading stops where a number cannot go on, so "1e" gives 1 and "0x" gives 0. No number gives
  // 0, and "1e-60" underflows a float to 0.
  const Case cases[] = {
      {"100", 100.0f},   {"99.5", 99.5f},     {" \t42", 42.0f},   {"+7", 7.0f},
      {"-3.5", -3.5f},   {"12abc", 12.0f},    {"abc", 0.0f},      {"", 0.0f},
      {".5", 0.5f},      {"5.", 5.0f},        {"1e2", 100.0f},    {"1e", 1.0f},
      {"2E+1x", 20.0f},  {"0x10", 16.0f},     {"0x", 0.0f},       {"0x1p3", 8.0f},
      {"+-5", 0.0f},     {"- 5", 0.0f},       {"1,5", 1.0f},      {"1e-60", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(ReadCFloat(c.text), c.value);
  }
  EXPECT_TRUE(std::isinf(ReadCFloat("1e60")));
  EXPECT_TRUE(std::isinf(ReadCFloat("inf")));
  EXPECT_TRUE(std::isnan(ReadCFloat("nan")));
}

class MonitorTest : public ServerTest {
 protected:
  // A failed assertion here returns only from Refresh, not from the calling test.
  void Refresh() {
    // "监控" in the tree, or "刷新" in the strip.
    ASSERT_TRUE(App().GetClient()->SendServerSystemInfo());
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  }
};

TEST_F(MonitorTest, EveryStatusCaseThroughTheServer) {
  int index = 0;
  for (const StatusCase& c : kStatusCases) {
    // The names m10, m11 and so on all have two digits, so text order matches insertion order and
    // row r holds case r.
    Db().AddMonitor({.name = "m" + std::to_string(10 + index++), .information = c.information,
                     .remark = c.name, .errorFlag = c.errorFlag});
  }
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Refresh();
  EXPECT_EQ(view_testing::Headings(Panel()),
            (std::vector<wxString>{L"监控名称", L"状态", L"监控信息", L"备注"}));
  ASSERT_EQ(FilledRows(Panel()), static_cast<int>(std::size(kStatusCases)));
  for (int row = 0; row < FilledRows(Panel()); ++row) {
    const StatusCase& c = kStatusCases[row];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view_testing::Row(Panel(), row),
              (std::vector<wxString>{wxString::Format("m%d", 10 + row), c.status,
                                     wxString(c.shown), wxString(c.name)}));
  }
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(MonitorTest, TwentyFiveRecordsGiveTwoPagesWithoutRequests) {
  Db().InTransaction([&] {
    for (int i = 0; i < 25; ++i) {
      Db().AddMonitor({.name = "node" + std::to_string(10 + i), .information = "FPS:120"});
    }
  });
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Refresh();
  // 25 records at 20 rows a page give 2 pages; the second page holds 5, the last of them node34
  // (10 + 24).
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  EXPECT_EQ(FilledRows(Panel()), 20);
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(FilledRows(Panel()), 5);
  EXPECT_EQ(view_testing::RowsWithText(Panel()), 5);
  EXPECT_EQ(Cell(Panel(), 4, 0), "node34");
  // An enabled handler and an empty reply queue show that the page turn used records already held,
  // with no request sent.
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled());
  EXPECT_TRUE(ResultStore::Instance().m_replyQueue.empty());

  orvane::OV_ServerSystemInfo_Reply failed;
  failed.set_result("down");
  // A failed reply of type 34 shows 操作错误！ once but leaves the 25 held records and the shown page
  // untouched.
  view_testing::Deliver(34, failed);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
  EXPECT_EQ(Panel()->m_records.size(), 25u);
  EXPECT_EQ(FilledRows(Panel()), 5);
}

TEST_F(MonitorTest, ExportWritesNoFileForCardsPhonesAndMonitors) {
  Db().AddMonitor({.name = "node", .information = "FPS:120"});
  Db().AddPhoneBinding({.at = "2014-03-02 08:00:00", .userId = "u", .channel = "c",
                        .phone = "139", .mode = 1});
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  const auto path = Root() / "nothing.csv";
  // Any save dialog would be answered with this path, so the file's absence shows no export ran at
  // all.
  Seams().saveAnswer = path.string();

  Refresh();
  ASSERT_TRUE(App().GetClient()->SendBindPhoneInfo(1, L"2014/3/1", L"2014/3/9", L"", L""));
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(App().GetClient()->SendCardQuery(L"", L"", L"", L"", L""));
  ASSERT_TRUE(WaitIdle());
  const BasePanel* panels[] = {Panel(), Frame().FindPanel<BindPhoneInfoPanel>(),
                               Frame().FindPanel<CardQueryPanel>()};
  for (const BasePanel* panel : panels) {
    SCOPED_TRACE(panel->m_queryType);
    // Shows each panel's own query type on page 1 first, so the export press reaches that panel.
    Frame().ShowQueryResult(panel->m_queryType, 1);
    ASSERT_EQ(Frame().GetCurrentPanel(), panel);
    view_testing::PressExport();
    EXPECT_TRUE(Seams().saveQuestions.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(panel->m_exportList, nullptr);
  }
}

}  // namespace
