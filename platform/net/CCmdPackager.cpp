/*
 * Moves protobuf messages to and from the held bytes. Write replaces them, and Read parses the
 * whole buffer.
 */
#include "platform/net/CCmdPackager.h"

#include <google/protobuf/message_lite.h>

bool CCmdPackager::Write(const google::protobuf::MessageLite& message) {
  return message.SerializeToString(&m_bytes);
}

bool CCmdPackager::Read(google::protobuf::MessageLite& message) const {
  return message.ParseFromArray(m_bytes.data(), static_cast<int>(m_bytes.size()));
}
