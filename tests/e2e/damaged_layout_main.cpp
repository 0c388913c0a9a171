// The program with a damaged stored layout for its main window.

#include <array>
#include <cstdint>

#include "startup.h"

namespace {

// The signature and the class name, then a name whose length runs past the end.
constexpr std::array<std::uint8_t, 12> kDamagedLayout = {'T', 'P', 'F', '0', 6,   'T',
                                                         'F', 'o', 'r', 'm', '1', 0xFF};

}  // namespace

int main() {
  static const std::array<ResourceEntry, 1> table = {{{ResourceType::RCData, "TFORM1", kDamagedLayout}}};
  RunProgram(table);
}
