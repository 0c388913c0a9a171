#pragma once
// The message texts of the program's exceptions, as Format patterns.

inline constexpr char SInvalidFloat[] = "\"%s\" is an invalid float";
inline constexpr char SDivByZero[] = "Division by zero";
inline constexpr char SOverflow[] = "Floating point overflow";
inline constexpr char SUnderflow[] = "Floating point underflow";
inline constexpr char SInvalidOp[] = "Invalid floating point operation";
inline constexpr char SUnknownRunTimeError[] = "Unknown Run-Time error : %3.3d";
