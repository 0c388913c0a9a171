// StrToFloat over arbitrary text and separators. Every call must end in a
// value, EConvertError or EOverflow, with the unit clean afterwards: under
// the program's words, nothing pending, the register stack empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/format.h"
#include "numbers/fpu.h"
#include "numbers/exceptions.h"
#include "numbers/str_to_float.h"

namespace {

// The first two bytes of an input are the separators; the rest is the text.
constexpr std::size_t kSeparatorBytes = 2;

constexpr std::uint16_t kErrorSummary = 0x0080;
constexpr std::uint16_t kUnmaskedFlags = 0x000D;  // invalid, zero divide, overflow
constexpr std::uint16_t kStackTop = 0x3800;
constexpr std::uint32_t kMxcsrControlBits = 0xFFC0;

volatile Extended resultSink;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool EnterProgramEnvironment() {
  InstallFaultFilter();
  InitExceptions();
  SysInitFPU();
  return true;
}

// Whether the text, as the conversion reads it (up to a NUL, its first
// decimal separator taken for the point), holds a byte of 0x80 or above.
bool HasByteAbove0x7F(std::string text, char decimalSeparator) {
  text = text.substr(0, text.find('\0'));
  if (const std::size_t point = text.find(decimalSeparator); point != std::string::npos) text[point] = '.';
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

void RequireCleanUnit() {
  Require(SameControlWord(Get8087CW(), kProgramControlWord));
  Require((Get8087SW() & (kErrorSummary | kUnmaskedFlags | kStackTop)) == 0);
  Require((GetMXCSR() & kMxcsrControlBits) == kProgramMxcsr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = EnterProgramEnvironment();
  Require(ready);
  if (size < kSeparatorBytes) return 0;
  TFormatSettings settings;
  settings.DecimalSeparator = static_cast<char>(data[0]);
  settings.ThousandSeparator = static_cast<char>(data[1]);
  const std::string text(reinterpret_cast<const char*>(data) + kSeparatorBytes, size - kSeparatorBytes);
  try {
    const Extended value = StrToFloat(text, settings);
    Require(value == value);  // never a NaN
    Require(!HasByteAbove0x7F(text, settings.DecimalSeparator));
    resultSink = value;
  } catch (const EConvertError& e) {
    Require(e.Message() == Format(SInvalidFloat, {text}));
  } catch (const EOverflow& e) {
    Require(e.Message() == SOverflow);
  }
  RequireCleanUnit();
  return 0;
}
