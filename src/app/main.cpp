/*
 * Runs the program over its linked resources; RunProgram never returns.
 */
#include "resources/program_resources.h"
#include "startup.h"

int main() { RunProgram(ProgramResources()); }
