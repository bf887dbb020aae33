#pragma once
// Server monitors with a health status; the panel keeps the result and pages locally.

#include <vector>

#include "orvane.pb.h"
#include "ui/views/BasePanel.h"

class ServerSystemInfoPanel : public BasePanel {
 public:
  explicit ServerSystemInfoPanel(wxWindow* parent) : BasePanel(parent, 3, 23) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;

  /// The monitor records of the last successful reply.
  std::vector<orvane::cSystemInfo> m_records;
};
