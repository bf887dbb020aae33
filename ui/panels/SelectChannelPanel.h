#pragma once
// The searchable channels: list, add, rename, delete.

#include <vector>
#include "ui/views/BasePanel.h"

class SelectChannelPanel : public BasePanel {
 public:
  explicit SelectChannelPanel(wxWindow* parent) : BasePanel(parent, 1, 20) {}

  /// All channel names, in the order of the last reply.
  std::vector<wxString> m_channels;
};
