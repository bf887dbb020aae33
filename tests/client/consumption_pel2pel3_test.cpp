// The consumption and the title-2/3 pay panels: columns, pages of twenty
// rows with the totals of the whole result, layout after a resize, exports.

#include "PaymentTestSupport.h"

using payment_testing::Consumption;
using payment_testing::ConsumptionReply;
using payment_testing::FileBytes;
using payment_testing::Pel2Pel3;
using payment_testing::Pel2Pel3Reply;
using testing_support::ClientTest;
using testing_support::Seams;
using payment_view::Cell;
using payment_view::Deliver;
using payment_view::Frame;
using payment_view::Heading;
using payment_view::RowsWithText;

namespace {

// Tests the consumption and title-2/3 pay panels. SetUp starts the app; Deliver hands a reply of
// query type 3 or 4 to the frame, which makes the matching panel current; the payment_view helpers
// then read headings, cells and labels or press the page buttons. The lists always hold twenty
// rows per page while the count and amount labels show totals of the whole result. Resize and
// Export let the tests check the layout after RelayoutControls and the CSV written from every
// record; Export points the save seam at a file under Root, checks that the panel released its
// export table and returns the file's bytes.
class PaymentPanelsTest : public ClientTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, then StartApp, so every test begins with the panels built.
    ClientTest::SetUp();
    StartApp();
  }
  /// Lets the panel take a new size and place its controls as the main window would.
  static void Resize(BasePanel* panel, const wxSize& size) {
    panel->SetSize(size);
    // The checks below read positions and sizes computed here, so both calls are needed.
    panel->RelayoutControls();
  }
  /// Exports through the panel and returns the file.
  std::string Export(BasePanel* panel) {
    const std::string path = (Root() / "export.csv").string();
    // The save seam returns this path instead of asking the user.
    Seams().saveAnswer = path;
    panel->ExportToCsv();
    // The panel's export table is released once written, so it must be null afterwards.
    EXPECT_EQ(panel->m_exportList, nullptr);
    return FileBytes(path);
  }
};

// Both subclasses are empty; they only give the two panels separate test names.
class ConsumptionTest : public PaymentPanelsTest {};
class Pel2Pel3Test : public PaymentPanelsTest {};

TEST_F(ConsumptionTest, ColumnsAndTwentyEmptyRows) {
  // The date heading carries leading spaces; the export test below expects the header without
  // them.
  const wchar_t* headers[] = {L"            日期", L"用户ID", L"用户昵称", L"用途", L"消耗"};
  const int widths[] = {150, 100, 100, 100, 100};
  ASSERT_EQ(Consumption()->m_listCtrl->GetColumnCount(), 5);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(Heading(Consumption(), column), headers[column]);
    EXPECT_EQ(Consumption()->m_listCtrl->GetColumnWidth(column), widths[column]);
  }
  // The list keeps twenty rows even before any result arrives, and the count label shows no number
  // yet.
  EXPECT_EQ(Consumption()->m_listCtrl->GetItemCount(), 20);
  EXPECT_EQ(Consumption()->m_listCtrl->GetId(), BasePanel::kListId);
  EXPECT_EQ(Consumption()->m_countLabel->GetLabel(), L"条目总计：");
}

// With 27 records, page one is full with 20 and page two holds 27 - 20 = 7, leaving rows 7 to 19
// blank; the count label shows 27 on both pages because it counts the whole result.
TEST_F(ConsumptionTest, SevenRecordsOnTheLastPageLeaveThirteenEmptyRows) {
  Deliver(3, ConsumptionReply(27));
  ASSERT_EQ(Frame().GetCurrentPanel(), Consumption());
  EXPECT_EQ(RowsWithText(Consumption()), 20);
  EXPECT_EQ(Consumption()->m_countLabel->GetLabel(), L"条目总计：27");

  payment_view::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(RowsWithText(Consumption()), 7);
  EXPECT_EQ(Consumption()->m_countLabel->GetLabel(), L"条目总计：27");
  // Purpose under "用途", the amount consumed under "消耗".
  EXPECT_EQ(payment_view::Row(Consumption(), 0),
            (std::vector<wxString>{"2014-03-03", "c20", L"玩家20", L"复活", "100"}));
  // The blank rows stay in the list with every cell empty rather than being removed.
  for (int row = 7; row < 20; ++row) {
    for (const wxString& cell : payment_view::Row(Consumption(), row)) EXPECT_TRUE(cell.empty());
  }
}

