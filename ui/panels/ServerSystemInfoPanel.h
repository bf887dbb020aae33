#pragma once
// Server monitors with a health status; the panel keeps the result and pages locally.

#include <vector>

#include "orvane.pb.h"
#include "ui/views/BasePanel.h"

class ServerSystemInfoPanel : public BasePanel {
 public:
  explicit ServerSystemInfoPanel(wxWindow* parent) : BasePanel(parent, 3, 23) {}

  /// The monitor records of the last successful reply.
  std::vector<orvane::cSystemInfo> m_records;
};
