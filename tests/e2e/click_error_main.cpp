// The program, started as usual, with a button whose every click is written
// to standard output and then fails as a bad side length does, so that a
// test can answer the error dialog under a real window system.

#include <cstdio>

#include "numbers/exceptions.h"
#include "resources/program_resources.h"
#include "startup.h"
#include "unit1.h"

int main() {
  RunProgram(ProgramResources(), [](TForm1& form) {
    form.Button1->OnClick = [](TObject*) {
      std::puts("click");
      std::fflush(stdout);
      throw EConvertError("\"abc\" is an invalid float");
    };
  });
}
