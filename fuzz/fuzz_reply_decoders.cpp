// Every reply decoder fed arbitrary bodies. The first byte picks a type code
// from the table of replies; the rest is the body, read through the reply
// envelope and CCmdPackager::Read as the client reads it. A body that
// decodes must survive a round trip, and every text the client would show
// must convert to wide text and back unchanged; a body that does not decode
// leaves a partial reply that must still be safe to read.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "orvane.pb.h"
#include "platform/core/WideText.h"
#include "platform/net/CCmdHead.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

struct ReplyKind {
  std::int32_t code;
  const Message* prototype;
};

// Type codes 2 to 5 and 10 to 34 with a reply; 25 is unused and has none.
const ReplyKind kReplies[] = {
    {2, &orvane::OV_Payment_Pay_Reply::default_instance()},
    {3, &orvane::OV_Payment_Consumption_Reply::default_instance()},
    {4, &orvane::OV_Pel2Pel3_Pay_Reply::default_instance()},
    {5, &orvane::OV_GiftCard_Reply::default_instance()},
    {10, &orvane::OV_OnlineQuery_DaysOnline_Reply::default_instance()},
    {11, &orvane::OV_OnlineQuery_Hours24Online_Reply::default_instance()},
    {12, &orvane::OV_QueryCondition_Reply::default_instance()},
    {13, &orvane::OV_Login_Reply::default_instance()},
    {14, &orvane::OV_CheckVersion_Reply::default_instance()},
    {15, &orvane::OV_OverviewPay_Reply::default_instance()},
    {16, &orvane::OV_ZEFRA_Pay_Reply::default_instance()},
    {17, &orvane::OV_ZEFRA_MatchCoin_Reply::default_instance()},
    {18, &orvane::OV_ZEFRA_CumulateScore_Reply::default_instance()},
    {19, &orvane::OV_ZEFRA_Group_Reply::default_instance()},
    {20, &orvane::OV_ZEFRA_Overview_Reply::default_instance()},
    {21, &orvane::OV_ZEFRA_Enter_Reply::default_instance()},
    {22, &orvane::OV_ZEFRA_Statistical_Reply::default_instance()},
    {23, &orvane::OV_ZEFRA_ServerStress_Reply::default_instance()},
    {24, &orvane::OV_ZEFRA_UserLoss_Reply::default_instance()},
    {26, &orvane::OV_LingYuanGou_Reply::default_instance()},
    {27, &orvane::OV_OverviewPayPreference_Reply::default_instance()},
    {28, &orvane::OV_NewAddAccount_Reply::default_instance()},
    {29, &orvane::OV_SelectChannel_Reply::default_instance()},
    {30, &orvane::OV_HandleSelectChannel_Reply::default_instance()},
    {31, &orvane::OV_CardQuery_Reply::default_instance()},
    {32, &orvane::OV_BindPhoneInfo_Reply::default_instance()},
    {33, &orvane::OV_GetBaseInfo_Reply::default_instance()},
    {34, &orvane::OV_ServerSystemInfo_Reply::default_instance()},
};

void Check(bool condition) {
  if (!condition) std::abort();
}

const Message* Find(std::int32_t code) {
  for (const auto& kind : kReplies) {
    if (kind.code == code) return kind.prototype;
  }
  return nullptr;
}

/// Converts every text of message, nested records included, as the stores
/// and panels do; exact when the message decoded (protobuf has then checked
/// that the texts are UTF-8).
void ConvertTexts(const Message& message, bool decoded) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    const int count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
    for (int row = 0; row < count; ++row) {
      if (field->type() == FieldDescriptor::TYPE_STRING) {
        const std::string text = field->is_repeated()
                                     ? reflection->GetRepeatedString(message, field, row)
                                     : reflection->GetString(message, field);
        const std::wstring wide = vexo::FromUtf8(text);
        const std::string back = vexo::ToUtf8(wide);
        if (decoded) Check(back == text);
        Check(vexo::FromUtf8(back) == wide);  // the replacement is stable
      } else if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
        ConvertTexts(field->is_repeated() ? reflection->GetRepeatedMessage(message, field, row)
                                          : reflection->GetMessage(message, field),
                     decoded);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Protobuf logs every text that is not UTF-8; the fuzzer makes many.
  google::protobuf::SetLogHandler(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t code = kReplies[data[0] % std::size(kReplies)].code;

  std::string payload = {0, 0, 0, static_cast<char>(code)};
  payload.append(reinterpret_cast<const char*>(data + 1), size - 1);
  CCmdOrvaneReply envelope;
  Check(envelope.ReadPayload(std::move(payload)));
  Check(envelope.GetType() == code);

  const Message* prototype = Find(envelope.GetType());
  Check(prototype != nullptr);
  std::unique_ptr<Message> reply(prototype->New());
  const bool decoded = envelope.Body().Read(*reply);
  ConvertTexts(*reply, decoded);
  if (!decoded) return 0;

  CCmdPackager again;
  Check(again.Write(*reply));
  std::unique_ptr<Message> copy(prototype->New());
  Check(again.Read(*copy));
  Check(copy->SerializeAsString() == again.bytes());
  return 0;
}
