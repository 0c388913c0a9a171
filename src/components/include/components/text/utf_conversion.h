#pragma once
// Conversions between the program's strings (8-bit, holding UTF-8) and the
// UTF-16 text of the widget set, and the check that tells whether a message
// is UTF-8 at all.

#include <cstddef>
#include <string>
#include <string_view>

// UTF-16 to UTF-8. Well-formed text converts as the standards say; an
// unpaired surrogate becomes "?", and a high surrogate that is the last unit
// of the text is dropped.
std::string UTF16ToUTF8(std::u16string_view text);

// UTF-8 to UTF-16. Only well-formed UTF-8 (RFC 3629) converts: overlong
// forms, encoded surrogates and values above U+10FFFF are malformed. Each
// maximal ill-formed subpart (the longest start of a byte sequence that could
// still have become well-formed, or else a single byte) becomes one "?". A
// well-formed start that the end of the text cuts short ends the conversion:
// it and everything after it are dropped (there is nothing after it).
std::u16string UTF8ToUTF16(std::string_view text);

// A lenient scan for text that cannot be UTF-8: stray continuation bytes
// (0x80 to 0xBF) and the bytes 0xF8 to 0xFF pass as one character each,
// overlong forms and encoded surrogates pass too. Only a lead byte (0xC0 to
// 0xF7) without its 1, 2 or 3 continuation bytes (10xxxxxx) inside the text is
// invalid. Returns the byte position of the first such lead byte, or -1.
std::ptrdiff_t FindInvalidUTF8Character(std::string_view text);
