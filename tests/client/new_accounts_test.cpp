// New accounts per day: paging from the range, the total on every page and
// the export of every day.

#include "orvane.pb.h"
#include "store/NewAccountStore.h"
#include "support/ServerFixture.h"
#include "ui/panels/NewAddAccountPanel.h"
#include "ViewTestSupport.h"

using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;

namespace {

// Runs new-account queries through a live server over 45 days of seeded users. It checks how
// ResultStore pages the days twenty to a page, which total the panel labels, and what the export
// writes. SetUp seeds the users before each test starts the server, and SearchFortyFiveDays sends
// the full query and waits for the reply. The remaining tests add a failing reversed range and
// replies delivered by hand.
NewAccountStore& NewAccounts() { return ResultStore::Instance().NewAccounts(); }
NewAddAccountPanel* Panel() { return Frame().FindPanel<NewAddAccountPanel>(); }

class NewAccountTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // 45 days from 2014/3/1 to 2014/4/14: accounts on the first, a middle and the last day.
    for (const char* id : {"a1", "a2", "a3"}) Db().AddUser({.userId = id, .createdAt = "2014-03-01"});
    Db().AddUser({.userId = "b1", .createdAt = "2014-03-25 12:00:00"});
    for (const char* id : {"c1", "c2"}) Db().AddUser({.userId = id, .createdAt = "2014-04-14"});
    // t1 is flagged as a test account and late falls a day past the range, so neither counts: the
    // total is 3 + 1 + 2 = 6.
    Db().AddUser({.userId = "t1", .createdAt = "2014-04-14", .test = true});
    Db().AddUser({.userId = "late", .createdAt = "2014-04-15"});
  }
  void SearchFortyFiveDays() {
    ResultStore::Instance().RequestPage(19, query::kFullQuery, "2014/3/1", "2014/4/14", "");
    ASSERT_TRUE(WaitIdle());
  }
};

TEST_F(NewAccountTest, FortyFiveDaysGiveThreePagesWithTheTotalOnEach) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchFortyFiveDays();

  const ResultStore& results = ResultStore::Instance();
  EXPECT_EQ(results.m_dayCount, 45);
  // 45 days at 20 a page give pages of 20, 20 and 5.
  EXPECT_EQ(results.m_pageCount, 3);
  EXPECT_EQ(results.m_lastPageRows, 5);
  ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  EXPECT_EQ(view_testing::Headings(Panel()), (std::vector<wxString>{L"日期", L"新增帐号"}));

  struct PageCase {
    int page;
    int rows;
    const char* firstDay;
    const char* firstCount;
  };
  // Page 2 starts at day 21 (2014/3/21) and page 3 at day 41 (2014/4/10); of these first days only
  // 2014/3/1 has accounts.
  const PageCase pages[] = {{1, 20, "2014/3/1", "3"}, {2, 20, "2014/3/21", "0"},
                            {3, 5, "2014/4/10", "0"}};
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.page);
    if (c.page > 1) view_testing::PressPageButton(TurningPagePanel::kNextId);
    EXPECT_EQ(Frame().GetPageTurner()->m_curPage, c.page);
    EXPECT_EQ(FilledRows(Panel()), c.rows);
    EXPECT_EQ(view_testing::RowsWithText(Panel()), c.rows);
    EXPECT_EQ(Cell(Panel(), 0, 0), c.firstDay);
    EXPECT_EQ(Cell(Panel(), 0, 1), c.firstCount);
    EXPECT_EQ(Panel()->m_totalText->GetLabel(), L"合计：6") << "the reply's total, not the page's";
  }
  EXPECT_EQ(Cell(Panel(), 4, 0), "2014/4/14");
  EXPECT_EQ(Cell(Panel(), 4, 1), "2") << "test accounts do not count";
  view_testing::PressPageButton(TurningPagePanel::kPreviousId);
  // Back on page 2, row 4 is day 25, whose account created at noon still counts for that date.
  EXPECT_EQ(Cell(Panel(), 4, 0), "2014/3/25");
  EXPECT_EQ(Cell(Panel(), 4, 1), "1");
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(NewAccountTest, ExportHoldsEveryDayAndNoTotalsLine) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchFortyFiveDays();
  // Exporting from the last page shows the export writes every day, not just the page shown.
  view_testing::PressPageButton(TurningPagePanel::kLastId);

  const auto exported = view_testing::ExportOf(Panel(), (Root() / "accounts.csv").string());
  EXPECT_EQ(exported.headers, (std::vector<wxString>{L"日期", L"新增帐号"}));
  ASSERT_EQ(exported.rows.size(), 45u);
  EXPECT_EQ(exported.rows[0], (std::vector<wxString>{"2014/3/1", "3"}));
  EXPECT_EQ(exported.rows[44], (std::vector<wxString>{"2014/4/14", "2"}));
  for (const auto& row : exported.rows) EXPECT_FALSE(row[0].Contains(L"合计"));
}

TEST_F(NewAccountTest, AFailedQueryKeepsWhatThePanelShowed) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchFortyFiveDays();
  // The reversed range fails: the new request empties the store, but the panel keeps drawing the
  // earlier result.
  ResultStore::Instance().RequestPage(19, query::kFullQuery, "2014/4/14", "2014/3/1", "");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_TRUE(Seams().messages[0].text.StartsWith(L"查询错误："));
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_TRUE(NewAccounts().m_newAccountDates.empty()) << "the new query emptied the store";
  EXPECT_EQ(Cell(Panel(), 0, 0), "2014/3/1") << "the panel was not redrawn";
  EXPECT_EQ(Panel()->m_totalText->GetLabel(), L"合计：6");
}

TEST_F(NewAccountTest, AReplyWithoutRowsTakesItsTotalAndOtherTypesDrawNothing) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchFortyFiveDays();
  orvane::OV_NewAddAccount_Reply reply;
  reply.set_result("0");
  reply.set_total(7);
  // Emptying the lists first makes the row-less reply the only source of what the store holds.
  NewAccounts().m_newAccountDates.clear();
  NewAccounts().m_newAccountCounts.clear();
  // The reply is delivered as type 28 without a request, and only its total is taken.
  view_testing::Deliver(28, reply);
  EXPECT_TRUE(NewAccounts().m_newAccountDates.empty());
  EXPECT_EQ(NewAccounts().m_newAccountTotal, 7);
  EXPECT_EQ(FilledRows(Panel()), 0) << "the paging promises 20 rows; none exist";
  EXPECT_EQ(Panel()->m_totalText->GetLabel(), L"合计：7");

  // Query type 5 draws no rows in this panel and leaves the total label as it was.
  Panel()->ShowResult(5, 1);
  EXPECT_EQ(view_testing::RowsWithText(Panel()), 0);
  EXPECT_EQ(Panel()->m_totalText->GetLabel(), L"合计：7") << "another type leaves the label";
}

}  // namespace
