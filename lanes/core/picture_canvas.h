// Pictures drawn at run time: a pixel canvas with lines, boxes, hatching, dimension
// arrows and text in a built-in 5 x 7 pixel font. The lanes plug-in draws the standard
// pictures of its dialogs and its small button pictures with it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lanes {

// Colours are 0x00RRGGBB, as bitmap resources keep them.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // rows from the top

  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

class PictureCanvas {
 public:
  PictureCanvas(int width, int height, std::uint32_t background = kWhite);

  // Pixels outside the canvas are left out everywhere.
  void dot(int x, int y, std::uint32_t colour);
  // Every `dash` pixels the line alternates between drawn and left out (0: solid).
  void line(int x0, int y0, int x1, int y1, std::uint32_t colour, int dash = 0);
  void frame(int x0, int y0, int x1, int y1, std::uint32_t colour);
  void fill(int x0, int y0, int x1, int y1, std::uint32_t colour);
  // Diagonal lines `spacing` pixels apart inside the box.
  void hatch(int x0, int y0, int x1, int y1, int spacing, std::uint32_t colour);
  // A line with an arrow head at each end (a dimension).
  void dimension(int x0, int y0, int x1, int y1, std::uint32_t colour);
  // Text from its top left corner; each font pixel becomes scale x scale pixels. A
  // character the font lacks is drawn as '?'. The width it took, in pixels.
  int text(int x, int y, std::wstring_view text, std::uint32_t colour, int scale = 1);
  // The same, centred on x.
  void centredText(int x, int y, std::wstring_view text, std::uint32_t colour, int scale = 1);

  static int textWidth(std::wstring_view text, int scale = 1);
  static constexpr int kCharWidth = 6;   // pixels a character takes at scale 1, space included
  static constexpr int kLineHeight = 10;  // pixels a line takes at scale 1

  const Picture& picture() const { return m_picture; }
  Picture take() { return std::move(m_picture); }

 private:
  Picture m_picture;
};

}  // namespace lanes
