#pragma once
// The title that stands in for an application title that was never set: the
// executable's file name without folder and extension.

#include <string>
#include <string_view>

// The file name of path without its folder and its extension. On this
// platform "/" is the one folder separator: a backslash or a colon is an
// ordinary byte of a file name. The extension begins at the last "." of the
// name, so a name whose only "." is its first byte gives the empty string.
std::string ExtractFileNameOnly(std::string_view path);

// The title from the executable's path: the path is cut to its first 255
// bytes; when codeSet is not UTF-8 and the path holds a byte above 0x7F, it is
// converted from codeSet to UTF-8; then ExtractFileNameOnly.
std::string TitleFromExecutablePath(std::string_view path, std::string_view codeSet);

// The executable's path (/proc/self/exe) as read at the first call; empty
// when it cannot be read. Call it during start-up to pin it.
const std::string& ExecutablePath();

// TitleFromExecutablePath of ExecutablePath() in the environment's character
// set, computed at each call.
std::string ExecutableTitle();
