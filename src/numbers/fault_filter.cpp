#include "numbers/fault_filter.h"

#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "numbers/delivery_point.h"
#include "numbers/exceptions.h"
#include "numbers/fpu.h"
#include "numbers/program_image.h"

namespace {

// x87 status word: the six exception flags, the error summary and busy bits.
constexpr std::uint16_t kX87ExceptionFlags = 0x003F;
constexpr std::uint16_t kX87ErrorSummary = 0x0080;
constexpr std::uint16_t kX87Busy = 0x8000;
// The flags in the order the unit reports them: invalid operation (stack
// faults included), zero divide, denormal, overflow, underflow, precision.
constexpr std::uint16_t kX87Invalid = 0x0001;
constexpr std::uint16_t kX87Denormal = 0x0002;
constexpr std::uint16_t kX87ZeroDivide = 0x0004;
constexpr std::uint16_t kX87Overflow = 0x0008;
constexpr std::uint16_t kX87Underflow = 0x0010;
// MXCSR: the six exception flags in bits 0-5, their masks six bits above
// bit 7.
constexpr std::uint32_t kMxcsrExceptionFlags = 0x003F;
constexpr int kMxcsrMaskShift = 7;
// The run-time error of an integer overflow trap; no exception of its own.
constexpr int kRunErrorIntOverflow = 215;

struct sigaction previousAction;
bool installed = false;
std::atomic<unsigned long> maskedForeignFaults{0};

// The run-time error of a fault of the program's code that could not be
// raised where it was signalled; RaiseDeferredFault raises it. 0 when none
// waits.
thread_local int deferredRunError = 0;

// The run-time error for a SIGFPE code; 0 when the code has none.
int RunErrorOf(int siCode) {
  switch (siCode) {
    case FPE_FLTOVF: return kRunErrorOverflow;
    case FPE_FLTUND: return kRunErrorUnderflow;
    case FPE_FLTDIV: return kRunErrorDivByZero;
    case FPE_FLTINV:
    case FPE_FLTRES:
    case FPE_FLTSUB: return kRunErrorInvalidOp;
    case FPE_INTDIV: return kRunErrorDivByZero;
    case FPE_INTOVF: return kRunErrorIntOverflow;
    default: return 0;
  }
}

// The run-time error of the unmasked x87 exceptions raised in a status
// word, in the order the system reports them; 0 when none is.
int RunErrorOfX87(std::uint16_t status, std::uint16_t control) {
  const std::uint16_t raised = status & ~control & kX87ExceptionFlags;
  if ((raised & kX87Invalid) != 0) return RunErrorOf(FPE_FLTINV);
  if ((raised & kX87ZeroDivide) != 0) return RunErrorOf(FPE_FLTDIV);
  if ((raised & kX87Overflow) != 0) return RunErrorOf(FPE_FLTOVF);
  if ((raised & (kX87Underflow | kX87Denormal)) != 0) return RunErrorOf(FPE_FLTUND);
  if (raised != 0) return RunErrorOf(FPE_FLTRES);
  return 0;
}

bool IsFloatingPointFault(int siCode) {
  return siCode == FPE_FLTOVF || siCode == FPE_FLTUND || siCode == FPE_FLTDIV ||
         siCode == FPE_FLTINV || siCode == FPE_FLTRES || siCode == FPE_FLTSUB;
}

// Hands the signal to the system's default action: a hardware fault repeats
// when the handler returns, a sent signal is raised again once unblocked.
void DeclineFault(const siginfo_t* info) {
  signal(SIGFPE, SIG_DFL);
  if (info->si_code <= 0) raise(SIGFPE);
}

// Masks, in the interrupted context, every unmasked exception whose flag is
// set, and clears those flags: the instruction then completes with the
// masked default when the handler returns.
void MaskRaisedFaults(ucontext_t* context) {
  auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr) return;
  const std::uint16_t x87Raised = state->swd & kX87ExceptionFlags & ~state->cwd;
  state->cwd = static_cast<std::uint16_t>(state->cwd | x87Raised);
  state->swd = static_cast<std::uint16_t>(state->swd & ~(x87Raised | kX87ErrorSummary | kX87Busy));
  const std::uint32_t sseMasks = (state->mxcsr >> kMxcsrMaskShift) & kMxcsrExceptionFlags;
  const std::uint32_t sseRaised = state->mxcsr & kMxcsrExceptionFlags & ~sseMasks;
  state->mxcsr = (state->mxcsr | (sseRaised << kMxcsrMaskShift)) & ~sseRaised;
}

