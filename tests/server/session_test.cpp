// Login, version check, maintenance and the rights the login gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace orvane::server::testing {
namespace {

using ::testing::ElementsAre;

// Type 14 is the version check; it needs no login, so these tests call it on a fresh connection.
orvane::OV_CheckVersion_Reply CheckVersion(TestClient& client, const std::string& version) {
  orvane::OV_CheckVersion_Request request;
  request.set_version(version);
  return client.Call<orvane::OV_CheckVersion_Reply>(14, &request);
}

// Reads the result text of any reply type without its message class: the body is parsed with no
// schema and the first length-delimited field is returned, or an empty string when there is none;
// a parse failure is not reported, it only leaves fewer fields to scan.
std::string ResultOf(const ReceivedReply& reply) {
  google::protobuf::UnknownFieldSet fields;
  fields.ParseFromString(reply.body);
  for (int i = 0; i < fields.field_count(); ++i) {
    if (fields.field(i).type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) {
      return fields.field(i).length_delimited();
    }
  }
  return {};
}

TEST(SessionTest, VersionIsCheckedAgainstTheRequiredOne) {
  RunningServer running;
  TestClient client(running.port());
  // "V2.11" is accepted and "V2.10" refused, and the refusal names the version the server
  // requires.
  const auto accepted = CheckVersion(client, "V2.11");
  EXPECT_TRUE(accepted.accepted());
  EXPECT_EQ(accepted.result(), "0");
  const auto refused = CheckVersion(client, "V2.10");
  EXPECT_FALSE(refused.accepted());
  EXPECT_EQ(refused.required_version(), "V2.11");
}

TEST(SessionTest, OnlyConditionsVersionAndLoginAreAnsweredBeforeLogin) {
  RunningServer running;
  TestClient client(running.port());
  // Type 12, the query conditions, is answered normally before login.
  EXPECT_EQ(client.Call<orvane::OV_QueryCondition_Reply>(12).result(), "0");
  // Each listed type gets a reply with its own type code and the login-required text, so the
  // client can match every refusal to the request it sent.
  for (const std::int32_t type : {2, 3, 4, 5, 10, 11, 15, 16, 20, 22, 26, 27, 28, 29, 30, 31,
                                  32, 33, 34}) {
    client.Send(type);
    const auto reply = client.Receive();
    ASSERT_TRUE(reply) << type;
    EXPECT_EQ(reply->type, type);
    EXPECT_EQ(ResultOf(*reply), "请先登录") << type;
  }
}

TEST(SessionTest, ProductAnnouncementGetsNoReply) {
  RunningServer running;
  TestClient client(running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  orvane::OV_SendProductType product;
  product.set_product(2);
  // Type 1 is sent both with and without a body; neither may produce a reply, checked by waiting
  // 300 ms for nothing to arrive.
  client.Send(1, &product);
  client.Send(1);  // before and after login, with or without a body
  EXPECT_FALSE(client.Receive(std::chrono::milliseconds(300)));
  // The connection still serves.
  EXPECT_EQ(client.Call<orvane::OV_SelectChannel_Reply>(29).result(), "0");
}

TEST(SessionTest, LoginAnswersUserAndPrivilege) {
  RunningServer running;
  TestClient client(running.port());
  const auto reply = Login(client, kOperator, kOperatorPassword);
  EXPECT_TRUE(reply.accepted());
  EXPECT_EQ(reply.user(), kOperator);
  EXPECT_EQ(reply.privilege(), "超级管理员");
  // A message of "-1" marks an accepted login in maintenance mode, so a normal login must not
  // carry it.
  EXPECT_NE(reply.message(), "-1");
  // Type 33 needs a login, so its result "0" shows the login gave the session its rights.
  EXPECT_EQ(client.Call<orvane::OV_GetBaseInfo_Reply>(33).result(), "0");
}

TEST(SessionTest, RefusedLoginsGiveAMessageAndNoRights) {
  RunningServer running;
  const struct {
    const char* account;
    const char* password;
  } cases[] = {{kOperator, "wrong"}, {"nobody", kOperatorPassword}, {"", ""},
               {"' OR '1'='1", "' OR '1'='1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    TestClient client(running.port());
    const auto reply = Login(client, c.account, c.password);
    EXPECT_FALSE(reply.accepted());
    EXPECT_EQ(reply.message(), "帐号或密码错误");
    // The result stays "0" because the request itself was handled; the refusal is carried by
    // accepted() and the message.
    EXPECT_EQ(reply.result(), "0");
    // Type 29 afterwards must still be refused, so a failed login leaves the session without
    // rights.
    client.Send(29);
    const auto refused = client.Receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ(ResultOf(*refused), "请先登录");
  }
}

TEST(SessionTest, MaintenanceAnswersAcceptedLoginsWithMinusOne) {
  ServerConfig config;
  config.maintenance = true;
  RunningServer running(config, false);
  TestClient client(running.port());
  const auto reply = Login(client, kOperator, kOperatorPassword);
  EXPECT_TRUE(reply.accepted());
  // The password is still checked in maintenance mode; only an accepted login is marked with "-1".
  EXPECT_EQ(reply.message(), "-1");
  // A wrong password is still refused as such.
  TestClient other(running.port());
  EXPECT_FALSE(Login(other, kOperator, "wrong").accepted());
}

TEST(SessionTest, RepeatedFailuresAreSlowedThenRefusedPerConnection) {
  ServerConfig config;
  // With one free failure and 150 ms steps, the first wrong login is undelayed, the second waits
  // about 150 ms and the third about 300 ms; the third also reaches the per-connection limit of 3.
  config.loginLimits.freeFailures = 1;
  config.loginLimits.delayStep = std::chrono::milliseconds(150);
  config.loginLimits.connectionFailureLimit = 3;
  RunningServer running(config, false);
  TestClient client(running.port());
  std::vector<std::chrono::milliseconds> took;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Login(client, kOperator, "wrong").accepted());
    took.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start));
  }
  // Each failure after the free one waits a step longer. Only lower bounds:
  // hashing time varies with the machine's load.
  EXPECT_GE(took[1].count(), 140);
  // Both bounds sit 10 ms under the 150 and 300 ms steps.
  EXPECT_GE(took[2].count(), 290);
  // Now even the right password is refused on this connection...
  const auto refused = Login(client, kOperator, kOperatorPassword);
  EXPECT_FALSE(refused.accepted());
  EXPECT_EQ(refused.message(), "登录失败次数过多，请稍后再试");
  // ...but not on a fresh one.
  TestClient fresh(running.port());
  // The count belongs to the connection, so a fresh one from the same address still logs in.
  EXPECT_TRUE(Login(fresh, kOperator, kOperatorPassword).accepted());
}

