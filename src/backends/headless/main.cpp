// vorq-headless [OPTION]... [SCRIPT]: the planetarium driven by a script (or standard input).
#include <cstdio>
#include <iostream>

#include "backends/command_line/command_line.h"
#include "backends/headless/headless.h"
#include "backends/headless/render.h"
#include "shell/shell.h"

namespace {

constexpr const char* usage_head = R"(Usage: vorq-headless [--planets] [--names] [--night] [SCRIPT]
The planetarium with its screen in memory and virtual time, driven by SCRIPT
(or standard input).

Options:
)";

constexpr const char* usage_tail = R"(  --help               show this help and exit
  --version            show the version and exit

Script lines: date Y M D, wait MS, down KEY, up KEY, tap KEY, type TEXT, and
the reports snap FILE, frame FILE, state FILE, visible FILE; KEY is a name
such as Space, PgUp or Left, or a make code 0x00 to 0x7F (see vorq(6)).
The data files are read, and the settings kept in vorq.ini, in the current
folder. Exit status: the program's; 2 for a script error, 3 when the script
runs out before the program ends.
)";

}  // namespace

int main(int argc, char** argv) {
  // The pictures' options are part of the help.
  const std::string help = std::string(usage_head) + display_options_help + usage_tail + "\n" + render_help;
  if (int status = answer_standard_options(argc, argv, "vorq-headless", help.c_str()); status != keep_running)
    return status;
  if (is_render_command(argc, argv)) return render_main(argc, argv);
  while (argc > 1 && take_display_option(argv[1])) {
    --argc;
    ++argv;
  }
  if (argc > 2) return refuse_argument("vorq-headless", argv[2]);
  if (argc == 2 && is_option(argv[1])) return refuse_argument("vorq-headless", argv[1]);
  std::FILE* in = argc == 2 ? std::fopen(argv[1], "r") : stdin;
  if (!in) {
    std::cerr << "vorq-headless: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::string error;
  if (!read_script(in, &error)) {
    std::cerr << "vorq-headless: " << error << "\n";
    return 2;
  }
  return vorq_main();
}
