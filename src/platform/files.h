// The program's files on disk: reading only what is a regular file, and
// replacing a file's contents so that a failure never leaves it torn.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Opens name for reading as raw bytes when it is a regular file (links are
// followed). A named pipe, a device or a folder counts as missing: the open
// never blocks, and null is returned with errno ENOENT. A file that cannot be
// opened gives null with the open's errno (EACCES for one its user may not read).
[[nodiscard]] std::FILE* open_regular_file(const char* name);

// ---- the data files' faults ----
extern const char* faulty_data_file;  // the data file start-up names when it refuses: the first found
                                      // missing, else the first found short; nullptr while none is faulty

// Opens the data file name as open_regular_file does, noting it as faulty when it cannot be opened.
[[nodiscard]] std::FILE* open_data_file(const char* name);
// Notes the data file name as faulty: it ended early or could not be read.
void note_short_data_file(const char* name);
// Reads the first size bytes of the data file name into bytes, as many as it
// holds (what it does not reach keeps its contents). True when it held them
// all; else the file is noted as faulty.
[[nodiscard]] bool read_data_file(const char* name, uint8_t* bytes, size_t size);

// What a byte of a data file reads as past the file's end, or with no file.
constexpr uint8_t missing_byte = 0xFF;

// The next byte of file, or missing_byte past its end or when file is null,
// then setting *short_read when short_read is given. The data files are the
// program's alone, so the byte is read without the stream's lock.
uint8_t next_byte_or_missing(std::FILE* file, bool* short_read = nullptr);
// A little-endian word of two such bytes, low byte first.
uint16_t next_word_or_missing(std::FILE* file, bool* short_read = nullptr);

// The folder of path: "." for a bare name, "/" for a name in the root.
std::string folder_of(const std::string& path);
// Creates a new file for writing beside path, under a name no one uses (O_EXCL,
// so never an existing file or a link), with the usual permissions through the
// umask. Returns its descriptor and sets name, or returns -1 with errno set.
// The file counts as temporary until forget_temporary is given its name.
[[nodiscard]] int create_file_beside(const std::string& path, std::string* name);
// The temporary file name has been renamed into place or removed.
void forget_temporary(const std::string& name);
// Removes every temporary file not yet forgotten; safe in a signal handler,
// so that a process stopped by a signal leaves none behind.
void remove_temporaries();

enum class Replacement {
  replaced,    // the file now holds the new bytes
  left_alone,  // the file exists and its user may not write it: nothing was done
  failed,      // the old file is as it was; the reason says why
};

// A replacement under way: the new bytes go into a fresh temporary file beside
// the target until finish_replacement renames it over the target.
struct PendingReplacement {
  std::string target;     // the file that the name's links lead to
  std::string temporary;  // the fresh file, empty once renamed or removed
  int fd = -1;            // the temporary file, open for writing until finished
  int error = 0;          // after a failure its errno; 0 when the target is not a regular file
};

// Starts replacing name as replace_file does: follows its links, leaves alone
// a file its user may not write, and creates the temporary file, which gets
// the target's mode. On failure nothing is left behind and reason says why.
Replacement begin_replacement(const char* name, PendingReplacement* pending, char* reason, size_t reason_size);
// Closes the temporary file, after an fsync when durable, and renames it over
// the target; on failure removes it, leaving the target as it was.
Replacement finish_replacement(PendingReplacement* pending, bool durable, char* reason, size_t reason_size);
// Closes and removes the temporary file: the target stays as it was.
void abandon_replacement(PendingReplacement* pending);
// Writes all size bytes to fd, going on after short writes. False with errno set on failure.
bool write_whole(int fd, const uint8_t* bytes, size_t size);
// The reason for a failed replacement in a few words, for a message that names the file itself.
std::string replacement_error(const PendingReplacement& pending);

// Writes bytes into a fresh temporary file of a name no one uses, beside
// name's final target (links are followed to it), and renames it over the
// target, which keeps its mode; a target that is not a regular file is not
// replaced. No existing file other than the target is ever touched. On failure the
// reason, one line, goes into reason (reason_size bytes, terminated).
[[nodiscard]] Replacement replace_file(const char* name, const uint8_t* bytes, size_t size, char* reason,
                                       size_t reason_size);
