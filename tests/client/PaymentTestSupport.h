#pragma once
// Helpers of the payment-family tests: reply builders for the pay,
// consumption and title-2/3 replies, delivery through the dispatcher,
// reading list cells and headers, and the buttons of the main window.

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ToolApp.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/PaymentStore.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/ConsumptionPanel.h"
#include "ui/panels/PayPanel.h"
#include "ui/panels/Pel2Pel3PayPanel.h"
#include "ui/views/MyListCtrl.h"
#include "ui/views/TurningPagePanel.h"

namespace payment_view {

inline QueryFrame& Frame() { return *wxGetApp().GetQueryFrame(); }

/// Queues a reply as the connection would and lets the dispatcher handle it.
template <typename Reply>
void Deliver(int typeCode, const Reply& reply) {
  auto envelope = std::make_shared<CCmdOrvaneReply>();
  envelope->SetType(typeCode);
  envelope->Body().Write(reply);
  ResultStore::Instance().m_replyQueue.push_back(envelope);
  ResultStore::Instance().DispatchReply();
}

inline wxString Cell(const BasePanel* panel, int row, int column) {
  return panel->m_listCtrl->GetItemText(row, column);
}

inline std::vector<wxString> Row(const BasePanel* panel, int row) {
  std::vector<wxString> cells;
  for (int column = 0; column < panel->m_listCtrl->GetColumnCount(); ++column) {
    cells.push_back(Cell(panel, row, column));
  }
  return cells;
}

/// Rows whose first cell is not empty.
inline int FilledRows(const BasePanel* panel) {
  int filled = 0;
  for (int row = 0; row < panel->m_listCtrl->GetItemCount(); ++row) {
    if (!Cell(panel, row, 0).empty()) ++filled;
  }
  return filled;
}

/// Rows with any cell filled.
inline int RowsWithText(const BasePanel* panel) {
  int filled = 0;
  for (int row = 0; row < panel->m_listCtrl->GetItemCount(); ++row) {
    for (const wxString& cell : Row(panel, row)) {
      if (!cell.empty()) {
        ++filled;
        break;
      }
    }
  }
  return filled;
}

inline wxString Heading(const BasePanel* panel, int column) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_TEXT);
  panel->m_listCtrl->GetColumn(column, item);
  return item.GetText();
}

/// The header image of a column: 0 descending arrow, 1 ascending, -1 none.
inline int HeaderImage(const BasePanel* panel, int column) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  panel->m_listCtrl->GetColumn(column, item);
  return item.GetImage();
}

inline void PressPageButton(int id) {
  wxCommandEvent press(wxEVT_BUTTON, id);
  Frame().GetPageTurner()->GetEventHandler()->ProcessEvent(press);
}

inline void PressExport() {
  wxCommandEvent press(wxEVT_BUTTON, QueryFrame::kExportButtonId);
  Frame().GetEventHandler()->ProcessEvent(press);
}

}  // namespace payment_view

namespace payment_testing {

/// The bytes of a file, empty when there is none.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline PaymentStore& Payments() { return ResultStore::Instance().Payments(); }
inline PayPanel* Pay() { return payment_view::Frame().FindPanel<PayPanel>(); }
inline ConsumptionPanel* Consumption() { return payment_view::Frame().FindPanel<ConsumptionPanel>(); }
inline Pel2Pel3PayPanel* Pel2Pel3() { return payment_view::Frame().FindPanel<Pel2Pel3PayPanel>(); }

struct PayRow {
  std::string date = "2014-03-01 10:00:00";
  std::string userId = "u1";
  std::string nickname = "小明";
  std::string channel = "marendi-mitv";
  std::string item = "100钻石";
  std::string amount = "10";
  int quantity = 1;
  std::string payMethod = "支付宝";
  std::string deviceModel = "MiTV2";
  std::string region = "北京";
};

inline void AddRow(orvane::OV_Payment_Pay_Reply& reply, const PayRow& row) {
  reply.add_dates(row.date);
  reply.add_user_ids(row.userId);
  reply.add_nicknames(row.nickname);
  reply.add_channels(row.channel);
  reply.add_items(row.item);
  reply.add_amounts(row.amount);
  reply.add_quantities(row.quantity);
  reply.add_pay_methods(row.payMethod);
  reply.add_device_models(row.deviceModel);
  reply.add_regions(row.region);
}

/// A successful pay reply with these rows; deal entries default to their count.
inline orvane::OV_Payment_Pay_Reply PayReply(const std::vector<PayRow>& rows, int dealEntries = -1) {
  orvane::OV_Payment_Pay_Reply reply;
  reply.set_result("0");
  reply.set_deal_entries(dealEntries < 0 ? static_cast<int>(rows.size()) : dealEntries);
  for (const PayRow& row : rows) AddRow(reply, row);
  return reply;
}

/// count rows whose user id and amount follow the index: "u<i>", amount i.
inline orvane::OV_Payment_Pay_Reply NumberedPayReply(int count, int dealEntries = -1) {
  std::vector<PayRow> rows;
  for (int i = 0; i < count; ++i) {
    PayRow row;
    row.userId = "u" + std::to_string(i);
    row.amount = std::to_string(i);
    rows.push_back(row);
  }
  return PayReply(rows, dealEntries);
}

inline orvane::OV_Payment_Consumption_Reply ConsumptionReply(int count, int rowCount = -1) {
  orvane::OV_Payment_Consumption_Reply reply;
  reply.set_result("0");
  reply.set_row_count(rowCount < 0 ? count : rowCount);
  for (int i = 0; i < count; ++i) {
    reply.add_dates("2014-03-0" + std::to_string(i % 9 + 1));
    reply.add_user_ids("c" + std::to_string(i));
    reply.add_nicknames("玩家" + std::to_string(i));
    reply.add_purposes("复活");
    reply.add_consumptions(std::to_string(i * 5));
  }
  return reply;
}

inline orvane::OV_Pel2Pel3_Pay_Reply Pel2Pel3Reply(int count, float amountTotal, int rowCount = -1) {
  orvane::OV_Pel2Pel3_Pay_Reply reply;
  reply.set_result("0");
  reply.set_amount_total(amountTotal);
  reply.set_row_count(rowCount < 0 ? count : rowCount);
  for (int i = 0; i < count; ++i) {
    reply.add_dates("2014-03-02 08:00:00");
    reply.add_channels("marendi-letv");
    reply.add_items("月卡");
    reply.add_amounts(std::to_string(i + 1));
  }
  return reply;
}

/// A header click on the pay list, as the list routes it.
inline void ClickPayHeader(int column) {
  wxListEvent click(wxEVT_LIST_COL_CLICK, BasePanel::kListId);
  click.m_col = column;
  Pay()->OnListColumnClick(click);
}

/// The texts of one pay list column over the filled rows.
inline std::vector<wxString> PayColumn(int column) {
  std::vector<wxString> cells;
  for (int row = 0; row < payment_view::FilledRows(Pay()); ++row) {
    cells.push_back(payment_view::Cell(Pay(), row, column));
  }
  return cells;
}

}  // namespace payment_testing
