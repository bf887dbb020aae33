#pragma once
// The built-in statistics server addresses and the server list file.
//
// ServerAddress1 is the server the query tree switches to, ServerAddress1
// and ServerAddress2 are asked in turn by the pay overview, ServerAddress3
// belongs to a third product server nothing switches to. Each defaults to
// loopback, so a local server is reached out of the box; servers.ini may
// override each with a key of its own, so a deployment needs no rebuild.

#include <filesystem>

#include "platform/core/TString.h"

/// servers.ini: two directories above the program's directory.
std::filesystem::path ServerListFile();

const vexo::WString& ServerAddress1();
const vexo::WString& ServerAddress2();
const vexo::WString& ServerAddress3();

/// Forgets the addresses read so far, so the next call reads servers.ini again (tests).
void ReloadServerAddresses();
