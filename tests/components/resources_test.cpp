// The program's resource table: lookup by type and name, names without
// regard to case, and the manifest's content.
#include "components/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "resources/program_resources.h"

namespace {

// Each test starts from the program's table, whatever another test registered last, such as the
// empty table below.
class ProgramResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterResources(ProgramResources()); }
};

struct LookupCase {
  ResourceType type;
  std::string_view name;
  bool found;
};

// Matching ignores case but needs the whole name and the right type.
TEST_F(ProgramResourcesTest, NamesMatchWithoutRegardToCase) {
  const LookupCase cases[] = {
      {ResourceType::RCData, "TFORM1", true},
      {ResourceType::RCData, "TForm1", true},  // the class name, as the form asks
      {ResourceType::RCData, "tform1", true},
      {ResourceType::GroupIcon, "MAINICON", true},
      {ResourceType::GroupIcon, "MainIcon", true},
      {ResourceType::Manifest, "1", true},
      {ResourceType::GroupIcon, "TFORM1", false},  // right name, wrong type
      {ResourceType::RCData, "MAINICON", false},
      {ResourceType::RCData, "TFORM", false},      // a prefix is not a match
      {ResourceType::RCData, "TFORM12", false},
      {ResourceType::RCData, "TFORM2", false},
      {ResourceType::RCData, "", false},
  };
  for (const LookupCase& c : cases) {
    // The name is streamed so a failing case shows which lookup went wrong.
    EXPECT_EQ(FindResource(c.type, c.name).has_value(), c.found) << c.name;
  }
}

TEST_F(ProgramResourcesTest, EveryResourceHasData) {
  // The stored layout of TFORM1 is expected to be exactly 600 bytes.
  EXPECT_EQ(FindResource(ResourceType::RCData, "TFORM1")->size(), 600u);
  EXPECT_FALSE(FindResource(ResourceType::GroupIcon, "MAINICON")->empty());
}

TEST(ResourcesTest, NothingIsFoundInAnEmptyTable) {
  // Registering an empty table replaces the program's, so nothing is found afterwards.
  RegisterResources({});
  EXPECT_FALSE(FindResource(ResourceType::RCData, "TFORM1").has_value());
}

// An absent manifest yields an empty string, which the size and content checks then reject.
std::string ManifestText() {
  RegisterResources(ProgramResources());
  const auto bytes = FindResource(ResourceType::Manifest, "1");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Each search restarts one character past the previous hit, so overlapping occurrences are counted
// too.
std::size_t Occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ManifestTest, IsStandaloneUtf8XmlOf791Bytes) {
  const std::string manifest = ManifestText();
  EXPECT_EQ(manifest.size(), 791u);
  // rfind starting at 0 can only match at 0, so this checks the declaration is the very first
  // text.
  EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
}

TEST(ManifestTest, HoldsItsElementsAndNoDpiOrOsDeclarations) {
  const std::string manifest = ManifestText();
  const struct {
    std::string_view part;
    std::size_t count;
  } cases[] = {
      {"manifestVersion=\"1.0\"", 1},
      {"version=\"1.0.0.0\"", 1},
      {"processorArchitecture=\"*\"", 2},  // our identity and the dependency
      {"type=\"win32\"", 2},
      {"<description>", 1},
      {"name=\"Microsoft.Windows.Common-Controls\"", 1},
      {"version=\"6.0.0.0\"", 1},
      {"language=\"*\"", 1},
      {"publicKeyToken=\"6595b64144ccf1df\"", 1},
      {"level=\"asInvoker\"", 1},
      {"uiAccess=\"false\"", 1},
      {"dpiAware", 0},
      {"dpiAwareness", 0},
      {"supportedOS", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Occurrences(manifest, c.part), c.count) << c.part;
}

}  // namespace
