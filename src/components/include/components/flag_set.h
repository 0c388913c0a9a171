/*
 * Each member is one bit of a 32-bit word, so a set can be built at compile time from a brace
 * list, and including, excluding, testing and comparing are single bit operations.
 */
#pragma once
// A small set of the members of an enumeration, as the library's flags use.

#include <cstdint>
#include <initializer_list>

template <class Enum>
class TFlagSet {
 public:
  constexpr TFlagSet() = default;
  constexpr TFlagSet(std::initializer_list<Enum> members) {
    for (Enum member : members) Include(member);
  }

  constexpr void Include(Enum member) { bits_ |= Bit(member); }
  constexpr void Exclude(Enum member) { bits_ &= ~Bit(member); }
  constexpr bool Contains(Enum member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TFlagSet, TFlagSet) = default;

 private:
  // Member values must lie from 0 to 31; a member of value 2 is bit 0x4.
  static constexpr std::uint32_t Bit(Enum member) { return 1u << static_cast<unsigned>(member); }
  std::uint32_t bits_ = 0;
};
