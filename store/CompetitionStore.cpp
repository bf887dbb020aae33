/*
 * Runs the client's competition queries. kQueries ties each client query type to its server reply
 * code, table shape, request sender and reply factory. RequestPage either starts a query, which
 * clears the stored columns, sets page 1 and sends the request, or turns to a page already held.
 * HandleReply parses the reply matching its code, appends its lists through protobuf reflection,
 * and shows the rows kept in that query's CompetitionPart.
 */
#include "store/CompetitionStore.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/QueryTypes.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/TurningPagePanel.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

enum class Shape {
  kDays,     ///< one row per day of the range, paged by the day count
  kWeeks,    ///< the overview: one list, never paged
  kPlayers,  ///< the statistical table, paged by its rows
};

using DaySender = bool (ToolClient::*)(const wchar_t* start, const wchar_t* channel, int dayCount);

// queryType is the client's query number and typeCode is the reply type the server answers with.
// send is null for the two shapes whose requests StartQuery sends directly.
struct CompetitionQuery {
  int queryType;
  int typeCode;
  Shape shape;
  DaySender send;  ///< the day tables' sender
  std::unique_ptr<Message> (*newReply)();
};

template <typename Reply>
std::unique_ptr<Message> NewReply() {
  return std::make_unique<Reply>();
}

// Every reply carries its result text and then one list per column, in
// column order, so one reader serves all nine.
constexpr CompetitionQuery kQueries[] = {
    {7, 16, Shape::kDays, &ToolClient::SendZefraPay, NewReply<orvane::OV_ZEFRA_Pay_Reply>},
    {8, 17, Shape::kDays, &ToolClient::SendZefraMatchCoin,
     NewReply<orvane::OV_ZEFRA_MatchCoin_Reply>},
    {9, 21, Shape::kDays, &ToolClient::SendZefraEnter, NewReply<orvane::OV_ZEFRA_Enter_Reply>},
    {10, 18, Shape::kDays, &ToolClient::SendZefraCumulateScore,
     NewReply<orvane::OV_ZEFRA_CumulateScore_Reply>},
    {11, 19, Shape::kDays, &ToolClient::SendZefraGroup, NewReply<orvane::OV_ZEFRA_Group_Reply>},
    {12, 20, Shape::kWeeks, nullptr, NewReply<orvane::OV_ZEFRA_Overview_Reply>},
    {13, 22, Shape::kPlayers, nullptr, NewReply<orvane::OV_ZEFRA_Statistical_Reply>},
    {14, 24, Shape::kDays, &ToolClient::SendZefraUserLoss,
     NewReply<orvane::OV_ZEFRA_UserLoss_Reply>},
    {15, 23, Shape::kDays, &ToolClient::SendZefraServerStress,
     NewReply<orvane::OV_ZEFRA_ServerStress_Reply>},
};

// Returns null when no row matches.
const CompetitionQuery* ByQueryType(int queryType) {
  for (const auto& query : kQueries) {
    if (query.queryType == queryType) return &query;
  }
  return nullptr;
}

const CompetitionQuery* ByTypeCode(int typeCode) {
  for (const auto& query : kQueries) {
    if (query.typeCode == typeCode) return &query;
  }
  return nullptr;
}

QueryFrame& Frame() { return *wxGetApp().GetQueryFrame(); }

/// The reply's lists after the result text.
std::vector<const FieldDescriptor*> ColumnFields(const Message& reply) {
  std::vector<const FieldDescriptor*> fields;
  const auto* descriptor = reply.GetDescriptor();
  // Fields are visited in declaration order, so columns keep the reply's order. The singular
  // result text is skipped because only repeated fields are collected.
  for (int i = 0; i < descriptor->field_count(); ++i) {
    if (descriptor->field(i)->is_repeated()) fields.push_back(descriptor->field(i));
  }
  return fields;
}

wxString CellText(const Message& reply, const FieldDescriptor* field, int row) {
  const auto* reflection = reply.GetReflection();
  if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
    return FromWire(reflection->GetRepeatedString(reply, field, row));
  }
  // Any column that is not a string is read as a repeated int32.
  return wxString::Format("%d", reflection->GetRepeatedInt32(reply, field, row));
}

