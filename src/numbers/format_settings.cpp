#include "numbers/format_settings.h"

TFormatSettings DefaultFormatSettings;

void InitInternational() {}
