// QueryCondition.xml: written from a query-condition reply, read back per kind.

#include <pugixml.hpp>
#include <wx/arrstr.h>
#include <wx/msgdlg.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "orvane.pb.h"
#include "store/QueryConditionFile.h"
#include "support/ClientHarness.h"

using testing_support::ClientTest;
using testing_support::Seams;

namespace {

// Expected order of the root's children; each name's position also matches the kind number it is
// read back under, from 0 for pel2Channel to 8 for pel3Price.
const char* const kElementOrder[] = {"pel2Channel",  "pel3Channel",      "pel4Channel",
                                     "pel5Channel",  "pel4BuyItems",     "pel5BuyItems",
                                     "pel2pel3BuyItems", "pel2Price",    "pel3Price"};

class ConditionFileTest : public ClientTest {
 protected:
  void WriteFile(const std::string& xml) {
    // Binary mode writes the bytes unchanged, so a test can place exactly the XML it needs.
    std::ofstream(ProgramDir() / "QueryCondition.xml", std::ios::binary) << xml;
  }
  // Reads the whole file as bytes, used to prove that a write left the file untouched.
  std::string ReadFileBytes() {
    std::ifstream in(ProgramDir() / "QueryCondition.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The document is a member because the returned node is a handle into it and would dangle if the
  // document were local.
  pugi::xml_node LoadRoot() {
    EXPECT_TRUE(m_document.load_file((ProgramDir() / "QueryCondition.xml").c_str()));
    return m_document.document_element();
  }
  // Each attribute becomes "name=value" in document order, so order and content are compared
  // together.
  static std::vector<std::string> Attributes(pugi::xml_node element) {
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : element.attributes()) {
      names.push_back(std::string(attribute.name()) + "=" + attribute.value());
    }
    return names;
  }
  // Only element children count; text nodes are skipped, and each child gives its own text as the
  // value.
  static std::vector<std::string> Children(pugi::xml_node element) {
    std::vector<std::string> children;
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) {
        children.push_back(std::string(child.name()) + "=" + child.text().get());
      }
    }
    return children;
  }
  // Takes the list by value so a caller can pass leading entries; the reader appends after them,
  // and the full list is returned.
  static std::vector<wxString> Read(int kind, wxArrayString values = {}) {
    EXPECT_TRUE(GetQueryConditionConfig(kind, values)) << "kind " << kind;
    return {values.begin(), values.end()};
  }

  pugi::xml_document m_document;
};

// Fills all nine lists, with three pel5 channels and non-ASCII channels and items, to check that
// they round-trip through the file.
orvane::OV_QueryCondition_Reply FullReply() {
  orvane::OV_QueryCondition_Reply reply;
  reply.set_result("0");
  reply.add_pel2_channels("p2-a");
  reply.add_pel2_channels("p2-b");
  reply.add_pel3_channels("p3-a");
  reply.add_pel4_channels("p4-a");
  reply.add_pel5_channels("marendi-mitv");
  reply.add_pel5_channels("长虹");
  reply.add_pel5_channels("marendi-hisense");
  reply.add_pel4_items("VIP");
  reply.add_pel5_items("钻石");
  reply.add_pel5_items("金币");
  reply.add_pel2pel3_items("道具");
  reply.add_pel2_prices("6");
  reply.add_pel3_prices("12");
  reply.add_pel3_prices("30");
  return reply;
}

TEST_F(ConditionFileTest, AReplyWritesNineElementsInOrderWithAttributesAndPel5ChildElements) {
  // Returns true on success, and the root is named "Root" when no file existed before.
  EXPECT_TRUE(WriteQueryConditionFile(FullReply()));
  const pugi::xml_node root = LoadRoot();
  EXPECT_STREQ(root.name(), "Root");
  std::vector<std::string> names;
  for (pugi::xml_node child : root.children()) names.push_back(child.name());
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kElementOrder), std::end(kElementOrder)));

  EXPECT_EQ(Attributes(root.child("pel2Channel")),
            (std::vector<std::string>{"Value0=p2-a", "Value1=p2-b"}));
  EXPECT_EQ(Attributes(root.child("pel3Price")),
            (std::vector<std::string>{"Value0=12", "Value1=30"}));
  EXPECT_EQ(Attributes(root.child("pel5BuyItems")),
            (std::vector<std::string>{"Value0=钻石", "Value1=金币"}));
  const pugi::xml_node pel5 = root.child("pel5Channel");
  EXPECT_TRUE(Attributes(pel5).empty()) << "pel5Channel keeps its values as child elements";
  EXPECT_EQ(Children(pel5), (std::vector<std::string>{"Value0=marendi-mitv", "Value1=长虹",
                                                      "Value2=marendi-hisense"}));
  EXPECT_TRUE(Seams().messages.empty());
}

// Writes a full reply, then one with only two lists filled; all nine elements stay, but seven of
// them lose every value.
TEST_F(ConditionFileTest, ASecondSmallerReplyLeavesNoOldValues) {
  WriteQueryConditionFile(FullReply());
  orvane::OV_QueryCondition_Reply smaller;
  smaller.set_result("0");
  smaller.add_pel2_channels("only");
  smaller.add_pel5_channels("single");
  WriteQueryConditionFile(smaller);

  const pugi::xml_node root = LoadRoot();
  EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 9);
  EXPECT_EQ(Attributes(root.child("pel2Channel")), (std::vector<std::string>{"Value0=only"}));
  EXPECT_EQ(Children(root.child("pel5Channel")), (std::vector<std::string>{"Value0=single"}));
  for (const char* emptied : {"pel3Channel", "pel4Channel", "pel4BuyItems", "pel5BuyItems",
                              "pel2pel3BuyItems", "pel2Price", "pel3Price"}) {
    EXPECT_TRUE(Attributes(root.child(emptied)).empty()) << emptied;
    EXPECT_TRUE(Children(root.child(emptied)).empty()) << emptied;
  }
}

