// vorq: the planetarium in an SDL2 window; --planets adds the Sun, the Moon
// and the planets, --names the bright stars' names, --night the red colours,
// --city and --now set the place, zone and instant.
#include <string>

#include "requests/command_line/command_line.h"
#include "requests/places/here_and_now.h"
#include "requests/sky_link/tonight.h"
#include "shell/shell.h"

namespace {

// The help text is cut in two so that display_options_help can continue the option list before
// usage_tail takes it up again at --city.
constexpr const char* usage_head = R"(Usage: vorq [OPTION]...
A small interactive planetarium: the sky over one place at one instant.

Options:
)";

constexpr const char* usage_tail = R"(  --city NAME          the place and time zone of a city (also --citta):
                       Roma, Monaco di Baviera, München, "Paris, US"; the
                       zone follows summer time as the instant moves, until
                       a zone is typed in the settings dialog
  --now                start at the current minute, not today at 22:00
                       (also --adesso)
  --help               show this help and exit
  --version            show the version and exit

Keys:
  Left, Right          turn the view
  Up, Down             raise or lower the view
  Page Up, Page Down   step the instant forwards or backwards
  Enter                fade the constellations in or out
  N                    the bright stars' names on or off
  Del                  brighter rendering on or off
  Space                the settings dialog
  Esc, F1, F10         the help panel
  I                    the night's almanac (STASERA)
  Q                    quit, saving the settings
  F11, Alt+Enter       fullscreen on or off (the window's own keys)

The data files are read, and the settings kept in vorq.ini, in the current
folder (the installed vorq command runs it in ~/.local/share/vorq).
)";

// Works in stages: the standard options, then the tonight command, which gets the whole command
// line to itself, and last the window's options one by one. Each stage can end the run with its
// own status, so vorq_main starts only once every argument has been accepted.
int window_main(int argc, char** argv) {
  const std::string usage = std::string(usage_head) + display_options_help + usage_tail + "\n" + tonight_help;
  if (int status = answer_standard_options(argc, argv, "vorq", usage.c_str()); status != keep_running) return status;
  if (is_tonight_command(argc, argv)) return tonight_main("vorq", argc, argv);
  HereAndNow here_and_now;
  for (int i = 1; i < argc; ++i) {
    // The result is 1 for an option taken, 0 for one that is not of this group, and otherwise the
    // exit status. i goes by address so that it can be moved past a value: after --city Roma the
    // loop need not meet Roma as an option.
    const int taken = take_here_and_now_option("vorq", argc, argv, &i, &here_and_now);
    if (taken == 1) continue;
    if (taken != 0) return taken;
    if (!take_display_option(argv[i])) return refuse_argument("vorq", argv[i]);
  }
  // Waits for the end of the loop, so --city and --now act together in whichever order they were
  // typed.
  if (int status = start_here_and_now("vorq", here_and_now); status != 0) return status;
  return vorq_main();
}

}  // namespace

int main(int argc, char** argv) { return run_program("vorq", window_main, argc, argv); }
