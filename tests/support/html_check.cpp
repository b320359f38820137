/*
 * Checks and reads HTML by scanning the string from left to right, with no parse tree built.
 * HtmlFault goes from one '<' to the next with a stack of open element names and returns the first
 * fault it meets. It sends text and attribute values through TextFault, which relies on the same
 * ReferenceLength as Decode, so checking and decoding agree on what counts as a reference.
 * HtmlTableRows and HtmlDefinitions search for literal tags, cut out the piece between them and
 * leave it to HtmlTextOf to drop the tags and decode the rest.
 */
#include "tests/support/html_check.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace kintest {

namespace {

// Names are compared exactly, so an upper-case BR counts as an ordinary element, and a void
// element not listed here has to be written with an end tag.
constexpr std::string_view kVoid[] = {"meta", "br", "img", "input", "link", "hr", "col", "wbr"};

bool IsVoid(std::string_view name) {
  for (std::string_view v : kVoid)
    if (v == name) return true;
  return false;
}

// The cast matters: isalnum is undefined for negative values, which the bytes of UTF-8 text are
// where char is signed.
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':'; }

// The length of the character reference at s (which begins with "&"); 0 when
// it is none this checker accepts.
size_t ReferenceLength(std::string_view s) {
  size_t i = 1;
  if (i < s.size() && s[i] == '#') {
    i++;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
    // No digit after "#" ends here, which also refuses hexadecimal references, as their "x" is not
    // a digit.
    if (i == digits) return 0;
  } else {
    const size_t letters = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) i++;
    const std::string_view name = s.substr(letters, i - letters);
    if (name != "amp" && name != "lt" && name != "gt" && name != "quot") return 0;
  }
  // The length counts both the "&" and the ";": for "&#39;" the digits end at i = 4 and the result
  // is 5.
  return i < s.size() && s[i] == ';' ? i + 1 : 0;
}

// "" when text holds no markup character and only whole references.
std::string TextFault(std::string_view text, size_t at) {
  for (size_t i = 0; i < text.size(); i++) {
    // at is the offset of text within the page, so the message gives a position in the page and
    // not in the piece.
    if (text[i] == '<' || text[i] == '>') return "raw '" + std::string(1, text[i]) + "' at " + std::to_string(at + i);
    if (text[i] == '&') {
      const size_t n = ReferenceLength(text.substr(i));
      if (n == 0) return "stray '&' at " + std::to_string(at + i);
      // The loop's own i++ adds the last step: "&lt;" has n = 4, so i moves 3 here and 1 there.
      i += n - 1;
    }
  }
  return "";
}

std::string Decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    // An "&" that begins no accepted reference is copied as it stands; reporting it is TextFault's
    // work.
    const size_t n = s[i] == '&' ? ReferenceLength(s.substr(i)) : 0;
    if (n == 0) {
      out += s[i];
      continue;
    }
    // Drops the "&" and the ";", so "&#39;" leaves "#39". The number 39 is below 0x80 and becomes
    // one character, while "&#233;" is copied through as its six characters.
    const std::string_view ref = s.substr(i + 1, n - 2);
    if (ref[0] == '#') {
      // The pages write only ASCII as numeric references, other characters as they are.
      uint32_t cp = 0;
      std::from_chars(ref.data() + 1, ref.data() + ref.size(), cp);
      if (cp < 0x80)
        out += static_cast<char>(cp);
      else
        out.append(s.substr(i, n));
    } else {
      // The last case can only be "quot", because ReferenceLength lets no other name through.
      out += ref == "amp" ? '&' : ref == "lt" ? '<' : ref == "gt" ? '>' : '"';
    }
    i += n - 1;
  }
  return out;
}

}  // namespace

