// The CSV export: the file byte for byte, commas in panel exports and in
// the direct export, the formula guard, the code page, cancel and failure.

#include <wx/strconv.h>

#include <filesystem>
#include <fstream>

#include "PaymentTestSupport.h"
#include "ui/main/CsvWriter.h"

using payment_testing::NumberedPayReply;
using payment_testing::Pay;
using testing_support::ClientTest;
using testing_support::Seams;
using payment_view::Deliver;
using payment_view::Frame;

namespace {

// Tests the CSV export, both through the app and through the csv writer functions alone. The
// fixture starts the app, delivers a pay reply so the pay panel is current, and points the save
// seam at export.csv under Root; ExportTableOf fills an ExportTable on the current panel and runs
// ExportListToCsv, which asks for a file name, writes, shows one message box and releases the
// table. The panel tests check the exact bytes, comma handling, cancel, overwrite and failure; the
// CsvWriterTest cases call csv::DataCell, csv::Format and csv::ConversionForCodeset directly to
// cover the formula guard, the choice of code page and unconvertible characters. This overload
// only turns a filesystem path into the string the shared helper takes.
std::string FileBytes(const std::filesystem::path& path) {
  return payment_testing::FileBytes(path.string());
}

class CsvExportTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartApp();
    Deliver(2, NumberedPayReply(1));  // the pay panel is current
    m_path = Root() / "export.csv";
    Seams().saveAnswer = wxString(m_path.string());
    // Cleared last, so each test counts only the boxes raised by its own export.
    Seams().messages.clear();
  }
  /// Hands a table with these headers and rows to the writer through the current panel.
  void ExportTableOf(std::vector<wxString> headers, std::vector<std::vector<wxString>> rows) {
    // The panel keeps this table until ExportListToCsv runs, which leaves m_exportList null
    // afterwards.
    ExportTable& table = Frame().GetCurrentPanel()->CreateExportList(std::move(headers));
    for (auto& row : rows) table.AddRow(std::move(row));
    Frame().ExportListToCsv();
  }
  std::filesystem::path m_path;
};

TEST_F(CsvExportTest, TwoColumnsOneRowGiveExactlyTwoLines) {
  ExportTableOf({L"日期", L"金额"}, {{"2014/3/5", "10"}});
  // Every cell, headers included, is followed by a comma and every line ends in CRLF; one success
  // box and one save question with this prompt go with it.
  EXPECT_EQ(FileBytes(m_path), "日期,金额,\r\n2014/3/5,10,\r\n");
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"导出成功！");
  EXPECT_EQ(Seams().messages[0].caption, L"成功");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  ASSERT_EQ(Seams().saveQuestions.size(), 1u);
  EXPECT_EQ(Seams().saveQuestions[0], "save csv file");
  EXPECT_EQ(Frame().GetCurrentPanel()->m_exportList, nullptr);
}

TEST_F(CsvExportTest, PanelExportsTurnCommasInCellsIntoAsterisks) {
  ExportTableOf({L"a,b", L"c"}, {{"1,2,3", "x"}, {"", ","}});
  // Data cells have each comma turned into an asterisk, so "," becomes "*" and an empty cell stays
  // empty; the header "a,b" is written unchanged.
  EXPECT_EQ(FileBytes(m_path), "a,b,c,\r\n1*2*3,x,\r\n,*,\r\n");
}

