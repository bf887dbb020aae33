#pragma once
// Commands exchanged with the statistics server: the base class and the two
// envelopes. An envelope's payload on the wire is its 32-bit big-endian type
// code followed by its body (docs/protocol.md).

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/net/CCmdPackager.h"

/// Base of every command: a 16-bit command id and its serialised payload.
class CCmdHead {
 public:
  CCmdHead() = default;
  CCmdHead(const CCmdHead&) = default;
  CCmdHead(CCmdHead&&) noexcept = default;
  CCmdHead& operator=(const CCmdHead&) = default;
  CCmdHead& operator=(CCmdHead&&) noexcept = default;
  virtual ~CCmdHead() = default;
  virtual std::uint16_t GetCommandId() const = 0;
  /// Writes the command's payload into out.
  virtual bool Write(CCmdPackager* out) const = 0;
  /// Reads the command's payload from in; false when it is malformed.
  virtual bool Read(CCmdPackager* in) = 0;
  virtual void OutDebug(FILE* out) const;
};

/// Commands of the statistics platform: carry the sender's account and address.
class CCmdPlatform : public CCmdHead {
 public:
  void SetAccountName(const std::string& name) { m_accountName = name; }
  void SetClientAddress(const std::string& address) { m_clientAddress = address; }
  const std::string& GetAccountName() const { return m_accountName; }
  const std::string& GetClientAddress() const { return m_clientAddress; }

 private:
  std::string m_accountName;
  std::string m_clientAddress;
};

/// Shared shape of the request and reply envelopes: a type code and a body.
class CCmdOrvaneEnvelope : public CCmdPlatform {
 public:
  static constexpr std::size_t kTypeCodeBytes = 4;

  std::int32_t GetType() const { return m_type; }
  void SetType(std::int32_t type) { m_type = type; }
  CCmdPackager& Body() { return m_body; }
  const CCmdPackager& Body() const { return m_body; }

  bool Write(CCmdPackager* out) const override;
  bool Read(CCmdPackager* in) override;
  /// Reads type code and body straight from a received payload.
  bool ReadPayload(std::string&& payload);

 private:
  std::int32_t m_type = 0;
  CCmdPackager m_body;
};

/// Request envelope, client to server.
class CCmdOrvaneRequest : public CCmdOrvaneEnvelope {
 public:
  static constexpr std::uint16_t kCommandId = 256;
  std::uint16_t GetCommandId() const override { return kCommandId; }
};

/// Reply envelope, server to client.
class CCmdOrvaneReply : public CCmdOrvaneEnvelope {
 public:
  static constexpr std::uint16_t kCommandId = 257;
  std::uint16_t GetCommandId() const override { return kCommandId; }
};
