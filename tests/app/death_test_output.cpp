/*
 * Builds the WroteOnly matcher for death tests. It drops each line of the child's output that
 * begins with one of the two known platform notes, then requires the rest to equal the expected
 * text exactly. Its explanation shows the filtered text, so a failure prints what was left.
 */
#include "death_test_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::string_view, 2> kPlatformNotes = {
    "This plugin does not support ",
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

// getline strips each newline and every kept line gets one back, so a last line without a newline
// gains one, and an empty text stays empty.
std::string WithoutPlatformNotes(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const bool note = std::any_of(kPlatformNotes.begin(), kPlatformNotes.end(),
                                  [&line](std::string_view start) { return line.starts_with(start); });
    if (!note) kept += line + "\n";
  }
  return kept;
}

class WroteOnlyMatcher : public testing::MatcherInterface<const std::string&> {
 public:
  explicit WroteOnlyMatcher(std::string expected) : expected_(std::move(expected)) {}
  bool MatchAndExplain(const std::string& written, testing::MatchResultListener* listener) const override {
    const std::string kept = WithoutPlatformNotes(written);
    *listener << "without the platform's notes: \"" << kept << '"';
    return kept == expected_;
  }
  void DescribeTo(std::ostream* out) const override { *out << "wrote only \"" << expected_ << '"'; }

 private:
  std::string expected_;
};

}  // namespace

testing::Matcher<const std::string&> WroteOnly(std::string expected) {
  // MakeMatcher takes ownership of the newly allocated interface.
  return testing::MakeMatcher(new WroteOnlyMatcher(std::move(expected)));
}
