/*
 * Each getter takes the wanted alternative out of the StreamValue variant and throws when another
 * type is stored, such as a string where an integer was wanted.
 */
#include "components/property_value.h"

namespace {

template <class Wanted>
const Wanted& ValueAs(const StreamValue& value) {
  const Wanted* wanted = std::get_if<Wanted>(&value);
  if (wanted == nullptr) throw EReadError("Invalid property value");
  return *wanted;
}

}  // namespace

int IntegerValue(const StreamValue& value) { return ValueAs<std::int32_t>(value); }
const std::string& StringValue(const StreamValue& value) { return ValueAs<std::string>(value); }
bool BooleanValue(const StreamValue& value) { return ValueAs<bool>(value); }
