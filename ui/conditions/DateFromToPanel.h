#pragma once
// The condition strip above the result panels: the conditions of the shown
// query type, the date range with its presets, and the search button.

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

class DateFromToPanel : public wxPanel {
 public:
  static constexpr int kRangeComboId = 8004;
  static constexpr int kSearchButtonId = 8028;
  static constexpr int kLabelId = 5105;

  /// Every condition of the strip; each has one control and one label.
  enum Condition {
    kUserId,
    kChannel,
    kItem,
    kPrice,
    kRange,
    kTestAccounts,
    kBatch,
    kCardState,
    kCardUserId,
    kSerial,
    kCardNo,
    kPhone,
    kConditionCount
  };

  explicit DateFromToPanel(wxWindow* parent);

  /// Builds the controls in the place of the strip's filler.
  void CreateControls(const wxPoint& pos, const wxSize& size);
  /// Shows the conditions of a query type and fills its choices.
  void SetQueryType(int queryType);
  /// Sets the range from two date texts and resets the other conditions.
  void SetRangeFromTexts(const wxString& from, const wxString& to);
  /// Reloads the channel choice with "不限" and the Pel5 channels.
  void ReloadChannelChoice();
  /// Rewrites the range text when the range changed.
  void RefreshRangeText();
  /// Shows the card-query controls and fills batch and state choices.
  void ReloadCardConditions();

  /// Whether two dates fall on the same calendar day.
  static bool IsSameDay(const wxDateTime& first, const wxDateTime& second);
  /// The range as the combo box shows it: "from - to"; empty while unset.
  wxString RangeText() const;
  /// False, after telling the operator, when the range is reversed or unset.
  bool CheckRange() const;

  void OnRangeSelected(wxCommandEvent& event);
  void OnSearchButton(wxCommandEvent& event);

  wxControl* ConditionControl(Condition condition) const { return m_controls[condition]; }
  wxStaticText* ConditionLabel(Condition condition) const { return m_labels[condition]; }

  int m_queryType = 0;
  int m_product = 0;

  wxDateTime m_from;
  wxDateTime m_to;
  bool m_rangeTextStale = false;
  wxComboBox* m_rangeCombo = nullptr;

  wxTextCtrl* m_userIdText = nullptr;
  wxChoice* m_channelChoice = nullptr;
  wxChoice* m_itemChoice = nullptr;
  wxChoice* m_priceChoice = nullptr;
  wxChoice* m_testAccountChoice = nullptr;
  wxComboBox* m_batchCombo = nullptr;
  wxComboBox* m_cardStateCombo = nullptr;
  wxTextCtrl* m_cardUserIdText = nullptr;
  wxTextCtrl* m_serialText = nullptr;
  wxTextCtrl* m_cardNoText = nullptr;
  wxTextCtrl* m_phoneText = nullptr;
  wxButton* m_searchButton = nullptr;

 private:
  enum class ChoiceRule { kNone, kPayLike, kPel2Pel3, kChannelOnly, kCards, kPhoneBinding, kRefresh };

  void HideConditions();
  /// Puts a condition and its label in a grid column (1 to 7) and shows them.
  void Place(Condition condition, int column, const wxSize& size);
  /// Clears a choice, adds "不限" and the values of a kind (none for kOnlyUnlimited).
  void ReloadChoice(wxChoice* choice, int kind);
  void ApplyPayLikeRules();
  void ApplyPel2Pel3Rules();
  void ApplyChannelOnlyRules();
  void ApplyRule(ChoiceRule rule);
  /// The text of a choice as the server takes it: "不限" is no restriction.
  static wxString ConditionText(const wxChoice* choice);
  void RunSearch(const wxString& from, const wxString& to);

  std::array<wxControl*, kConditionCount> m_controls{};
  std::array<wxStaticText*, kConditionCount> m_labels{};

  wxDECLARE_EVENT_TABLE();
};
