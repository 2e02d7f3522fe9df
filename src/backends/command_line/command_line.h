// The options every vorq program answers the GNU way: --help, --version, and
// one line on standard error for an argument it does not take.
#pragma once

// What answer_standard_options returns when the program should go on.
constexpr int keep_running = -1;
// The exit status of a command line the program does not take.
constexpr int usage_error_status = 2;

// Answers --help (the usage text) or --version ("NAME VERSION"), whichever
// comes first among the arguments, on standard output. Returns 0 when one was
// answered, 1 (a line on standard error) when it could not be written, else
// keep_running.
int answer_standard_options(int argc, char** argv, const char* name, const char* usage);
// Whether an argument is an option (starts with "-" and is more than "-").
bool is_option(const char* argument);
// Refuses an argument with one line on standard error naming it (an option is
// "unrecognized", anything else "unexpected"). Returns usage_error_status.
int refuse_argument(const char* name, const char* argument);
// Runs a program's main; memory that cannot be had ends it with one line on
// standard error and status 1, never in an abort.
int run_program(const char* name, int (*program_main)(int, char**), int argc, char** argv);
// Takes one of the display options both native programs answer: --planets,
// --names (or --nomi) and --night (or --notte). Returns whether it was one.
bool take_display_option(const char* argument);
// Their lines of --help.
extern const char* const display_options_help;
