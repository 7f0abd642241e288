// Decimal digits read eight bytes at a time, for the number readers of REB and terrain
// files. Inline: they run once for every number of a file.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "digits are read as little-endian words");

// The eight bytes at `text` (all readable) as a word: how many of them, up to `most`,
// are leading ASCII digits, and (in value) the number they make.
[[gnu::always_inline]] inline int LeadingDigits(const char* text, int most, std::uint64_t& value) {
  constexpr std::uint64_t kZeros = 0x3030303030303030, kHigh = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, text, 8);
  // A byte's high bit flags a non-digit (the first byte is the lowest); carries and
  // borrows only disturb the bytes after it.
  const std::uint64_t flags = ((word + 0x4646464646464646) | (word - kZeros)) & kHigh;
  int n = flags ? __builtin_ctzll(flags) / 8 : 8;
  if (n > most) n = most;
  if (n <= 0) {
    value = 0;
    return 0;
  }
  // The n digits moved to the top with zeros ahead, then combined pairwise.
  std::uint64_t v = (word - kZeros) << (8 * (8 - n));
  v = v * 10 + (v >> 8);
  value = (((v & 0x000000FF000000FF) * 0x000F424000000064) + (((v >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
          32;
  return n;
}
