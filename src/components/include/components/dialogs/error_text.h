#pragma once
// The text of the error dialog for an exception's message.

#include <string>
#include <string_view>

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
