// Colours of the host: an entity colour by method (by layer, by block, a colour index
// or a true colour) and the colour dialog.
//
// The host's colour table is pwdbColorIndexToRgb (plot_svg.h): index 7, drawn black on
// the white page, is black here too. Packed RGB values hold red in the third byte,
// green in the second and blue in the first (0x00RRGGBB); a window colour
// (COLORREF) holds them the other way round, so callers that paint windows exchange
// the first and third byte.
#pragma once

#include <cstdint>

class PwCmEntityColor {
 public:
  enum ColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,  // a true colour
    kByACI = 0xC3,    // a colour index
    kForeground = 0xC5,
    kNone = 0xC8,
  };

  PwCmEntityColor() = default;
  explicit PwCmEntityColor(ColorMethod method) : m_method(method) {}
  PwCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { setRGB(red, green, blue); }

  ColorMethod colorMethod() const { return m_method; }
  void setColorMethod(ColorMethod method) { m_method = method; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }

  // A colour index (0 by block, 256 by layer, 1 to 255 a colour of the table).
  void setColorIndex(int index);
  // The colour index; for a true colour the nearest index of the table.
  int colorIndex() const;
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  std::uint8_t red() const;
  std::uint8_t green() const;
  std::uint8_t blue() const;
  // Makes the colour the true colour of a colour index of the table; returns it packed.
  std::uint32_t makeRGB(int colorIndex);
  // The colour packed as RGB (0x00RRGGBB); by layer and by block give 0.
  std::uint32_t getCOLORREF() const;
  // The method in the fourth byte and the colour below it.
  std::uint32_t color() const;
  void setColor(std::uint32_t packed);

  // The table's packed RGB of a colour index; the nearest index to an RGB colour
  // (the first of equally near ones).
  static std::uint32_t lookUpRGB(int colorIndex);
  static int lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  bool operator==(const PwCmEntityColor& other) const = default;

 private:
  ColorMethod m_method = kByLayer;
  std::uint32_t m_value = 0;  // colour index, or 0x00RRGGBB
};

// The colour a layer, an entity or a dialog takes; the same value as an entity colour.
using PwCmColor = PwCmEntityColor;

// The host's colour dialog on a colour index. The input stream answers it with a line
//   color N          a colour index from 1 to 255
//   color bylayer    (256) or color byblock (0), only when allowMetaColor is set
// and "cancel" or an empty line cancels it. On OK the index is written to color.
// curLayerColor is the colour the dialog shows for by layer. True for OK.
bool pwedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor);
