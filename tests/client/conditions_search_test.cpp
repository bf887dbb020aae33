// The condition strip's search through the family stores: the texts each
// query takes from the strip, as the server receives them.

#include "ConditionTestSupport.h"
#include "orvane.pb.h"

using testing_support::ConnectedClientTest;

namespace {

// Checks what the condition strip's search button sends for each query type. SetUp writes the
// condition file, connects and sets the range 2014/2/27 to 2014/3/5. ShowType sets the product
// before SetQueryType so that the layout fills the choices from that product. ClickSearch raises
// the button event with the button as its object, as a click would. Each test then takes the
// outgoing requests from Sent(), checks their type codes and decodes the single body into the
// message for that type.
class ConditionsSearchTest : public ConnectedClientTest {
 protected:
  void SetUp() override {
    ConnectedClientTest::SetUp();
    WriteConditionFile();
    StartConnected();
    Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  }
  void ShowType(int queryType, int product) {
    Strip().m_product = product;
    Strip().SetQueryType(queryType);
  }
  void ClickSearch() {
    wxCommandEvent event(wxEVT_BUTTON, DateFromToPanel::kSearchButtonId);
    event.SetEventObject(Strip().m_searchButton);
    Strip().m_searchButton->GetEventHandler()->ProcessEvent(event);
  }
};

// Index 0 of the channel and item choices is the unlimited entry and is sent as an empty string.
// Test-account index 0 is sent as -1 and index 1 as 1.
TEST_F(ConditionsSearchTest, PaySearchSendsUnlimitedAsEmptyAndTestAccountsAsMinusOneOrOne) {
  struct Case {
    const char* name;
    int channel;
    int item;
    int testAccounts;
    const char* userId;
    const char* sentChannel;
    const char* sentItem;
    int sentTestFlag;
  };
  // With Pel5 lists (unlimited, a, b, c for channels; unlimited, a, b for items), channel index 2
  // is pel5-ch-b and item index 1 is pel5-item-a.
  const Case cases[] = {
      {"all unlimited, test accounts 否", 0, 0, 0, "", "", "", -1},
      {"chosen channel and item, test accounts 是", 2, 1, 1, "10086", "pel5-ch-b", "pel5-item-a",
       1},
  };
  ShowType(1, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strip().m_channelChoice->SetSelection(c.channel);
    Strip().m_itemChoice->SetSelection(c.item);
    Strip().m_testAccountChoice->SetSelection(c.testAccounts);
    Strip().m_userIdText->SetValue(c.userId);
    ClickSearch();
    const auto sent = Sent();
    // The second case again finds exactly one request, so Sent() returns only what this click
    // sent.
    ASSERT_EQ(TypeCodes(sent), std::vector<int>{2});
    const auto request = Decode<orvane::OV_Payment_Pay_Request>(sent[0]);
    // Searches started from the strip carry mode 10001.
    EXPECT_EQ(request.mode(), 10001);
    EXPECT_EQ(request.from_date(), "2014/2/27");
    EXPECT_EQ(request.to_date(), "2014/3/5");
    EXPECT_EQ(request.user_id(), c.userId);
    EXPECT_EQ(request.channel(), c.sentChannel);
    EXPECT_EQ(request.item(), c.sentItem);
    EXPECT_EQ(request.test_flag(), c.sentTestFlag);
  }
}

TEST_F(ConditionsSearchTest, ConsumptionSearchSendsTheRangeAndUserId) {
  // Consumption (type 2) goes out with type code 3 and uses only the range and the user ID.
  ShowType(2, 2);
  Strip().m_userIdText->SetValue("77");
  ClickSearch();
  const auto sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{3});
  const auto request = Decode<orvane::OV_Payment_Consumption_Request>(sent[0]);
  EXPECT_EQ(request.mode(), 10001);
  EXPECT_EQ(request.from_date(), "2014/2/27");
  EXPECT_EQ(request.to_date(), "2014/3/5");
  EXPECT_EQ(request.user_id(), "77");
}

TEST_F(ConditionsSearchTest, TitleTwoThreeSearchSendsPriceChannelAndItem) {
  // Under product 4 the prices are unlimited, 12 and 30, so index 2 sends "30". Channel index 1 is
  // pel3-ch-a, and item index 0 (unlimited) sends an empty string.
  ShowType(3, 4);
  Strip().m_priceChoice->SetSelection(2);
  Strip().m_channelChoice->SetSelection(1);
  Strip().m_itemChoice->SetSelection(0);
  ClickSearch();
  const auto sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{4});
  const auto request = Decode<orvane::OV_Pel2Pel3_Pay_Request>(sent[0]);
  EXPECT_EQ(request.mode(), 10001);
  EXPECT_EQ(request.price(), "30");
  EXPECT_EQ(request.channel(), "pel3-ch-a");
  EXPECT_EQ(request.item(), "");
  EXPECT_EQ(request.from_date(), "2014/2/27");
  EXPECT_EQ(request.to_date(), "2014/3/5");
}

