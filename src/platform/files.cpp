#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// The temporary files not yet renamed or removed, where a signal handler can
// read them: a slot's name is complete before it is marked in use.
struct TemporaryName {
  volatile std::sig_atomic_t in_use;
  char name[PATH_MAX];
};
// A render's picture, its frame and the frame's replacement are the most at once.
TemporaryName temporaries[4];

// The signals whose default action ends the process. While a temporary file
// exists, each of them that would end the process as by default removes the
// file first; one the caller ignores or the program handles is left as it is.
constexpr int ending_signals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,  SIGFPE,
                                  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,  SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,  SIGSTKFLT};
bool handled[NSIG];  // the signals whose handler is remove_then_end while temporaries exist

// Removes the temporary files, then ends the process as the signal would have
// (the handler was reset to the default on entry).
void remove_then_end(int signal_number) {
  remove_temporaries();
  raise(signal_number);
}

void take_signal_if_default(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
      current.sa_handler != SIG_DFL)
    return;
  struct sigaction removing {};
  removing.sa_handler = remove_then_end;
  removing.sa_flags = SA_RESETHAND;
  sigemptyset(&removing.sa_mask);
  handled[signal_number] = sigaction(signal_number, &removing, nullptr) == 0;
}

void take_ending_signals() {
  for (int signal_number : ending_signals) take_signal_if_default(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) take_signal_if_default(signal_number);
}

// Gives back the default action of the signals taken, once no temporary file is left.
void give_back_ending_signals() {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!handled[signal_number]) continue;
    handled[signal_number] = false;
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != remove_then_end) continue;
    signal(signal_number, SIG_DFL);
  }
}

bool any_temporary() {
  for (const TemporaryName& t : temporaries)
    if (t.in_use) return true;
  return false;
}

void remember_temporary(const std::string& name) {
  if (name.size() >= PATH_MAX) return;  // too long to be created at all
  if (!any_temporary()) take_ending_signals();
  for (TemporaryName& t : temporaries) {
    if (t.in_use) continue;
    std::memcpy(t.name, name.c_str(), name.size() + 1);
    t.in_use = 1;
    return;
  }
}

// Callers that clean up first must save errno beforehand and pass it in, since close and unlink
// can change it. Error 0 gives a reason without a system message.
Replacement fail(PendingReplacement* pending, int error, char* reason, size_t reason_size, const std::string& what) {
  pending->error = error;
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
      // A missing target still counts as found: the replacement will create it.
      return errno == ENOENT;
    }
    if (!S_ISLNK(target->status.st_mode)) {
      target->exists = true;
      return true;
    }
    // Forty links have been followed when the count gets here, so a forty-first ends the search;
    // this also stops a circle of links.
    if (links == most_links_followed) {
      *error = ELOOP;
      return false;
    }
    // readlink cuts a long link short without saying so. The spare byte shows it: a completely
    // filled buffer means the link grew after lstat, and gives EAGAIN.
    std::string link(static_cast<size_t>(target->status.st_size) + 1, '\0');
    ssize_t length = readlink(target->path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<size_t>(length) >= link.size()) {
      *error = length < 0 ? errno : EAGAIN;
      return false;
    }
    link.resize(static_cast<size_t>(length));
    // A relative link counts from the folder that holds it: /a/b pointing to c becomes /a/c.
    target->path = link[0] == '/' ? link : folder_of(target->path) + "/" + link;
  }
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
  // For a name in the root, substr(0, 0) would give an empty folder name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The suffix joins the process id, a counter that grows with each try and the low 24 bits of the
// nanoseconds as six hex digits. Only a name already taken leads to another try, up to 100; other
// errors end the search at once.
int create_file_beside(const std::string& path, std::string* name) {
  static unsigned attempt = 0;
  for (int tries = 0; tries < 100; ++tries) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%06lx", static_cast<long>(getpid()), ++attempt,
                  static_cast<unsigned long>(now.tv_nsec) & 0xFFFFFFUL);
    *name = path + suffix;
    // Remembered before it exists, so that no signal finds it made but unknown.
    remember_temporary(*name);
    int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // The caller reports the errno of the open, so it is kept across the clean-up.
    const int error = errno;
    forget_temporary(*name);
    errno = error;
    if (error != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

void forget_temporary(const std::string& name) {
  for (TemporaryName& t : temporaries) {
    if (t.in_use && name == t.name) t.in_use = 0;
  }
  if (!any_temporary()) give_back_ending_signals();
}

// No allocation, lock or stdio here, because it runs in signal handlers, where POSIX permits
// unlink.
void remove_temporaries() {
  for (TemporaryName& t : temporaries) {
    if (t.in_use) unlink(t.name);
  }
}

std::FILE* open_regular_file(const char* name) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait; O_NOCTTY keeps a
  // terminal from becoming the controlling one. The type is then checked on the descriptor, so the
  // file tested is the file opened.
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    errno = ENOENT;
    return nullptr;
  }
  // Non-blocking mode was wanted only for the open.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  if (!file) close(fd);
  return file;
}

const char* faulty_data_file = nullptr;
namespace {
bool faulty_data_file_missing = false;  // whether faulty_data_file could not be opened at all
}  // namespace

// A file that is not there is named before one that is there but short: it is
// the likelier cause of the others' faults, and the first thing to mend.
std::FILE* open_data_file(const char* name) {
  std::FILE* file = open_regular_file(name);
  if (!file && !faulty_data_file_missing) {
    faulty_data_file = name;
    faulty_data_file_missing = true;
  }
  return file;
}

