// Running a shell command line and keeping what it prints.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandOutput {
  int status = -1;  // its exit status, -1 when it could not be started or did not exit
  std::string out;  // its standard output
};

inline CommandOutput command_output(const std::string& command_line) {
  CommandOutput run;
  std::FILE* pipe = popen(command_line.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  return run;
}