// A pre-existing root with another name is kept, and its unrelated child is dropped.
TEST_F(ConditionFileTest, AnExistingFileKeepsItsRootElementAndLosesItsOtherChildren) {
  WriteFile("<?xml version=\"1.0\"?><Conditions><stale Value0=\"x\"/></Conditions>");
  WriteQueryConditionFile(FullReply());
  const pugi::xml_node root = LoadRoot();
  EXPECT_STREQ(root.name(), "Conditions");
  EXPECT_FALSE(root.child("stale"));
  // Kind 0 still reads pel2Channel under the kept root.
  EXPECT_EQ(Read(0), (std::vector<wxString>{"p2-a", "p2-b"}));
}

TEST_F(ConditionFileTest, EmptyListsWithoutAFileGiveNineEmptyElementsThatReadAsNothing) {
  orvane::OV_QueryCondition_Reply empty;
  empty.set_result("0");
  // No earlier file exists here, so the writer builds the document from scratch.
  WriteQueryConditionFile(empty);
  const pugi::xml_node root = LoadRoot();
  EXPECT_STREQ(root.name(), "Root");
  EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 9);
  // Every kind from 0 to 8 reads successfully and appends nothing.
  for (int kind = 0; kind <= 8; ++kind) EXPECT_TRUE(Read(kind).empty()) << kind;
  EXPECT_TRUE(Seams().messages.empty());
}

// A result other than "0" still returns true but writes nothing, so the earlier content reads back
// unchanged.
TEST_F(ConditionFileTest, AFailedReplyLeavesTheFileAsItWas) {
  WriteQueryConditionFile(FullReply());
  const std::string before = ReadFileBytes();
  orvane::OV_QueryCondition_Reply failed;
  failed.set_result("数据库错误");
  EXPECT_TRUE(WriteQueryConditionFile(failed));
  EXPECT_EQ(ReadFileBytes(), before);
  EXPECT_EQ(Read(3), (std::vector<wxString>{"marendi-mitv", L"长虹", "marendi-hisense"}));
}

TEST_F(ConditionFileTest, EachKindReadsBackWhatTheReplyCarried) {
  WriteQueryConditionFile(FullReply());
  const std::vector<std::vector<wxString>> expected = {
      {"p2-a", "p2-b"}, {"p3-a"},  {"p4-a"}, {"marendi-mitv", L"长虹", "marendi-hisense"},
      {"VIP"},          {L"钻石", L"金币"}, {L"道具"}, {"6"}, {"12", "30"}};
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(Read(kind), expected[kind]) << "kind " << kind;
}

TEST_F(ConditionFileTest, ReadingAppendsAfterTheCallersEntriesAndStopsAtAGap) {
  // Value2 is absent, so reading pel2Channel stops after Value1 and never reaches Value3. The pel5
  // children are out of order and are read by name, starting with Value0.
  WriteFile(
      "<Root>"
      "<pel2Channel Value0=\"a\" Value1=\"b\" Value3=\"d\"/>"
      "<pel5Channel><Value1>second</Value1><Value0>first</Value0><Value2>third</Value2>"
      "</pel5Channel>"
      "</Root>");
  wxArrayString leading;
  leading.Add(L"不限");
  EXPECT_EQ(Read(0, leading), (std::vector<wxString>{L"不限", "a", "b"}));
  EXPECT_EQ(Read(3), (std::vector<wxString>{"first", "second", "third"}));
  EXPECT_TRUE(Read(4).empty()) << "a kind without its element appends nothing";
  // Kinds outside 0 to 8, such as 9 and -1, succeed and add nothing.
  EXPECT_EQ(Read(9, leading), (std::vector<wxString>{L"不限"})) << "kind 9 appends nothing";
  EXPECT_EQ(Read(-1), (std::vector<wxString>{}));
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(ConditionFileTest, AMissingOrEmptyFileIsReportedAndAppendsNothing) {
  // Each case gives a name for tracing, the file content (none means the file stays removed) and
  // the expected message.
  struct Case {
    const char* name;
    std::optional<std::string> content;
    const wchar_t* message;
  };
  // A missing or unparseable file gives one message; a parseable root with no element children
  // gives the other, even when the root holds text.
  const Case cases[] = {
      {"missing", std::nullopt, L"QueryCondition.xml不存在！"},
      {"not xml", std::string("no xml here <"), L"QueryCondition.xml不存在！"},
      {"empty root", std::string("<Root/>"), L"QueryCondition.xml中数据为空！"},
      {"root with text only", std::string("<Root>text</Root>"), L"QueryCondition.xml中数据为空！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ProgramDir() / "QueryCondition.xml");
    if (c.content) WriteFile(*c.content);
    // Clears the boxes left by the previous case, so each case counts only its own.
    Seams().messages.clear();
    wxArrayString values;
    values.Add(L"不限");
    // Kind 3 fails, the leading entry is left alone and one exclamation box with a fixed caption
    // is shown.
    EXPECT_FALSE(GetQueryConditionConfig(3, values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], L"不限");
    ASSERT_EQ(Seams().messages.size(), 1u);
    EXPECT_EQ(Seams().messages[0].text, c.message);
    EXPECT_EQ(Seams().messages[0].caption, "GetQueryConditionConfig Error");
    EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  }
}

}  // namespace
