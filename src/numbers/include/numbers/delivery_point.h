#pragma once
// Whether an exception raised by a signal handler at the instruction it
// interrupted would unwind correctly: read from the program's unwind tables.
//
// g++ records in each function's exception table (LSDA) the instructions
// that may throw and what unwinding must do there. An exception that starts
// at an instruction outside those records ends in std::terminate, and one
// that starts where the function's code has already run a cleanup runs it
// again. A fault is therefore raised only where the interrupted instruction,
// and every call on the way up to the frame that catches the exception, is
// recorded.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

// True when an exception of class thrown (nullptr: a class unknown here,
// which only catch (...) is taken to catch) may be raised at address, the
// instruction that the signal now being handled interrupted. Walks the
// frames from there: each frame of the program image must have no
// exception table or record the instruction (for a caller, its call); the
// walk ends at the first frame whose records catch the exception, or at the
// first frame outside the program image, where the program's guarded entry
// points have already caught everything. False where a frame would end the
// process instead (no record, or a noexcept function).
//
// g++ records ranges of instructions; an instruction it did not mark itself
// may lie inside the range of its neighbours, whose cleanups need not be its
// own. When edgeLength is not 0, the interrupted instruction is such a one,
// that many bytes long, and counts only where a range begins or ends with it.
//
// Call only from the signal handler itself; allocates nothing.
bool ExceptionMayStartAt(std::uintptr_t address, std::size_t edgeLength, const std::type_info* thrown);
