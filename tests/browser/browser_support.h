// What the browser tests share: the chromium program, starting it on a page
// (its document as parsed and a screenshot, in the test's folder), and the
// pixels of the screenshot.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace browsertest {

// The chromium program on PATH, "" when none.
std::string Chromium();

// Starts headless chromium on page in the background, with a profile of its
// own and nothing fetched: folder/what.dom gets the document as it parsed it,
// folder/what.png a 1100 x 900 screenshot. The process, or 0 when it could
// not be started.
pid_t StartChromium(const std::string& chromium, const std::string& folder, const std::string& what,
                    const std::string& page);

struct Rgb {
  uint8_t r, g, b;
};

// The pixels of an 8-bit RGB or RGBA PNG; empty when it is not one.
std::vector<Rgb> PngPixels(const std::string& png, uint32_t& width);

size_t CountOf(const std::vector<Rgb>& pixels, Rgb c);

}  // namespace browsertest
