#pragma once
// Dialog texts break lines with CR (the error text has no LF at all); the
// widget set breaks them with LF.

#include <string>
#include <string_view>

// Each CR, LF, CR LF or LF CR becomes one LF; two CRs in a row are two.
std::string NormalizeLineBreaks(std::string_view text);
