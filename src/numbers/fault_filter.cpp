#include "numbers/fault_filter.h"

#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cstdint>

#include "numbers/exceptions.h"
#include "numbers/fpu.h"
#include "numbers/program_image.h"

namespace {

// x87 status word: the six exception flags, the error summary and busy bits.
constexpr std::uint16_t kX87ExceptionFlags = 0x003F;
constexpr std::uint16_t kX87ErrorSummary = 0x0080;
constexpr std::uint16_t kX87Busy = 0x8000;
// MXCSR: the six exception flags in bits 0-5, their masks six bits above
// bit 7, and the control bits (DAZ, masks, rounding, FZ).
constexpr std::uint32_t kMxcsrExceptionFlags = 0x003F;
constexpr int kMxcsrMaskShift = 7;
constexpr std::uint32_t kMxcsrControlBits = 0xFFC0;
// The run-time error of an integer overflow trap; no exception of its own.
constexpr int kRunErrorIntOverflow = 215;

// libgcc's lookup of the unwind entry (FDE) that covers an address; it
// reports the start of that function in func.
struct DwarfEhBases {
  void* tbase;
  void* dbase;
  void* func;
};
extern "C" const void* _Unwind_Find_FDE(void* pc, DwarfEhBases* bases);

struct sigaction previousAction;
bool installed = false;
std::atomic<unsigned long> maskedForeignFaults{0};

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
void MaskPendingFaults(ucontext_t* context) {
  auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr) return;
  const std::uint16_t x87Raised = state->swd & kX87ExceptionFlags & ~state->cwd;
  state->cwd = static_cast<std::uint16_t>(state->cwd | x87Raised);
  state->swd = static_cast<std::uint16_t>(state->swd & ~(x87Raised | kX87ErrorSummary | kX87Busy));
  const std::uint32_t sseMasks = (state->mxcsr >> kMxcsrMaskShift) & kMxcsrExceptionFlags;
  const std::uint32_t sseRaised = state->mxcsr & kMxcsrExceptionFlags & ~sseMasks;
  state->mxcsr = (state->mxcsr | (sseRaised << kMxcsrMaskShift)) & ~sseRaised;
  maskedForeignFaults.fetch_add(1, std::memory_order_relaxed);
}

void* FunctionStart(std::uintptr_t address) {
  DwarfEhBases bases{};
  if (_Unwind_Find_FDE(reinterpret_cast<void*>(address), &bases) == nullptr) return nullptr;
  return bases.func;
}

// The unit's address of the instruction that caused the fault. Some saves
// of the unit keep only its low 32 bits; the instruction then lies in the
// same 4 GiB as the one that signalled the fault.
std::uintptr_t CausingInstruction(std::uint64_t savedAddress, std::uintptr_t signalled) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  if ((savedAddress & ~kLow32) != 0) return savedAddress;
  return (signalled & ~kLow32) | savedAddress;
}

// Where the exception is to come from. An x87 fault is signalled by the
// next waiting instruction after the one that caused it, and g++ marks only
// the causing arithmetic as able to throw: unwinding from the signalling
// instruction would find no entry in the function's call-site table and
// end in std::terminate. When both lie in the same function the fault is
// moved back to the causing instruction, whose address the unit keeps.
// Faults that surface in another function (a wait in a callee, such as
// RoundToDouble) unwind from where they are signalled.
std::uintptr_t FaultOrigin(ucontext_t* context) {
  const auto signalled = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
  const auto* state = context->uc_mcontext.fpregs;
  if (state == nullptr || (state->swd & kX87ErrorSummary) == 0) return signalled;
  const std::uintptr_t causing = CausingInstruction(state->rip, signalled);
  if (causing == signalled || !InProgramImage(causing)) return signalled;
  void* function = FunctionStart(signalled);
  if (function == nullptr || function != FunctionStart(causing)) return signalled;
  context->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(causing);
  return causing;
}

void UnblockFaultSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGFPE);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void OnFloatingPointFault(int /*signal*/, siginfo_t* info, void* rawContext) {
  auto* context = static_cast<ucontext_t*>(rawContext);
  const int runError = RunErrorOf(info->si_code);
  if (runError == 0) return DeclineFault(info);
  const auto faultAddress = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
  if (!InProgramImage(faultAddress)) {
    if (IsFloatingPointFault(info->si_code)) return MaskPendingFaults(context);
    return DeclineFault(info);
  }
  const std::uintptr_t origin = FaultOrigin(context);
  // The handler runs on a fresh unit, and the throw below never returns
  // through the kernel's restore of the interrupted one: the thread goes on
  // with the unit as the handler leaves it.
  SysResetFPU();
  // Leaving by an exception skips the restore of the signal mask as well.
  UnblockFaultSignal();
  RunError(runError, reinterpret_cast<void*>(origin),
           reinterpret_cast<void*>(context->uc_mcontext.gregs[REG_RBP]));
}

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

void RestoreProgramFPU() {
  const bool x87Kept = SameControlWord(Get8087CW(), Default8087CW);
  const bool sseKept = (GetMXCSR() & kMxcsrControlBits) == kProgramMxcsr;
  if (x87Kept && sseKept) return;
  Set8087CW(Default8087CW);
  SetMXCSR(kProgramMxcsr);
}

unsigned long MaskedForeignFaults() { return maskedForeignFaults.load(std::memory_order_relaxed); }
