// Gift-card redemptions: card-kind rules in the list and the export, the
// empty nickname, sorting with its arrows and the totals.

#include "orvane.pb.h"
#include "store/GiftCardStore.h"
#include "support/ServerFixture.h"
#include "ui/panels/GiftCardPanel.h"
#include "ViewTestSupport.h"

using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;
using view_testing::HeaderImage;

namespace {

// Both helpers look the store and the panel up again on every call.
GiftCardStore& GiftCards() { return ResultStore::Instance().GiftCards(); }
GiftCardPanel* Panel() { return Frame().FindPanel<GiftCardPanel>(); }

// Builds a column-click event by hand with the list's id and calls the panel's handler directly,
// bypassing the list control.
void ClickHeader(int column) {
  wxListEvent click(wxEVT_LIST_COL_CLICK, BasePanel::kListId);
  click.m_col = column;
  Panel()->OnListColumnClick(click);
}

// Only filled rows are collected, so the vectors compare the order of the records that are shown.
std::vector<wxString> Column(int column) {
  std::vector<wxString> cells;
  for (int row = 0; row < FilledRows(Panel()); ++row) cells.push_back(Cell(Panel(), row, column));
  return cells;
}

class GiftCardTest : public ServerTest {
 protected:
  // Seeds five redemptions: u1 twice, u2 with no nickname, u3 with a kind the list has no rule
  // for, and u4 flagged as a test account.
  void SetUp() override {
    ServerTest::SetUp();
    using Redemption = orvane::server::FixtureDatabase::GiftRedemption;
    const Redemption rows[] = {
        {.at = "2014-03-01 10:00:00", .userId = "u1", .nickname = "小明",
         .channel = "marendi-mitv", .cardKind = "钻石兑换卡", .amount = 500, .cardNumber = "C-003"},
        {.at = "2014-03-02 10:00:00", .userId = "u2", .channel = "marendi-letv",
         .cardKind = "永久VIP兑换卡", .amount = 30, .cardNumber = "C-001"},
        {.at = "2014-03-03 10:00:00", .userId = "u1", .nickname = "小明",
         .channel = "marendi-mitv", .cardKind = "普通VIP兑换卡", .amount = 7, .cardNumber = "C-004"},
        {.at = "2014-03-04 10:00:00", .userId = "u3", .nickname = "阿强",
         .channel = "marendi-hisense", .cardKind = "VIP卡兑换", .amount = 15, .cardNumber = "C-002"},
        {.at = "2014-03-05 10:00:00", .userId = "u4", .nickname = "测试", .channel = "marendi-mitv",
         .cardKind = "钻石兑换卡", .amount = 1, .cardNumber = "C-009", .test = true},
    };
    for (const Redemption& row : rows) Db().AddGiftRedemption(row);
  }
  /// The tree's basic query over March 2014.
  void QueryMarch() {
    ResultStore::Instance().RequestPage(4, query::kBasicQuery, "2014/3/1", "2014/3/31", "");
    ASSERT_TRUE(WaitIdle());
    // The query has to make this panel the current one.
    ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  }
};

TEST_F(GiftCardTest, KindRulesNicknamesAndTotalsInTheList) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  QueryMarch();

  EXPECT_EQ(view_testing::Headings(Panel()),
            (std::vector<wxString>{L"              日期", L"用户ID   ", L"用户昵称   ", L"渠道   ",
                                   L"购买内容   ", L"数额：VIP天数/钻石数   ", L"礼品卡卡号     "}));
  // The server sends the newest first; test accounts stay out of a basic query.
  ASSERT_EQ(FilledRows(Panel()), 4);
  EXPECT_EQ(view_testing::Row(Panel(), 0),
            (std::vector<wxString>{"2014-03-04 10:00:00", "u3", L"阿强", "marendi-hisense",
                                   L"VIP卡兑换", "", "C-002"}))
      << "a kind the list does not know leaves the amount empty";
  EXPECT_EQ(Cell(Panel(), 1, 5), L"7天");
  EXPECT_EQ(Cell(Panel(), 2, 2), L"×××") << "an empty nickname";
  EXPECT_EQ(Cell(Panel(), 2, 5), L"永久");
  EXPECT_EQ(Cell(Panel(), 3, 5), L"500个钻石");

