// Temporary files beside the files they replace: a signal that ends the
// process while one exists removes it first, whatever the signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "support/command_output.h"
#include "support/headless_run.h"

namespace {

enum class Caller { takes_default, ignores };

struct Ended {
  bool by_signal = false;
  int signal_number = 0;
  int exit_status = -1;
};

// A child makes a temporary file for dir's "vorq.ini" and raises the signal
// while it exists; it exits 0 if it lives on.
Ended raise_with_temporary(const ScratchDir& dir, int signal_number, Caller caller) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (caller == Caller::ignores) signal(signal_number, SIG_IGN);
    std::string name;
    const int fd = create_file_beside(dir.file("vorq.ini"), &name);
    if (fd < 0) _exit(126);
    raise(signal_number);
    close(fd);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ended e;
  e.by_signal = WIFSIGNALED(status);
  e.signal_number = e.by_signal ? WTERMSIG(status) : 0;
  e.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

int files_in(const ScratchDir& dir) {
  const CommandOutput ls = command_output("ls -A '" + dir.path() + "' | wc -l");
  return std::stoi(ls.out);
}

// Every signal whose default action ends the process, core dumps included.
TEST(TemporaryFiles, EverySignalThatEndsTheProcessRemovesThemFirst) {
  const int signals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE,  SIGALRM, SIGTERM,
                         SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT, SIGRTMIN, SIGRTMAX};
  for (int signal_number : signals) {
    ScratchDir dir;
    const Ended e = raise_with_temporary(dir, signal_number, Caller::takes_default);
    EXPECT_TRUE(e.by_signal && e.signal_number == signal_number)
        << strsignal(signal_number) << ": ended by signal " << e.signal_number << ", status " << e.exit_status;
    EXPECT_EQ(files_in(dir), 0) << strsignal(signal_number) << ": the temporary file is left";
  }
}

// A signal the caller ignores stays ignored: the process goes on, its file with it.
TEST(TemporaryFiles, ASignalTheCallerIgnoresStaysIgnored) {
  for (int signal_number : {SIGHUP, SIGTERM, SIGUSR1}) {
    ScratchDir dir;
    const Ended e = raise_with_temporary(dir, signal_number, Caller::ignores);
    EXPECT_FALSE(e.by_signal) << strsignal(signal_number);
    EXPECT_EQ(e.exit_status, 0) << strsignal(signal_number);
  }
}

// Once the last temporary file is forgotten the signals act by default again.
TEST(TemporaryFiles, SignalsAreGivenBackWithTheLastFile) {
  ScratchDir dir;
  std::string name;
  const int fd = create_file_beside(dir.file("vorq.ini"), &name);
  ASSERT_GE(fd, 0);
  struct sigaction during {};
  sigaction(SIGUSR1, nullptr, &during);
  EXPECT_NE(during.sa_handler, SIG_DFL) << "while the file exists";
  close(fd);
  unlink(name.c_str());
  forget_temporary(name);
  struct sigaction after {};
  sigaction(SIGUSR1, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL) << "after the file is gone";
}

}  // namespace
