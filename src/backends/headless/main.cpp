// vorq-headless [--planets] [SCRIPT]: the planetarium driven by a script (or standard input).
#include <cstdio>
#include <cstring>
#include <iostream>

#include "backends/headless/headless.h"
#include "shell/shell.h"
#include "sky/planets.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--planets") == 0) {
    planets_on = 1;
    --argc;
    ++argv;
  }
  if (argc > 2) {
    std::cerr << "usage: vorq-headless [--planets] [SCRIPT]\n";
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
