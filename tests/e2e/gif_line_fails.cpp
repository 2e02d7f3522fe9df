// Loaded into vorq-headless ahead of giflib (LD_PRELOAD) by the render test:
// one line of the GIF's second frame fails as on a full disk, while every
// other line and the closing of the file go through to giflib.
#include <dlfcn.h>
#include <gif_lib.h>

#include <cerrno>

namespace {

constexpr long failing_line = 480 + 100;

}  // namespace

extern "C" int EGifPutLine(GifFileType* gif, GifPixelType* line, int length) {
  using PutLine = int (*)(GifFileType*, GifPixelType*, int);
  static const PutLine real = reinterpret_cast<PutLine>(dlsym(RTLD_NEXT, "EGifPutLine"));
  static long calls = 0;
  if (++calls == failing_line) {
    errno = ENOSPC;
    return GIF_ERROR;
  }
  return real(gif, line, length);
}
