// vorq in the browser: the planetarium on the page's canvas.
#include <emscripten.h>
#include <unistd.h>

#include "backends/web/saved_settings.h"
#include "shell/shell.h"

namespace {

// Tells the page that the program has ended, so that it can say so and offer a new start.
// clang-format off
EM_JS(void, tell_page_program_ended, (int status), {
  if (Module['onProgramEnd']) Module['onProgramEnd'](status);
});
// clang-format on

}  // namespace

int main() {
  int status = 1;
  if (chdir(program_folder) == 0) {
    restore_settings();
    status = vorq_main();
    keep_settings();
  }
  tell_page_program_ended(status);
  return status;
}
