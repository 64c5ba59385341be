#pragma once
// How long a map's texts may be. The editor's fields stop taking input at
// these lengths, and a map read from a file has longer texts cut to them, so
// no screen has to make room for a name of a thousand characters.

#include <string>
#include <string_view>

namespace gb {

// Characters (code points), not bytes.
inline constexpr int kMapNameLimit = 64;
inline constexpr int kMapAuthorLimit = 64;
inline constexpr int kMapHintLimit = 500;

// `text` without control characters (C0, DEL and C1) and without bytes that
// are not UTF-8, cut to at most `maxChars` characters at a character boundary.
std::string LimitMapText(std::string_view text, int maxChars);

}  // namespace gb
