#include "backends/web/saved_settings.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "shell/settings.h"
#include "state/numbers.h"
#include "ui/settings_dialog.h"

namespace {

constexpr const char* stored_folder = "/vorq-stored";

uint8_t held[settings_file_size];
bool holding = false;
// Whether the page stores the settings at all: not those a sky link typed,
// until the visitor has closed the dialog themselves.
bool storing = true;
bool dialog_was_open = false;

// The store is the ten bytes in hexadecimal under the file's name. The page
// stores what it holds when it is hidden or closed: these handlers must be
// synchronous, which the browser's database is not and local storage is.
// clang-format off
EM_JS(void, listen_for_leaving, (), {
  if (window['vorqLeaveListening']) return;
  window['vorqLeaveListening'] = true;
  const store = () => {
    const record = window['vorqHeldSettings'];
    if (!record) return;
    try {
      localStorage.setItem('vorq.ini', record);
    } catch (e) {
    }
  };
  window.addEventListener('pagehide', store);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') store();
  });
});
// clang-format on

// Sets what the page stores when it is left (null: nothing).
// clang-format off
EM_JS(void, hold_record, (const char* record), {
  window['vorqHeldSettings'] = record ? UTF8ToString(record) : null;
});
// clang-format on

// clang-format off
EM_JS(void, store_record, (const char* record), {
  try {
    localStorage.setItem('vorq.ini', UTF8ToString(record));
  } catch (e) {
    // A record that cannot be replaced must not outlive this one as the newest.
    try {
      localStorage.removeItem('vorq.ini');
    } catch (e2) {
    }
  }
});
// clang-format on

// The stored record copied into record (2 * settings_file_size + 1 characters); 0 when there is none.
// clang-format off
EM_JS(int, read_record, (char* record, int room), {
  let text = null;
  try {
    text = localStorage.getItem('vorq.ini');
  } catch (e) {
  }
  if (text === null || text.length + 1 > room) return 0;
  stringToUTF8(text, record, room);
  return 1;
});
// clang-format on

// The browser's database held the file for earlier versions of the page; it
// is read when local storage has no record yet, so those settings carry over.
// clang-format off
EM_ASYNC_JS(int, read_database_folder, (const char* path), {
  try {
    const folder = UTF8ToString(path);
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    return 0;
  }
  return await new Promise((resolve) => {
    try {
      FS.syncfs(true, (error) => resolve(error ? 0 : 1));
    } catch (e) {
      resolve(0);
    }
  });
});
// clang-format on

constexpr int record_length = 2 * settings_file_size;

std::string to_record(const uint8_t* bytes, int count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// A record of exactly ten bytes, its digits in either case (the page writes
// small letters; one edited by hand may not); anything else is not a store of ours.
bool from_record(const char* record, uint8_t* bytes) {
  if (std::strlen(record) != record_length) return false;
  for (int i = 0; i < settings_file_size; ++i) {
    int high = hex_digit_value(record[2 * i]);
    int low = hex_digit_value(record[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

bool write_file(const char* name, const uint8_t* bytes, size_t count) {
  std::FILE* out = std::fopen(name, "wb");
  if (!out) return false;
  bool written = std::fwrite(bytes, 1, count, out) == count;
  return std::fclose(out) == 0 && written;
}

// The first bytes of a file, at most room of them; how many were read (-1: no file).
long read_file(const char* name, uint8_t* bytes, size_t room) {
  std::FILE* in = open_regular_file(name);
  if (!in) return -1;
  size_t got = std::fread(bytes, 1, room, in);
  std::fclose(in);
  return static_cast<long>(got);
}

void restore_from_database() {
  if (!read_database_folder(stored_folder)) return;
  uint8_t bytes[settings_file_size + 1];
  std::string path = std::string(stored_folder) + "/" + settings_file_name;
  long got = read_file(path.c_str(), bytes, sizeof bytes);
  if (got >= 0) write_file(settings_file_name, bytes, static_cast<size_t>(got));
}

}  // namespace

void restore_settings() {
  listen_for_leaving();
  holding = false;
  storing = true;
  dialog_was_open = false;
  hold_record(nullptr);
  char record[record_length + 2];
  uint8_t bytes[settings_file_size];
  if (!read_record(record, sizeof record)) {
    restore_from_database();
  } else if (from_record(record, bytes)) {
    write_file(settings_file_name, bytes, settings_file_size);
  }
}

// Only a whole ten-byte file is stored; without one the store stays as it was.
void keep_settings() {
  holding = false;
  hold_record(nullptr);
  if (!storing) return;
  uint8_t bytes[settings_file_size + 1];
  long got = read_file(settings_file_name, bytes, sizeof bytes);
  if (got == settings_file_size) store_record(to_record(bytes, settings_file_size).c_str());
}

void leave_settings_unstored() {
  storing = false;
  holding = false;
  hold_record(nullptr);
}

// Mid-dialog the held record stays what it was when the dialog opened: a row
// accepted with Enter counts only once the dialog closes, and then it is
// stored at once, so a browser that is killed later keeps it.
void hold_current_settings(bool sky_link_playing) {
  const bool dialog_open = settings_dialog_open;
  const bool dialog_closed = dialog_was_open && !dialog_open;
  dialog_was_open = dialog_open;
  if (dialog_open) return;
  if (dialog_closed && !sky_link_playing) storing = true;
  if (!storing) return;
  uint8_t now[settings_file_size];
  encode_settings(now);
  const bool changed = !holding || std::memcmp(now, held, settings_file_size) != 0;
  if (changed) {
    std::memcpy(held, now, settings_file_size);
    holding = true;
    hold_record(to_record(held, settings_file_size).c_str());
  }
  if (dialog_closed) store_record(to_record(held, settings_file_size).c_str());
}
