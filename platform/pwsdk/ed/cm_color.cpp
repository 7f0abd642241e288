/*
 * Holds a colour as a method and one number whose meaning depends on the method, and converts
 * between colour indexes, true colours and a packed form. Conversions meet in the table lookups:
 * index to RGB is a direct lookup, RGB to index a search for the nearest entry. The colour dialog
 * works on plain indexes and does not use the class; it shares just the two special indexes for by
 * block and by layer.
 */
#include "pwsdk/ed/cm_color.h"

#include <algorithm>
#include <limits>
#include <string>

#include "mfc/cstring.h"
#include "pwsdk/ed/ed_parse.h"
#include "pwsdk/ed/ed_prompt.h"
#include "pwsdk/db/plot_svg.h"
#include "pwsdk/db/rb_chain.h"

namespace {

constexpr int kByBlockIndex = 0;
constexpr int kByLayerIndex = 256;

}  // namespace

void PwCmEntityColor::setColorIndex(int index) {
  if (index == kByLayerIndex) {
    m_method = kByLayer;
    m_value = 0;
  } else if (index == kByBlockIndex) {
    m_method = kByBlock;
    m_value = 0;
  } else {
    m_method = kByACI;
    // Indexes outside the table are pulled to its ends and not refused: 300 becomes 255 and -5
    // becomes 1.
    m_value = static_cast<std::uint32_t>(std::clamp(index, 1, 255));
  }
}

int PwCmEntityColor::colorIndex() const {
  switch (m_method) {
    case kByLayer: return kByLayerIndex;
    case kByBlock: return kByBlockIndex;
    case kByACI: return static_cast<int>(m_value);
    // A search through the whole table on each call, so the result is not cheap in a loop.
    case kByColor: return lookUpACI(red(), green(), blue());
    case kForeground: return 7;
    default: return kByLayerIndex;
  }
}

void PwCmEntityColor::setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  m_method = kByColor;
  // Red 255, green 128, blue 0 gives 0xFF8000.
  m_value = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

std::uint32_t PwCmEntityColor::getCOLORREF() const {
  if (m_method == kByColor) return m_value;
  // The foreground method has no number of its own; colorIndex() turns it into 7 for the lookup.
  if (m_method == kByACI || m_method == kForeground) return lookUpRGB(colorIndex());
  return 0;
}

std::uint8_t PwCmEntityColor::red() const { return static_cast<std::uint8_t>(getCOLORREF() >> 16); }
std::uint8_t PwCmEntityColor::green() const { return static_cast<std::uint8_t>(getCOLORREF() >> 8); }
std::uint8_t PwCmEntityColor::blue() const { return static_cast<std::uint8_t>(getCOLORREF()); }

// The index itself is not kept. A later colorIndex() searches again and may give a lower index
// when two entries have the same colour.
std::uint32_t PwCmEntityColor::makeRGB(int colorIndex) {
  const std::uint32_t rgb = lookUpRGB(colorIndex);
  setRGB(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
  return rgb;
}

// Colour index 5 gives 0xC3000005, which setColor takes apart again.
std::uint32_t PwCmEntityColor::color() const { return (std::uint32_t{m_method} << 24) | (m_value & 0xFFFFFF); }

// The top byte decides: 0xC3000005 becomes index 5, while 0x00FF8000 has no known method there and
// becomes a true colour.
void PwCmEntityColor::setColor(std::uint32_t packed) {
  const auto method = static_cast<ColorMethod>(packed >> 24);
  switch (method) {
    case kByLayer: case kByBlock: case kByColor: case kByACI: case kForeground: case kNone:
      m_method = method;
      break;
    default:
      // A value without a method is a plain RGB colour.
      m_method = kByColor;
      break;
  }
  m_value = packed & 0xFFFFFF;
}

std::uint32_t PwCmEntityColor::lookUpRGB(int colorIndex) { return pwdbColorIndexToRgb(colorIndex); }

// Compares squared distances in RGB, at most 3 * 255 * 255 = 195075. The strict comparison keeps
// the lowest of equally near indexes, and 0 and 256 are not candidates, so a true colour does not
// turn into by block or by layer.
int PwCmEntityColor::lookUpACI(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 7;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 1; i <= 255; ++i) {
    const std::uint32_t rgb = lookUpRGB(i);
    const long dr = static_cast<long>(rgb >> 16 & 0xFF) - r;
    const long dg = static_cast<long>(rgb >> 8 & 0xFF) - g;
    const long db = static_cast<long>(rgb & 0xFF) - b;
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

namespace {

std::wstring colorName(int index) {
  if (index == kByLayerIndex) return L"bylayer";
  if (index == kByBlockIndex) return L"byblock";
  return std::to_wstring(index);
}

}  // namespace

bool pwedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor) {
  const std::wstring prompt = L"Color dialog (current " + colorName(color) + L", layer colour " +
                              std::to_wstring(curLayerColor) + L"): ";
  const std::wstring expected = allowMetaColor ? L"expected color 1..255, color bylayer or color byblock"
                                               : L"expected color 1..255";
  // The answer is gathered in a copy, so color stays as it was unless the dialog ends with OK.
  int chosen = color;
  // The callback returns an empty text for an accepted answer and the expected form for a refused
  // one.
  const int status = pwed::askAnswer(prompt.c_str(), pwed::InitGetState{}, [&](std::wstring_view answer) -> std::wstring {
    const auto rest = pwed::afterKeyword(answer, L"color");
    if (!rest) return expected;
    const std::wstring_view value = Trimmed(*rest);
    const CString word(std::wstring(value).c_str());
    if (allowMetaColor && word.CompareNoCase(L"bylayer") == 0) {
      chosen = kByLayerIndex;
      return {};
    }
    if (allowMetaColor && word.CompareNoCase(L"byblock") == 0) {
      chosen = kByBlockIndex;
      return {};
    }
    const auto number = pwed::parseInteger(value);
    // The range is tested before the cast to int below. When meta colours are not allowed, their
    // words also end up at this test.
    if (!number || *number < 1 || *number > 255) return expected;
    chosen = static_cast<int>(*number);
    return {};
  });
  if (status != RTNORM) return false;
  color = chosen;
  return true;
}