// The half of an address that every save of the unit keeps.
constexpr std::uint64_t kLow32Bits = 0xFFFFFFFF;

// The unit's address of the instruction that caused the fault. Some saves
// of the unit keep only its low 32 bits; the instruction then lies in the
// same 4 GiB as the one that signalled the fault.
std::uintptr_t CausingInstruction(std::uint64_t savedAddress, std::uintptr_t signalled) {
  if ((savedAddress & ~kLow32Bits) != 0) return savedAddress;
  return (signalled & ~kLow32Bits) | savedAddress;
}

// An x87 instruction as far as the filter needs it.
struct X87Instruction {
  std::size_t length = 0;  // 0: no x87 instruction
  // g++ itself marks it as able to throw: arithmetic and comparisons, and
  // accesses through a pointer. Loads of constants, register moves and
  // accesses to the stack frame or to static data it does not mark.
  bool markedByCompiler = false;
};

// Decodes fwait, or an escape byte D8-DF after optional prefixes, a ModRM
// byte and the memory operand's SIB byte and displacement (x87 instructions
// have no immediate).
X87Instruction DecodeX87(std::uintptr_t address) {
  constexpr std::uint8_t kWait = 0x9B;
  constexpr std::uint8_t kFirstEscape = 0xD8;
  constexpr std::uint8_t kLastEscape = 0xDF;
  constexpr std::uint8_t kRexBase = 0x01;  // REX.B extends the base register
  constexpr std::uint8_t kRegisterOperand = 3;
  constexpr std::uint8_t kSibFollows = 4;  // as base: rsp
  constexpr std::uint8_t kNoBase = 5;      // rip-relative, or no base after a SIB byte; as base: rbp
  constexpr std::size_t kDisplacement8 = 1;
  constexpr std::size_t kDisplacement32 = 4;
  const auto* start = reinterpret_cast<const std::uint8_t*>(address);
  if (*start == kWait) return {1, false};
  const std::uint8_t* bytes = start;
  std::uint8_t rex = 0;
  while (*bytes == 0x66 || *bytes == 0x67 || *bytes == 0x2E || *bytes == 0x3E || *bytes == 0x26 ||
         *bytes == 0x36 || *bytes == 0x64 || *bytes == 0x65 || (*bytes & 0xF0) == 0x40) {
    if ((*bytes & 0xF0) == 0x40) rex = *bytes;
    ++bytes;
  }
  const std::uint8_t escape = *bytes;
  if (escape < kFirstEscape || escape > kLastEscape) return {};
  // D8, DA, DC and DE hold only arithmetic and comparisons.
  const bool arithmetic = (escape & 0x01) == 0;
  const std::uint8_t modRm = bytes[1];
  bytes += 2;
  const std::uint8_t mod = modRm >> 6;
  std::uint8_t base = modRm & 0x07;
  std::size_t length = static_cast<std::size_t>(bytes - start);
  if (mod == kRegisterOperand) return {length, arithmetic};
  bool hasBase = true;
  if (base == kSibFollows) {
    base = *bytes & 0x07;
    ++length;
    if (mod == 0 && base == kNoBase) {
      hasBase = false;
      length += kDisplacement32;
    }
  } else if (mod == 0 && base == kNoBase) {
    hasBase = false;  // rip-relative: static data
    length += kDisplacement32;
  }
  if (mod == 1) length += kDisplacement8;
  if (mod == 2) length += kDisplacement32;
  const bool frameBase = (rex & kRexBase) == 0 && (base == kSibFollows || base == kNoBase);
  return {length, arithmetic || (hasBase && !frameBase)};
}

