#include "backends/web/saved_settings.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "shell/settings.h"

namespace {

constexpr const char* stored_folder = "/vorq-stored";
constexpr size_t largest_copy = 4096;

bool stored_folder_open = false;

EM_JS(int, mount_stored_folder, (const char* path), {
  try {
    const folder = UTF8ToString(path);
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Moves the stored folder between the page's memory and the browser's
// database (from the database when load is 1). Without a database (a private
// window, say) the program runs on and its settings last for this visit only.
EM_ASYNC_JS(int, sync_stored_folder, (int load), {
  return await new Promise((resolve) => {
    try {
      FS.syncfs(load !== 0, (error) => resolve(error ? 0 : 1));
    } catch (e) {
      resolve(0);
    }
  });
});

bool copy_file(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  char bytes[largest_copy];
  size_t got = std::fread(bytes, 1, sizeof bytes, in);
  std::fclose(in);
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(bytes, 1, got, out) == got;
  return std::fclose(out) == 0 && written;
}

std::string stored_settings_path() { return std::string(stored_folder) + "/" + settings_file_name; }

}  // namespace

void restore_settings() {
  stored_folder_open = mount_stored_folder(stored_folder) == 1;
  if (!stored_folder_open) return;
  sync_stored_folder(1);
  copy_file(stored_settings_path(), settings_file_name);
}

void keep_settings() {
  if (!stored_folder_open) return;
  if (copy_file(settings_file_name, stored_settings_path())) sync_stored_folder(0);
}
