/*
 * Answers the arguments that programs share and tells the caller through return values whether to
 * go on, so nothing here ends the process itself. Answers go to standard output, complaints to
 * standard error with the program's name in front. The display options are kept as global flags,
 * such as night_mode, which slot_colour reads for each colour it gives.
 */
#include "requests/command_line/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "display/star_names.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/message_text.h"
#include "version.h"

namespace {

// An answer that did not reach standard output (a full disk, a closed pipe)
// is a failure, told as GNU tools tell it.
int flushed_answer(const char* name) {
  // Printed text may still sit in the buffer, so it is pushed out here, where a failure can still
  // change the exit status. ferror also catches a write that failed earlier, during printf.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(errno));
  return 1;
}

}  // namespace

int answer_standard_options(int argc, char** argv, const char* name, const char* usage) {
  // Other arguments are passed over, so --help is answered even after one that the program would
  // refuse.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\nReport bugs to: %s\n", usage, program_bug_address);
      return flushed_answer(name);
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n%s\n%s\n", name, program_version, program_copyright, program_licence);
      return flushed_answer(name);
    }
  }
  return keep_running;
}

int run_program(const char* name, int (*program_main)(int, char**), int argc, char** argv) {
  try {
    // Only bad_alloc is caught; another exception passes on to the caller.
    return program_main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", name);
    return 1;
  }
}

// An empty argument fails the first test, so its second character is never read.
bool is_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

int refuse_argument(const char* name, const char* argument) {
  const char* what = is_option(argument) ? "unrecognized option" : "unexpected argument";
  std::fprintf(stderr, "%s: %s '%s' (try '%s --help')\n", name, what, printable_excerpt(argument).c_str(),
               typed_command(name));
  return usage_error_status;
}

bool take_display_option(const char* argument) {
  const auto is = [argument](const char* name) { return std::strcmp(argument, name) == 0; };
  // Flags are only switched on, so order and repeats do not matter; a false result leaves them all
  // as they were.
  if (is("--planets")) {
    planets_on = true;
  } else if (is("--names") || is("--nomi")) {
    star_names_on = true;
  } else if (is("--night") || is("--notte")) {
    night_mode = true;
  } else if (is("--precise") || is("--preciso")) {
    precise_sky = true;
  } else if (is("--constellations")) {
    start_with_constellations = true;
  } else {
    return false;
  }
  return true;
}

const char* const display_options_help =
    "  --planets            also show the Sun, the Moon, Mercury, Venus, Mars,\n"
    "                       Jupiter and Saturn\n"
    "  --names, --nomi      name the bright stars, in a grey of their own that\n"
    "                       stays when Enter fades the constellations (N shows\n"
    "                       and hides them)\n"
    "  --constellations     start with the constellation lines and names faded\n"
    "                       in, as after Enter\n"
    "  --night, --notte     night mode: every colour shown as a red of the same\n"
    "                       brightness, to keep the eyes used to the dark\n"
    "  --precise, --preciso the accurate sky: the apparent sidereal time and the\n"
    "                       stars at their places of the date\n";
