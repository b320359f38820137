// The whole program on the headless console, driven by a stream of terminal
// bytes: the default block and a small family with all its files (NAME, MISC,
// INDEX, relative and selection work files), so every command is reachable:
// the bases A-C of F3 and every report of F5. After the bytes, Esc and F9 by
// turns must lead out of every screen.
//
// Nothing may leave the private folder: every device of the block is a file
// there (never a spooler or a serial line), and a typed "/" is dropped, so a
// file name the keys make up is always a name in that folder.
#include <string>
#include <vector>

#include "database/relwork_file.h"
#include "database/writers/writers.h"
#include "shell/console_headless.h"
#include "shell/shared_block.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

// The files every run starts from, by name.
struct Fixture {
  std::vector<std::pair<std::string, std::string>> files;
};

const Fixture& Files() {
  static const Fixture f = [] {
    shell::SharedBlock b = shell::DefaultSharedBlock();
    Fixture x;
    for (int i = 0; i < shell::kDevices; i++) {
      std::string name = std::string(shell::kDeviceNames[i]) + ".OUT";
      b.device[i] = fuzz::Folder() + "/" + name;  // opened for writing, never created: made below
      x.files.push_back({name, ""});
    }
    writers::IndexFile index;  // surname order: ASH, ELM, OAK
    index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
    writers::MiscFile misc;
    misc.records = {{.birthpl = "Boston", .deathpl = "Salem"},
                    {.marriage = true, .spouse1 = 2, .maryr = 1840, .spouse2 = 7}};
    writers::NameFile names = kintest::FamilyNames();
    names.persons[0].miscrec = 1;
    names.persons[1].marrec = 2;
    names.persons[6].marrec = 2;
    x.files.push_back({"KINFOLIO.BLK", shell::FormatSharedBlock(b)});
    x.files.push_back({"KINFOLIO.NAM", fuzz::Text(writers::NameFileBytes(names))});
    x.files.push_back({"KINFOLIO.MSC", fuzz::Text(writers::MiscFileBytes(misc))});
    x.files.push_back({"KINFOLIO.IDX", fuzz::Text(writers::IndexFileBytes(index))});
    x.files.push_back({"KINFOLIO.REL", fuzz::Text(writers::RelWorkFileBytes(kintest::FamilyRelatives()))});
    x.files.push_back({"KINFOLIO.SEL", fuzz::Text(writers::SelectWorkFileBytes(kintest::FamilySelection()))});
    // Two more relative tables for F1 to name: one side only, each listing
    // the grandson twice, for the Descendant and Ancestor summaries and the
    // duplicate listing.
    writers::RelWorkFile desc;
    desc.descgens = 2;
    desc.ancestors = {{.ancval = 1, .ancid = 1,
                       .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                  {.blklev = 1, .entries = {{.entid = 3, .up = 0}}},
                                  {.blklev = 2, .entries = {{.entid = 4, .up = 0}, {.entid = 4, .up = 0}}}}}};
    writers::RelWorkFile anc;
    anc.ancgens = 2;
    anc.ancestors = {{.ancval = 1, .ancid = 4,
                      .blocks = {{.blklev = 0, .entries = {{.entid = 4}}},
                                 {.blklev = -1, .entries = {{.entid = 3, .up = 0}}},
                                 {.blklev = -2, .entries = {{.entid = 1, .up = 0}, {.entid = 1, .up = 0}}}}}};
    x.files.push_back({"KINDESC.REL", fuzz::Text(writers::RelWorkFileBytes(desc))});
    x.files.push_back({"KINANC.REL", fuzz::Text(writers::RelWorkFileBytes(anc))});
    // And a damaged one: the descendants' table with its grandsons' entries
    // each other's parent and next listing, and a block chain that loops.
    std::string loop = fuzz::Text(writers::RelWorkFileBytes(desc));
    auto patch = [&loop](int n, int offset, int v) {
      loop[writers::RelWorkByte(n, offset)] = static_cast<char>(v & 0xFF);
      loop[writers::RelWorkByte(n, offset) + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    const int a = writers::RelWorkEntryRecord(desc, 0, 2, 0);
    for (int off : {database::kRelOffEntup, database::kRelOffEntnext}) {
      patch(a, off, a + 1);
      patch(a + 1, off, a);
    }
    patch(writers::RelWorkBlockRecord(desc, 0, 2), database::kRelOffNextblk, writers::RelWorkBlockRecord(desc, 0, 1));
    x.files.push_back({"KINLOOP.REL", loop});
    return x;
  }();
  return f;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  return {
      "\033[17~7\r1\r\033OQ\033\033",                  // F6: Mother and Root, civil law, out
      "\033[17~7\r" "6\r\0337\r3\r\033\033",          // Esc and a new first ID typed fast
      "\033OS\033[6~\033[6~ 80\033OP",                 // F4: page 3, a page width, accept
      "\033OS\033OQ1\033OQ2\033",                      // F4: save and load the option file
      "\033OPXNAME.NAM\033OP\033OQ2\033",             // F1: a file name; F2 printer
      "\033OR\033[15~\033[21~\xc3\xa9\033[20~",        // F3, F5, F10, a letter, F9
      "\033ORa\033[15~11y y \033",                     // base A, Surname summary to the screen
      "\033ORc\033[15~2y2y y \033",                    // base C, the Relative table to the printer
      "\033ORb\033[15~23\rYy y \033",                  // base B, the Relative table to a file
      "\033ORc\033[15~2ya3\r\033",                     // base C, then a file name
      "\033OP\r\r\rKINDESC.REL \033OP\033ORc\033[15~2y1y y \033",  // Descendant summary, duplicates
      "\033OP\r\r\rKINANC.REL  \033OP\033ORa\033[15~2n3\ry y \033",  // Ancestor summary to a file
      "\033OP\r\r\rKINLOOP.REL \033OP\033ORc\033[15~2y3\ra y \033",   // a damaged table, base C, duplicates
      "\033OQCOM1:\033OP\033ORa\033[15~12y y \033",              // F2: COM1 as the printer
      "\033OQ+C\r1.   \033OP\033ORa\033[15~\r11.y2n2y\033",         // F2: forms of 6 lines, a report on them
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  fuzz::ClearFolder();
  for (const auto& [name, bytes] : Files().files) fuzz::Put(name, bytes);
  std::vector<std::string> keys;
  for (std::string& k : fuzz::KeysOf(fuzz::Bytes(data, size)))
    if (k != "/") keys.push_back(std::move(k));
  kintest::RunProgram(keys);
  return 0;
}
