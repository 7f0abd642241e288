#include "text/split.h"

#include "text/trim.h"

std::vector<std::wstring> SplitText(std::wstring_view text, std::wstring_view separators, EmptyPieces empty,
                                    PieceSpace space) {
  std::vector<std::wstring> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find_first_of(separators, start);
    std::wstring_view piece = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    if (space == PieceSpace::kTrim) piece = Trimmed(piece);
    const bool last = end == std::wstring_view::npos;
    if (!piece.empty() || empty == EmptyPieces::kKeep || (empty == EmptyPieces::kDropLast && !last))
      pieces.emplace_back(piece);
    if (last) break;
    start = end + 1;
  }
  return pieces;
}
