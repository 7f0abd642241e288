// Reading the answers typed at the host's prompts: numbers, points, keywords, picks.
// Numbers are read without locale: a point is the decimal separator, a comma separates
// coordinates. Blanks around an answer and around each coordinate are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/trim.h"

namespace pwed {

// A finite real: "12", "-0.5", "+3.", ".25", "1e-3". Nothing else on the line.
std::optional<double> parseReal(std::wstring_view text);
// A whole number within the range of long.
std::optional<long> parseInteger(std::wstring_view text);

// "x,y" or "x,y,z"; with a leading '@' the coordinates are relative to a base point.
struct TypedPoint {
  double x = 0, y = 0, z = 0;
  bool hasZ = false;
  bool relative = false;
};
std::optional<TypedPoint> parsePoint(std::wstring_view text);

// A handle as hexadecimal digits ("2A", "1f0"); 0 is no handle.
std::optional<std::uint64_t> parseHandle(std::wstring_view text);

// Keywords are given as one text with blanks between them ("Höhenzahlen Tiefenzahlen").
std::vector<std::wstring> splitKeywords(std::wstring_view keywords);
// The keyword an answer stands for: the keyword itself or a beginning of it that fits no
// other keyword, case ignored. nullopt when none or more than one keyword fit.
std::optional<std::wstring> matchKeyword(std::wstring_view keywords, std::wstring_view answer);

// The answer that cancels every prompt (besides the end of the input): "cancel", any case.
bool isCancelAnswer(std::wstring_view answer);

// One target of a pick or selection line: a handle, or a point in the drawing.
struct PickTarget {
  std::uint64_t handle = 0;  // 0 when the target is a point
  double x = 0, y = 0;
};
// "pick HANDLE" or "pick x,y" (the word is passed without its keyword): one target.
std::optional<PickTarget> parsePickTarget(std::wstring_view text);
// After the keyword of a line ("pick", "select"): the rest when the line starts with it
// (case ignored) followed by a blank or the end; nullopt otherwise.
std::optional<std::wstring_view> afterKeyword(std::wstring_view line, std::wstring_view keyword);
// "H1 H2 x,y ..." of a selection line: the targets, or nullopt when one does not read.
std::optional<std::vector<PickTarget>> parseSelectionTargets(std::wstring_view text);

}  // namespace pwed