  // The amounts sum to 500 + 30 + 7 + 15 = 552 over the three payers u1, u2 and u3 and four
  // entries. ARPPU is 552 / 3 = 184.00, shown with two decimals.
  EXPECT_EQ(Panel()->m_amountText->GetLabel(), L"成交金额总计：552");
  EXPECT_EQ(Panel()->m_payerText->GetLabel(), L"成交人数总计：3");
  EXPECT_EQ(Panel()->m_rowCountText->GetLabel(), L"成交条目总计：4");
  EXPECT_EQ(Panel()->m_arppuText->GetLabel(), L"ARPPU：184.00");
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(GiftCardTest, ExportShowsDaysOnlyForVipCardsAndTheStoredNickname) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  QueryMarch();
  const auto exported = view_testing::ExportOf(Panel(), (Root() / "cards.csv").string());
  // The export headings drop the padding that the list headings carry.
  EXPECT_EQ(exported.headers,
            (std::vector<wxString>{L"日期", L"用户ID", L"用户昵称", L"渠道", L"购买内容",
                                   L"数额：VIP天数/钻石数", L"礼品卡卡号"}));
  ASSERT_EQ(exported.rows.size(), 4u);
  // The export rules differ from the list's. VIP卡兑换 exports days where the list leaves the cell
  // empty, while the two other VIP kinds export as diamonds.
  EXPECT_EQ(exported.rows[0][5], L"15天");
  EXPECT_EQ(exported.rows[1][5], L"7个钻石");
  EXPECT_EQ(exported.rows[2][5], L"30个钻石") << "a lasting VIP card exports its amount";
  EXPECT_EQ(exported.rows[2][2], "") << "no ××× in the export";
  EXPECT_EQ(exported.rows[3],
            (std::vector<wxString>{"2014-03-01 10:00:00", "u1", L"小明", "marendi-mitv",
                                   L"钻石兑换卡", L"500个钻石", "C-003"}));
}

TEST_F(GiftCardTest, HeadersSortWithArrowsExceptTheNickname) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  QueryMarch();
  // A new reply is marked as sorted by date, descending, without reordering.
  EXPECT_EQ(HeaderImage(Panel(), 0), BasePanel::kArrowDescending);
  for (int column = 1; column < 7; ++column) EXPECT_EQ(HeaderImage(Panel(), column), -1);

  struct Click {
    int column;
    std::vector<wxString> cells;  // of that column afterwards
    int image;
  };
  // A new column sorts descending first, and a second click on it flips to ascending. Column 5
  // sorts by the amount number (500, 30, 15, 7), not by the shown text.
  const Click clicks[] = {
      {5, {L"500个钻石", L"永久", "", L"7天"}, BasePanel::kArrowDescending},
      {5, {L"7天", "", L"永久", L"500个钻石"}, BasePanel::kArrowAscending},
      {1, {"u3", "u2", "u1", "u1"}, BasePanel::kArrowDescending},
      {6, {"C-004", "C-003", "C-002", "C-001"}, BasePanel::kArrowDescending},
      {6, {"C-001", "C-002", "C-003", "C-004"}, BasePanel::kArrowAscending},
      {3, {"marendi-mitv", "marendi-mitv", "marendi-letv", "marendi-hisense"},
       BasePanel::kArrowDescending},
  };
  // Starts at 0 because the first click must clear the initial arrow on the date column.
  int previous = 0;
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.column);
    ClickHeader(click.column);
    EXPECT_EQ(Column(click.column), click.cells);
    EXPECT_EQ(HeaderImage(Panel(), click.column), click.image);
    if (previous != click.column) {
      EXPECT_EQ(HeaderImage(Panel(), previous), -1);
    }
    previous = click.column;
  }

  // The nickname header neither sorts nor moves an arrow.
  const auto before = Column(0);
  // The nickname column is column 2, as the arrow and direction checks show. The arrow stays on
  // column 3 from the last click.
  ClickHeader(GiftCardPanel::kNicknameColumn);
  EXPECT_EQ(Column(0), before);
  EXPECT_EQ(HeaderImage(Panel(), 3), BasePanel::kArrowDescending);
  EXPECT_EQ(HeaderImage(Panel(), 2), -1);
  EXPECT_EQ(GiftCards().m_sortDirections[2], 0);
}

