/*
 * Gives fuzz targets a throwaway working directory, runs the program in-process from a script, and
 * ends the process when a check fails. File writes use names relative to the current directory, so
 * the scratch folder must be entered before data files are copied. Failures in any of these steps
 * go through broken, which does not return.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/headless/headless.h"
#include "display/planes.h"
#include "platform/graphics.h"
#include "shell/keyboard.h"
#include "shell/shell.h"
#include "state/sky_state.h"

namespace {

std::string scratch_folder;

void remove_scratch_folder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing; an exception leaving an exit handler
  // would terminate the process.
  std::filesystem::remove_all(scratch_folder, ignored);
}

}  // namespace

void enter_scratch_folder() {
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
  // afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "vorq-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) broken("cannot make a scratch folder");
  scratch_folder = pattern;
  std::atexit(remove_scratch_folder);
}

std::string generated_data_file(const char* name) {
  std::ifstream in(std::string(VORQ_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void copy_generated_data_files() {
  for (const char* name : data_file_names) {
    std::string bytes = generated_data_file(name);
    // A file the build lacks stays absent here instead of appearing as an empty one.
    if (!bytes.empty()) write_file(name, bytes);
  }
}

void prepare_session_folder() {
  enter_scratch_folder();
  copy_generated_data_files();
  if (!std::freopen("/dev/null", "w", stdout)) broken("cannot silence standard output");
}

void write_file(const char* name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) broken("cannot write %s", name);
}

void run_session(const std::string& keys) {
  // The virtual clock runs on from the previous session, so this one starts at its present.
  // One wait may not exceed 10^9 ms, and a long fuzzing run can pass that.
  constexpr uint64_t longest_wait_ms = 1000000000;
  std::string script = "date 1997 1 5\n";
  // At 2500000000 ms this writes waits of 1000000000, 1000000000 and 500000000; at zero it writes
  // none.
  for (uint64_t left = virtual_now(); left > 0;) {
    uint64_t ms = left < longest_wait_ms ? left : longest_wait_ms;
    script += "wait " + std::to_string(ms) + "\n";
    left -= ms;
  }
  script += keys;
  std::string error;
  if (!load_script(script, &error)) broken("bad session script: %s", error.c_str());
  bright_mode = 0xFF;
  last_scancode = 0;
  vorq_main();
}

void broken(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fprintf(stderr, "BROKEN: ");
  std::vfprintf(stderr, format, args);
  std::fprintf(stderr, "\n");
  va_end(args);
  // abort skips atexit handlers, so the scratch folder stays behind after a failure.
  std::abort();
}

bool shows_safely(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Zero marks a continuation byte (0x80 to 0xBF), which cannot start a character.
    const size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask strips the length bits: for C3 A9, 0xC3 & 0x1F is 3, and the next byte makes it
    // 0xE9.
    uint32_t code = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = code << 6 | (c & 0x3F);
    }
    // Smallest code for each length, which refuses overlong forms: C0 80 decodes to 0, below 0x80.
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // Line feeds and tabs are refused too.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    i += length;
  }
  return true;
}
