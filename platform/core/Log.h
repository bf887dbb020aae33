#pragma once
// The command library's connection log hook. The client keeps no log of its
// own, so the outcome of a connection attempt is only counted.

namespace vexo::Log {

/// Records the outcome of a connection attempt.
void whistle(bool connected);
/// How many attempts have been recorded, and how many of them failed.
int whistleCount();
int whistleFailures();

}  // namespace vexo::Log
