/*
 * Maps a reply's type code to a failure message through a table of code ranges, and shows it with
 * an OK button under the caption 提示. IsSuccess accepts only the exact text "0". ReportReplyFailure
 * takes the first rule whose range holds the code. A code outside every range shows nothing.
 */
#include "store/ReplyFailure.h"

#include <wx/defs.h>

#include "app/Seams.h"
#include "app/WireText.h"

namespace {

enum class FailureText { kOperationError, kNoData, kQueryError };

struct FailureRule {
  int firstCode;
  int lastCode;
  FailureText text;
  long icon;
};

// The dispatcher's own replies say the operation failed; the record queries
// say nothing matched; the statistics show the server's text.
constexpr FailureRule kRules[] = {
    {29, 34, FailureText::kOperationError, wxICON_EXCLAMATION},
    {2, 5, FailureText::kNoData, wxICON_NONE},
    {11, 11, FailureText::kNoData, wxICON_NONE},
    {15, 15, FailureText::kNoData, wxICON_NONE},
    {10, 10, FailureText::kQueryError, wxICON_EXCLAMATION},
    {27, 27, FailureText::kQueryError, wxICON_NONE},
    {16, 24, FailureText::kQueryError, wxICON_EXCLAMATION},
    {26, 26, FailureText::kQueryError, wxICON_EXCLAMATION},
    {28, 28, FailureText::kQueryError, wxICON_EXCLAMATION},
};

}  // namespace

bool IsSuccess(const std::string& resultText) { return resultText == "0"; }

void ReportReplyFailure(int typeCode, const std::string& resultText) {
  for (const FailureRule& rule : kRules) {
    // The ranges do not overlap, so at most one rule matches. For example, code 16 falls only in
    // 16–24 and gets the query-error text with an exclamation icon.
    if (typeCode < rule.firstCode || typeCode > rule.lastCode) continue;
    wxString text;
    switch (rule.text) {
      case FailureText::kOperationError:
        text = L"操作错误！";
        break;
      case FailureText::kNoData:
        text = L"无符合查询条件的数据！";
        break;
      case FailureText::kQueryError:
        // Only this text carries the server's own result, converted from wire form. A refused
        // channel change (code 30) shows the fixed operation-error text instead.
        text = wxString::Format(L"查询错误：%s", FromWire(resultText));
        break;
    }
    seams::ShowMessage(text, L"提示", wxOK | rule.icon);
    return;
  }
}
