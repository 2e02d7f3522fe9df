#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The kernel's own limit on links followed in one path.
constexpr int most_links_followed = 40;

struct Target {
  std::string path;  // where the bytes finally go
  bool exists = false;
  struct stat status {};
};

Replacement fail(char* reason, size_t reason_size, const std::string& what, int error) {
  std::string line = error ? what + ": " + std::strerror(error) : what;
  std::snprintf(reason, reason_size, "%s", line.c_str());
  return Replacement::failed;
}

std::string name_in_folder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_for_reason(const std::string& folder) { return folder == "." ? "the current folder" : folder; }

// Follows name through its links, so the new file replaces what the links
// point to and the links themselves stay. A dangling link gives its target.
bool find_target(const char* name, Target* target, int* error) {
  target->path = name;
  for (int links = 0;; ++links) {
    if (lstat(target->path.c_str(), &target->status) != 0) {
      *error = errno;
      target->exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(target->status.st_mode)) {
      target->exists = true;
      return true;
    }
    if (links == most_links_followed) {
      *error = ELOOP;
      return false;
    }
    std::string link(static_cast<size_t>(target->status.st_size) + 1, '\0');
    ssize_t length = readlink(target->path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<size_t>(length) >= link.size()) {
      *error = length < 0 ? errno : EAGAIN;
      return false;
    }
    link.resize(static_cast<size_t>(length));
    target->path = link[0] == '/' ? link : folder_of(target->path) + "/" + link;
  }
}

bool write_whole(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int create_file_beside(const std::string& path, std::string* name) {
  static unsigned attempt = 0;
  for (int tries = 0; tries < 100; ++tries) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%06lx", static_cast<long>(getpid()), ++attempt,
                  static_cast<unsigned long>(now.tv_nsec) & 0xFFFFFFUL);
    *name = path + suffix;
    int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::FILE* open_regular_file(const char* name) {
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

Replacement replace_file(const char* name, const uint8_t* bytes, size_t size, char* reason, size_t reason_size) {
  Target target;
  int error = 0;
  if (!find_target(name, &target, &error))
    return fail(reason, reason_size, "cannot follow " + std::string(name), error);
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    return fail(reason, reason_size, target.path + " is not a regular file", 0);
  }
  if (target.exists && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES) return Replacement::left_alone;
    return fail(reason, reason_size, "cannot write " + target.path, errno);
  }
  const std::string folder = folder_of(target.path);
  std::string temporary;
  int fd = create_file_beside(folder + "/" + name_in_folder(target.path), &temporary);
  if (fd < 0) {
    return fail(reason, reason_size, "cannot create a temporary file in " + folder_for_reason(folder), errno);
  }
  bool mode_kept = !target.exists || fchmod(fd, target.status.st_mode & 07777) == 0;
  bool written = mode_kept && write_whole(fd, bytes, size) && fsync(fd) == 0;
  error = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return fail(reason, reason_size, "cannot write a temporary file in " + folder_for_reason(folder), error);
  }
  if (rename(temporary.c_str(), target.path.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
    return fail(reason, reason_size, "cannot rename " + temporary + " to " + target.path, error);
  }
  sync_folder(folder);
  return Replacement::replaced;
}

uint8_t next_byte_or_missing(std::FILE* file, bool* short_read) {
  int c = file ? getc_unlocked(file) : EOF;
  if (c != EOF) return static_cast<uint8_t>(c);
  if (short_read) *short_read = true;
  return missing_byte;
}

uint16_t next_word_or_missing(std::FILE* file, bool* short_read) {
  uint8_t low = next_byte_or_missing(file, short_read);
  uint8_t high = next_byte_or_missing(file, short_read);
  return static_cast<uint16_t>(low | (high << 8));
}
