// The pay panel: its columns, labels and layout, twenty rows a page with
// the totals of the whole result, the guest nickname, the export, and the
// tree's pay query end to end against the real server.

#include "PaymentTestSupport.h"
#include "support/ServerFixture.h"

using payment_testing::ClickPayHeader;
using payment_testing::NumberedPayReply;
using payment_testing::Pay;
using payment_testing::PayReply;
using payment_testing::PayRow;
using payment_testing::Payments;
using testing_support::ClientTest;
using testing_support::Seams;
using testing_support::ServerTest;
using payment_view::Cell;
using payment_view::Deliver;
using payment_view::FilledRows;
using payment_view::Frame;
using payment_view::HeaderImage;

namespace {

// The eleven label prefixes, in the same order as m_totalLabels. The tests append each figure to
// its prefix to build the expected label, and the ARPPU prefix at index 10 is followed by a value
// with two decimals.
const wchar_t* const kLabelTexts[] = {
    L"商城进入人数：", L"商城进入次数：", L"查看人数总计：", L"查看条目总计：",
    L"提交人数总计：", L"提交条目总计：", L"提交金额总计：", L"成交人数总计：",
    L"成交条目总计：", L"成交金额总计：", L"ARPPU：",
};
// For each label, the x from the left and the distance above the panel's bottom edge. This gives
// four rows of labels: two at 85, two at 65, three at 45 and four at 25.
const wxPoint kLabelPlaces[] = {{20, 85},  {220, 85}, {20, 65},  {220, 65},
                                {20, 45},  {220, 45}, {420, 45}, {20, 25},
                                {220, 25}, {420, 25}, {620, 25}};

using payment_testing::FileBytes;

/// The lines of a written export, without their CR LF.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string bytes = FileBytes(path);
  // The loop walks CR LF separators. A last piece with no CR LF after it is dropped by the break,
  // so a file that does not end in CR LF loses its last line.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// SetUp starts the app, so Pay() and the frame exist before each test body runs.
class PayPanelTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartApp();
  }
  /// Each label's y measured from the panel's bottom edge.
  void ExpectLabelsInPlace() {
    // The expected y is the client height minus the stored distance. For example, with a client
    // height of 600, label 0 must sit at (20, 515).
    const int height = Pay()->GetClientSize().GetHeight();
    for (int i = 0; i < PayPanel::kTotals; ++i) {
      EXPECT_EQ(Pay()->m_totalLabels[i]->GetPosition(),
                wxPoint(kLabelPlaces[i].x, height - kLabelPlaces[i].y))
          << i;
    }
  }
};

TEST_F(PayPanelTest, ColumnsRowsAndBareLabelsBeforeTheFirstResult) {
  // Each heading is compared with its padding spaces included, so the date heading's leading
  // spaces and the trailing spaces on the others are part of the expected text.
  const std::pair<const wchar_t*, int> columns[] = {
      {L"              日期", 150}, {L"用户ID   ", 80}, {L"用户昵称   ", 90},
      {L"渠道   ", 120},           {L"购买内容   ", 210}, {L"金额   ", 60},
      {L"机型", 60},               {L"区域", 60},       {L"支付方式", 120},
  };
  MyListCtrl* list = Pay()->m_listCtrl;
  ASSERT_EQ(list->GetColumnCount(), 9);
  for (int column = 0; column < 9; ++column) {
    EXPECT_EQ(payment_view::Heading(Pay(), column), columns[column].first);
    EXPECT_EQ(list->GetColumnWidth(column), columns[column].second) << column;
  }
  // The list already holds twenty empty item lines before any reply, one for each row on a page.
  EXPECT_EQ(list->GetItemCount(), 20);
  EXPECT_EQ(list->GetId(), BasePanel::kListId);
  EXPECT_EQ(list->GetWindowStyleFlag() & (wxLC_HRULES | wxLC_VRULES), wxLC_HRULES | wxLC_VRULES);
  const wxSize client = Pay()->GetClientSize();
  // The list height is two thirds of the client height plus 60. For example, a client height of
  // 600 gives 400 + 60 = 460.
  EXPECT_EQ(list->GetSize().GetHeight(), client.GetHeight() * 2 / 3 + 60);
  for (int i = 0; i < PayPanel::kTotals; ++i) {
    EXPECT_EQ(Pay()->m_totalLabels[i]->GetLabel(), kLabelTexts[i]);
    EXPECT_EQ(Pay()->m_totalLabels[i]->GetId(), BasePanel::kLabelId);
  }
  ExpectLabelsInPlace();
}

