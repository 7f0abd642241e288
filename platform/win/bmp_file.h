// The .bmp file format: an uncompressed picture of 24 or 32 bits a pixel, a
// BITMAPFILEHEADER (14 bytes) and an information header of 40 bytes or more.
//
// The reader takes files from anywhere, so every size and offset is checked against
// the file's length before anything is read: a bad or truncated file is refused, never
// read past its end. It takes rows bottom-up (positive height) and top-down (negative
// height), BI_RGB, and BI_BITFIELDS of 32 bits when the masks are the plain blue,
// green, red order; palettes, run-length compression and other depths are refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pwin {

// Pixels are 0x00RRGGBB, rows from the top (as pwin::BitmapResource).
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// False, with the picture left empty, when the bytes are not a file the reader takes.
bool decodeBmp(std::string_view file, BmpPicture& picture);

// The file of a picture: 24 or 32 bits a pixel, bottom-up unless topDown. Empty for
// another depth or a picture whose pixels do not match its size.
std::string encodeBmp(const BmpPicture& picture, int bitsPerPixel = 24, bool topDown = false);

}  // namespace pwin
