// The 21-character option string: defaults, decoding, and start-up.
#pragma once

#include <string>

namespace options {

// Start-up: optstr slot 6 when it holds 21 characters, else the defaults
// overridden by KINTALLY.OPT (silently). optstr(6) and optwork end equal.
void InitOptions();

// Forgets the working copy and the decoded values.
void ResetOptions();

}  // namespace options
