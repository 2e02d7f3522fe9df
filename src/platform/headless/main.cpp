// vorq-headless [SCRIPT]: the planetarium driven by a script (or standard input).
#include <cstdio>
#include <iostream>

#include "platform/headless/headless.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: vorq-headless [SCRIPT]\n";
    return 2;
  }
  std::FILE* in = argc == 2 ? std::fopen(argv[1], "r") : stdin;
  if (!in) {
    std::cerr << "vorq-headless: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::string error;
  if (!read_script(in, &error)) {
    std::cerr << "vorq-headless: " << error << "\n";
    return 2;
  }
  return vorq_main();
}
