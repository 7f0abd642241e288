// Splitting a text into the pieces between its separators: lists typed into a field,
// stored in a record or written on a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class EmptyPieces {
  kKeep,      // n separators give n + 1 pieces; an empty text is one empty piece
  kDrop,      // pieces that are empty (after trimming, when trimmed) are left out
  kDropLast,  // as kKeep, but an empty last piece is left out: a list may end with a
              // separator ("a;;b;" gives "a", "", "b"), and an empty text has none
};
enum class PieceSpace {
  kKeep,  // pieces as they stand between the separators
  kTrim,  // each piece trimmed of white space (text/trim.h)
};

// The pieces of `text` between the characters of `separators` (each one a separator of
// its own), in order.
std::vector<std::wstring> SplitText(std::wstring_view text, std::wstring_view separators,
                                    EmptyPieces empty = EmptyPieces::kKeep, PieceSpace space = PieceSpace::kKeep);
