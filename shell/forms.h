// Screen forms: constant tables of labels and fields, painted by walking them,
// and walked again to find fields, write values into them and read them back.
// Frames are drawn with the shared block's frame characters.
#pragma once

namespace shell {

struct Box {
  int boxrow1, boxcol1;  // top-left corner
  int boxrow2, boxcol2;  // bottom-right corner
};

constexpr Box kScreenBox{1, 1, 24, 79};   // the whole-screen frame
constexpr Box kPanelBox{13, 43, 24, 79};  // the calculator panel

// Frame in the current colours with boxchars, cursor hidden.
void DrawBox(const Box& box);
// Blanks in colour pair 1 over the inside of the box; the frame is not touched.
void ClearBox(const Box& box);

}  // namespace shell
