#pragma once
// What a death test's child wrote, compared without the platform's notes.

#include <gmock/gmock.h>

#include <string>

// For a death test: the child wrote exactly expected to standard error,
// apart from the notes of the offscreen platform (what it cannot do, such as
// raising a window) and of a missing runtime folder.
testing::Matcher<const std::string&> WroteOnly(std::string expected);
