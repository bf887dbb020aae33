#pragma once
// Karvel::FXmlFile and FXmlNode: XML file access on top of pugixml.

#include <filesystem>
#include <memory>

#include "platform/core/FString.h"

namespace pugi {
class xml_document;
class xml_node_struct;
}  // namespace pugi

namespace Karvel {

/// A handle to one element of a loaded document; false when it names none.
class FXmlNode {
 public:
  FXmlNode() = default;
  explicit FXmlNode(pugi::xml_node_struct* node) : m_node(node) {}
  explicit operator bool() const { return m_node != nullptr; }

  /// Appends a child element and returns it.
  FXmlNode AddChild(const FString& name);
  /// The first child element of that name, or a null handle.
  FXmlNode FindFirstChild(const FString& name) const;
  /// Removes every child element (attributes and text stay).
  void ClearAllChilds();
  /// Number of child elements.
  int ChildCount() const;
  void SetAttribute(const FString& name, const FString& value);
  /// True when the attribute exists; its value goes to value.
  bool GetAttribute(const FString& name, FString& value) const;
  void SetText(const FString& text);
  FString GetText() const;

 private:
  pugi::xml_node_struct* m_node = nullptr;
};

class FXmlFile {
 public:
  FXmlFile();
  ~FXmlFile();
  FXmlFile(const FXmlFile&) = delete;
  FXmlFile& operator=(const FXmlFile&) = delete;

  /// Loads the file; false when it is missing or unreadable or not XML.
  bool Load(const std::filesystem::path& path);
  /// Starts an empty document with a root element of that name.
  FXmlNode CreateRootNode(const FString& name);
  /// The root element, a null handle for an empty document.
  FXmlNode Root() const;
  /// Writes the document to the loaded path (or the one given to SetPath).
  /// Writes a sibling file first and renames it, so a failed save leaves
  /// the previous file as it was.
  bool SaveFile();
  void SetPath(const std::filesystem::path& path) { m_path = path; }
  void Close();

 private:
  std::unique_ptr<pugi::xml_document> m_document;
  std::filesystem::path m_path;
};

}  // namespace Karvel