// The start 3/6 lies after the end 3/5, so the search stops at the range check: one message, no
// request.
TEST_F(ConditionsSearchTest, AReversedRangeStopsThePaySearchBeforeAnythingIsSent) {
  ShowType(1, 2);
  Strip().SetRangeFromTexts("2014/3/6", "2014/3/5");
  ClickSearch();
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(testing_support::Seams().messages.size(), 1u);
  EXPECT_EQ(testing_support::Seams().messages[0].text, L"时间填写格错误！！");
}

// The day types and funnels 614 and 881 send only the channel and the range. Channel index 3 is
// pel5-ch-c.
TEST_F(ConditionsSearchTest, ChannelOnlySearchesRerunTheShownQueryWithTheChosenChannel) {
  struct Case {
    int queryType;
    int typeCode;
  };
  const Case cases[] = {{7, 16}, {8, 17}, {9, 21}, {10, 18}, {11, 19}, {14, 24}, {15, 23},
                        {614, 26}, {881, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queryType);
    ShowType(c.queryType, 2);
    Strip().m_channelChoice->SetSelection(3);
    ClickSearch();
    const auto sent = Sent();
    ASSERT_EQ(TypeCodes(sent), std::vector<int>{c.typeCode});
    // Both funnels share type code 26 and are told apart by funnel_code, which carries the query
    // type.
    if (c.typeCode == 26) {
      const auto request = Decode<orvane::OV_LingYuanGou_Request>(sent[0]);
      EXPECT_EQ(request.funnel_code(), c.queryType);
      EXPECT_EQ(request.channel(), "pel5-ch-c");
      EXPECT_EQ(request.start_date(), "2014/2/27");
      EXPECT_EQ(request.end_date(), "2014/3/5");
    } else {
      const auto request = Decode<orvane::OV_ZEFRA_Pay_Request>(sent[0]);
      EXPECT_EQ(request.channel(), "pel5-ch-c");
      EXPECT_EQ(request.start_date(), "2014/2/27");
      // 2014/2/27 through 2014/3/5 is seven days: February 2014 ends on the 28th, giving 27, 28
      // and then 1 through 5.
      EXPECT_EQ(request.day_count(), 7);
    }
  }
}

// For both online types, a one-day range asks for the hourly view of that day (type code 11). A
// longer range asks for daily figures (type code 10) with a start date and a day count.
TEST_F(ConditionsSearchTest, OnlineSearchAsksForTheHourlyViewOfASingleDay) {
  struct Case {
    const char* from;
    const char* to;
    int typeCode;
  };
  const Case cases[] = {{"2014/3/5", "2014/3/5", 11}, {"2014/2/27", "2014/3/5", 10}};
  for (int shownType : {5, 6}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.from) + " - " + c.to);
      ShowType(shownType, 2);
      Strip().SetRangeFromTexts(c.from, c.to);
      Strip().m_channelChoice->SetSelection(1);
      ClickSearch();
      const auto sent = Sent();
      ASSERT_EQ(TypeCodes(sent), std::vector<int>{c.typeCode});
      if (c.typeCode == 11) {
        const auto request = Decode<orvane::OV_OnlineQuery_Hours24Online_Request>(sent[0]);
        EXPECT_EQ(request.day(), "2014/3/5");
        EXPECT_EQ(request.channel(), "pel5-ch-a");
      } else {
        const auto request = Decode<orvane::OV_OnlineQuery_DaysOnline_Request>(sent[0]);
        EXPECT_EQ(request.start_date(), "2014/2/27");
        EXPECT_EQ(request.day_count(), 7);
        EXPECT_EQ(request.channel(), "pel5-ch-a");
      }
    }
  }
}

// Gift cards send test flag 1 for index 1 and pel5-item-b for item index 2. The channel goes out
// empty because ShowType leaves the channel choice at index 0.
TEST_F(ConditionsSearchTest, GiftCardAndNewAccountSearchesCarryTheStripsConditions) {
  ShowType(4, 2);
  Strip().m_testAccountChoice->SetSelection(1);
  Strip().m_itemChoice->SetSelection(2);
  ClickSearch();
  auto sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{5});
  const auto gift = Decode<orvane::OV_GiftCard_Request>(sent[0]);
  EXPECT_EQ(gift.mode(), 10001);
  EXPECT_EQ(gift.test_flag(), 1);
  EXPECT_EQ(gift.item(), "pel5-item-b");
  EXPECT_EQ(gift.channel(), "");

  // New accounts (type 19) go out with type code 28 and send the channel, the start date and the
  // seven-day count.
  ShowType(19, 2);
  Strip().m_channelChoice->SetSelection(2);
  ClickSearch();
  sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{28});
  const auto accounts = Decode<orvane::OV_NewAddAccount_Request>(sent[0]);
  EXPECT_EQ(accounts.channel(), "pel5-ch-b");
  EXPECT_EQ(accounts.start_date(), "2014/2/27");
  EXPECT_EQ(accounts.day_count(), 7);
}

}  // namespace
