// The regional settings file: one setting a line, the value between "<key>" and
// "</key>"; every other line (an XML header, the enclosing element) is carried along.
// Text is ISO 8859-1, one byte a character.
#pragma once

#include <string>

namespace lanes {

// The value of the first line that holds the key with a non-empty value; empty when the
// file, the key or a value is missing.
std::wstring readSettingFile(const std::string& path, const std::wstring& key);

// Sets the key's value: the first line that holds it with a value is rewritten (the tag
// stays at its column, what followed the closing tag is dropped); without such a line
// the first line with an empty value is, and without either a new line is put before
// the enclosing element's closing tag (or at the end). Lines end in CR LF; a character
// beyond ISO 8859-1 is written as '?'. The file is replaced safely (a symbolic link is
// written through, the permissions stay, a read-only file is refused). Returns the
// number of lines written; 0 when the file is missing or cannot be written, which
// leaves it as it was.
int writeSettingFile(const std::string& path, const std::wstring& key, const std::wstring& value);

}  // namespace lanes