TEST(SessionTest, RepeatedFailuresFromOneAddressAreRefused) {
  ServerConfig config;
  // Zero delay keeps the four failures quick; only the address limit is under test.
  config.loginLimits.delayStep = std::chrono::milliseconds(0);
  config.loginLimits.addressFailureLimit = 4;
  RunningServer running(config, false);
  // Two connections with two failures each give four failures from one address, reaching the limit
  // of 4 while neither connection has more than two.
  for (int i = 0; i < 2; ++i) {
    TestClient client(running.port());
    EXPECT_FALSE(Login(client, kOperator, "wrong").accepted());
    EXPECT_FALSE(Login(client, kOperator, "wrong").accepted());
  }
  TestClient client(running.port());
  // This connection has no failures of its own, yet even the right password is refused because the
  // count is kept per address.
  const auto reply = Login(client, kOperator, kOperatorPassword);
  EXPECT_FALSE(reply.accepted());
  EXPECT_EQ(reply.message(), "登录失败次数过多，请稍后再试");
}

TEST(SessionTest, DelayedRefusalKeepsRepliesInOrder) {
  ServerConfig config;
  // With no free failures, the very first wrong password is delayed by 200 ms.
  config.loginLimits.freeFailures = 0;
  config.loginLimits.delayStep = std::chrono::milliseconds(200);
  RunningServer running(config, false);
  TestClient client(running.port());
  orvane::OV_Login_Request request;
  request.set_account(kOperator);
  request.set_password("wrong");
  client.Send(13, &request);
  // Sent right behind the delayed login; it needs no wait, but its reply must still come second.
  client.Send(12);
  const auto first = client.Receive();
  const auto second = client.Receive();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->type, 13);
  EXPECT_EQ(second->type, 12);
}

