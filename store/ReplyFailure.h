#pragma once
// Tells the operator that a reply reported failure: caption, text and icon
// depend on the reply's type code.

#include <string>

/// True when the result text means success ("0").
bool IsSuccess(const std::string& resultText);

/// Shows the failure message of a reply of that type code.
void ReportReplyFailure(int typeCode, const std::string& resultText);
