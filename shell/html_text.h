// Text for the HTML pages (the report pages and the relationship chart):
// UTF-8 with "&", "<", ">" and both quotes escaped, fit for element text and
// quoted attribute values alike, so that no name becomes markup.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Appends UTF-8 or ASCII text to out, escaped.
void PutHtmlEscaped(std::string& out, std::string_view utf8);
// Appends a CP437 text to out as UTF-8, escaped.
void PutHtmlText(std::string& out, std::string_view cp437);

std::string HtmlEscaped(std::string_view utf8);
std::string HtmlText(std::string_view cp437);

}  // namespace shell
