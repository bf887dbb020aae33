/*
 * Keeps the server's query conditions in an XML file next to the program and reads them back per
 * kind. WriteQueryConditionFile rebuilds the root's children from a successful reply, one element
 * per entry of kKinds. GetQueryConditionConfig finds the kind's element by name and appends its
 * values. On both sides the kind number is the index into kKinds. Values are named Value0, Value1
 * and so on, stored as attributes or, for kind 3, as child elements.
 */
#include "store/QueryConditionFile.h"

#include <wx/msgdlg.h>

#include <array>
#include <google/protobuf/repeated_ptr_field.h>

#include "app/Seams.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "platform/core/FXmlFile.h"
#include "platform/system/ProgramEnvironment.h"
#include "store/ReplyFailure.h"

namespace {

using TextList = google::protobuf::RepeatedPtrField<std::string>;

/// One element of the file per kind, in the order the file keeps them.
struct ConditionKind {
  const wchar_t* element;
  // Member-function pointer to the reply's repeated text getter for this kind.
  const TextList& (orvane::OV_QueryCondition_Reply::*list)() const;
};

constexpr int kChildElementKind = 3;  // "pel5Channel" keeps its values as child elements

constexpr std::array<ConditionKind, 9> kKinds = {{
    {L"pel2Channel", &orvane::OV_QueryCondition_Reply::pel2_channels},
    {L"pel3Channel", &orvane::OV_QueryCondition_Reply::pel3_channels},
    {L"pel4Channel", &orvane::OV_QueryCondition_Reply::pel4_channels},
    {L"pel5Channel", &orvane::OV_QueryCondition_Reply::pel5_channels},
    {L"pel4BuyItems", &orvane::OV_QueryCondition_Reply::pel4_items},
    {L"pel5BuyItems", &orvane::OV_QueryCondition_Reply::pel5_items},
    {L"pel2pel3BuyItems", &orvane::OV_QueryCondition_Reply::pel2pel3_items},
    {L"pel2Price", &orvane::OV_QueryCondition_Reply::pel2_prices},
    {L"pel3Price", &orvane::OV_QueryCondition_Reply::pel3_prices},
}};

Karvel::FString ValueName(int index) {
  Karvel::FString name;
  name.Format(L"Value%d", index);
  return name;
}

Karvel::FString ToFString(const std::string& utf8) {
  return Karvel::FString(FromWire(utf8).ToStdWstring());
}

void ReportReadError(const wchar_t* text) {
  seams::ShowMessage(text, "GetQueryConditionConfig Error", wxOK | wxICON_EXCLAMATION);
}

void WriteValues(Karvel::FXmlNode element, int kind, const TextList& values) {
  element.ClearAllChilds();
  for (int i = 0; i < values.size(); ++i) {
    const Karvel::FString name = ValueName(i);
    if (kind == kChildElementKind) {
      element.AddChild(name);
      // After AddChild, the child is looked up again by name to set its text.
      element.FindFirstChild(name).SetText(ToFString(values[i]));
    } else {
      element.SetAttribute(name, ToFString(values[i]));
    }
  }
}

void ReadValues(const Karvel::FXmlNode& element, int kind, wxArrayString& values) {
  if (kind == kChildElementKind) {
    // Reads Value0 up to one less than the child count, looking each up by name rather than by
    // position.
    const int count = element.ChildCount();
    for (int i = 0; i < count; ++i) {
      values.Add(wxString(element.FindFirstChild(ValueName(i)).GetText().str()));
    }
    return;
  }
  // Numbering stops at the first gap.
  Karvel::FString value;
  for (int i = 0; element.GetAttribute(ValueName(i), value); ++i) {
    values.Add(wxString(value.str()));
  }
}

}  // namespace

std::filesystem::path QueryConditionFilePath() {
  return platform::ProgramDirectory() / "QueryCondition.xml";
}

bool WriteQueryConditionFile(orvane::OV_QueryCondition_Reply reply) {
  // An error answer is not a list of empty conditions: keep the operator's file.
  if (!IsSuccess(reply.result())) return true;

  Karvel::FXmlFile file;
  Karvel::FXmlNode root;
  // An existing file keeps its path and root, with all its children removed; otherwise a new file
  // gets a root named "Root".
  if (file.Load(QueryConditionFilePath())) {
    root = file.Root();
    root.ClearAllChilds();
  } else {
    file.SetPath(QueryConditionFilePath());
    root = file.CreateRootNode(L"Root");
  }
  if (root) {
    // All elements are added first, in kKinds order, and filled afterwards.
    std::array<Karvel::FXmlNode, kKinds.size()> elements;
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      elements[kind] = root.AddChild(kKinds[kind].element);
    }
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      // Calls the kind's getter on the reply to get its list.
      WriteValues(elements[kind], static_cast<int>(kind), (reply.*kKinds[kind].list)());
    }
  }
  // A failed save keeps the previous file; nothing to tell the operator.
  file.SaveFile();
  file.Close();
  return true;
}

bool GetQueryConditionConfig(int kind, wxArrayString& values) {
  Karvel::FXmlFile file;
  if (!file.Load(QueryConditionFilePath())) {
    ReportReadError(L"QueryCondition.xml不存在！");
    return false;
  }
  const Karvel::FXmlNode root = file.Root();
  if (!root || root.ChildCount() == 0) {
    ReportReadError(L"QueryCondition.xml中数据为空！");
    file.Close();
    return false;
  }
  // An unknown kind or a missing element still returns true with values untouched; values are only
  // ever appended to, never cleared.
  if (kind >= 0 && kind < static_cast<int>(kKinds.size())) {
    const Karvel::FXmlNode element = root.FindFirstChild(kKinds[kind].element);
    if (element) ReadValues(element, kind, values);
  }
  file.Close();
  return true;
}
