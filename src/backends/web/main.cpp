// vorq in the browser: the planetarium on the page's canvas. The page passes
// --planets when its switch is on and --address=QUERY with its address's
// query, whose sky (a sky link) the program is then set to with its own keys.
#include <emscripten.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "backends/sky_link/sky_link.h"
#include "backends/web/page.h"
#include "backends/web/saved_settings.h"
#include "shell/shell.h"
#include "sky/planets.h"

namespace {

// Tells the page that the program has ended, so that it can say so and offer a new start.
// clang-format off
EM_JS(void, tell_page_program_ended, (int status), {
  if (Module['onProgramEnd']) Module['onProgramEnd'](status);
});
// clang-format on

// Tells the page what became of its address: 1 and the pair that was wrong,
// or 0 when its sky is being set.
// clang-format off
EM_JS(void, tell_page_sky_link, (int wrong, const char* pair), {
  if (Module['onSkyLink']) Module['onSkyLink'](wrong !== 0, UTF8ToString(pair));
});
// clang-format on

constexpr const char* address_option = "--address=";

// The first option that does not stand alone, or the last one when only their
// combination fails (a time-lapse's start before 1900, say).
std::string wrong_pair(const std::vector<AddressOption>& options, const RenderStart& start) {
  RenderOptions ignored;
  std::string error;
  for (const AddressOption& o : options) {
    if (!parse_sky_options({o.option}, start, &ignored, &error)) return o.pair;
  }
  return options.back().pair;
}

// A sky link's keys go to the program from its start; a link that does not
// hold is told to the page, and the program starts as it always does.
void follow_address(const std::string& query) {
  std::vector<AddressOption> options;
  std::string bad;
  if (!address_options(query, &options, &bad)) {
    tell_page_sky_link(1, bad.c_str());
    return;
  }
  if (options.empty()) return;
  const RenderStart start = program_start();
  std::vector<std::string> args;
  for (const AddressOption& o : options) args.push_back(o.option);
  RenderOptions sky;
  std::string error;
  if (!parse_sky_options(args, start, &sky, &error)) {
    tell_page_sky_link(1, wrong_pair(options, start).c_str());
    return;
  }
  // The link's own choice, whatever the page's switch says, so its sky is the one it was made of.
  planets_on = sky.planets ? 1 : 0;
  leave_settings_unstored();
  play_sky_link(sky_keys(sky, start));
  tell_page_sky_link(0, "");
}

}  // namespace

// The query of the address that brings back the sky shown now, for the page's link button.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorq_sky_address() {
  static std::string query;
  query = sky_address_query();
  return query.c_str();
}

int main(int argc, char** argv) {
  int status = 1;
  if (chdir(program_folder) == 0) {
    restore_settings();
    std::string query;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--planets") planets_on = 1;
      if (arg.rfind(address_option, 0) == 0) query = arg.substr(std::string(address_option).size());
    }
    follow_address(query);
    status = vorq_main();
    keep_settings();
  }
  tell_page_program_ended(status);
  return status;
}
