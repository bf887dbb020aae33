// The payment store: totals and ARPPU, records from the reply lists, paging
// by the reply's own row counts, sorting with its directions, page requests
// and the requests the three queries send.

#include <climits>

#include "PaymentTestSupport.h"
#include "app/ToolClient.h"
#include "store/PaySorting.h"
#include "support/ScriptedPeer.h"

using payment_testing::ClickPayHeader;
using payment_testing::NumberedPayReply;
using payment_testing::Pay;
using payment_testing::PayColumn;
using payment_testing::PayReply;
using payment_testing::PayRow;
using payment_testing::Payments;
using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;
using payment_view::Deliver;
using payment_view::FilledRows;
using payment_view::Frame;
using payment_view::HeaderImage;

namespace {

// SetUp starts the app against no server. The replies are handed to the store directly through
// Deliver.
class PaymentStoreTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartApp();
  }
  /// Five rows with the amounts 3, 1, 5, 2, 4, users "b", "e", "a", "d", "c"
  /// and second numbers 30, 10, 50, 20, 40.
  void DeliverFiveRows() {
    // The quantity is ten times the amount and becomes each record's second number, so both keys
    // give the same order.
    const std::pair<const char*, int> rows[] = {{"b", 3}, {"e", 1}, {"a", 5}, {"d", 2}, {"c", 4}};
    std::vector<PayRow> pay;
    for (const auto& [user, amount] : rows) {
      PayRow row;
      row.userId = user;
      row.amount = std::to_string(amount);
      row.quantity = amount * 10;
      pay.push_back(row);
    }
    Deliver(2, PayReply(pay));
  }
  std::vector<int> Amounts() {
    std::vector<int> amounts;
    for (const PayRecord& record : Payments().m_payRecords) amounts.push_back(record.amount);
    return amounts;
  }
  // There is one direction per pay column: -1 for descending, 1 for ascending and 0 for unsorted.
  std::vector<int> Directions() {
    return {Payments().m_sortDirections.begin(), Payments().m_sortDirections.end()};
  }
};

// ARPPU is deal amount / deal users in integer arithmetic, then stored as a float. Zero users give
// 0, and -7 / 2 truncates toward zero to -3.
TEST_F(PaymentStoreTest, ArppuIsTheIntegerQuotientOfDealAmountAndUsers) {
  struct Case {
    int amount;
    int users;
    float arppu;
    const wchar_t* label;
  };
  const Case cases[] = {
      {1000, 3, 333.0f, L"ARPPU：333.00"},
      {500, 0, 0.0f, L"ARPPU：0.00"},
      {7, 1, 7.0f, L"ARPPU：7.00"},
      {-7, 2, -3.0f, L"ARPPU：-3.00"},
  };
  for (const Case& c : cases) {
    auto reply = NumberedPayReply(2);
    reply.set_deal_amount(c.amount);
    reply.set_deal_users(c.users);
    Deliver(2, reply);
    EXPECT_EQ(Payments().m_payTotals.arppu, c.arppu) << c.amount << "/" << c.users;
    EXPECT_EQ(Pay()->m_totalLabels[10]->GetLabel(), c.label);
  }
}