TEST_F(CsvExportTest, DirectExportOfTypes6And12WritesTheVisibleListWithItsCommas) {
  // For these two types the export writes the visible list itself and keeps commas, so "1,5"
  // appears as written.
  for (int queryType : {6, 12}) {
    Frame().ShowQueryResult(queryType, 1);
    BasePanel* panel = Frame().GetCurrentPanel();
    ASSERT_EQ(panel->m_queryType, queryType);
    MyListCtrl* list = panel->m_listCtrl;
    // A column and a row are added only when the list lacks them, so there is always a first cell
    // to write.
    if (list->GetColumnCount() == 0) {
      list->InsertColumn(0, "h0");
      list->InsertColumn(1, "h1");
    }
    if (list->GetItemCount() == 0) list->InsertItem(0, wxString());
    list->SetItem(0, 0, "1,5");

    Seams().messages.clear();
    payment_view::PressExport();
    const std::string bytes = FileBytes(m_path);
    // Skips the header line and its CRLF, so the offset points at the first data row.
    const std::size_t secondLine = bytes.find("\r\n") + 2;
    EXPECT_EQ(bytes.compare(secondLine, 4, "1,5,"), 0) << queryType;
    const auto lineEnd = bytes.find("\r\n", secondLine);
    const auto commas = std::count(bytes.begin() + static_cast<long>(secondLine),
                                   bytes.begin() + static_cast<long>(lineEnd), ',');
    // The cell "1,5" adds one comma to the one after each cell, so two columns give 3 commas.
    EXPECT_EQ(commas, list->GetColumnCount() + 1) << queryType;
    // One line per list item plus the header line.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), list->GetItemCount() + 1);
    ASSERT_EQ(Seams().messages.size(), 1u);
    EXPECT_EQ(Seams().messages[0].text, L"导出成功！");
  }
}

TEST_F(CsvExportTest, PayOverviewExportsNothing) {
  // Type 16 exports nothing: no save question is asked and no file is created.
  Frame().ShowQueryResult(16, 1);
  ASSERT_EQ(Frame().GetCurrentPanel()->m_queryType, 16);
  payment_view::PressExport();
  EXPECT_TRUE(Seams().saveQuestions.empty());
  EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(CsvExportTest, TheExportButtonAsksThePanelForItsExport) {
  payment_view::PressExport();
  EXPECT_EQ(Seams().saveQuestions.size(), 1u);
  // The pay panel's own export starts with its date and user-ID headers.
  EXPECT_EQ(FileBytes(m_path).rfind("日期,用户ID,", 0), 0u);
}

TEST_F(CsvExportTest, CancelWritesNothingAndDiscardsTheTable) {
  // An empty answer from the save seam stands for a cancelled dialog.
  Seams().saveAnswer = "";
  ExportTableOf({L"日期"}, {{"x"}});
  EXPECT_FALSE(std::filesystem::exists(m_path));
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_EQ(Frame().GetCurrentPanel()->m_exportList, nullptr);
  // Without a table the writer has nothing to do.
  Frame().ExportListToCsv();
  // With the table already discarded, the second call asks no question, so the count stays at one.
  EXPECT_EQ(Seams().saveQuestions.size(), 1u);
}

TEST_F(CsvExportTest, SavingOverAnExistingFileReplacesIt) {
  { std::ofstream(m_path) << std::string(1000, 'z'); }
  ExportTableOf({L"a"}, {{"b"}});
  EXPECT_EQ(FileBytes(m_path), "a,\r\nb,\r\n");
}

TEST_F(CsvExportTest, AFailedWriteSaysSoInsteadOfSuccess) {
  // The parent directory does not exist, so opening the file fails.
  Seams().saveAnswer = wxString((Root() / "no-such-dir" / "x.csv").string());
  ExportTableOf({L"a"}, {{"b"}});
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"导出失败！");
  EXPECT_EQ(Seams().messages[0].caption, L"错误");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
}

TEST_F(CsvExportTest, ATableWithoutColumnsGivesEmptyLines) {
  ExportTableOf({}, {{}, {}});
  // No columns means the header and both rows are just CRLF, three line ends in all.
  EXPECT_EQ(FileBytes(m_path), "\r\n\r\n\r\n");
}

