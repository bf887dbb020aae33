// Karvel::FXmlFile and FXmlNode on real files in a scratch directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/FXmlFile.h"

namespace fs = std::filesystem;
using Karvel::FString;
using Karvel::FXmlFile;
using Karvel::FXmlNode;

namespace {

// Gives each test a fresh scratch directory under the system temp path, named after the test and
// removed afterwards; the static helpers read and write whole files as raw bytes.
class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("kelvoro_xml_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  static void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  /// A query-condition-like document saved to path.
  static void SaveSample(const fs::path& path) {
    // The saved document has three children under QueryCondition: a Pel2Channel holding three Item
    // elements, a Pel2Price with text, and a Special whose attribute holds the characters XML must
    // escape.
    FXmlFile file;
    FXmlNode root = file.CreateRootNode(L"QueryCondition");
    FXmlNode channels = root.AddChild(L"Pel2Channel");
    for (const wchar_t* name : {L"marendi-mitv", L"全部渠道", L"小米"}) {
      channels.AddChild(L"Item").SetAttribute(L"name", name);
    }
    root.AddChild(L"Pel2Price").SetText(L"6元");
    // The characters &, <, >, " and ' all appear, so saving must escape them and loading must
    // restore them.
    root.AddChild(L"Special").SetAttribute(L"name", L"a&b<c>\"d\" 'e'");
    file.SetPath(path);
    // ASSERT_TRUE here ends only this helper, so callers go on even after a failed save.
    ASSERT_TRUE(file.SaveFile());
  }

  fs::path m_dir;
};

}  // namespace

// Four ways to fail: no file, mismatched tags, no bytes, and a directory under the file's name.
TEST_F(XmlFileTest, LoadFailsForMissingOrBrokenFiles) {
  WriteAll(m_dir / "broken.xml", "<QueryCondition><Item></QueryCondition>");
  WriteAll(m_dir / "empty.xml", "");
  fs::create_directories(m_dir / "directory.xml");
  for (const char* name : {"missing.xml", "broken.xml", "empty.xml", "directory.xml"}) {
    FXmlFile file;
    EXPECT_FALSE(file.Load(m_dir / name)) << name;
    // A failed Load must not leave a partial document behind.
    EXPECT_FALSE(file.Root()) << name;
  }
}

