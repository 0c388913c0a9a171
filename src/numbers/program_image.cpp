#include "numbers/program_image.h"

#include <link.h>

#include <array>
#include <cstddef>

namespace {

struct CodeRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

// An executable has one or two code segments; room for a few more.
constexpr std::size_t kMaxCodeRanges = 8;
std::array<CodeRange, kMaxCodeRanges> codeRanges;
std::size_t codeRangeCount = 0;

// The first object dl_iterate_phdr reports is the executable itself.
int RecordFirstObject(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
  codeRangeCount = 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || (header.p_flags & PF_X) == 0) continue;
    if (codeRangeCount == kMaxCodeRanges) break;
    const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
    codeRanges[codeRangeCount++] = {begin, begin + header.p_memsz};
  }
  return 1;  // stop after the executable
}

}  // namespace

void RecordProgramImage() { dl_iterate_phdr(RecordFirstObject, nullptr); }

bool InProgramImage(std::uintptr_t address) {
  for (std::size_t i = 0; i < codeRangeCount; ++i) {
    if (address >= codeRanges[i].begin && address < codeRanges[i].end) return true;
  }
  return false;
}

std::optional<std::uintptr_t> ProgramAddressWithLow32(std::uint32_t low) {
  constexpr std::uintptr_t kSpan = std::uintptr_t{1} << 32;
  for (std::size_t i = 0; i < codeRangeCount; ++i) {
    // A segment crosses at most one 4 GiB boundary: try the span it starts
    // in and the next.
    const std::uintptr_t first = (codeRanges[i].begin & ~(kSpan - 1)) | low;
    for (const std::uintptr_t candidate : {first, first + kSpan}) {
      if (candidate >= codeRanges[i].begin && candidate < codeRanges[i].end) return candidate;
    }
  }
  return std::nullopt;
}
