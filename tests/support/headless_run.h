// Runs vorq-headless in a scratch folder and collects what it left behind.
#pragma once
#include <string>
#include <vector>

#include "support/data_file_names.h"

struct HeadlessRun {
  int status = -1;  // exit status of vorq-headless
  std::string out;  // its standard output
  std::string err;  // its standard error
};

// A fresh scratch folder, removed by its destructor.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Links (copies) the generated data files into the folder; names may limit which.
  void add_data_files(const std::vector<std::string>& names = {});
  bool exists(const std::string& name) const;
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Runs vorq-headless with script (given on standard input) in dir; options
// (words without quotes, such as "--planets") go before it on the command line.
// A run that hangs is ended after two minutes (status 124).
HeadlessRun run_headless(const ScratchDir& dir, const std::string& script, const std::string& options = "");
// The same, with the command started through prefix (words for the shell,
// such as "prlimit --fsize=1000").
HeadlessRun run_headless_through(const ScratchDir& dir, const std::string& script, const std::string& prefix,
                                 const std::string& options = "");
// Runs vorq-headless in dir with args (each quoted: they may hold spaces) and
// an empty standard input, as --render is run, started through prefix when
// one is given (a command, such as "env LD_PRELOAD=...").
HeadlessRun run_headless_command(const ScratchDir& dir, const std::vector<std::string>& args,
                                 const std::string& prefix = "");
// The prefix that loads library into the run ahead of every other (LD_PRELOAD);
// sanitizer builds, which would refuse one loaded ahead of their own, are told to allow it.
std::string preloading_prefix(const std::string& library);
// The prefix of a run whose clock stands still at seconds since 1970 UT, on
// a machine whose local time is UT.
std::string fixed_clock_prefix(long long seconds);
// Permissions mean nothing to root: where the tests run as root, the runs
// that need them go through setpriv as nobody, with dir and its files given to
// nobody. Returns the prefix for run_headless_through, or false with the
// reason when no unprivileged user can be had.
bool unprivileged_prefix(const ScratchDir& dir, std::string* prefix, std::string* why_not);
// Reads name=value lines of a state report.
std::string state_value(const std::string& report, const std::string& name);
