#pragma once
// The texts of the error dialog: its caption (the application title that
// stands in for one never set), its message and its line breaks. No widgets.

#include <string>
#include <string_view>

// The file name of path without its folder and its extension. On this
// platform "/" is the one folder separator: a backslash or a colon is an
// ordinary byte of a file name. The extension begins at the last "." of the
// name, so a name whose only "." is its first byte gives the empty string.
std::string ExtractFileNameOnly(std::string_view path);

// The title from the executable's path: the path is cut to its first 255
// bytes; when codeSet is not UTF-8 and the path holds a byte above 0x7F but
// is not well-formed UTF-8 as a whole, it is converted from codeSet to UTF-8;
// then ExtractFileNameOnly.
std::string TitleFromExecutablePath(std::string_view path, std::string_view codeSet);

// The executable's path (/proc/self/exe) as read at the first call; empty
// when it cannot be read. Call it during start-up to pin it.
const std::string& ExecutablePath();

// TitleFromExecutablePath of ExecutablePath() in the environment's character
// set, computed at each call.
std::string ExecutableTitle();

// The message as the dialog shows it: a message that is not UTF-8
// (FindInvalidUTF8Character) is taken to be in codeSet and converted; then a
// "." is appended unless the message is empty or already ends with one.
std::string ErrorDialogMessage(std::string_view message, std::string_view codeSet);

// The whole dialog text for the message (through ErrorDialogMessage): the
// message, CR CR, "Press OK to ignore and risk data corruption.", CR,
// "Press Cancel to kill the program.". No line feed; a "%" stays as it is.
std::string ErrorDialogText(std::string_view message, std::string_view codeSet);

// ErrorDialogText in the environment's character set.
std::string ErrorDialogText(std::string_view message);

// Dialog texts break lines with CR (the error text has no LF at all); the
// widget set breaks them with LF. Each CR, LF, CR LF or LF CR becomes one LF;
// two CRs in a row are two.
std::string NormalizeLineBreaks(std::string_view text);
