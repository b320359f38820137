// The relationship chart in a real browser: kintally draws the double first
// cousins of the tangled family (two relationships, --all), one of them
// named with markup, and headless Chromium hands back the document it parsed
// and a screenshot: every box with its name in the document, the lines
// drawn, and the boxes' colours on the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "shell/version.h"
#include "tests/browser/browser_support.h"
#include "tests/relationship/tangled_family.h"
#include "tests/support/html_check.h"
#include "tests/support/kintest.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class BrowserChart : public kintest::FolderTest {};

TEST_F(BrowserChart, TheBoxesAndLinesOfEachRelationship) {
  kintest::StartUpHeadless();
  writers::NameFile names;
  names.persons = tangledfamily::kFamily;
  names.persons[8].given = "Ivy <i>&\"K\x81rl\"</i>";  // 9
  kintest::WriteNameFile(names);
  kintest::WriteBlock(shell::DefaultSharedBlock());
  const std::string page = folder + "/chart.html";
  kintest::ResetAll();
  const kintest::Ran ran = kintest::RunCommand({"--relate", "9", "10", "--format", "html", "--all", "--output", page});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const pid_t pid = browsertest::StartChromium(browsertest::Chromium(), folder, "chart", page);
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "chromium ended with " << status;
  const std::string dom = kintest::ReadFile(folder + "/chart.dom");
  ASSERT_NE(dom.find("</html>"), std::string::npos) << "no document from chromium";
  // Two charts of six boxes each: the couple, two down to each cousin.
  EXPECT_EQ(Occurrences(dom, "<svg"), 2u);
  EXPECT_EQ(Occurrences(dom, "class=\"box\""), 12u);
  EXPECT_GE(Occurrences(dom, "<path"), 10u);
  EXPECT_EQ(dom.find("<i>"), std::string::npos) << "a name became markup";
  const std::string text = kintest::HtmlTextOf(dom);
  for (const char* t : {"Jed WELL is the first cousin of Ivy <i>&\"K\xC3\xBCrl\"</i> ROOT", "Relationship 1 of 2",
                        "Relationship 2 of 2", "Eli WELL", "Fae WELL", "Abe ROOT", "Bea ROOT", "Cal ROOT", "Dot ROOT",
                        "Gil WELL", "Hen WELL", "first individual", "grandmother", "aunt", "uncle"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  uint32_t width = 0;
  const std::vector<browsertest::Rgb> pixels =
      browsertest::PngPixels(kintest::ReadFile(folder + "/chart.png"), width);
  ASSERT_EQ(pixels.size(), 1100u * 900u);
  // The boxes' fills: a line's, the ancestors', the two individuals'.
  for (const browsertest::Rgb& fill : {browsertest::Rgb{0xf4, 0xf8, 0xfc}, browsertest::Rgb{0xff, 0xf4, 0xdf},
                                       browsertest::Rgb{0xe8, 0xf5, 0xec}})
    EXPECT_GT(browsertest::CountOf(pixels, fill), 5000u) << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
}

}  // namespace
