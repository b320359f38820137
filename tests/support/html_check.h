// Checks of the report's HTML pages without an HTML parser: the pages close
// every element they open, so a small stack of tag names tells well-formed
// markup; text and attribute values may hold no raw "<" and only whole
// character references after "&". Used by the unit tests and the fuzz target.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kintest {

// "" when html is well-formed: a doctype, then tags balanced and properly
// nested, attribute values quoted, no raw "<" or stray "&" in text or
// values, HTML void elements written "<x/>" and no other HTML element
// self-closed (SVG elements may be); else what is wrong and where.
std::string HtmlFault(std::string_view html);

// The text of an HTML fragment: tags dropped, character references decoded
// (numeric ones above ASCII kept as written).
std::string HtmlTextOf(std::string_view html);

// The rows of the first table of class cls: each row's cell texts (th and
// td), a cell's <small> part (the relationship code) left out.
std::vector<std::vector<std::string>> HtmlTableRows(std::string_view html, std::string_view cls);

// The terms and descriptions (the texts of each dt and the dd after it) of
// the dl element whose id is id; empty when there is none.
std::vector<std::pair<std::string, std::string>> HtmlDefinitions(std::string_view html, std::string_view id);

}  // namespace kintest
