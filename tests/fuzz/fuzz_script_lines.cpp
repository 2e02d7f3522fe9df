// The headless twin's script reader with any text: it never crashes, a date it
// takes is a real day from 1900 to 2100, and a script it refuses gets one
// short printable line (letters of any script, no control byte) naming a line of the script.
//
// Input: the script's text, as it would come from a file.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "backends/headless/headless.h"
#include "fuzz_support.h"
#include "platform/host.h"

namespace {

constexpr size_t longest_message = 600;  // the list of key names included

// "line N: ..." with N from 1 to the script's line count.
bool names_a_line(const std::string& error, size_t lines) {
  if (error.rfind("line ", 0) != 0) return false;
  size_t n = 0, i = 5;
  for (; i < error.size() && error[i] >= '0' && error[i] <= '9' && n <= lines; ++i) n = n * 10 + (error[i] - '0');
  return i > 5 && n >= 1 && n <= lines && error.compare(i, 2, ": ") == 0;
}

void check_date() {
  int y = 0, m = 0, d = 0;
  host_date(&y, &m, &d);
  using namespace std::chrono;
  if (y < 1900 || y > 2100 || m < 1 || m > 12 || d < 1 || d > 31 ||
      !year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok())
    broken("the script's date %d %d %d", y, m, d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (load_script(text, &error)) {
    check_date();
    return 0;
  }
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!shows_safely(error)) broken("an unprintable message: %zu bytes", error.size());
  if (error.size() > longest_message) broken("a message of %zu characters", error.size());
  if (!names_a_line(error, lines)) broken("a message that names no line of the script: %s", error.c_str());
  return 0;
}
