// --tonight (--stasera): the night's almanac over a place, printed as the
// Italian table of the panel STASERA or, with --json, as one JSON object.
#pragma once
#include <string>

// Whether the command line asks for the night's almanac.
bool is_tonight_command(int argc, char** argv);
// Prints the almanac the options ask for. Returns the exit status: 0, 1 when
// the city file is missing or damaged, 2 (one line on standard error) for an
// option it does not take or an unknown city.
int tonight_main(const char* program, int argc, char** argv);
// The JSON object of Tonight (ui/tonight.h), in the form of --json.
std::string tonight_json();
// The lines of --help about --tonight.
extern const char* const tonight_help;
