// A small file system of its own, for the cases that need a full disk: a
// tmpfs mounted on a fresh folder where the tests run as root.
#pragma once
#include <set>
#include <string>

class SmallDisk {
 public:
  // size as mount takes it, such as "64k".
  explicit SmallDisk(const std::string& size);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Whether the disk is there; if not, why_not says why (for the skip message).
  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files on the disk.
  std::set<std::string> names() const;

 private:
  std::string path_;
  bool mounted_ = false;
  std::string why_not_;
};
