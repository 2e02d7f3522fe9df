// vorq: the planetarium in an SDL2 window.
#include "shell/shell.h"

int main() { return vorq_main(); }
