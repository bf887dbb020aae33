/*
 * Counts connection attempts and, separately, failed ones in two file-scope counters that the
 * getters return.
 */
#include "platform/core/Log.h"

namespace vexo::Log {
namespace {
int g_count = 0;
int g_failures = 0;
}  // namespace

void whistle(bool connected) {
  ++g_count;
  if (!connected) ++g_failures;
}
int whistleCount() { return g_count; }
int whistleFailures() { return g_failures; }

}  // namespace vexo::Log
