// The options every vorq program answers the GNU way: --help, --version, and
// one line on standard error for an argument it does not take.
#pragma once
#include <cstdlib>

// What answer_standard_options returns when the program should go on.
constexpr int keep_running = -1;
// The exit status of a command line the program does not take.
constexpr int usage_error_status = 2;

// The command the user typed to run the program named program, for the texts
// that name it (the usage, "try '... --help'"): the one the installed vorq
// command gives in VORQ_COMMAND ("vorq --headless"), else the program's name.
inline const char* typed_command(const char* program) {
  const char* command = std::getenv("VORQ_COMMAND");
  return command && *command ? command : program;
}
// Answers --help (the usage text, then where to report bugs) or --version
// ("NAME VERSION", the copyright and the licence), whichever comes first among
// the arguments, on standard output. Returns 0 when one was answered, 1 (a line
// on standard error) when it could not be written, else keep_running.
int answer_standard_options(int argc, char** argv, const char* name, const char* usage);
// Whether an argument is an option (starts with "-" and is more than "-").
bool is_option(const char* argument);
// Refuses an argument with one line on standard error naming it (an option is
// "unrecognized", anything else "unexpected") and the typed command's --help.
// Returns usage_error_status.
int refuse_argument(const char* name, const char* argument);
// Runs a program's main; memory that cannot be had ends it with one line on
// standard error and status 1, never in an abort.
int run_program(const char* name, int (*program_main)(int, char**), int argc, char** argv);
// Takes one of the display options both native programs answer: --planets,
// --names (or --nomi), --night (or --notte), --precise (or --preciso) and
// --constellations. Returns whether it was one.
bool take_display_option(const char* argument);
// Their lines of --help.
extern const char* const display_options_help;
