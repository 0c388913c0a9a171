#pragma once
// The exception classes of the program, their message texts, and the road
// of a run-time error: ErrorProc turns its number into one of them, or,
// before InitExceptions, it ends the process.

#include <exception>
#include <string>
#include <typeinfo>

// The root of the program's exceptions: a class and a message text (UTF-8).
// Thrown by value, caught by reference.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const { return "Exception"; }
  // Where the exception was raised: the faulting instruction for a
  // floating-point fault, the constructing code otherwise.
  void* Address() const { return address_; }
  void SetAddress(void* address) { address_ = address; }

 private:
  std::string message_;
  void* address_ = nullptr;
};

#define CUBE_EXCEPTION_CLASS(Name, Base)                        \
  class Name : public Base {                                    \
   public:                                                      \
    using Base::Base;                                           \
    const char* ClassName() const override { return #Name; }    \
  }

CUBE_EXCEPTION_CLASS(EExternal, Exception);
CUBE_EXCEPTION_CLASS(EMathError, EExternal);
CUBE_EXCEPTION_CLASS(EInvalidOp, EMathError);
CUBE_EXCEPTION_CLASS(EOverflow, EMathError);
CUBE_EXCEPTION_CLASS(EInterror, EExternal);
CUBE_EXCEPTION_CLASS(EDivByZero, EInterror);
CUBE_EXCEPTION_CLASS(EConvertError, Exception);
CUBE_EXCEPTION_CLASS(EAbort, Exception);

#undef CUBE_EXCEPTION_CLASS

// The message texts of the program's exceptions, as Format patterns.
inline constexpr char SInvalidFloat[] = "\"%s\" is an invalid float";
inline constexpr char SDivByZero[] = "Division by zero";
inline constexpr char SOverflow[] = "Floating point overflow";
inline constexpr char SUnderflow[] = "Floating point underflow";
inline constexpr char SInvalidOp[] = "Invalid floating point operation";
inline constexpr char SUnknownRunTimeError[] = "Unknown Run-Time error : %3.3d";

// Run-time error numbers of the floating-point faults.
inline constexpr int kRunErrorDivByZero = 200;
inline constexpr int kRunErrorOverflow = 205;
inline constexpr int kRunErrorUnderflow = 206;
inline constexpr int kRunErrorInvalidOp = 207;
// The exit code of an exception that nothing handled.
inline constexpr int kRunErrorUnhandledException = 217;

// Turns a run-time error number into an exception raised at address/frame.
using TErrorProc = void (*)(int errorNumber, void* address, void* frame);
// Empty until InitExceptions.
extern TErrorProc ErrorProc;

// Raises the exception that belongs to errorNumber; never returns.
[[noreturn]] void RunErrorToExcept(int errorNumber, void* address, void* frame);
// The class of the exception RunErrorToExcept raises for errorNumber.
const std::type_info& RunErrorExceptionClass(int errorNumber);
// Sets ErrorProc to RunErrorToExcept.
void InitExceptions();

// Raises the error through ErrorProc; while ErrorProc is empty, reports it
// with HaltOnRunError.
[[noreturn]] void RunError(int errorNumber, void* address, void* frame);

// Writes to standard output "Runtime error N at $" and the address as 16
// upper-case hex digits, a line that locates the address, an empty line,
// and ends the process with N as its exit code. Safe to call from the
// SIGFPE handler for a fault in the program's own code.
[[noreturn]] void HaltOnRunError(int errorNumber, void* address);