// Cells starting with =, @, +, -, a tab or a CR get a leading apostrophe, except numbers such as
// -12, +7 or -3.5; a lone "-" is guarded, an = that is not first is not, and an empty cell stays
// empty. Comma handling applies after the guard and follows the chosen mode.
TEST(CsvWriterTest, CellsASpreadsheetWouldRunGetAnApostrophe) {
  struct Case {
    const wchar_t* cell;
    csv::Commas commas;
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"=SUM(A1:A9)", csv::Commas::kToAsterisk, L"'=SUM(A1:A9)"},
      {L"@cmd", csv::Commas::kToAsterisk, L"'@cmd"},
      {L"+86 138", csv::Commas::kToAsterisk, L"'+86 138"},
      {L"-", csv::Commas::kToAsterisk, L"'-"},
      {L"\tx", csv::Commas::kToAsterisk, L"'\tx"},
      {L"\rx", csv::Commas::kToAsterisk, L"'\rx"},
      {L"=a,b", csv::Commas::kToAsterisk, L"'=a*b"},
      {L"=a,b", csv::Commas::kKeep, L"'=a,b"},
      {L"-12", csv::Commas::kToAsterisk, L"-12"},
      {L"+7", csv::Commas::kToAsterisk, L"+7"},
      {L"-3.5", csv::Commas::kToAsterisk, L"-3.5"},
      {L"a=b", csv::Commas::kToAsterisk, L"a=b"},
      {L"", csv::Commas::kToAsterisk, L""},
      {L"2014-03-05", csv::Commas::kToAsterisk, L"2014-03-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(csv::DataCell(c.cell, c.commas), c.written) << wxString(c.cell);
  }
  // Headers are written as they are.
  ExportTable table({L"=head"});
  table.AddRow({L"=cell"});
  wxMBConvUTF8 utf8;
  // With UTF-8 the header "=head" comes out raw, while the same text in a data cell gets the
  // apostrophe.
  EXPECT_EQ(csv::Format(table, csv::Commas::kToAsterisk, utf8), "=head,\r\n'=cell,\r\n");
}

// A plain-ASCII codeset name or an empty one falls back to UTF-8, UTF-8 stays UTF-8, and a code
// page such as GBK converts to its own bytes.
TEST(CsvWriterTest, TheLocaleCodePageOrUtf8UnderPlainAscii) {
  ExportTable table({L"日期"});
  table.AddRow({L"a€b"});
  struct Case {
    const char* codeset;
    std::string bytes;
  };
  const Case cases[] = {
      {"ANSI_X3.4-1968", "日期,\r\na€b,\r\n"},
      {"", "日期,\r\na€b,\r\n"},
      {"UTF-8", "日期,\r\na€b,\r\n"},
      {"GBK", "\xC8\xD5\xC6\xDA,\r\na\x80" "b,\r\n"},
      // Latin-1 has neither the Chinese nor the euro sign: each becomes "?".
      {"ISO-8859-1", "??,\r\na?b,\r\n"},
  };
  for (const Case& c : cases) {
    // The returned conversion is dereferenced for Format, so it must not be null for any of these
    // names.
    const auto conversion = csv::ConversionForCodeset(c.codeset);
    EXPECT_EQ(csv::Format(table, csv::Commas::kToAsterisk, *conversion), c.bytes) << c.codeset;
  }
}

// Only record 1500 holds a character Latin-1 cannot write; it becomes "?" while the other 1999
// records come out unchanged.
TEST(CsvWriterTest, OneUnwritableCharacterSpoilsNoOtherLine) {
  ExportTable table({L"h"});
  for (int i = 0; i < 2000; ++i) table.AddRow({i == 1500 ? wxString(L"x日") : wxString("ok")});
  const auto latin1 = csv::ConversionForCodeset("ISO-8859-1");
  const std::string bytes = csv::Format(table, csv::Commas::kToAsterisk, *latin1);
  std::string expected = "h,\r\n";
  for (int i = 0; i < 2000; ++i) expected += i == 1500 ? "x?,\r\n" : "ok,\r\n";
  EXPECT_EQ(bytes, expected);
}

}  // namespace
