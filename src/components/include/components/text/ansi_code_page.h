#pragma once
// The "ANSI code page" of this platform: the character set of the locale
// that the environment names (LC_ALL, then LC_CTYPE, then LANG). Text that is
// not UTF-8 (an exception message, a path) is taken to be in it.

#include <string>
#include <string_view>

// The character set of the environment's locale as nl_langinfo(CODESET)
// names it, read now; the C locale's when the named locale is not installed.
std::string ReadEnvironmentCodeSet();

// ReadEnvironmentCodeSet() as read at the first call; the process keeps it.
const std::string& AnsiCodeSet();

// True for the names of UTF-8 ("UTF-8", "utf8", ...).
bool IsUTF8CodeSet(std::string_view codeSet);

// Converts text in the character set codeSet to UTF-8. For UTF-8 itself,
// each maximal ill-formed subpart (see UTF8ToUTF16) becomes U+FFFD. For other
// character sets (through iconv), each byte that the set does not map becomes
// U+FFFD; an unknown character set keeps ASCII and turns every other byte
// into U+FFFD.
std::string AnsiToUTF8(std::string_view text, std::string_view codeSet);

// AnsiToUTF8 from the process's AnsiCodeSet().
std::string AnsiToUTF8(std::string_view text);
