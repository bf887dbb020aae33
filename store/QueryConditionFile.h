#pragma once
// QueryCondition.xml next to the program: the selectable channels, items and
// prices the server sends, kept for the condition strip.

#include <wx/arrstr.h>

#include <filesystem>

namespace orvane {
class OV_QueryCondition_Reply;
}

/// Where the file lives: next to the program.
std::filesystem::path QueryConditionFilePath();

/// Rewrites the file from a query-condition reply. A reply that reports
/// failure leaves the file as it was. Returns true.
bool WriteQueryConditionFile(orvane::OV_QueryCondition_Reply reply);

/// Appends the values of one kind (0 to 8) to values. False after an error
/// message when the file is missing or empty.
bool GetQueryConditionConfig(int kind, wxArrayString& values);
