// vorq-headless [OPTION]... [SCRIPT]: the planetarium driven by a script (or standard input).
#include <cstdio>
#include <iostream>
#include <string>

#include "backends/headless/headless.h"
#include "backends/headless/render.h"
#include "requests/command_line/command_line.h"
#include "requests/places/here_and_now.h"
#include "requests/sky_link/tonight.h"
#include "shell/shell.h"

namespace {

// Ends at "Options:" because display_options_help is joined on next, and usage_tail carries on the
// same list.
constexpr const char* usage_head =
    R"(Usage: vorq-headless [--planets] [--names] [--night] [--constellations]
                     [--city NAME] [--now] [SCRIPT]
The planetarium with its screen in memory and virtual time, driven by SCRIPT
(or standard input).

Options:
)";

constexpr const char* usage_tail = R"(  --city NAME          the place and time zone of a city (also --citta); the
                       zone follows summer time as the instant moves
  --now                start at the current minute, not at 22:00 (also --adesso)
  --help               show this help and exit
  --version            show the version and exit

Script lines: date Y M D, wait MS, down KEY, up KEY, tap KEY, type TEXT, and
the reports snap FILE, frame FILE, state FILE, visible FILE; KEY is a name
such as Space, PgUp or Left, or a make code 0x00 to 0x7F (see vorq(6)).
The data files are read, and the settings kept in vorq.ini, in the current
folder. Exit status: the program's; 2 for a script error, 3 when the script
runs out before the program ends.
)";

// The help names the program by the command the user typed (the installed
// vorq command runs it as "vorq --headless").
std::string naming_typed_command(std::string help) {
  const std::string program = "vorq-headless";
  const std::string command = typed_command(program.c_str());
  // Each search resumes after the inserted command. The command may itself contain
  // "vorq-headless", and searching again from the same place would then never end.
  for (size_t at = help.find(program); at != std::string::npos; at = help.find(program, at + command.size()))
    help.replace(at, program.size(), command);
  return help;
}

// The first match decides: help or version, then the tonight and render commands, then a script
// run. The script is loaded before the start is set, and vorq_main comes last.
int headless_main(int argc, char** argv) {
  // The pictures' options are part of the help.
  const std::string help = naming_typed_command(std::string(usage_head) + display_options_help + usage_tail + "\n" +
                                                tonight_help + "\n" + render_help);
  // Looks through the whole line first, so "--city --help" prints the help instead of taking
  // "--help" as a city's name.
  if (int status = answer_standard_options(argc, argv, "vorq-headless", help.c_str()); status != keep_running)
    return status;
  if (is_tonight_command(argc, argv)) return tonight_main("vorq-headless", argc, argv);
  if (is_render_command(argc, argv)) return render_main(argc, argv);
  HereAndNow here_and_now;
  const char* script_name = nullptr;
  for (int i = 1; i < argc; ++i) {
    // Passes i by address, so that an option with a value can move the loop past it. 1 means taken
    // and 0 not one of its options; anything else is the status to end with.
    const int taken = take_here_and_now_option("vorq-headless", argc, argv, &i, &here_and_now);
    if (taken == 1) continue;
    if (taken != 0) return taken;
    // Display options count only before the script's name: "--night a.txt" is taken, while "a.txt
    // --night" is refused below, as is a second name.
    if (!script_name && take_display_option(argv[i])) continue;
    if (is_option(argv[i]) || script_name) return refuse_argument("vorq-headless", argv[i]);
    script_name = argv[i];
  }
  std::FILE* in = script_name ? std::fopen(script_name, "r") : stdin;
  if (!in) {
    std::cerr << "vorq-headless: cannot read " << script_name << "\n";
    return 2;
  }
  std::string error;
  // Must come before script_sets_date, which asks about the loaded script. From here the script
  // owns the file, so it is not closed in this function.
  if (!read_script(in, &error)) {
    std::cerr << "vorq-headless: " << error << "\n";
    return 2;
  }
  // A script's date and the current minute would each set the start: neither wins silently.
  if (here_and_now.now && script_sets_date()) {
    std::cerr << "vorq-headless: --now: the script sets its own date; give one or the other\n";
    return 2;
  }
  if (int status = start_here_and_now("vorq-headless", here_and_now); status != 0) return status;
  return vorq_main();
}

}  // namespace

// Goes through run_program so that running out of memory ends in one line and status 1.
int main(int argc, char** argv) { return run_program("vorq-headless", headless_main, argc, argv); }
