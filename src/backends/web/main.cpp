// vorq in the browser: the planetarium on the page's canvas. The page passes
// its switches as the options of the native programs: --names, --night.
#include <emscripten.h>
#include <unistd.h>

#include <cstring>

#include "backends/web/saved_settings.h"
#include "display/star_names.h"
#include "platform/screen.h"
#include "shell/shell.h"

namespace {

// Tells the page that the program has ended, so that it can say so and offer a new start.
// clang-format off
EM_JS(void, tell_page_program_ended, (int status), {
  if (Module['onProgramEnd']) Module['onProgramEnd'](status);
});
// clang-format on

void take_page_switches(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--names") == 0) star_names_on = 1;
    if (std::strcmp(argv[i], "--night") == 0) night_mode = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  take_page_switches(argc, argv);
  int status = 1;
  if (chdir(program_folder) == 0) {
    restore_settings();
    status = vorq_main();
    keep_settings();
  }
  tell_page_program_ended(status);
  return status;
}
