#include "numbers/delivery_point.h"

#include <cxxabi.h>
#include <unwind.h>

#include <cstddef>
#include <cstring>
#include <optional>

#include "numbers/program_image.h"

namespace {

// DWARF pointer encodings of the exception tables: the low four bits give
// the value's format, the next three what it is relative to, the top bit an
// indirection through the address it yields.
constexpr std::uint8_t kEncodingOmitted = 0xFF;
constexpr std::uint8_t kFormatMask = 0x0F;
constexpr std::uint8_t kAbsolutePointer = 0x00;
constexpr std::uint8_t kUleb128 = 0x01;
constexpr std::uint8_t kUdata2 = 0x02;
constexpr std::uint8_t kUdata4 = 0x03;
constexpr std::uint8_t kUdata8 = 0x04;
constexpr std::uint8_t kSleb128 = 0x09;
constexpr std::uint8_t kSdata2 = 0x0A;
constexpr std::uint8_t kSdata4 = 0x0B;
constexpr std::uint8_t kSdata8 = 0x0C;
constexpr std::uint8_t kApplicationMask = 0x70;
constexpr std::uint8_t kPcRelative = 0x10;
constexpr std::uint8_t kIndirect = 0x80;

// Reads the exception table's variable-length and encoded values. Only the
// encodings g++ writes on x86-64 are known; any other makes the table
// unreadable.
class TableReader {
 public:
  explicit TableReader(const std::uint8_t* position) : position_(position) {}

  const std::uint8_t* Position() const { return position_; }
  std::uint8_t Byte() { return *position_++; }

  std::uint64_t Uleb128() {
    int bits;
    std::uint8_t last;
    return Leb128Groups(bits, last);
  }

  std::int64_t Sleb128() {
    int bits;
    std::uint8_t last;
    std::uint64_t value = Leb128Groups(bits, last);
    constexpr int kBits = 64;
    constexpr std::uint8_t kSignOfLastGroup = 0x40;
    if (bits < kBits && (last & kSignOfLastGroup) != 0) value |= ~std::uint64_t{0} << bits;
    return static_cast<std::int64_t>(value);
  }

  // A value in the given encoding; nothing for an encoding not known here.
  std::optional<std::uintptr_t> Encoded(std::uint8_t encoding) {
    const auto fieldAddress = reinterpret_cast<std::uintptr_t>(position_);
    std::optional<std::uintptr_t> value = Raw(encoding & kFormatMask);
    if (!value || *value == 0) return value;
    switch (encoding & kApplicationMask) {
      case 0: break;
      case kPcRelative: *value += fieldAddress; break;
      default: return std::nullopt;
    }
    if ((encoding & kIndirect) != 0) std::memcpy(&*value, reinterpret_cast<const void*>(*value), sizeof *value);
    return value;
  }

 private:
  template <class T>
  std::uintptr_t Fixed() {
    T value;
    std::memcpy(&value, position_, sizeof value);
    position_ += sizeof value;
    return static_cast<std::uintptr_t>(value);
  }

  // The 7-bit groups of a LEB128 value, lowest first; bits tells how many
  // were read and last is the final byte, whose bit 6 signs a signed value.
  std::uint64_t Leb128Groups(int& bits, std::uint8_t& last) {
    std::uint64_t value = 0;
    bits = 0;
    do {
      last = *position_++;
      value |= static_cast<std::uint64_t>(last & 0x7F) << bits;
      bits += 7;
    } while ((last & 0x80) != 0);
    return value;
  }

  std::optional<std::uintptr_t> Raw(std::uint8_t format) {
    switch (format) {
      case kAbsolutePointer: return Fixed<std::uintptr_t>();
      case kUleb128: return static_cast<std::uintptr_t>(Uleb128());
      case kSleb128: return static_cast<std::uintptr_t>(Sleb128());
      case kUdata2: return Fixed<std::uint16_t>();
      case kUdata4: return Fixed<std::uint32_t>();
      case kUdata8: return Fixed<std::uint64_t>();
      case kSdata2: return Fixed<std::int16_t>();
      case kSdata4: return Fixed<std::int32_t>();
      case kSdata8: return Fixed<std::int64_t>();
      default: return std::nullopt;
    }
  }