TEST_F(ConsumptionTest, RowCountBeyondTheRowsSentShowsWhatExists) {
  // The reply sends 3 rows but reports a total of 25: the label follows the total, while the page
  // requested next holds none of the rows sent and so shows nothing.
  Deliver(3, ConsumptionReply(3, 25));
  ResultStore::Instance().RequestPage(2, 2);
  EXPECT_EQ(RowsWithText(Consumption()), 0);
  EXPECT_EQ(Consumption()->m_countLabel->GetLabel(), L"条目总计：25");
}

TEST_F(ConsumptionTest, AfterAResizeTheListIsTwentyPixelsShorterThanAtCreation) {
  const int created = Consumption()->GetClientSize().GetHeight();
  // At creation the list is the client height times 2/3 plus 120, with integer division.
  EXPECT_EQ(Consumption()->m_listCtrl->GetSize().GetHeight(), created * 2 / 3 + 120);
  for (const wxSize size : {wxSize(900, 520), wxSize(1100, 760)}) {
    Resize(Consumption(), size);
    const int height = Consumption()->GetClientSize().GetHeight();
    // After a relayout it is 2/3 plus 100, twenty pixels less; a client height of 500 gives 1000 /
    // 3 = 333, so 433 here against 453 at creation.
    EXPECT_EQ(Consumption()->m_listCtrl->GetSize().GetHeight(), height * 2 / 3 + 100);
    // The count label follows the bottom edge, 35 pixels above it.
    EXPECT_EQ(Consumption()->m_countLabel->GetPosition(), wxPoint(20, height - 35));
  }
}

// The export holds all 22 records, not just the page shown, and ends every line with a comma
// before CRLF.
TEST_F(ConsumptionTest, ExportHasEveryRecordWithPlainHeaders) {
  Deliver(3, ConsumptionReply(22));
  const std::string bytes = Export(Consumption());
  std::string expected = "日期,用户ID,用户昵称,用途,消耗,\r\n";
  for (int i = 0; i < 22; ++i) {
    // The last digit runs through 1 to 9 by i % 9 + 1, so i = 10 gives 2; the amount is i * 5.
    expected += "2014-03-0" + std::to_string(i % 9 + 1) + ",c" + std::to_string(i) + ",玩家" +
                std::to_string(i) + ",复活," + std::to_string(i * 5) + ",\r\n";
  }
  EXPECT_EQ(bytes, expected);
}

TEST_F(Pel2Pel3Test, ColumnsOnTheDefaultListAndBareLabels) {
  const std::pair<const wchar_t*, int> columns[] = {
      {L"          日期", 200}, {L"渠道", 70}, {L"购买内容", 80}, {L"金额", 50}};
  MyListCtrl* list = Pel2Pel3()->m_listCtrl;
  ASSERT_EQ(list->GetColumnCount(), 4);
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(Heading(Pel2Pel3(), column), columns[column].first);
    EXPECT_EQ(list->GetColumnWidth(column), columns[column].second);
  }
  EXPECT_EQ(list->GetItemCount(), 20);
  // Neither grid-rule flag is set on this list.
  EXPECT_EQ(list->GetWindowStyleFlag() & (wxLC_HRULES | wxLC_VRULES), 0);
  EXPECT_EQ(Pel2Pel3()->m_amountLabel->GetLabel(), L"金额总计：");
  EXPECT_EQ(Pel2Pel3()->m_countLabel->GetLabel(), L"条目总计：");
}

