// Escaping text for XML and HTML files: one rule for every writer of markup.
//
// '&', '<', '>', '"' and '\'' become "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;" (the
// numeric form, which XML and every HTML read alike; "&apos;" where asked), so the text
// is safe in element content and in attribute values between either quote. A character
// that XML 1.0 cannot hold at all, not even as a reference (the control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, a lone surrogate), becomes
// '?', as a character does that the file's code page cannot hold.
#pragma once

#include <string>
#include <string_view>

enum class MarkupPlace {
  kText,       // element content: tab, line feed and carriage return stay as they are
  kAttribute,  // an attribute value: they become "&#9;", "&#10;" and "&#13;", which a
               // reader keeps (it turns them into spaces when they stand as themselves)
};
// The characters written as themselves; those beyond become references ("&#8364;").
enum class MarkupCharacters {
  kUnicode,  // all: a file written in UTF-8
  kLatin1,   // up to U+00FF: a file written in ISO 8859-1
  kAscii,    // up to U+007F: a file whose code page the reader may not know
};

// How '\'' is written.
enum class MarkupApostrophe {
  kNumeric,  // "&#39;"
  kNamed,    // "&apos;": for files whose readers know XML's five named references and
             // no numeric ones
};

std::wstring EscapeMarkup(std::wstring_view text, MarkupPlace place = MarkupPlace::kText,
                          MarkupCharacters kept = MarkupCharacters::kUnicode,
                          MarkupApostrophe apostrophe = MarkupApostrophe::kNumeric);
