/*
 * Scans a command line for the standard options and words the refusal of an argument. Neither
 * function exits: each returns a status, and the caller goes on only when answer_standard_options
 * gives keep_running.
 */
#include "backends/command_line/command_line.h"

#include <cstdio>
#include <cstring>

#include "version.h"

int answer_standard_options(int argc, char** argv, const char* name, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", name, program_version);
      return 0;
    }
  }
  return keep_running;
}

// A lone "-" is not an option, nor is an empty argument, whose first character is already the end.
bool is_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

int refuse_argument(const char* name, const char* argument) {
  const char* what = is_option(argument) ? "unrecognized option" : "unexpected argument";
  std::fprintf(stderr, "%s: %s '%s' (try '%s --help')\n", name, what, argument, name);
  return usage_error_status;
}
