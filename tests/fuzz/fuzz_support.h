// What the fuzz targets share: a scratch folder to run in, the program's
// data files, whole sessions of the headless twin, and the way to report a
// broken promise (an abort, which libFuzzer records with its input).
#pragma once
#include <string>

#include "support/data_file_names.h"

constexpr int data_file_count = static_cast<int>(data_file_names.size());

// Makes a fresh folder under the temporary folder the current directory, and
// removes it when the process ends normally. The targets call it before
// libFuzzer reads its arguments, so the folders given to a target (corpus,
// artifact prefix) must be absolute paths.
void enter_scratch_folder();
// The contents of the generated data file name, or an empty string when the build has none.
std::string generated_data_file(const char* name);
// Copies every generated data file into the current directory.
void copy_generated_data_files();
// Start-up of a target that runs whole sessions: a scratch folder with the
// data files, and the program's standard output (its banner) silenced.
void prepare_session_folder();
// Writes bytes to name in the current directory, replacing it.
void write_file(const char* name, const std::string& bytes);
// Puts back the values that the program gets only from its static
// initialisation, then runs the whole program in-process on the script lines
// keys (see headless.h), on 5 January 1997.
void run_session(const std::string& keys);
// Whether a message shows safely on a terminal: well-formed UTF-8 with no
// control character (C0, DEL or C1).
bool shows_safely(const std::string& text);
// Prints what went wrong and aborts.
[[noreturn]] void broken(const char* format, ...) __attribute__((format(printf, 1, 2)));
