// vorq: the planetarium in an SDL2 window; --planets adds the Sun, the Moon
// and the planets, --names the bright stars' names, --night the red colours.
#include <string>

#include "backends/command_line/command_line.h"
#include "shell/shell.h"

namespace {

constexpr const char* usage_head = R"(Usage: vorq [OPTION]...
A small interactive planetarium: the sky over one place at one instant.

Options:
)";

constexpr const char* usage_tail = R"(  --help               show this help and exit
  --version            show the version and exit

Keys:
  Left, Right          turn the view
  Up, Down             raise or lower the view
  Page Up, Page Down   step the instant forwards or backwards
  Enter                fade the constellations in or out
  Del                  brighter rendering on or off
  Space                the settings dialog
  Esc, F1, F10         the help panel
  Q                    quit, saving the settings
  F11, Alt+Enter       fullscreen on or off (the window's own keys)

The data files are read, and the settings kept in vorq.ini, in the current
folder (the installed vorq command runs it in ~/.local/share/vorq).
)";

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = std::string(usage_head) + display_options_help + usage_tail;
  if (int status = answer_standard_options(argc, argv, "vorq", usage.c_str()); status != keep_running) return status;
  for (int i = 1; i < argc; ++i) {
    if (!take_display_option(argv[i])) return refuse_argument("vorq", argv[i]);
  }
  return vorq_main();
}