TEST_F(PayPanelTest, FortyOneRecordsGiveThreePagesWithTheTotalsOnEach) {
  auto reply = NumberedPayReply(41);
  // Index 8, the deal entries, is never set below, so its expected 41 comes from
  // NumberedPayReply(41). ARPPU is 14 / 2 = 7, which the test expects as "7.00".
  const int totals[] = {9, 10, 7, 8, 5, 6, 4, 2, 41, 14};  // in label order
  reply.set_shop_users(totals[0]);
  reply.set_shop_count(totals[1]);
  reply.set_view_users(totals[2]);
  reply.set_view_entries(totals[3]);
  reply.set_submit_users(totals[4]);
  reply.set_submit_entries(totals[5]);
  reply.set_submit_amount(totals[6]);
  reply.set_deal_users(totals[7]);
  reply.set_deal_amount(totals[9]);
  // Type code 2 is the pay reply, the same code the pay request uses.
  Deliver(2, reply);

  // 41 records at twenty a page gives pages of 20, 20 and 1. The totals describe the whole result,
  // so they must read the same on every page.
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) payment_view::PressPageButton(TurningPagePanel::kNextId);
    EXPECT_EQ(Payments().m_payPage, page);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(Pay()->m_totalLabels[i]->GetLabel(),
                wxString::Format(L"%s%d", kLabelTexts[i], totals[i]))
          << "page " << page;
    }
    EXPECT_EQ(Pay()->m_totalLabels[10]->GetLabel(), L"ARPPU：7.00");
  }
  // The third page holds only record 40, yet the list still keeps its twenty item lines.
  EXPECT_EQ(payment_view::RowsWithText(Pay()), 1);
  EXPECT_EQ(Cell(Pay(), 0, 1), "u40");
  EXPECT_EQ(Pay()->m_listCtrl->GetItemCount(), 20);
}

TEST_F(PayPanelTest, RowCellsAndTheGuestNickname) {
  // The empty nickname and the negative amount text are the two edge cases checked in this test.
  Deliver(2, PayReply({{.date = "2014-03-05 13:45:10", .userId = "10001", .nickname = "",
                        .channel = "marendi-mitv", .item = "100钻石", .amount = "-12",
                        .quantity = 3, .payMethod = "微信", .deviceModel = "MiBox",
                        .region = "上海"}}));
  // The shown order differs from the order of the reply fields: model and region come before the
  // payment method. The empty nickname is shown as the guest nickname.
  EXPECT_EQ(payment_view::Row(Pay(), 0),
            (std::vector<wxString>{"2014-03-05 13:45:10", "10001", L"游客", "marendi-mitv",
                                   L"100钻石", "-12", "MiBox", L"上海", L"微信"}));

  const std::string path = (Root() / "pay.csv").string();
  Seams().saveAnswer = path;
  // ExportToCsv writes to the path set in Seams().saveAnswer, so no file dialog appears.
  Pay()->ExportToCsv();
  // The export keeps the nickname empty rather than using the guest text. Every line, the header
  // included, ends with a comma before its CR LF.
  EXPECT_EQ(FileBytes(path),
            "日期,用户ID,用户昵称,渠道,购买内容,金额,机型,区域,支付方式,\r\n"
            "2014-03-05 13:45:10,10001,,marendi-mitv,100钻石,-12,MiBox,上海,微信,\r\n");
  // The helper list that the export builds must be gone once the export has finished.
  EXPECT_EQ(Pay()->m_exportList, nullptr);
}

TEST_F(PayPanelTest, ExportHasEveryRecordInTheSortedOrder) {
  Deliver(2, NumberedPayReply(45));
  // The first click on the amount column sorts it descending, so the export must follow that order
  // and not the reply order.
  ClickPayHeader(5);
  const std::string path = (Root() / "all.csv").string();
  Seams().saveAnswer = path;
  Pay()->ExportToCsv();
  const std::vector<std::string> lines = FileLines(path);
  // 46 lines are one header line plus all 45 records, not just the twenty on the shown page.
  ASSERT_EQ(lines.size(), 46u);
  EXPECT_EQ(lines[0], "日期,用户ID,用户昵称,渠道,购买内容,金额,机型,区域,支付方式,");
  for (int i = 0; i < 45; ++i) {
    // NumberedPayReply gives record n the user "u" followed by n and the amount n, so a descending
    // sort puts amount 44 - i on line i + 1.
    const int amount = 44 - i;
    EXPECT_EQ(lines[i + 1], "2014-03-01 10:00:00,u" + std::to_string(amount) +
                                ",小明,marendi-mitv,100钻石," + std::to_string(amount) +
                                ",MiTV2,北京,支付宝,");
  }
}

