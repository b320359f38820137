// Browser test support.
#include "tests/browser/browser_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>

// Runs a headless browser on a local page and reads back the screenshot it leaves. The path goes
// from finding the executable, through starting it, to decoding the PNG into pixels whose colours
// can be counted. The process is only started here, so its end has to be awaited before the files
// it writes are read.
extern char** environ;

namespace browsertest {

std::string Chromium() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // Empty entries are skipped: "/a::/b" tries /a/chromium, then /b/chromium, and ends when at
  // reaches 7, past the size of 6.
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const std::string file = dirs.substr(at, end - at) + "/chromium";
    if (end > at && access(file.c_str(), X_OK) == 0) return file;
    at = end + 1;
  }
  return "";
}

std::vector<Rgb> PngPixels(const std::string& png, uint32_t& width) {
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8 | static_cast<uint8_t>(png[at + 3]);
  };
  std::vector<Rgb> pixels;
  // 33 bytes hold the signature (8) and the whole IHDR chunk (25), so the fixed offsets read below
  // stay in range.
  if (png.size() < 33 || png.compare(1, 3, "PNG") != 0) return pixels;
  width = u32(16);
  const uint32_t height = u32(20);
  const int depth = png[24], type = png[25];
  if (depth != 8 || (type != 2 && type != 6)) return pixels;
  const size_t bpp = type == 2 ? 3 : 4;
  std::string idat;
  // A chunk is length, type, n data bytes and a checksum, 12 + n in all. The compressed stream may
  // be split over several IDAT chunks, so they are joined before inflating.
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t n = u32(at);
    if (at + 12 + n > png.size()) return pixels;
    if (png.compare(at + 4, 4, "IDAT") == 0) idat.append(png, at + 8, n);
    at += 12 + n;
  }
  const size_t stride = width * bpp;
  // Each row starts with one filter byte: 1100 RGB pixels take 3301 bytes.
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf rawsize = raw.size();
  if (uncompress(raw.data(), &rawsize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawsize != raw.size())
    return pixels;
  std::vector<uint8_t> prev(stride, 0), line(stride);
  for (uint32_t y = 0; y < height; y++) {
    const uint8_t* in = &raw[y * (stride + 1)];
    for (size_t i = 0; i < stride; i++) {
      const int a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int pred = 0;
      switch (in[0]) {
        case 1: pred = a; break;
        case 2: pred = b; break;
        case 3: pred = (a + b) / 2; break;
        case 4: {
          // Paeth filter: a=10, b=20, c=12 give p=18 and distances 8, 2, 6, so b is taken. Ties
          // must prefer a, then b.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
      line[i] = static_cast<uint8_t>(in[1 + i] + pred);
    }
    for (size_t x = 0; x < width; x++) pixels.push_back({line[x * bpp], line[x * bpp + 1], line[x * bpp + 2]});
    prev = line;
  }
  return pixels;
}

size_t CountOf(const std::vector<Rgb>& pixels, Rgb c) {
  size_t n = 0;
  for (const Rgb& p : pixels) n += p.r == c.r && p.g == c.g && p.b == c.b;
  return n;
}

// Returns the child's pid without waiting, or 0 when it could not be started. Each what has its
// own profile and output files, and page must be an absolute path.
pid_t StartChromium(const std::string& chromium, const std::string& folder, const std::string& what,
                    const std::string& page) {
  std::vector<std::string> argv{chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                "--user-data-dir=" + folder + "/profile-" + what, "--hide-scrollbars",
                                "--window-size=1100,900", "--screenshot=" + folder + "/" + what + ".png",
                                "--dump-dom", "file://" + page};
  // Chromium refuses to run as root with its sandbox on.
  if (geteuid() == 0) argv.insert(argv.begin() + 1, "--no-sandbox");
  std::vector<char*> cargv;
  // These pointers lead into argv's strings, so argv must not change from here until the spawn.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, (folder + "/" + what + ".dom").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, chromium.c_str(), &files, nullptr, cargv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

}  // namespace browsertest