TEST_F(XmlFileTest, SavedDocumentLoadsBackWithChildrenAttributesAndText) {
  const fs::path path = m_dir / "QueryCondition.xml";
  SaveSample(path);
  // Saving writes path plus ".tmp" first and then replaces the target; a successful save must
  // leave no temporary file.
  EXPECT_FALSE(fs::exists(m_dir / "QueryCondition.xml.tmp"));

  FXmlFile file;
  ASSERT_TRUE(file.Load(path));
  FXmlNode root = file.Root();
  ASSERT_TRUE(root);
  // The three children are Pel2Channel, Pel2Price and Special.
  EXPECT_EQ(root.ChildCount(), 3);

  FXmlNode channels = root.FindFirstChild(L"Pel2Channel");
  ASSERT_TRUE(channels);
  EXPECT_EQ(channels.ChildCount(), 3);
  FXmlNode item = channels.FindFirstChild(L"Item");
  FString value;
  ASSERT_TRUE(item.GetAttribute(L"name", value));
  EXPECT_EQ(value.str(), L"marendi-mitv");

  EXPECT_EQ(root.FindFirstChild(L"Pel2Price").GetText().str(), L"6元");
  ASSERT_TRUE(root.FindFirstChild(L"Special").GetAttribute(L"name", value));
  EXPECT_EQ(value.str(), L"a&b<c>\"d\" 'e'");
  EXPECT_FALSE(root.FindFirstChild(L"Pel3Channel"));
  // A lookup that finds nothing returns a null node, and a child lookup on that null node is null
  // as well, so lookups can be chained.
  EXPECT_FALSE(root.FindFirstChild(L"Pel3Channel").FindFirstChild(L"Item"));

  // The file is UTF-8 with its declaration.
  const std::string bytes = ReadAll(path);
  // The declaration names UTF-8, and the Chinese channel name appears in the file as its UTF-8
  // bytes.
  EXPECT_NE(bytes.find("encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(bytes.find("全部渠道"), std::string::npos);
}

// Setting an existing attribute replaces its value, and an empty value still counts as present.
TEST_F(XmlFileTest, Attributes) {
  FXmlFile file;
  FXmlNode node = file.CreateRootNode(L"Root");
  node.SetAttribute(L"name", L"first");
  node.SetAttribute(L"name", L"钻石");  // overwrites, does not add a second
  node.SetAttribute(L"empty", L"");

  FString value(L"untouched");
  // A miss returns false and leaves the out value as it was.
  EXPECT_FALSE(node.GetAttribute(L"missing", value));
  EXPECT_EQ(value.str(), L"untouched");
  ASSERT_TRUE(node.GetAttribute(L"name", value));
  EXPECT_EQ(value.str(), L"钻石");
  ASSERT_TRUE(node.GetAttribute(L"empty", value));
  EXPECT_EQ(value.str(), L"");

  file.SetPath(m_dir / "attributes.xml");
  ASSERT_TRUE(file.SaveFile());
  const std::string bytes = ReadAll(m_dir / "attributes.xml");
  // find and rfind agree only when "name=" occurs once, so the overwrite did not add a second
  // attribute.
  EXPECT_EQ(bytes.find("name="), bytes.rfind("name="));
}

// ClearAllChilds drops child elements only; the node keeps its attributes and text, and other
// nodes are untouched.
TEST_F(XmlFileTest, ClearAllChildsKeepsAttributesAndText) {
  const fs::path path = m_dir / "QueryCondition.xml";
  SaveSample(path);
  FXmlFile file;
  ASSERT_TRUE(file.Load(path));
  FXmlNode channels = file.Root().FindFirstChild(L"Pel2Channel");
  channels.SetAttribute(L"kind", L"channel");
  channels.SetText(L"text");
  channels.ClearAllChilds();
  EXPECT_EQ(channels.ChildCount(), 0);
  EXPECT_FALSE(channels.FindFirstChild(L"Item"));
  FString kind;
  EXPECT_TRUE(channels.GetAttribute(L"kind", kind));
  EXPECT_EQ(channels.GetText().str(), L"text");
  EXPECT_EQ(file.Root().ChildCount(), 3);  // only that node's children went

  channels.AddChild(L"Item").SetAttribute(L"name", L"新渠道");
  // There is no SetPath here: the file remembers the path it was loaded from, so this save
  // overwrites the sample.
  ASSERT_TRUE(file.SaveFile());

  FXmlFile reloaded;
  ASSERT_TRUE(reloaded.Load(path));
  FXmlNode again = reloaded.Root().FindFirstChild(L"Pel2Channel");
  // Only the one Item added after clearing survives the round trip.
  EXPECT_EQ(again.ChildCount(), 1);
  FString name;
  ASSERT_TRUE(again.FindFirstChild(L"Item").GetAttribute(L"name", name));
  EXPECT_EQ(name.str(), L"新渠道");
}

// A default-constructed FXmlNode is null; every call on it does nothing, and reads give false,
// zero or empty text.
TEST_F(XmlFileTest, NullNodesAndClosedFilesAreHarmless) {
  FXmlNode none;
  EXPECT_FALSE(none.AddChild(L"x"));
  EXPECT_FALSE(none.FindFirstChild(L"x"));
  EXPECT_EQ(none.ChildCount(), 0);
  none.ClearAllChilds();
  none.SetAttribute(L"a", L"b");
  none.SetText(L"t");
  FString value;
  EXPECT_FALSE(none.GetAttribute(L"a", value));
  EXPECT_EQ(none.GetText().str(), L"");

  FXmlFile file;
  EXPECT_FALSE(file.Root());
  // Without a path there is nowhere to save, so SaveFile fails.
  EXPECT_FALSE(file.SaveFile());  // no path yet
  file.CreateRootNode(L"Root");
  EXPECT_TRUE(file.Root());
  // Close drops the document, so Root is null again.
  file.Close();
  EXPECT_FALSE(file.Root());
}

// Each failed save must leave the bytes of the existing file exactly as they were.
TEST_F(XmlFileTest, FailedSaveLeavesThePreviousFile) {
  const fs::path path = m_dir / "QueryCondition.xml";
  SaveSample(path);
  const std::string before = ReadAll(path);

  struct Case {
    const char* name;
    fs::path target;
    fs::path blocker;  // made a directory so that the save cannot write
  } cases[] = {
      {"temporary file cannot be written", path, m_dir / "QueryCondition.xml.tmp"},
      {"directory does not exist", m_dir / "missing" / "QueryCondition.xml", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory at QueryCondition.xml.tmp stops the temporary file from being written.
    if (!c.blocker.empty()) fs::create_directories(c.blocker);
    FXmlFile file;
    ASSERT_TRUE(file.Load(path));
    // The document is changed first, so a save that wrote anything to the target would alter its
    // bytes.
    file.Root().ClearAllChilds();
    file.SetPath(c.target);
    EXPECT_FALSE(file.SaveFile());
    EXPECT_EQ(ReadAll(path), before);
    // The blocker is removed so that the next case starts without it.
    if (!c.blocker.empty()) fs::remove_all(c.blocker);
  }

  // The target itself cannot be replaced: the temporary file is not left behind.
  const fs::path occupied = m_dir / "occupied";
  // A non-empty directory at the target cannot be replaced by the saved file.
  fs::create_directories(occupied / "inside");
  FXmlFile file;
  file.CreateRootNode(L"Root");
  file.SetPath(occupied);
  EXPECT_FALSE(file.SaveFile());
  EXPECT_TRUE(fs::is_directory(occupied));
  // When the final replacement fails, the temporary file is removed as well.
  EXPECT_FALSE(fs::exists(m_dir / "occupied.tmp"));
}
