/*
 * Runs the headless program as a child of the shell and hands back its exit status and both output
 * streams. Every run function ends in run_in, which starts the program inside the caller's scratch
 * folder and keeps the script and the captured output in a second folder that lives only for that
 * call. The prefix functions start no session themselves: they build the shell words that a run
 * function then puts between timeout and the program.
 */
#include "support/headless_run.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/generated_files.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  // mkdtemp writes the final name over the X's, so it needs a string of our own to change. When it
  // fails the constructor throws, and the destructor, with its remove_all, does not run.
  std::string pattern = (fs::temp_directory_path() / "vorq-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A test may have closed the folder to its owner, and remove_all could then not delete what is
  // inside. Errors are dropped because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchDir::add_data_files(const std::vector<std::string>& names) {
  const std::vector<std::string> every_file(data_file_names.begin(), data_file_names.end());
  // An empty list stands for every data file. A name the build folder lacks is skipped silently,
  // so the run itself meets the missing file.
  for (const std::string& name : names.empty() ? every_file : names) {
    fs::path from = fs::path(VORQ_DATA_DIR) / name;
    if (fs::exists(from)) fs::copy_file(from, fs::path(path_) / name, fs::copy_options::overwrite_existing);
  }
}

bool ScratchDir::exists(const std::string& name) const { return fs::exists(file(name)); }

std::string ScratchDir::read(const std::string& name) const { return read_bytes(file(name)); }

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out << bytes;
}

namespace {

// The one runner of the twin: prefix and arguments are words for the shell.
// The script and the outputs stay outside dir, so the run sees dir as the
// test made it (a folder it may not write, say).
HeadlessRun run_in(const ScratchDir& dir, const std::string& script, const std::string& prefix,
                   const std::string& arguments) {
  ScratchDir io;
  io.write("script", script);
  // The paths stand in single quotes, so they may hold spaces but no single quote; prefix and
  // arguments stay bare for the shell to split into words. timeout asks the program to end after
  // 120 seconds and kills it 5 seconds later if it is still there.
  std::string command = "cd '" + dir.path() + "' && timeout -k 5 120 " + prefix + " '" VORQ_HEADLESS_PATH "' " +
                        arguments + " < '" + io.file("script") + "' > '" + io.file("out") + "' 2> '" + io.file("err") +
                        "'";
  int raw = std::system(command.c_str());
  HeadlessRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = io.read("out");
  run.err = io.read("err");
  return run;
}

}  // namespace

HeadlessRun run_headless(const ScratchDir& dir, const std::string& script, const std::string& options) {
  return run_in(dir, script, "", options);
}

HeadlessRun run_headless_through(const ScratchDir& dir, const std::string& script, const std::string& prefix,
                                 const std::string& options) {
  return run_in(dir, script, prefix, options);
}

HeadlessRun run_headless_command(const ScratchDir& dir, const std::vector<std::string>& args,
                                 const std::string& prefix) {
  std::string arguments;
  for (const std::string& a : args) arguments += " '" + a + "'";
  return run_in(dir, "", prefix, arguments);
}

std::string preloading_prefix(const std::string& library) {
  // The run's shell expands the inner part, which keeps options already set: with detect_leaks=0
  // in force the value becomes detect_leaks=0:verify_asan_link_order=0, and with none set no stray
  // colon is left.
  return "env LD_PRELOAD='" + library + "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
}

std::string fixed_clock_prefix(long long seconds) {
  // These settings work only because the preloading prefix begins with env, which takes each
  // further NAME=value word as one more variable.
  return preloading_prefix(FIXED_CLOCK_PATH) + " TZ=UTC0 FIXED_CLOCK_SECONDS=" + std::to_string(seconds);
}

bool unprivileged_prefix(const ScratchDir& dir, std::string* prefix, std::string* why_not) {
  if (geteuid() != 0) {
    prefix->clear();
    return true;
  }
  if (std::system("command -v setpriv > /dev/null") != 0) {
    *why_not = "the tests run as root and setpriv is not installed";
    return false;
  }
  struct passwd* nobody = getpwnam("nobody");
  if (!nobody) {
    *why_not = "the tests run as root and there is no user nobody";
    return false;
  }
  // Only what is in the folder now changes hands, so fill it before asking for the prefix. lchown
  // changes a symbolic link itself, not the file it points to.
  bool given = lchown(dir.path().c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path())) {
    given = given && lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
  }
  if (!given) {
    *why_not = "the tests run as root but cannot give the scratch folder to nobody";
    return false;
  }
  const std::string as_nobody = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                                " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups";
  // A build inside a folder closed to other users cannot be run as nobody at all.
  if (std::system((as_nobody + " test -x '" VORQ_HEADLESS_PATH "'").c_str()) != 0) {
    *why_not = "the tests run as root but nobody may not run " VORQ_HEADLESS_PATH;
    return false;
  }
  *prefix = as_nobody;
  return true;
}

std::string state_value(const std::string& report, const std::string& name) {
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    // Searching back from position 0 can match only at the start of the line. The "=" keeps a name
    // from matching a longer one: "zone" finds "zone=1" and gives "1", but passes over "zone_x=2".
    if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
  }
  return "<missing>";
}