void note_short_data_file(const char* name) {
  if (!faulty_data_file) faulty_data_file = name;
}

bool read_data_file(const char* name, uint8_t* bytes, size_t size) {
  std::FILE* file = open_data_file(name);
  if (!file) return false;
  const bool whole = std::fread(bytes, 1, size, file) == size;
  std::fclose(file);
  if (!whole) note_short_data_file(name);
  return whole;
}

// Here the result replaced means only that pending->fd is open and ready for the new bytes. After
// any other result no descriptor or temporary file is held.
Replacement begin_replacement(const char* name, PendingReplacement* pending, char* reason, size_t reason_size) {
  *pending = PendingReplacement{};
  Target target;
  int error = 0;
  if (!find_target(name, &target, &error))
    return fail(pending, error, reason, reason_size, "cannot follow " + std::string(name));
  pending->target = target.path;
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    return fail(pending, 0, reason, reason_size, target.path + " is not a regular file");
  }
  // A rename needs write permission on the folder, not on the file, so a read-only target would be
  // replaced without this check. AT_EACCESS tests the effective user, as an open would.
  if (target.exists && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno != EACCES) return fail(pending, errno, reason, reason_size, "cannot write " + target.path);
    pending->error = EACCES;
    return Replacement::left_alone;
  }
  const std::string folder = folder_of(target.path);
  // The same folder keeps both names on one file system, which rename requires.
  pending->fd = create_file_beside(folder + "/" + name_in_folder(target.path), &pending->temporary);
  if (pending->fd < 0) {
    pending->temporary.clear();
    return fail(pending, errno, reason, reason_size, "cannot create a temporary file in " + folder_for_reason(folder));
  }
  // The umask trimmed the mode at creation, so the target's exact mode, with its set-id and sticky
  // bits, is set afterwards. A new target keeps the umask's mode.
  if (target.exists && fchmod(pending->fd, target.status.st_mode & 07777) != 0) {
    error = errno;
    abandon_replacement(pending);
    return fail(pending, error, reason, reason_size, "cannot write a temporary file in " + folder_for_reason(folder));
  }
  return Replacement::replaced;
}

Replacement finish_replacement(PendingReplacement* pending, bool durable, char* reason, size_t reason_size) {
  const std::string folder = folder_of(pending->target);
  // The sync comes before the rename, so that after a crash the target's name does not lead to
  // data that never reached the disk.
  bool written = !durable || fsync(pending->fd) == 0;
  int error = written ? 0 : errno;
  // close can report a late write error, and it runs even after a failed fsync, whose error is
  // then the one kept.
  if (close(pending->fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // Cleared first, so that abandon_replacement does not close the same number again.
  pending->fd = -1;
  if (!written) {
    abandon_replacement(pending);
    return fail(pending, error, reason, reason_size, "cannot write a temporary file in " + folder_for_reason(folder));
  }
  if (rename(pending->temporary.c_str(), pending->target.c_str()) != 0) {
    error = errno;
    // Built before the clean-up, which empties pending->temporary.
    const std::string what = "cannot rename " + pending->temporary + " to " + pending->target;
    abandon_replacement(pending);
    return fail(pending, error, reason, reason_size, what);
  }
  forget_temporary(pending->temporary);
  pending->temporary.clear();
  if (durable) sync_folder(folder);
  return Replacement::replaced;
}

// Works at any stage and may be repeated: a closed descriptor and an empty name are skipped.
void abandon_replacement(PendingReplacement* pending) {
  if (pending->fd >= 0) close(pending->fd);
  pending->fd = -1;
  if (pending->temporary.empty()) return;
  unlink(pending->temporary.c_str());
  forget_temporary(pending->temporary);
  pending->temporary.clear();
}

bool write_whole(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO stands in for a stale value.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string replacement_error(const PendingReplacement& pending) {
  return pending.error ? std::strerror(pending.error) : "not a regular file";
}

Replacement replace_file(const char* name, const uint8_t* bytes, size_t size, char* reason, size_t reason_size) {
  PendingReplacement pending;
  const Replacement begun = begin_replacement(name, &pending, reason, reason_size);
  if (begun != Replacement::replaced) return begun;
  if (!write_whole(pending.fd, bytes, size)) {
    const int error = errno;
    abandon_replacement(&pending);
    return fail(&pending, error, reason, reason_size,
                "cannot write a temporary file in " + folder_for_reason(folder_of(pending.target)));
  }
  return finish_replacement(&pending, true, reason, reason_size);
}

// A read error gives missing_byte just as the end does. The flag is set but not cleared here, so
// one flag, started false, can cover a run of reads.
uint8_t next_byte_or_missing(std::FILE* file, bool* short_read) {
  int c = file ? getc_unlocked(file) : EOF;
  if (c != EOF) return static_cast<uint8_t>(c);
  if (short_read) *short_read = true;
  return missing_byte;
}

uint16_t next_word_or_missing(std::FILE* file, bool* short_read) {
  // Two statements fix the reading order, which a single expression would leave open. Bytes 34 12
  // (hex) give 0x1234.
  uint8_t low = next_byte_or_missing(file, short_read);
  uint8_t high = next_byte_or_missing(file, short_read);
  return static_cast<uint16_t>(low | (high << 8));
}
