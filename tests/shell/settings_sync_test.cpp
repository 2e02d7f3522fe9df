// The order of the settings save on disk: the new bytes reach the disk before
// the rename makes them vorq.ini, so a crash never leaves an empty file under
// the name. This program is linked with write, fsync, close and rename
// wrapped (see tests/CMakeLists.txt), and the wrappers note each call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "state/sky_state.h"
#include "support/headless_run.h"
#include "support/settings_bytes.h"

namespace {

namespace fs = std::filesystem;

struct Call {
  std::string what;  // "write", "fsync", "close" or "rename"
  std::string path;  // the file the descriptor stands for, or rename's source
  std::string to;    // rename's target
};

bool noting = false;
std::vector<Call> calls;

std::string path_of(int fd) {
  std::error_code error;
  fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  return error ? "" : fs::path(p).filename().string();
}

void note(const std::string& what, const std::string& path, const std::string& to = "") {
  if (noting) calls.push_back({what, path, to});
}

}  // namespace

extern "C" {
ssize_t __real_write(int fd, const void* bytes, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);

ssize_t __wrap_write(int fd, const void* bytes, size_t size) {
  note("write", path_of(fd));
  return __real_write(fd, bytes, size);
}
int __wrap_fsync(int fd) {
  note("fsync", path_of(fd));
  return __real_fsync(fd);
}
int __wrap_close(int fd) {
  note("close", path_of(fd));
  return __real_close(fd);
}
int __wrap_rename(const char* from, const char* to) {
  note("rename", fs::path(from).filename().string(), fs::path(to).filename().string());
  return __real_rename(from, to);
}
}

namespace {

// Where in calls the first call of what on path stands, or -1.
int first(const std::string& what, const std::string& path, int from = 0) {
  for (size_t i = static_cast<size_t>(from); i < calls.size(); ++i) {
    if (calls[i].what == what && calls[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

int last(const std::string& what, const std::string& path) {
  for (size_t i = calls.size(); i-- > 0;) {
    if (calls[i].what == what && calls[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

std::string listing() {
  std::string text;
  for (const Call& c : calls) text += "  " + c.what + " " + c.path + (c.to.empty() ? "" : " -> " + c.to) + "\n";
  return text;
}

TEST(SettingsSync, TheTemporaryFileReachesTheDiskBeforeItIsRenamed) {
  const struct {
    const char* name;
    bool file_there;  // whether a vorq.ini is there before the save
  } cases[] = {{"a first save", false}, {"a save over an old file", true}};
  const fs::path previous = fs::current_path();
  for (const auto& c : cases) {
    ScratchDir dir;
    fs::current_path(dir.path());
    if (c.file_there) dir.write("vorq.ini", settings_bytes(0, 0, 200, 5, 0));
    longitude = 1000;
    latitude = -2000;
    view_step = 300;
    time_step_minutes = 60;
    time_zone = -3;
    calls.clear();
    noting = true;
    const int saved = save_settings();
    noting = false;
    fs::current_path(previous);
    ASSERT_EQ(saved, 1) << c.name << ": " << settings_save_failure;

    int renamed = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].what == "rename" && calls[i].to == "vorq.ini") renamed = static_cast<int>(i);
    }
    ASSERT_GE(renamed, 0) << c.name << ": no rename onto vorq.ini\n" << listing();
    const std::string temporary = calls[static_cast<size_t>(renamed)].path;
    const int written = last("write", temporary);
    const int synced = first("fsync", temporary);
    const int closed = first("close", temporary);
    EXPECT_GE(written, 0) << c.name << "\n" << listing();
    EXPECT_GT(synced, written) << c.name << ": the temporary file is not synced after its last write\n" << listing();
    EXPECT_LT(synced, renamed) << c.name << ": the temporary file is not synced before the rename\n" << listing();
    EXPECT_LT(closed, renamed) << c.name << ": the temporary file is still open at the rename\n" << listing();
    EXPECT_GT(first("fsync", fs::path(dir.path()).filename().string(), renamed), renamed)
        << c.name << ": the folder is not synced after the rename\n"
        << listing();
  }
}

}  // namespace