TEST_F(Pel2Pel3Test, TotalsReadWithTwoDecimalsOnEveryPage) {
  // The reply carries 23 records with an amount total of 1234.5, which the label shows with two
  // decimals on both pages.
  Deliver(4, Pel2Pel3Reply(23, 1234.5f));
  ASSERT_EQ(Frame().GetCurrentPanel(), Pel2Pel3());
  for (int page = 1; page <= 2; ++page) {
    // Page one is checked first, then the next button is pressed before the same labels are read
    // on page two.
    if (page == 2) payment_view::PressPageButton(TurningPagePanel::kNextId);
    EXPECT_EQ(Pel2Pel3()->m_amountLabel->GetLabel(), L"金额总计：1234.50");
    EXPECT_EQ(Pel2Pel3()->m_countLabel->GetLabel(), L"条目总计：23");
  }
  // Page two holds 23 - 20 = 3 rows; its first row is record 20, whose amount is i + 1 = 21, as in
  // the export test.
  EXPECT_EQ(RowsWithText(Pel2Pel3()), 3);
  EXPECT_EQ(payment_view::Row(Pel2Pel3(), 0),
            (std::vector<wxString>{"2014-03-02 08:00:00", "marendi-letv", L"月卡", "21"}));
}

TEST_F(Pel2Pel3Test, AfterAResizeTheLabelsStayWhereTheyWereCreated) {
  const int created = Pel2Pel3()->GetClientSize().GetHeight();
  // Both labels are placed at 2/3 of the client height plus 115, 150 pixels apart horizontally.
  const wxPoint amountAt(20, created * 2 / 3 + 115);
  const wxPoint countAt(170, created * 2 / 3 + 115);
  EXPECT_EQ(Pel2Pel3()->m_amountLabel->GetPosition(), amountAt);
  EXPECT_EQ(Pel2Pel3()->m_countLabel->GetPosition(), countAt);
  // Adding 200 to the height makes the client height differ; the ASSERT below keeps the position
  // checks from passing trivially.
  Resize(Pel2Pel3(), wxSize(1000, created + 200));
  const int height = Pel2Pel3()->GetClientSize().GetHeight();
  ASSERT_NE(height, created);
  // The list still follows the new height, while the labels keep their positions from creation.
  EXPECT_EQ(Pel2Pel3()->m_listCtrl->GetSize().GetHeight(), height * 2 / 3 + 100);
  EXPECT_EQ(Pel2Pel3()->m_amountLabel->GetPosition(), amountAt);
  EXPECT_EQ(Pel2Pel3()->m_countLabel->GetPosition(), countAt);
}

TEST_F(Pel2Pel3Test, ExportHasEveryRecord) {
  Deliver(4, Pel2Pel3Reply(21, 3.0f));
  const std::string bytes = Export(Pel2Pel3());
  std::string expected = "日期,渠道,购买内容,金额,\r\n";
  for (int i = 0; i < 21; ++i) {
    // Every record shares the same date, channel and item; only the amount changes, i + 1 for
    // record i.
    expected += "2014-03-02 08:00:00,marendi-letv,月卡," + std::to_string(i + 1) + ",\r\n";
  }
  EXPECT_EQ(bytes, expected);
}

TEST_F(Pel2Pel3Test, AnotherQueryTypeOnlyClearsTheRows) {
  Deliver(4, Pel2Pel3Reply(5, 3.0f));
  // Showing another query type clears the rows but leaves the count label at 5 from the earlier
  // reply.
  Pel2Pel3()->ShowResult(1, 1);
  EXPECT_EQ(RowsWithText(Pel2Pel3()), 0);
  EXPECT_EQ(Cell(Pel2Pel3(), 0, 0), "");
  EXPECT_EQ(Pel2Pel3()->m_countLabel->GetLabel(), L"条目总计：5");
}

}  // namespace
