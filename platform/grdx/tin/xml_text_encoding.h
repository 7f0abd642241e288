// XML text as UTF-8 before it is parsed, so that offsets into the parsed text and the
// lines counted in it are the file's own.
#pragma once

#include <string>
#include <string_view>

namespace grdx::tin {

// The text as UTF-8: UTF-16 and UTF-32 (found by byte order mark or by the first '<')
// and ISO 8859-1 (when the declaration names it) are converted into `converted`, which
// the result then views; anything else is returned as it is. A broken surrogate pair
// becomes U+FFFD.
std::string_view xmlTextAsUtf8(std::string_view raw, std::string& converted);

}  // namespace grdx::tin