std::string HtmlFault(std::string_view html) {
  constexpr std::string_view kDoctype = "<!DOCTYPE html>";
  if (html.substr(0, kDoctype.size()) != kDoctype) return "no doctype";
  std::vector<std::string> open;
  int svg = 0;  // depth of open svg elements
  size_t pos = kDoctype.size();
  while (pos < html.size()) {
    const size_t lt = html.find('<', pos);
    const std::string_view text = html.substr(pos, lt == std::string_view::npos ? std::string_view::npos : lt - pos);
    if (std::string f = TextFault(text, pos); !f.empty()) return f;
    // An empty stack means before the root or after its end; just spaces and line feeds may stand
    // there.
    if (open.empty() && text.find_first_not_of(" \n") != std::string_view::npos)
      return "text outside the root at " + std::to_string(pos);
    if (lt == std::string_view::npos) break;
    size_t i = lt + 1;
    const bool closing = i < html.size() && html[i] == '/';
    if (closing) i++;
    const size_t name0 = i;
    while (i < html.size() && NameChar(html[i])) i++;
    const std::string name(html.substr(name0, i - name0));
    // Comments end up here too, as "!" is no name character.
    if (name.empty()) return "a '<' that starts no tag at " + std::to_string(lt);
    if (closing) {
      if (i >= html.size() || html[i] != '>') return "bad end tag </" + name + " at " + std::to_string(lt);
      // Only the innermost open element may be closed, so crossed b and i elements are reported at
      // the first end tag out of turn.
      if (open.empty() || open.back() != name)
        return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">") +
               " at " + std::to_string(lt);
      open.pop_back();
      if (name == "svg") svg--;
      pos = i + 1;
      continue;
    }
    if (open.empty() && name != "html") return "the root is <" + name + ">";
    bool selfclosed = false;
    // Each pass skips spaces, then either ends the tag or takes one attribute. Both ways out leave
    // i on the '>', which the step to pos below counts on.
    while (true) {
      const size_t spaces = i;
      while (i < html.size() && html[i] == ' ') i++;
      if (i >= html.size()) return "unended tag <" + name + ">";
      if (html[i] == '>') break;
      if (html.substr(i, 2) == "/>") {
        selfclosed = true;
        i++;
        break;
      }
      // No space was skipped, so a name or a closing quote runs straight into something else. A
      // tab or line feed inside a tag is refused here as well.
      if (i == spaces) return "attributes not apart in <" + name + "> at " + std::to_string(i);
      const size_t attr0 = i;
      while (i < html.size() && NameChar(html[i])) i++;
      // Demands the exact form name="value": single quotes, bare values and attributes without a
      // value all fail.
      if (i == attr0 || i >= html.size() || html[i] != '=' || i + 1 >= html.size() || html[i + 1] != '"')
        return "unquoted or nameless attribute in <" + name + "> at " + std::to_string(attr0);
      const size_t value0 = i + 2;
      const size_t quote = html.find('"', value0);
      if (quote == std::string_view::npos) return "unended attribute value at " + std::to_string(value0);
      if (std::string f = TextFault(html.substr(value0, quote - value0), value0); !f.empty()) return f;
      i = quote + 1;
    }
    // The depth is raised only further down, so an outermost svg tag is itself held to the HTML
    // rule and may not be self-closed.
    if (svg == 0 && IsVoid(name) != selfclosed)
      return "<" + name + "> " + (selfclosed ? "self-closed" : "left open") + " at " + std::to_string(lt);
    pos = i + 1;
    if (selfclosed) continue;
    if (name == "svg") svg++;
    if (!IsVoid(name)) open.push_back(name);
    // Style sheets may hold '>' and "&", so their content skips TextFault. Setting pos to the end
    // tag lets the next pass pop the element as usual.
    if (name == "style") {
      const size_t end = html.find("</style>", pos);
      if (end == std::string_view::npos) return "unended <style>";
      if (html.substr(pos, end - pos).find('<') != std::string_view::npos) return "'<' inside <style>";
      pos = end;
    }
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return "";
}

// Tags go before references are decoded; the other way round, a decoded "&lt;" would be taken for
// the start of a tag.
std::string HtmlTextOf(std::string_view html) {
  std::string raw;
  bool intag = false;
  for (char c : html) {
    if (c == '<') intag = true;
    if (!intag) raw += c;
    if (c == '>') intag = false;
  }
  return Decode(raw);
}

std::vector<std::vector<std::string>> HtmlTableRows(std::string_view html, std::string_view cls) {
  std::vector<std::vector<std::string>> rows;
  // Finds the table only when class is its first attribute and cls is the whole value.
  const size_t start = html.find("<table class=\"" + std::string(cls) + "\"");
  if (start == std::string_view::npos) return rows;
  const std::string_view table = html.substr(start, html.find("</table>", start) - start);
  size_t at = 0;
  while ((at = table.find("<tr", at)) != std::string_view::npos) {
    const size_t end = table.find("</tr>", at);
    const std::string_view tr = table.substr(at, end - at);
    std::vector<std::string> cells;
    size_t c = 0;
    while ((c = tr.find("<t", c)) != std::string_view::npos) {
      // Passes over other tags that begin with "t", such as the row's own opening tag.
      if (tr[c + 2] != 'h' && tr[c + 2] != 'd') {
        c += 2;
        continue;
      }
      const size_t close = tr.find(tr[c + 2] == 'h' ? "</th>" : "</td>", c);
      // The piece still begins with the cell's opening tag, which HtmlTextOf drops.
      std::string cell(tr.substr(c, close - c));
      for (size_t s; (s = cell.find("<small>")) != std::string::npos;)
        cell.erase(s, cell.find("</small>", s) + 8 - s);
      cells.push_back(HtmlTextOf(cell));
      c = close;
    }
    rows.push_back(cells);
    at = end;
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> HtmlDefinitions(std::string_view html, std::string_view id) {
  std::vector<std::pair<std::string, std::string>> terms;
  const size_t start = html.find("id=\"" + std::string(id) + "\"");
  if (start == std::string_view::npos) return terms;
  const std::string_view dl = html.substr(start, html.find("</dl>", start) - start);
  auto text = [&](size_t from, std::string_view open, std::string_view close) {
    const size_t begin = dl.find(open, from) + open.size();
    return HtmlTextOf(dl.substr(begin, dl.find(close, begin) - begin));
  };
  // The dd is the first one found after the dt, so a second dd for the same term is left out.
  for (size_t at = 0; (at = dl.find("<dt>", at)) != std::string_view::npos; at++)
    terms.emplace_back(text(at, "<dt>", "</dt>"), text(at, "<dd>", "</dd>"));
  return terms;
}

}  // namespace kintest