TEST_F(PayPanelTest, DateHeaderShowsOneArrowThenTheOtherOnItsColumnOnly) {
  Deliver(2, NumberedPayReply(3));
  // A new reply sets the date column's descending arrow. Each click then flips the arrow between
  // the two images.
  EXPECT_EQ(HeaderImage(Pay(), 0), BasePanel::kArrowDescending);
  ClickPayHeader(0);
  EXPECT_EQ(HeaderImage(Pay(), 0), BasePanel::kArrowAscending);
  ClickPayHeader(0);
  EXPECT_EQ(HeaderImage(Pay(), 0), BasePanel::kArrowDescending);
  // -1 means no image, and no column other than the date column ever gets one.
  for (int column = 1; column < 9; ++column) EXPECT_EQ(HeaderImage(Pay(), column), -1) << column;
}

TEST_F(PayPanelTest, AnotherQueryTypeOnlyClearsTheRows) {
  Deliver(2, NumberedPayReply(5));
  // This call empties the rows but keeps the date arrow and the totals from the earlier reply.
  Pay()->ShowResult(2, 1);
  EXPECT_EQ(payment_view::RowsWithText(Pay()), 0);
  EXPECT_EQ(HeaderImage(Pay(), 0), BasePanel::kArrowDescending);
  EXPECT_EQ(Pay()->m_totalLabels[8]->GetLabel(), L"成交条目总计：5");
}

TEST_F(PayPanelTest, ResizeKeepsTheLabelRowsAboveTheBottomEdge) {
  Deliver(2, NumberedPayReply(5));
  for (const wxSize size : {wxSize(900, 520), wxSize(1200, 800)}) {
    Pay()->SetSize(size);
    // RelayoutControls is called explicitly after SetSize, and the label places and the list
    // height must follow each new client size.
    Pay()->RelayoutControls();
    ExpectLabelsInPlace();
    EXPECT_EQ(Pay()->m_listCtrl->GetSize().GetHeight(),
              Pay()->GetClientSize().GetHeight() * 2 / 3 + 60);
  }
}

/// The tree's pay query against the real server and its fixture database.
class PayEndToEndTest : public ServerTest {};

TEST_F(PayEndToEndTest, TreeQueryShowsTwentyRowsAndTheDatabaseTotals) {
  using PayEvent = orvane::server::FixtureDatabase::PayEvent;
  // 25 payments by three players, 2 yuan more each time.
  int dealAmount = 0;
  // Day i % 28 + 1 puts the 25 payments on March 1 to 25. The users are p0, p1 and p2 in turn, and
  // p0 has an empty nickname.
  for (int i = 0; i < 25; ++i) {
    const PayEvent event{.at = wxString::Format("2014-03-%02d 10:00:00", i % 28 + 1).ToStdString(),
                         .userId = "p" + std::to_string(i % 3),
                         .nickname = i % 3 == 0 ? "" : "玩家",
                         .channel = "marendi-mitv",
                         .item = "100钻石",
                         .amount = 2 * i + 1};
    Db().AddPayment(event);
    // The amounts are 1, 3, ..., 49, so dealAmount ends at 625.
    dealAmount += 2 * i + 1;
  }
  StartServerAndApp();
  ASSERT_TRUE(LogIn());

  // Page 10000 with dates and a channel sends a fresh pay query instead of turning a page. The
  // empty channel leaves the query unrestricted.
  ResultStore::Instance().RequestPage(1, 10000, "2014/3/1", "2014/3/31", "");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Frame().GetCurrentPanel(), Pay());
  EXPECT_EQ(FilledRows(Pay()), 20);
  EXPECT_EQ(Payments().m_payRecords.size(), 25u);
  EXPECT_EQ(Pay()->m_totalLabels[7]->GetLabel(), L"成交人数总计：3");
  EXPECT_EQ(Pay()->m_totalLabels[8]->GetLabel(), L"成交条目总计：25");
  EXPECT_EQ(Pay()->m_totalLabels[9]->GetLabel(), wxString::Format(L"成交金额总计：%d", dealAmount));
  // ARPPU is the integer quotient 625 / 3 = 208, shown as "208.00".
  EXPECT_EQ(Pay()->m_totalLabels[10]->GetLabel(),
            wxString::Format(L"ARPPU：%d.00", dealAmount / 3));
  // 25 records at twenty a page give two pages, and the second page holds the remaining 5 rows.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);

  payment_view::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(payment_view::RowsWithText(Pay()), 5);
}

}  // namespace
