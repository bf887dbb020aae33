#pragma once
// Serialisation buffer of one command: the bytes of a request or reply body.

#include <string>
#include <string_view>

namespace google::protobuf {
class MessageLite;
}

/// Holds the serialised body of a command envelope.
class CCmdPackager {
 public:
  CCmdPackager() = default;
  explicit CCmdPackager(std::string bytes) : m_bytes(std::move(bytes)) {}

  /// Serialises a request or reply object into this packager (replacing its bytes).
  bool Write(const google::protobuf::MessageLite& message);
  /// Fills a reply or request object from the bytes; false when they do not
  /// decode, in which case the object holds whatever was decoded.
  bool Read(google::protobuf::MessageLite& message) const;

  const std::string& bytes() const { return m_bytes; }
  std::string& bytes() { return m_bytes; }
  void Assign(std::string_view bytes) { m_bytes.assign(bytes); }
  void Clear() { m_bytes.clear(); }
  bool Empty() const { return m_bytes.empty(); }

 private:
  std::string m_bytes;
};
