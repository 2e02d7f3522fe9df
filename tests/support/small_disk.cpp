/*
 * Mounts a tmpfs of a given size on a fresh folder and takes both away again. Without root or a
 * successful mount the object still exists, but mounted() is false and why_not() holds the reason.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

SmallDisk::SmallDisk(const std::string& size) {
  if (geteuid() != 0) {
    why_not_ = "a full disk needs a tmpfs of its own, and the tests do not run as root";
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "vorq-disk-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  const std::string options = "size=" + size + ",mode=0755";
  if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    why_not_ = std::string("cannot mount a tmpfs for a full disk: ") + std::strerror(errno);
  }
}

SmallDisk::~SmallDisk() {
  // The folder cannot be removed while it is a mount point. MNT_DETACH unmounts even if a file
  // there is still open.
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  if (!path_.empty()) rmdir(path_.c_str());
}

std::set<std::string> SmallDisk::names() const {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(path_)) found.insert(entry.path().filename().string());
  return found;
}