// The 37 passed to PayReply becomes the deal entries. The quantity ends up as the record's second
// number.
TEST_F(PaymentStoreTest, ReplyKeepsEveryTotalAndEveryRecordField) {
  auto reply = PayReply({{.date = "2014-03-05 13:45:10", .userId = "10001", .nickname = "小明",
                          .channel = "marendi-mitv", .item = "100钻石", .amount = "25",
                          .quantity = 3, .payMethod = "微信", .deviceModel = "MiBox",
                          .region = "上海"}},
                        37);
  reply.set_deal_amount(1);
  reply.set_deal_users(2);
  reply.set_submit_amount(4);
  reply.set_submit_users(5);
  reply.set_submit_entries(6);
  reply.set_view_users(7);
  reply.set_view_entries(8);
  reply.set_shop_users(9);
  reply.set_shop_count(10);
  Deliver(2, reply);

  const PayTotals& totals = Payments().m_payTotals;
  EXPECT_EQ((std::vector<int>{totals.dealAmount, totals.dealUsers, totals.dealEntries,
                              totals.submitAmount, totals.submitUsers, totals.submitEntries,
                              totals.viewUsers, totals.viewEntries, totals.shopUsers,
                              totals.shopCount}),
            (std::vector<int>{1, 2, 37, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(Payments().m_payRecords.size(), 1u);
  const PayRecord& record = Payments().m_payRecords[0];
  EXPECT_EQ(record.date, "2014-03-05 13:45:10");
  EXPECT_EQ(record.userId, "10001");
  EXPECT_EQ(record.nickname, L"小明");
  EXPECT_EQ(record.channel, "marendi-mitv");
  EXPECT_EQ(record.item, L"100钻石");
  EXPECT_EQ(record.amount, 25);
  EXPECT_EQ(record.secondNumber, 3);
  EXPECT_EQ(record.payMethod, L"微信");
  EXPECT_EQ(record.deviceModel, "MiBox");
  EXPECT_EQ(record.region, L"上海");
  EXPECT_EQ(Frame().GetCurrentPanel(), Pay());
}

TEST_F(PaymentStoreTest, AmountsAreReadLikeCDecimalConversions) {
  // The amount text is read like a C decimal conversion: leading spaces and a sign are allowed,
  // reading stops at the first non-digit, text with no digits gives 0, and values out of range
  // clamp to INT_MAX or INT_MIN.
  const std::pair<const char*, int> cases[] = {
      {"12", 12},        {"12.9", 12},        {"  -5", -5},        {"+8", 8},
      {"abc", 0},        {"", 0},             {"7元", 7},          {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  std::vector<PayRow> rows;
  for (const auto& [text, value] : cases) rows.push_back({.amount = text});
  Deliver(2, PayReply(rows));
  ASSERT_EQ(Payments().m_payRecords.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Payments().m_payRecords[i].amount, cases[i].second) << cases[i].first;
  }
}

// Records are built only while every parallel list still has an entry. Two regions removed leave 3
// of 5, and the single removed quantity does not shorten it further.
TEST_F(PaymentStoreTest, RowsStopAtTheShortestList) {
  auto pay = NumberedPayReply(5);
  pay.mutable_regions()->RemoveLast();
  pay.mutable_regions()->RemoveLast();
  pay.mutable_quantities()->RemoveLast();
  Deliver(2, pay);
  EXPECT_EQ(Payments().m_payRecords.size(), 3u);
  EXPECT_EQ(FilledRows(Pay()), 3);

  // The same rule holds for consumption replies (code 3) and title-pay replies (code 4): one list
  // that is one shorter gives 3 of 4.
  auto consumption = payment_testing::ConsumptionReply(4);
  consumption.mutable_consumptions()->RemoveLast();
  Deliver(3, consumption);
  EXPECT_EQ(Payments().m_consumptionRecords.size(), 3u);

  auto pel = payment_testing::Pel2Pel3Reply(4, 10.0f);
  pel.mutable_dates()->RemoveLast();
  Deliver(4, pel);
  EXPECT_EQ(Payments().m_pel2Pel3Records.size(), 3u);
}

TEST_F(PaymentStoreTest, DealEntriesSetThePagingAndTheLastPageShowsWhatExists) {
  struct Case {
    int rowsSent;
    int rowsOnPage3;
  };
  // Deal entries 45 always: 3 pages, 5 rows promised on the last.
  for (const Case c : {Case{40, 0}, Case{41, 1}, Case{50, 5}}) {
    Deliver(2, NumberedPayReply(c.rowsSent, 45));
    EXPECT_EQ(ResultStore::Instance().m_pageCount, 3);
    EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 5);
    ResultStore::Instance().RequestPage(1, 3);
    EXPECT_EQ(Payments().m_payPage, 3);
    EXPECT_EQ(payment_view::RowsWithText(Pay()), c.rowsOnPage3) << c.rowsSent << " rows sent";
    if (c.rowsOnPage3 > 0) {
      EXPECT_EQ(payment_view::Cell(Pay(), 0, 1), "u40");
    }
    // The store goes back to page 1 so the next case starts from the same point.
    ResultStore::Instance().RequestPage(1, 1);
  }
}

TEST_F(PaymentStoreTest, SortingTwiceFlipsTheDirectionAndTheOrder) {
  DeliverFiveRows();
  // After a reply only the date column is sorted, descending.
  EXPECT_EQ(Directions(), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The first click on a column sorts it descending and resets every other column to 0. A second
  // click on the same column flips it to ascending.
  ClickPayHeader(5);
  EXPECT_EQ(Amounts(), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(PayColumn(5), (std::vector<wxString>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(HeaderImage(Pay(), 5), BasePanel::kArrowDescending);
  EXPECT_EQ(HeaderImage(Pay(), 0), -1);

  ClickPayHeader(5);
  EXPECT_EQ(Amounts(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(HeaderImage(Pay(), 5), BasePanel::kArrowAscending);

  ClickPayHeader(1);
  EXPECT_EQ(PayColumn(1), (std::vector<wxString>{"e", "d", "c", "b", "a"}));
  EXPECT_EQ(Directions(), (std::vector<int>{0, -1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(HeaderImage(Pay(), 1), BasePanel::kArrowDescending);
  EXPECT_EQ(HeaderImage(Pay(), 5), -1);
}

TEST_F(PaymentStoreTest, ColumnsWithoutKeyMoveOnlyTheDirections) {
  DeliverFiveRows();
  const std::vector<int> replyOrder = Amounts();

  // The panel does not pass the nickname header click to the store, so the directions stay at
  // their defaults.
  ClickPayHeader(2);  // the nickname header is not even passed on
  EXPECT_EQ(Directions(), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));

  for (int column : {2, 7, 8}) {
    // Calling SortPay directly on a column with no sort key still sets that column to -1 and
    // zeroes the rest, but leaves the records in reply order.
    Payments().SortPay(column);
    std::vector<int> expected(PaymentStore::kPayColumns, 0);
    expected[column] = -1;
    EXPECT_EQ(Directions(), expected) << "column " << column;
    EXPECT_EQ(Amounts(), replyOrder) << "column " << column;
  }
  // Neither nickname nor region ever shows an arrow; the payment method does.
  EXPECT_EQ(HeaderImage(Pay(), 8), BasePanel::kArrowDescending);
  // A repeat on column 7 after column 8 starts again at -1, because sorting column 8 reset column
  // 7 to 0.
  Payments().SortPay(7);
  EXPECT_EQ(Payments().m_sortDirections[7], -1);
  EXPECT_EQ(HeaderImage(Pay(), 7), -1);
}

TEST_F(PaymentStoreTest, ModelColumnSortsBySecondNumberWithoutArrow) {
  DeliverFiveRows();
  // The model column sorts by the second number and never shows an arrow, although its direction
  // still flips to 1 on the second click.
  ClickPayHeader(6);
  EXPECT_EQ(Amounts(), (std::vector<int>{5, 4, 3, 2, 1}));  // second numbers 50 .. 10
  EXPECT_EQ(HeaderImage(Pay(), 6), -1);
  ClickPayHeader(6);
  EXPECT_EQ(Amounts(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Payments().m_sortDirections[6], 1);
  EXPECT_EQ(HeaderImage(Pay(), 6), -1);
}

TEST_F(PaymentStoreTest, SortKeepsTheShownPageAndANewReplyResetsTheSort) {
  Deliver(2, NumberedPayReply(45));
  ResultStore::Instance().RequestPage(1, 2);
  ClickPayHeader(5);
  EXPECT_EQ(Payments().m_payPage, 2);
  // Sorting keeps page 2, which now holds amounts 44 down to 25 in descending order.
  EXPECT_EQ(payment_view::Cell(Pay(), 0, 5), "24");  // 44 .. 25 on page 2

  // A new reply restores the default directions and keeps the reply order without sorting again.
  Deliver(2, NumberedPayReply(3));
  EXPECT_EQ(Directions(), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Amounts(), (std::vector<int>{0, 1, 2}));  // reply order, not re-sorted
  EXPECT_EQ(HeaderImage(Pay(), 0), BasePanel::kArrowDescending);
}

TEST_F(PaymentStoreTest, TextsCompareByUtf16CodeUnits) {
  using pay_sorting::Utf16Less;
  auto less = [](const wchar_t* a, const wchar_t* b) {
    return Utf16Less(a, std::wcslen(a), b, std::wcslen(b));
  };
  EXPECT_TRUE(less(L"a", L"b"));
  EXPECT_TRUE(less(L"ab", L"abc"));
  EXPECT_FALSE(less(L"abc", L"abc"));
  EXPECT_TRUE(less(L"2014-03-05", L"2014-03-06"));
  // A surrogate pair (U+1F600) sorts below U+FF01 in UTF-16, above it by code point.
  EXPECT_TRUE(less(L"\U0001F600", L"\uFF01"));
  EXPECT_FALSE(less(L"\uFF01", L"\U0001F600"));
  EXPECT_TRUE(less(L"\uD7FF", L"\U0001F600"));
}

TEST_F(PaymentStoreTest, PageRequestsOutOfRangeDoNothing) {
  Deliver(2, NumberedPayReply(45));
  ResultStore::Instance().RequestPage(1, 2);
  const wxString firstCell = payment_view::Cell(Pay(), 0, 1);
  // Page 0, negative pages and pages past the third are ignored, and the page shown, the page
  // turner and the cells stay as they were. 10000 is left out because it starts a query.
  for (int page : {0, -1, 4, 10000 - 1}) {
    ResultStore::Instance().RequestPage(1, page);
    EXPECT_EQ(Payments().m_payPage, 2) << page;
    EXPECT_EQ(Frame().GetPageTurner()->m_curPage, 2) << page;
    EXPECT_EQ(payment_view::Cell(Pay(), 0, 1), firstCell) << page;
  }
}

TEST_F(PaymentStoreTest, PageRequestRestoresThePartsOwnPaging) {
  Deliver(2, NumberedPayReply(45));
  ResultStore::Instance().RequestPage(1, 3);
  // The consumption reply brings its own paging: 7 records make one page.
  Deliver(3, payment_testing::ConsumptionReply(7));
  ASSERT_EQ(Frame().GetCurrentPanel(), payment_testing::Consumption());
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 1);

  // Part 1 is pay. Asking for its page brings back the pay panel with the pay part's 3 pages and 5
  // last rows, not the consumption part's paging.
  ResultStore::Instance().RequestPage(1, 1);
  EXPECT_EQ(Frame().GetCurrentPanel(), Pay());
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 3);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 5);
  EXPECT_EQ(Frame().GetPageTurner()->m_curPage, 1);
  EXPECT_EQ(Frame().GetPageTurner()->m_pageCount, 3);

  Deliver(4, payment_testing::Pel2Pel3Reply(30, 1.0f));
  ResultStore::Instance().RequestPage(2, 1);
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 1);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 7);
  // Part 3 has not been shown yet, so page 2 is refused. The page count is still the consumption
  // part's 1.
  ResultStore::Instance().RequestPage(3, 2);
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 1);  // refused: only one page was shown
  ResultStore::Instance().RequestPage(3, 1);
  // 30 title-pay records at twenty a page give two pages, with 10 rows on the second.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 10);
  EXPECT_EQ(Frame().GetCurrentPanel(), payment_testing::Pel2Pel3());
}

TEST_F(PaymentStoreTest, FailedRepliesSayNoDataAndChangeNothing) {
  Deliver(2, NumberedPayReply(25));
  const struct {
    int typeCode;
    std::string body;
  } failures[] = {
      {2, [] { orvane::OV_Payment_Pay_Reply r; r.set_result("1"); r.add_dates("x");
               return r.SerializeAsString(); }()},
      {3, [] { orvane::OV_Payment_Consumption_Reply r; r.set_result("无数据");
               return r.SerializeAsString(); }()},
      {4, [] { orvane::OV_Pel2Pel3_Pay_Reply r; r.set_result("");
               return r.SerializeAsString(); }()},
  };
  for (const auto& failure : failures) {
    Seams().messages.clear();
    // Each failing body is wrapped in a reply envelope with its type code, queued and dispatched,
    // just as a reply arriving from the client would be.
    auto envelope = std::make_shared<CCmdOrvaneReply>();
    envelope->SetType(failure.typeCode);
    envelope->Body().Assign(failure.body);
    ResultStore::Instance().m_replyQueue.push_back(envelope);
    ResultStore::Instance().DispatchReply();
    ASSERT_EQ(Seams().messages.size(), 1u) << failure.typeCode;
    EXPECT_EQ(Seams().messages[0].text, L"无符合查询条件的数据！");
    EXPECT_EQ(Seams().messages[0].caption, L"提示");
    // A failure leaves the earlier pay records, their two pages and the shown panel untouched.
    EXPECT_EQ(Payments().m_payRecords.size(), 25u);
    EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
    EXPECT_EQ(Frame().GetCurrentPanel(), Pay());
  }
}

/// The queries against a scripted server: what they send and what they clear.
class PaymentQueryTest : public PaymentStoreTest {
 protected:
  void SetUp() override {
    // This skips PaymentStoreTest::SetUp, so the server address can point to the scripted peer
    // before the app starts.
    ClientTest::SetUp();
    UseServer("127.0.0.1", m_peer.Port());
    StartApp();
    ASSERT_TRUE(App().GetClient()->Connect());
  }
  /// The body of the only request that arrived.
  template <typename Request>
  Request Sent(int typeCode) {
    // Waits for one request, checks the count and the type code, and clears the peer so the next
    // call sees only new requests. If nothing arrived, a default request is returned.
    EXPECT_TRUE(m_peer.WaitForRequests(1));
    Request request;
    const auto requests = m_peer.Requests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.empty()) return request;
    EXPECT_EQ(requests.back().typeCode, typeCode);
    request.ParseFromString(requests.back().body);
    m_peer.ClearRequests();
    return request;
  }
  ScriptedPeer m_peer;
};

TEST_F(PaymentQueryTest, PayQueriesSendTheirConditionsAndClearTheRecords) {
  struct Case {
    std::function<void()> start;
    int mode;
    const char* userId;
    const char* channel;
    const char* item;
    int testFlag;
  };
  const Case cases[] = {
      {[] { Payments().QueryPay("2014/3/1", "2014/3/7", "10001", "marendi-mitv", L"100钻石", "1"); },
       10001, "10001", "marendi-mitv", "100钻石", 1},
      {[] { Payments().QueryPay("2014/3/1", "2014/3/7", "", "", "", "-1"); }, 10001, "", "", "", -1},
      {[] { ResultStore::Instance().RequestPage(1, 10000, "2014/3/1", "2014/3/7", "marendi-letv"); },
       10000, "", "marendi-letv", "", -1},
  };
  for (const Case& c : cases) {
    // A reply of 45 records and a move to page 2 come first, so the query's clearing of the
    // records and the page is visible.
    Deliver(2, NumberedPayReply(45));
    ResultStore::Instance().RequestPage(1, 2);
    c.start();
    const auto request = Sent<orvane::OV_Payment_Pay_Request>(2);
    EXPECT_EQ(request.mode(), c.mode);
    EXPECT_EQ(request.from_date(), "2014/3/1");
    EXPECT_EQ(request.to_date(), "2014/3/7");
    EXPECT_EQ(request.user_id(), c.userId);
    EXPECT_EQ(request.channel(), c.channel);
    EXPECT_EQ(request.item(), c.item);
    // The test flag text becomes an integer, "1" giving 1 and "-1" giving -1. A query started
    // through page 10000 sends mode 10000 with an empty user and item.
    EXPECT_EQ(request.test_flag(), c.testFlag);
    EXPECT_TRUE(Payments().m_payRecords.empty());
    EXPECT_EQ(Payments().m_payPage, 1);
    // The totals wait for the reply.
    EXPECT_EQ(Payments().m_payTotals.dealEntries, 45);
    EXPECT_FALSE(Frame().GetEvtHandlerEnabled());  // busy until the reply
    // The frame stays disabled while a query waits, so the next case has to release it by hand.
    Frame().SetBusy(false);
  }
}

TEST_F(PaymentQueryTest, ConsumptionAndTitlePayQueriesSendTheirConditions) {
  Deliver(3, payment_testing::ConsumptionReply(5));
  Payments().QueryConsumption("2014/3/1", "2014/3/2", "c7");
  auto consumption = Sent<orvane::OV_Payment_Consumption_Request>(3);
  // A direct consumption query sends mode 10001 with the user. One started through page 10000
  // sends mode 10000 and an empty user.
  EXPECT_EQ(consumption.mode(), 10001);
  EXPECT_EQ(consumption.user_id(), "c7");
  EXPECT_EQ(consumption.from_date(), "2014/3/1");
  EXPECT_EQ(consumption.to_date(), "2014/3/2");
  EXPECT_TRUE(Payments().m_consumptionRecords.empty());

  ResultStore::Instance().RequestPage(2, 10000, "2014/3/1", "2014/3/2", "marendi-mitv");
  consumption = Sent<orvane::OV_Payment_Consumption_Request>(3);
  EXPECT_EQ(consumption.mode(), 10000);
  EXPECT_EQ(consumption.user_id(), "");

  Deliver(4, payment_testing::Pel2Pel3Reply(5, 2.0f));
  Payments().QueryPel2Pel3Pay("2014/3/1", "2014/3/2", "6", "marendi-letv", L"月卡");
  auto pel = Sent<orvane::OV_Pel2Pel3_Pay_Request>(4);
  EXPECT_EQ(pel.mode(), 10001);
  EXPECT_EQ(pel.price(), "6");
  EXPECT_EQ(pel.channel(), "marendi-letv");
  // The wide item text arrives in the request as its narrow form. The title-pay records are
  // cleared, and its page goes back to 1.
  EXPECT_EQ(pel.item(), "月卡");
  EXPECT_TRUE(Payments().m_pel2Pel3Records.empty());
  EXPECT_EQ(Payments().m_pel2Pel3Page, 1);

  ResultStore::Instance().RequestPage(3, 10000, "2014/3/1", "2014/3/2", "marendi-mitv");
  pel = Sent<orvane::OV_Pel2Pel3_Pay_Request>(4);
  EXPECT_EQ(pel.mode(), 10000);
  // A title-pay query started through page 10000 sends an empty price and item but keeps the
  // channel it was given.
  EXPECT_EQ(pel.price(), "");
  EXPECT_EQ(pel.channel(), "marendi-mitv");
  EXPECT_EQ(pel.item(), "");
}

}  // namespace