class ChannelChangeTest : public ::testing::Test {
 protected:
  // Sends type 30 with an action code and two texts; in these tests action 2 adds text1, action 0
  // renames text2 to text1 and action 1 removes text1.
  orvane::OV_HandleSelectChannel_Reply Change(TestClient& client, int action, std::string text1,
                                              std::string text2 = "") {
    orvane::OV_HandleSelectChannel_Request request;
    request.set_action(action);
    request.set_text1(text1);
    request.set_text2(text2);
    return client.Call<orvane::OV_HandleSelectChannel_Reply>(30, &request);
  }
  // Each test gets its own server, so channel changes made in one test are not seen in another.
  RunningServer m_running;
};

TEST_F(ChannelChangeTest, AdministratorChangesShowInTheNextConditions) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // Starting from mitv, letv, hisense: adding tcl appends it, renaming mitv to mitv2 keeps its
  // place, and removing letv leaves mitv2, hisense, tcl.
  EXPECT_EQ(Change(client, 2, "marendi-tcl").result(), "0");
  EXPECT_EQ(Change(client, 0, "marendi-mitv2", "marendi-mitv").result(), "0");
  EXPECT_EQ(Change(client, 1, "marendi-letv").result(), "0");
  // Both the type 12 conditions and the type 29 channel list must show the change, in the same
  // order.
  const auto conditions = client.Call<orvane::OV_QueryCondition_Reply>(12);
  EXPECT_THAT(conditions.pel5_channels(),
              ElementsAre("marendi-mitv2", "marendi-hisense", "marendi-tcl"));
  const auto channels = client.Call<orvane::OV_SelectChannel_Reply>(29);
  EXPECT_THAT(channels.channels(), ElementsAre("marendi-mitv2", "marendi-hisense", "marendi-tcl"));
}

TEST_F(ChannelChangeTest, BadChangesAreRefusedAndChangeNothing) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // Spaces only count as empty; an add or a rename onto an existing name is refused; renaming or
  // removing a missing channel, the unknown action 7 and a name with a line break each get their
  // own error text.
  const struct {
    int action;
    const char* text1;
    const char* text2;
    const char* error;
  } cases[] = {
      {2, "", "", "渠道名不能为空"},
      {2, "   ", "", "渠道名不能为空"},
      {2, "marendi-letv", "", "渠道已存在"},
      {0, "marendi-letv", "marendi-mitv", "渠道已存在"},
      {0, "", "marendi-mitv", "渠道名不能为空"},
      {0, "new-name", "no-such-channel", "渠道不存在"},
      {1, "no-such-channel", "", "渠道不存在"},
      {7, "x", "", "未知的渠道操作"},
      {2, "line\nbreak", "", "渠道名含有非法字符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " " + c.text1);
    EXPECT_EQ(Change(client, c.action, c.text1, c.text2).result(), c.error);
  }
  // After every refusal the list is still the starting three channels in order, so no refused
  // change was partly applied.
  EXPECT_THAT(client.Call<orvane::OV_SelectChannel_Reply>(29).channels(),
              ElementsAre("marendi-mitv", "marendi-letv", "marendi-hisense"));
}

TEST_F(ChannelChangeTest, AccountsWithoutTheFlagMayNotChangeChannels) {
  TestClient client(m_running.port());
  ASSERT_TRUE(Login(client, kViewer, kViewerPassword).accepted());
  // The viewer account lacks the right to change channels, so both adding and removing are refused
  // and the list keeps its three channels.
  EXPECT_EQ(Change(client, 2, "marendi-tcl").result(), "没有修改检索渠道的权限");
  EXPECT_EQ(Change(client, 1, "marendi-mitv").result(), "没有修改检索渠道的权限");
  EXPECT_EQ(client.Call<orvane::OV_SelectChannel_Reply>(29).channels_size(), 3);
}

}  // namespace
}  // namespace orvane::server::testing
