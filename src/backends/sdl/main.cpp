// vorq: the planetarium in an SDL2 window; --planets adds the Sun, the Moon and the planets.
#include <cstdio>
#include <cstring>

#include "shell/shell.h"
#include "sky/planets.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--planets") != 0) {
      std::fprintf(stderr, "vorq: unknown option '%s' (usage: vorq [--planets])\n", argv[i]);
      return 2;
    }
    planets_on = 1;
  }
  return vorq_main();
}