  const std::uint8_t* position_;
};

// The size of one type-table entry in the given encoding.
std::size_t EntrySize(std::uint8_t encoding) {
  switch (encoding & kFormatMask) {
    case kUdata2:
    case kSdata2: return 2;
    case kUdata4:
    case kSdata4: return 4;
    default: return 8;
  }
}

// What a frame's exception table says of an exception at one instruction.
enum class FrameVerdict {
  kPassesThrough,  // no record that stops it: on to the caller
  kCatches,        // a handler of this frame takes it
  kCannotStart,    // no record (std::terminate), a noexcept function, or
                   // a record not to be trusted for this instruction
};

// True when a catch clause for catchType (nullptr: catch (...)) takes an
// exception of class thrown: the class itself or one of its bases.
bool Catches(const std::type_info* catchType, const std::type_info* thrown) {
  if (catchType == nullptr) return true;
  for (const std::type_info* type = thrown; type != nullptr;) {
    if (*type == *catchType) return true;
    const auto* single = dynamic_cast<const abi::__si_class_type_info*>(type);
    type = single != nullptr ? single->__base_type : nullptr;
  }
  return false;
}

// The header of an exception table and the position of its call sites.
struct ExceptionTable {
  const std::uint8_t* typeTableEnd = nullptr;
  std::uint8_t typeEncoding = kEncodingOmitted;
  std::uint8_t callSiteEncoding = 0;
  const std::uint8_t* callSites = nullptr;
  const std::uint8_t* actions = nullptr;
};

std::optional<ExceptionTable> ReadHeader(const std::uint8_t* lsda) {
  TableReader reader(lsda);
  ExceptionTable table;
  const std::uint8_t landingPadBaseEncoding = reader.Byte();
  if (landingPadBaseEncoding != kEncodingOmitted && !reader.Encoded(landingPadBaseEncoding)) return std::nullopt;
  table.typeEncoding = reader.Byte();
  if (table.typeEncoding != kEncodingOmitted) {
    const std::uint64_t offset = reader.Uleb128();
    table.typeTableEnd = reader.Position() + offset;
  }
  table.callSiteEncoding = reader.Byte();
  const std::uint64_t length = reader.Uleb128();
  table.callSites = reader.Position();
  table.actions = table.callSites + length;
  return table;
}

// The catch clause type of a positive action filter.
std::optional<const std::type_info*> CatchType(const ExceptionTable& table, std::int64_t filter) {
  if (table.typeTableEnd == nullptr) return std::nullopt;
  const std::size_t size = EntrySize(table.typeEncoding);
  TableReader reader(table.typeTableEnd - static_cast<std::size_t>(filter) * size);
  const std::optional<std::uintptr_t> type = reader.Encoded(table.typeEncoding);
  if (!type) return std::nullopt;
  return reinterpret_cast<const std::type_info*>(*type);
}

// Follows the action chain of a call site: catch clauses in order, a zero
// filter for a cleanup, a negative one for a list of allowed exceptions
// (noexcept), which the exception violates.
FrameVerdict JudgeActions(const ExceptionTable& table, std::uint64_t action, const std::type_info* thrown) {
  TableReader reader(table.actions + action - 1);
  for (;;) {
    const std::int64_t filter = reader.Sleb128();
    const std::uint8_t* next = reader.Position();
    const std::int64_t displacement = reader.Sleb128();
    if (filter < 0) return FrameVerdict::kCannotStart;
    if (filter > 0) {
      const std::optional<const std::type_info*> type = CatchType(table, filter);
      if (!type) return FrameVerdict::kCatches;  // unreadable: the walk ends here
      if (Catches(*type, thrown)) return FrameVerdict::kCatches;
    }
    if (displacement == 0) return FrameVerdict::kPassesThrough;
    reader = TableReader(next + displacement);
  }
}

// The verdict of one frame for an exception at instruction (the interrupted
// instruction itself, or a caller's call instruction). When edgeLength is
// not 0, the instruction, that long, counts only where its record begins or
// ends with it. An unreadable table is taken as one that lets the exception
// pass: g++ writes none such.
FrameVerdict JudgeFrame(const std::uint8_t* lsda, std::uintptr_t functionStart, std::uintptr_t instruction,
                        std::size_t edgeLength, const std::type_info* thrown) {
  const std::optional<ExceptionTable> table = ReadHeader(lsda);
  if (!table) return FrameVerdict::kPassesThrough;
  TableReader reader(table->callSites);
  while (reader.Position() < table->actions) {
    const std::optional<std::uintptr_t> start = reader.Encoded(table->callSiteEncoding);
    const std::optional<std::uintptr_t> length = reader.Encoded(table->callSiteEncoding);
    const std::optional<std::uintptr_t> landingPad = reader.Encoded(table->callSiteEncoding);
    const std::uint64_t action = reader.Uleb128();
    if (!start || !length || !landingPad) return FrameVerdict::kPassesThrough;
    // The records are sorted: once past the instruction, none covers it.
    if (instruction < functionStart + *start) return FrameVerdict::kCannotStart;
    const std::uintptr_t end = functionStart + *start + *length;
    if (instruction >= end) continue;
    const bool atEdge = instruction == functionStart + *start || instruction + edgeLength == end;
    if (edgeLength != 0 && !atEdge) return FrameVerdict::kCannotStart;
    if (*landingPad == 0 || action == 0) return FrameVerdict::kPassesThrough;
    return JudgeActions(*table, action, thrown);
  }
  return FrameVerdict::kCannotStart;
}

struct Walk {
  std::uintptr_t interrupted;
  std::size_t edgeLength;
  const std::type_info* thrown;
  bool reachedInterruptedFrame = false;
  std::optional<bool> verdict;  // set once a frame decides
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* argument) {
  auto& walk = *static_cast<Walk*>(argument);
  int beforeInstruction = 0;
  const std::uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
  // The frames of the handler itself and of the signal trampoline come
  // first; the interrupted one is the frame whose address is no return
  // address.
  if (!walk.reachedInterruptedFrame) {
    if (beforeInstruction == 0 || ip != walk.interrupted) return _URC_NO_REASON;
    walk.reachedInterruptedFrame = true;
  }
  // A caller's address is the return address, just after its call.
  const std::uintptr_t instruction = beforeInstruction != 0 ? ip : ip - 1;
  const std::size_t edgeLength = beforeInstruction != 0 ? walk.edgeLength : 0;
  if (!InProgramImage(instruction)) {
    walk.verdict = true;
    return _URC_END_OF_STACK;
  }
  const auto* lsda = static_cast<const std::uint8_t*>(_Unwind_GetLanguageSpecificData(context));
  if (lsda == nullptr) return _URC_NO_REASON;
  switch (JudgeFrame(lsda, _Unwind_GetRegionStart(context), instruction, edgeLength, walk.thrown)) {
    case FrameVerdict::kPassesThrough: return _URC_NO_REASON;
    case FrameVerdict::kCatches: walk.verdict = true; return _URC_END_OF_STACK;
    case FrameVerdict::kCannotStart: walk.verdict = false; return _URC_END_OF_STACK;
  }
  return _URC_NO_REASON;
}

}  // namespace

bool ExceptionMayStartAt(std::uintptr_t address, std::size_t edgeLength, const std::type_info* thrown) {
  Walk walk{address, edgeLength, thrown, false, std::nullopt};
  _Unwind_Backtrace(VisitFrame, &walk);
  // A walk that never found the interrupted frame cannot judge it, and one
  // that ran off the stack found nothing that stops the exception: raise it
  // as any other exception would be.
  return walk.verdict.value_or(true);
}
