// The program, started as usual, with every click of its button written to
// standard output, so that a test can follow the key and mouse roads under
// a real window system.

#include <cstdio>

#include "resources/program_resources.h"
#include "startup.h"
#include "unit1.h"

int main() {
  RunProgram(ProgramResources(), [](TForm1& form) {
    TNotifyEvent handler = form.Button1->OnClick;
    form.Button1->OnClick = [handler](TObject* sender) {
      std::puts("click");
      std::fflush(stdout);
      handler(sender);
    };
  });
}
