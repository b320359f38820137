// The option file KINTALLY.OPT: two 21-byte records, a signature and the
// option string. Saved and loaded from the option pages (F2), loaded at start-up.
#pragma once

namespace options {

constexpr int kOptionFileNumber = 5;
constexpr const char* kOptionFileName = "KINTALLY.OPT";

// The Save/Load prompt on the message line; a successful save or load also
// becomes the accepted option string (optstr slot 6).
void OptionFileMenu();
// Writes optwork to KINTALLY.OPT, replacing the old file only once the new one
// is whole. Sets db.fileok; reports failures unless run.menukey is 0.
void SaveOptionFile();
// Reads KINTALLY.OPT into optwork when its signature is right. Sets db.fileok;
// reports failures unless run.menukey is 0.
void LoadOptionFile();

}  // namespace options