// An x87 fault is signalled by the next waiting instruction after the one
// that caused it, which may lie in a library the program called. When the
// save kept only the low 32 bits of the cause, and the library lies in
// another 4 GiB than the program, the cause is the program's x87
// instruction at those low bits, if it has one there.
bool CausedByTheProgram(const ucontext_t* context, std::uintptr_t signalled) {
  const auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr || (state->swd & kX87ErrorSummary) == 0) return false;
  if (InProgramImage(CausingInstruction(state->rip, signalled))) return true;
  if ((state->rip & ~kLow32Bits) != 0) return false;
  const std::optional<std::uintptr_t> candidate =
      ProgramAddressWithLow32(static_cast<std::uint32_t>(state->rip));
  return candidate && DecodeX87(*candidate).length != 0;
}

// Where the instruction at address leads when it is an unconditional jump
// with a displacement; nothing otherwise.
std::optional<std::uintptr_t> JumpTarget(std::uintptr_t address) {
  constexpr std::uint8_t kJumpShort = 0xEB;
  constexpr std::uint8_t kJumpNear = 0xE9;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(address);
  if (bytes[0] == kJumpShort) return address + 2 + static_cast<std::uintptr_t>(static_cast<std::int8_t>(bytes[1]));
  if (bytes[0] != kJumpNear) return std::nullopt;
  std::int32_t displacement;
  std::memcpy(&displacement, bytes + 1, sizeof displacement);
  return address + 5 + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(displacement));
}

// The instruction that caused an x87 fault when nothing but jumps lies
// between it and the one that signals it: nothing of the program ran in
// between, so the fault may be raised at its cause as though the unit had
// reported it at once.
std::optional<std::uintptr_t> AdjacentCause(const ucontext_t* context, std::uintptr_t signalled) {
  constexpr int kMaxJumps = 4;
  const auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr || (state->swd & kX87ErrorSummary) == 0) return std::nullopt;
  const std::uintptr_t causing = CausingInstruction(state->rip, signalled);
  if (!InProgramImage(causing)) return std::nullopt;
  const std::size_t length = DecodeX87(causing).length;
  if (length == 0) return std::nullopt;
  std::uintptr_t next = causing + length;
  for (int jumps = 0; next != signalled && jumps < kMaxJumps; ++jumps) {
    const std::optional<std::uintptr_t> target = JumpTarget(next);
    if (!target || !InProgramImage(*target)) return std::nullopt;
    next = *target;
  }
  if (next != signalled) return std::nullopt;
  return causing;
}

// The class the exception of a run-time error will have; nullptr when
// ErrorProc is not the program's own.
const std::type_info* ExceptionClassOf(int runError) {
  return ErrorProc == RunErrorToExcept ? &RunErrorExceptionClass(runError) : nullptr;
}

// True when the exception of runError may be raised at the instruction the
// signal interrupted (see ExceptionMayStartAt for edgeLength). Before
// InitExceptions the error ends the process wherever it arrives.
bool MayRaiseAt(std::uintptr_t address, std::size_t edgeLength, int runError) {
  if (ErrorProc == nullptr) return true;
  return ExceptionMayStartAt(address, edgeLength, ExceptionClassOf(runError));
}

void UnblockFaultSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGFPE);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Raises the run-time error at the interrupted instruction: the exception
// unwinds from there through the interrupted function and its callers.
[[noreturn]] void RaiseAtInterruptedInstruction(const ucontext_t* context, int runError) {
  const auto address = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
  // The handler runs on a fresh unit, and the throw never returns through
  // the kernel's restore of the interrupted one: the thread goes on with
  // the unit as the handler leaves it, its register stack empty.
  SysResetFPU();
  // Leaving by an exception skips the restore of the signal mask as well.
  UnblockFaultSignal();
  RunError(runError, reinterpret_cast<void*>(address), reinterpret_cast<void*>(context->uc_mcontext.gregs[REG_RBP]));
}

// The fault cannot be raised where it was signalled: it is masked there
// and the thread goes on, the faulting operation's result being whatever
// the masked unit makes of it, until the next explicit point of the program
// (RaiseDeferredFault: the wait, the rounding to Double, the restore of the
// unit at each delivery from the widget set) raises it.
void Defer(ucontext_t* context, int runError) {
  MaskRaisedFaults(context);
  deferredRunError = runError;
}