TEST_F(GiftCardTest, SortingSurvivesPageTurnsAndTestAccountsCountWhenAsked) {
  Db().InTransaction([&] {
    for (int i = 0; i < 21; ++i) {
      Db().AddGiftRedemption({.at = "2014-03-10 10:00:00", .userId = "p" + std::to_string(i),
                              .nickname = "n", .channel = "marendi-mitv",
                              .cardKind = "钻石兑换卡", .amount = 100 + i,
                              .cardNumber = "P-" + std::to_string(i)});
    }
  });
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // The final "1" brings the test account's card into the result, as the record count shows.
  GiftCards().QueryGiftCard("2014/3/1", "2014/3/31", "", "", "", "1");
  ASSERT_TRUE(WaitIdle());
  // The 5 seeded records plus 21 make 26, which fill pages of 20 and 6.
  EXPECT_EQ(GiftCards().m_giftCardRecords.size(), 26u) << "the test account's card counts";
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);

  ClickHeader(5);
  ClickHeader(5);  // ascending: 1, 7 (days), 15, 30, 100 ... 120, 500
  // The sort spans all 26 records, so page 2 shows positions 20 to 25: amounts 116 to 120, then
  // 500.
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(FilledRows(Panel()), 6);
  EXPECT_EQ(Cell(Panel(), 0, 5), L"116个钻石");
  EXPECT_EQ(Cell(Panel(), 5, 5), L"500个钻石");
  EXPECT_EQ(HeaderImage(Panel(), 5), BasePanel::kArrowAscending);
}

TEST_F(GiftCardTest, RepliesTheServerWouldNotSend) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  QueryMarch();

  // No payers: ARPPU 0; more entries promised than rows sent; one list short.
  orvane::OV_GiftCard_Reply reply;
  reply.set_result("0");
  reply.set_deal_amount(90);
  reply.set_deal_users(0);
  // The page count follows deal_entries, so 25 gives 2 pages although only three rows are sent.
  reply.set_deal_entries(25);
  for (int i = 0; i < 3; ++i) {
    reply.add_dates("2014/3/" + std::to_string(i + 1));
    reply.add_user_ids("u" + std::to_string(i));
    reply.add_nicknames("");
    reply.add_channels("c");
    reply.add_card_kinds(i == 0 ? "钻石兑换卡" : "普通VIP兑换卡");
    // " 12abc" reads as 12, and "many" reads as 0.
    reply.add_amounts(i == 0 ? " 12abc" : "many");
    reply.add_quantities(1);
    reply.add_card_numbers("N" + std::to_string(i));
    reply.add_device_models("d");
    // Only two regions are sent, so only two records are kept.
    if (i < 2) reply.add_regions("r");
  }
  GiftCards().m_giftCardRecords.clear();  // as a new query leaves the store
  view_testing::Deliver(5, reply);
  // Zero payers gives 0.00 rather than a division by zero.
  EXPECT_EQ(Panel()->m_arppuText->GetLabel(), L"ARPPU：0.00");
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  ASSERT_EQ(GiftCards().m_giftCardRecords.size(), 2u) << "rows stop at the shortest list";
  EXPECT_EQ(Cell(Panel(), 0, 5), L"12个钻石");
  EXPECT_EQ(Cell(Panel(), 1, 5), L"0天") << "a text that is no number gives 0";
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(view_testing::RowsWithText(Panel()), 0) << "page 2 has nothing to show";

  orvane::OV_GiftCard_Reply failed;
  // This failure shows a fixed text, not the result string, unlike the funnel's error message.
  failed.set_result("no rows");
  view_testing::Deliver(5, failed);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"无符合查询条件的数据！");
  EXPECT_EQ(Seams().messages[0].caption, L"提示");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_NONE);
}

TEST(GiftCardAmountTest, ListAndExportRulesByKind) {
  struct Case {
    const wchar_t* kind;
    int amount;
    const wchar_t* list;
    const wchar_t* exported;
  };
  const Case cases[] = {
      {L"钻石兑换卡", 500, L"500个钻石", L"500个钻石"},
      {L"永久VIP兑换卡", 30, L"永久", L"30个钻石"},
      {L"普通VIP兑换卡", 7, L"7天", L"7个钻石"},
      {L"VIP卡兑换", 15, L"", L"15天"},
      {L"", 3, L"", L"3个钻石"},
      {L"钻石兑换卡 ", 2, L"", L"2个钻石"},
      {L"普通VIP兑换卡", -4, L"-4天", L"-4个钻石"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wxString(c.kind));
    GiftCardRecord record;
    record.cardKind = c.kind;
    record.amount = c.amount;
    EXPECT_EQ(GiftCardPanel::ListAmountText(record), c.list);
    EXPECT_EQ(GiftCardPanel::ExportAmountText(record), c.exported);
  }
}

}  // namespace
