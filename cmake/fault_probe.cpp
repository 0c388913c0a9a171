// Built and run at configure time with the project's flags. The program's
// floating-point faults are C++ exceptions thrown by its SIGFPE handler; that
// holds only when g++ marks floating-point instructions as able to throw
// (-fnon-call-exceptions with trapping math). Exits with 0 when an overflow
// in a function with a local object arrives as the exception and the
// object's destructor has run exactly once.
#include <pthread.h>
#include <signal.h>

#include <cstdint>

#if defined(__clang__) || !defined(__GNUC__)
#error "the floating-point fault handling needs g++"
#endif
#if defined(__FAST_MATH__)
#error "-ffast-math (or -Ofast) lets g++ assume that no floating-point instruction faults"
#endif
#if defined(__NO_TRAPPING_MATH__)
#error "-fno-trapping-math lets g++ assume that no floating-point instruction faults"
#endif

namespace {

struct Fault {};

int liveObjects = 0;

struct Counted {
  Counted() { ++liveObjects; }
  ~Counted() { --liveObjects; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

void ThrowFromFault(int, siginfo_t*, void*) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGFPE);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  throw Fault{};
}

volatile double large = 1e308;
volatile double sink;

// SSE faults are precise: the multiplication itself traps.
__attribute__((noinline)) void Overflow() {
  Counted counted;
  sink = large * 10.0;
}

}  // namespace

int main() {
  struct sigaction action {};
  action.sa_sigaction = ThrowFromFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  // Overflow, zero divide and invalid operation unmasked, in both units.
  const std::uint32_t mxcsr = 0x1900;
  const std::uint16_t controlWord = 0x1332;
  asm volatile("ldmxcsr %0\n\tfldcw %1" : : "m"(mxcsr), "m"(controlWord));
  try {
    Overflow();
    return 2;  // no fault arrived
  } catch (const Fault&) {
  }
  return liveObjects == 0 ? 0 : 3;
}