// An SSE fault is precise: the arithmetic that g++ marked as able to throw
// signals it itself. An x87 fault is signalled by the next waiting
// instruction, which g++ may not have marked: such a one is trusted only at
// the edge of an unwind record (see ExceptionMayStartAt).
std::size_t EdgeLengthOfSignalling(const ucontext_t* context, std::uintptr_t signalled) {
  const auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr || (state->swd & kX87ErrorSummary) == 0) return 0;
  const X87Instruction instruction = DecodeX87(signalled);
  if (instruction.markedByCompiler) return 0;
  return instruction.length != 0 ? instruction.length : 1;
}

// A floating-point fault of the program's own code is raised where it was
// signalled if the unwinder can start there, else at its cause if nothing
// ran in between, else at the next explicit point.
void OnProgramFault(ucontext_t* context, std::uintptr_t signalled, int runError) {
  if (MayRaiseAt(signalled, EdgeLengthOfSignalling(context, signalled), runError)) {
    RaiseAtInterruptedInstruction(context, runError);
  }
  if (const std::optional<std::uintptr_t> causing = AdjacentCause(context, signalled)) {
    // The unwinder reads the interrupted address from this context.
    context->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(*causing);
    if (MayRaiseAt(*causing, 0, runError)) RaiseAtInterruptedInstruction(context, runError);
    context->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(signalled);
  }
  Defer(context, runError);
}

void OnFloatingPointFault(int /*signal*/, siginfo_t* info, void* rawContext) {
  auto* context = static_cast<ucontext_t*>(rawContext);
  const int runError = RunErrorOf(info->si_code);
  if (runError == 0) return DeclineFault(info);
  const auto signalled = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
  if (!IsFloatingPointFault(info->si_code)) {
    // Integer faults are precise and cannot be masked.
    if (!InProgramImage(signalled)) return DeclineFault(info);
    RaiseAtInterruptedInstruction(context, runError);
  }
  // While a deferred fault waits, the first one stays the one raised.
  if (deferredRunError != 0) return MaskRaisedFaults(context);
  if (InProgramImage(signalled)) return OnProgramFault(context, signalled, runError);
  if (CausedByTheProgram(context, signalled)) return Defer(context, runError);
  MaskRaisedFaults(context);
  maskedForeignFaults.fetch_add(1, std::memory_order_relaxed);
}

// The unit's state as fxsave stores it: control, status and the address of
// the last x87 instruction, in full.
struct alignas(16) SavedUnit {
  std::uint16_t control;
  std::uint16_t status;
  std::uint8_t tagAndOpcode[4];
  std::uint64_t lastInstruction;
  std::uint8_t rest[496];
};
static_assert(sizeof(SavedUnit) == 512, "fxsave writes 512 bytes");

}  // namespace

void InstallFaultFilter() {
  if (installed) return;
  RecordProgramImage();
  struct sigaction action {};
  action.sa_sigaction = OnFloatingPointFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, &previousAction);
  installed = true;
}

void RemoveFaultFilter() {
  if (!installed) return;
  sigaction(SIGFPE, &previousAction, nullptr);
  installed = false;
}

void RaiseDeferredFault() {
  const int runError = deferredRunError;
  if (runError == 0) return;
  deferredRunError = 0;
  SysResetFPU();
  RunError(runError, __builtin_return_address(0), __builtin_frame_address(0));
}

void RestoreProgramFPU() {
  RaiseDeferredFault();
  SavedUnit unit;
  asm volatile("fxsave64 %0" : "=m"(unit));
  // Starting afresh empties the register stack and drops a pending fault
  // along with any word foreign code has left.
  SysResetFPU();
  if ((unit.status & kX87ErrorSummary) == 0) return;
  // A pending fault that the program's own code caused, and that nothing
  // has waited for since, is raised so that it is not lost; one of foreign
  // code is dropped, as the filter masks those.
  const int runError = RunErrorOfX87(unit.status, unit.control);
  if (runError == 0 || !InProgramImage(unit.lastInstruction)) return;
  RunError(runError, reinterpret_cast<void*>(unit.lastInstruction), __builtin_frame_address(0));
}

unsigned long MaskedForeignFaults() { return maskedForeignFaults.load(std::memory_order_relaxed); }
