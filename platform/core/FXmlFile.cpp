/*
 * Wraps pugixml behind FString-based types. FXmlFile owns the document, and FXmlNode holds a raw
 * pointer to one of its nodes. Names, values and text go to pugixml as UTF-8 through ToUtf8 and
 * come back through FromUtf8. Each node method does nothing, or returns a null, empty or zero
 * result, when the handle is null. Load, CreateRootNode and Close reset the document, so node
 * handles taken before that no longer refer to its elements.
 */
#include "platform/core/FXmlFile.h"

#include <pugixml.hpp>
#include <system_error>

#include "platform/core/WideText.h"

namespace Karvel {
namespace {

std::string Utf8(const FString& text) { return vexo::ToUtf8(text.str()); }

}  // namespace

FXmlNode FXmlNode::AddChild(const FString& name) {
  if (!m_node) return {};
  return FXmlNode(pugi::xml_node(m_node).append_child(Utf8(name).c_str()).internal_object());
}

FXmlNode FXmlNode::FindFirstChild(const FString& name) const {
  if (!m_node) return {};
  return FXmlNode(pugi::xml_node(m_node).child(Utf8(name).c_str()).internal_object());
}

void FXmlNode::ClearAllChilds() {
  if (!m_node) return;
  pugi::xml_node node(m_node);
  // The next sibling is fetched before removing, because a removed child cannot be used to step
  // further.
  for (pugi::xml_node child = node.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    // Only element nodes go: text, comments and other node kinds stay under the node.
    if (child.type() == pugi::node_element) node.remove_child(child);
    child = next;
  }
}

int FXmlNode::ChildCount() const {
  if (!m_node) return 0;
  int count = 0;
  for (pugi::xml_node child : pugi::xml_node(m_node).children()) {
    if (child.type() == pugi::node_element) ++count;
  }
  return count;
}

void FXmlNode::SetAttribute(const FString& name, const FString& value) {
  if (!m_node) return;
  pugi::xml_node node(m_node);
  const std::string key = Utf8(name);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  // An existing attribute is reused, so setting a name twice changes its value instead of adding a
  // duplicate.
  if (!attribute) attribute = node.append_attribute(key.c_str());
  attribute.set_value(Utf8(value).c_str());
}

bool FXmlNode::GetAttribute(const FString& name, FString& value) const {
  if (!m_node) return false;
  const pugi::xml_attribute attribute = pugi::xml_node(m_node).attribute(Utf8(name).c_str());
  if (!attribute) return false;
  value = FString(vexo::FromUtf8(attribute.value()));
  return true;
}

void FXmlNode::SetText(const FString& text) {
  if (m_node) pugi::xml_node(m_node).text().set(Utf8(text).c_str());
}

FString FXmlNode::GetText() const {
  if (!m_node) return FString();
  return FString(vexo::FromUtf8(pugi::xml_node(m_node).text().get()));
}

FXmlFile::FXmlFile() : m_document(std::make_unique<pugi::xml_document>()) {}
FXmlFile::~FXmlFile() = default;

bool FXmlFile::Load(const std::filesystem::path& path) {
  m_path = path;
  // Clearing first keeps nodes from an earlier document out of the new one.
  m_document->reset();
  if (m_document->load_file(path.c_str())) return true;
  // pugixml keeps what it parsed before an error; a failed load shows nothing.
  m_document->reset();
  return false;
}

FXmlNode FXmlFile::CreateRootNode(const FString& name) {
  m_document->reset();
  // The declaration comes before the root, so a saved file starts with an XML declaration of
  // version 1.0 and UTF-8.
  pugi::xml_node declaration = m_document->append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  return FXmlNode(m_document->append_child(Utf8(name).c_str()).internal_object());
}

FXmlNode FXmlFile::Root() const {
  // document_element is the first element child; for a reset document it is null.
  return FXmlNode(m_document->document_element().internal_object());
}

bool FXmlFile::SaveFile() {
  // CreateRootNode sets no path, so a new document needs SetPath before it can be saved.
  if (m_path.empty()) return false;
  std::filesystem::path temporary = m_path;
  temporary += ".tmp";
  // Writes with a two-space indent to the path with ".tmp" appended.
  if (!m_document->save_file(temporary.c_str(), "  ")) return false;
  std::error_code error;
  std::filesystem::rename(temporary, m_path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

void FXmlFile::Close() { m_document->reset(); }

}  // namespace Karvel
