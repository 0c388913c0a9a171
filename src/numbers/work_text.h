#pragma once
// The digit generator's work text: a short string on the stack, addressed
// from position 1 like the texts it builds. Every operation stays within the
// 255 characters of storage; what would go beyond is dropped.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "numbers/str_real.h"

class WorkText {
 public:
  static constexpr int kCapacity = ShortString::kCapacity;

  // The storage is left as it is, not zero-filled: every character is
  // written before it is read.
  WorkText() {}

  int Length() const { return length_; }
  std::string_view View() const { return {text_.chars, static_cast<std::size_t>(length_)}; }

  // The character at position (1 to kCapacity), whether or not it lies
  // within the current length: digits are written ahead of the length.
  char& At(int position) { return text_.chars[Clamp(position, 1, kCapacity) - 1]; }
  char At(int position) const { return text_.chars[Clamp(position, 1, kCapacity) - 1]; }

  // Writes count copies of c from position on, whether or not they lie
  // within the current length; what would go beyond the storage is dropped.
  void Fill(int position, char c, int count) {
    if (count <= 0) return;
    const int first = Clamp(position, 1, kCapacity + 1);
    const int last = Clamp(position + count, 1, kCapacity + 1);
    std::fill(text_.chars + first - 1, text_.chars + last - 1, c);
  }

  void SetLength(int length) { length_ = Clamp(length, 0, kCapacity); }
  void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }
  void Append(std::string_view text) { Insert(length_ + 1, text); }
  void AppendRepeated(char c, int count) { InsertRepeated(length_ + 1, c, count); }

  // Inserts before position; a position past the end appends.
  void Insert(int position, std::string_view text) {
    const int at = Clamp(position, 1, length_ + 1) - 1;
    const int count = std::min(static_cast<int>(text.size()), kCapacity - at);
    if (count <= 0) return;
    // The characters from at on move right; those pushed past the capacity drop.
    const int kept = std::min(length_ - at, kCapacity - at - count);
    if (kept > 0) {
      std::memmove(text_.chars + at + count, text_.chars + at, static_cast<std::size_t>(kept));
    }
    std::memcpy(text_.chars + at, text.data(), static_cast<std::size_t>(count));
    length_ = at + count + kept;
  }
  void InsertRepeated(int position, char c, int count) {
    char run[kCapacity];
    const int n = Clamp(count, 0, kCapacity);
    std::fill_n(run, n, c);
    Insert(position, std::string_view(run, static_cast<std::size_t>(n)));
  }

  // Deletes count characters from position; nothing outside the text.
  void Delete(int position, int count = 1) {
    if (position < 1 || position > length_ || count <= 0) return;
    const int at = position - 1;
    const int n = std::min(count, length_ - at);
    std::copy(text_.chars + at + n, text_.chars + length_, text_.chars + at);
    length_ -= n;
  }

  // The position of the first c, or 0.
  int Find(char c) const {
    const auto index = View().find(c);
    return index == std::string_view::npos ? 0 : static_cast<int>(index) + 1;
  }

  void CopyTo(ShortString& result) const {
    std::copy_n(text_.chars, length_, result.chars);
    result.length = static_cast<std::uint8_t>(length_);
  }

 private:
  static constexpr int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
  }

  ShortString text_;
  int length_ = 0;
};
