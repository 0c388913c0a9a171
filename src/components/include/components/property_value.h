#pragma once
// The values of stored properties, taken as the type a property needs.
// Each throws EReadError("Invalid property value") for another type.

#include <cstdint>
#include <string>

#include "components/component_stream.h"

int IntegerValue(const StreamValue& value);
const std::string& StringValue(const StreamValue& value);
bool BooleanValue(const StreamValue& value);
