// HTML text (html_text.h).
#include "shell/html_text.h"

#include "shell/cp437.h"

namespace shell {

void PutHtmlEscaped(std::string& out, std::string_view utf8) {
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

void PutHtmlText(std::string& out, std::string_view cp437) { PutHtmlEscaped(out, Cp437ToUtf8(cp437)); }

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  PutHtmlEscaped(out, utf8);
  return out;
}

std::string HtmlText(std::string_view cp437) {
  std::string out;
  PutHtmlText(out, cp437);
  return out;
}

}  // namespace shell