/// Appends the reply's rows; a list shorter than the others ends the rows,
/// so no column is read past its end.
void AppendRows(const Message& reply, CompetitionPart& part) {
  const auto fields = ColumnFields(reply);
  // resize keeps columns already filled, so each reply's rows add to earlier ones until StartQuery
  // clears them.
  part.columns.resize(fields.size());
  // INT_MAX lets the first list's size win the min, and no lists gives 0 rows. Lists of sizes 3, 3
  // and 2 give 2 rows.
  int rows = fields.empty() ? 0 : INT_MAX;
  for (const auto* field : fields) {
    rows = std::min(rows, reply.GetReflection()->FieldSize(reply, field));
  }
  for (int row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
      part.columns[column].Add(CellText(reply, fields[column], row));
    }
  }
}

std::string ResultText(const Message& reply) {
  const auto* field = reply.GetDescriptor()->FindFieldByName("result");
  // A reply without a result field gives an empty text, which IsSuccess then judges.
  return field ? reply.GetReflection()->GetString(reply, field) : std::string();
}

}  // namespace

void CompetitionStore::RequestPage(int queryType, int pageOrMode, const wxString& text1,
                                   const wxString& text2, const wxString& text3) {
  if (!IsCompetitionType(queryType)) return;
  if (query::IsNewQuery(pageOrMode)) {
    StartQuery(queryType, text1, text2, text3);
  } else {
    TurnPage(queryType, pageOrMode);
  }
}

void CompetitionStore::StartQuery(int queryType, const wxString& from, const wxString& to,
                                  const wxString& channel) {
  // queryType must be listed in kQueries; RequestPage checks IsCompetitionType before calling
  // here.
  const CompetitionQuery& query = *ByQueryType(queryType);
  CompetitionPart& part = MutablePart(queryType);
  ResultStore& results = ResultStore::Instance();
  ToolClient& client = *wxGetApp().GetClient();
  // This must run before the send below, because the day tables pass the m_dayCount it sets. The
  // player table sends its from and to directly instead.
  if (query.shape != Shape::kPlayers) results.SetDayRange(from, to);
  part.columns.clear();
  part.page = 1;
  switch (query.shape) {
    case Shape::kDays:
      (client.*query.send)(from.wc_str(), channel.wc_str(), results.m_dayCount);
      break;
    case Shape::kWeeks:
      client.SendZefraOverview();
      break;
    case Shape::kPlayers:
      client.SendZefraStatistical(from.wc_str(), to.wc_str(), channel.wc_str());
      break;
  }
}

void CompetitionStore::TurnPage(int queryType, int page) {
  // The overview is one page, so any page turn redraws page 1.
  if (queryType == kOverviewType) {
    Frame().ShowQueryResult(kOverviewType, 1);
    return;
  }
  // Pages outside 1 to m_pageCount are ignored, and the stored page stays as it was.
  if (page <= 0 || page > ResultStore::Instance().m_pageCount) return;
  MutablePart(queryType).page = page;
  Frame().GetPageTurner()->SetPage(page);
  Frame().ShowQueryResult(queryType, page);
}

void CompetitionStore::HandleReply(const CCmdOrvaneReply& envelope) {
  const CompetitionQuery* query = ByTypeCode(envelope.GetType());
  if (!query) return;
  // The row's factory builds a fresh message of the type that matches the reply code, and the body
  // is parsed into it.
  const std::unique_ptr<Message> reply = query->newReply();
  envelope.Body().Read(*reply);
  const std::string result = ResultText(*reply);
  // A failed result is reported by code, and the stored columns stay untouched.
  if (!IsSuccess(result)) return ReportReplyFailure(query->typeCode, result);

  CompetitionPart& part = MutablePart(query->queryType);
  AppendRows(*reply, part);
  if (query->shape == Shape::kWeeks) {
    Frame().ShowQueryResult(kOverviewType, 1);
    return;
  }
  // The day tables keep the paging their range gave them.
  if (query->shape == Shape::kPlayers) ResultStore::Instance().SetPaging(part.RowCount());
  Frame().ShowQueryResult(query->queryType, part.page);
  Frame().GetPageTurner()->SetPage(part.page);
}
