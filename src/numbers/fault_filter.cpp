#include "numbers/fault_filter.h"

void InstallFaultFilter() {}
void RemoveFaultFilter() {}
