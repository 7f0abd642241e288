/*
 * Converts between the bytes of an uncompressed bitmap file and a picture with its rows from the
 * top. decodeBmp settles every question of size and format from the headers before it allocates or
 * copies pixels; encodeBmp writes the header fields in file order and then the rows. Both take the
 * row length from rowBytes, so they agree on the padding. Numbers are little-endian in the file
 * and are put together byte by byte, which makes the host's byte order and alignment irrelevant.
 */
#include "win/bmp_file.h"

#include <cstdlib>

namespace pwin {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Masks of BI_BITFIELDS: right after the 40 bytes of the information header, where a
// longer header keeps them too.
constexpr std::size_t kMasksAt = kFileHeader + kInfoHeader;
// Three masks of four bytes: 14 + 40 + 12 = 66.
constexpr std::size_t kMasksEnd = kMasksAt + 12;

// The caller must have made sure that two bytes exist from `at` on. The cast to unsigned char
// comes first because a plain char may be signed, and 0xFF would then fill the upper bits with
// ones.
std::uint32_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t u32(std::string_view b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }
std::int32_t i32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

void put16(std::string& b, std::uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes of which 3 are padding. In 64 bits the product cannot overflow for a 32-bit
// width.
std::uint64_t rowBytes(std::uint64_t width, std::uint32_t bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

}  // namespace

bool decodeBmp(std::string_view file, BmpPicture& picture) {
  // Cleared first, so that each refusal below leaves an empty picture.
  picture = BmpPicture{};
  // These 54 bytes cover all the fixed fields read below.
  if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') return false;
  const std::uint64_t offBits = u32(file, 10);
  const std::uint64_t infoSize = u32(file, 14);
  if (infoSize < kInfoHeader || kFileHeader + infoSize > file.size()) return false;
  const std::int32_t width = i32(file, 18);
  const std::int32_t height = i32(file, 22);
  const std::uint32_t planes = u16(file, 26);
  const std::uint32_t bits = u16(file, 28);
  const std::uint32_t compression = u32(file, 30);
  // INT32_MIN is excluded because its positive counterpart does not fit the picture's int height.
  if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1 || (bits != 24 && bits != 32)) return false;
  std::uint64_t headersEnd = kFileHeader + infoSize;
  if (compression == kBiBitfields) {
    if (bits != 32 || file.size() < kMasksEnd) return false;
    // The copy loop takes blue, green and red from fixed bytes, so only masks that say the same
    // can be accepted.
    if (u32(file, kMasksAt) != 0x00FF0000u || u32(file, kMasksAt + 4) != 0x0000FF00u ||
        u32(file, kMasksAt + 8) != 0x000000FFu)
      return false;
    // After a 40-byte header the masks lie outside it and the pixels may start at 66 at the
    // earliest; a 108-byte header ends at 122 and already contains them.
    if (headersEnd < kMasksEnd) headersEnd = kMasksEnd;
  } else if (compression != kBiRgb) {
    return false;
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(height)));
  const std::uint64_t stride = rowBytes(static_cast<std::uint64_t>(width), bits);
  if (offBits < headersEnd || offBits > file.size()) return false;
  const std::uint64_t available = file.size() - offBits;
  // Dividing avoids a product that might overflow: with 100 bytes left and a stride of 12, up to 8
  // rows fit. The stride is at least 4, as the width is positive. Passing this also bounds the
  // allocation below by the length of the file.
  if (stride > available || rows > available / stride) return false;

  const bool topDown = height < 0;
  const std::size_t bytesPerPixel = bits / 8;
  picture.width = width;
  picture.height = static_cast<int>(rows);
  picture.pixels.resize(static_cast<std::size_t>(width) * rows);
  for (std::uint64_t y = 0; y < rows; ++y) {
    // Bottom-up files hold the last row first: of 3 rows, picture row 0 is file row 2.
    const std::uint64_t fileRow = topDown ? y : rows - 1 - y;
    const std::size_t at = static_cast<std::size_t>(offBits + fileRow * stride);
    std::uint32_t* out = picture.pixels.data() + y * static_cast<std::uint64_t>(width);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t p = at + static_cast<std::size_t>(x) * bytesPerPixel;
      // The fourth byte of a 32-bit pixel is ignored, so the top byte of the result stays zero.
      out[x] = static_cast<std::uint32_t>(static_cast<unsigned char>(file[p])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(file[p + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(file[p + 2])) << 16;
    }
  }
  return true;
}

std::string encodeBmp(const BmpPicture& picture, int bitsPerPixel, bool topDown) {
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) || picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return {};
  const auto bits = static_cast<std::uint32_t>(bitsPerPixel);
  const std::uint64_t stride = rowBytes(static_cast<std::uint64_t>(picture.width), bits);
  const std::uint64_t image = stride * static_cast<std::uint64_t>(picture.height);
  const std::uint32_t offBits = kFileHeader + kInfoHeader;
  std::string b;
  b.reserve(static_cast<std::size_t>(offBits + image));
  b += "BM";
  put32(b, static_cast<std::uint32_t>(offBits + image));
  put32(b, 0);
  put32(b, offBits);
  put32(b, kInfoHeader);
  put32(b, static_cast<std::uint32_t>(picture.width));
  // A negative height is how the format marks rows stored from the top.
  put32(b, static_cast<std::uint32_t>(topDown ? -picture.height : picture.height));
  put16(b, 1);
  put16(b, bits);
  put32(b, kBiRgb);
  put32(b, static_cast<std::uint32_t>(image));
  put32(b, 3780);  // 96 dots per inch, in dots per metre
  put32(b, 3780);
  put32(b, 0);
  put32(b, 0);
  for (int row = 0; row < picture.height; ++row) {
    const int y = topDown ? row : picture.height - 1 - row;
    // Padding is counted from the row's own start, because the 54 bytes of headers are not a
    // multiple of four.
    const std::size_t start = b.size();
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t rgb = picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                               static_cast<std::size_t>(x)];
      b += static_cast<char>(rgb & 0xFF);
      b += static_cast<char>((rgb >> 8) & 0xFF);
      b += static_cast<char>((rgb >> 16) & 0xFF);
      if (bits == 32) b += '\0';
    }
    b.append(static_cast<std::size_t>(stride) - (b.size() - start), '\0');
  }
  return b;
}

}  // namespace pwin
