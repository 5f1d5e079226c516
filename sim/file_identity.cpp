/*
 * Finds files that are named twice among the outputs, or as both an output and an input, before
 * one overwrites the other. Each path becomes keys that name the file itself and not its spelling,
 * and CheckOutputsApart throws at the first key already seen. Inputs are compared with outputs
 * only, so two inputs may be one file.
 */
#include "sim/file_identity.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace sim {
namespace {

std::string InodeKey(const struct stat& info) {
  return "inode " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// The keys under which a file is known; two files sharing a key are one.
std::vector<std::string> KeysOf(const std::string& path) {
  struct stat info {};
  if (path == "-") {
    std::vector<std::string> keys = {"standard output"};
    // Redirected output also gets its inode key, so that "-" clashes with the same file given by
    // name; a terminal is a character device and gets none.
    if (fstat(STDOUT_FILENO, &info) == 0 && !S_ISCHR(info.st_mode)) keys.push_back(InodeKey(info));
    return keys;
  }
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISCHR(info.st_mode)) return {};  // /dev/null and its kind take any number of outputs
    return {InodeKey(info)};
  }
  // With no file to look up, the resolved folder and the name stand for it: a.csv and ./a.csv get
  // one key.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char canonical[PATH_MAX];
  if (!realpath(dir.c_str(), canonical)) return {"name " + path};  // fails when opened, with its reason
  return {"name " + std::string(canonical) + "/" + name};
}

std::string Described(const NamedFile& file) {
  return file.path == "-" ? file.option + " -" : file.option + " " + file.path;
}

}  // namespace

void CheckOutputsApart(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs) {
  std::vector<std::pair<std::string, const NamedFile*>> seen;
  const auto clash = [&](const NamedFile& file, bool output) {
    for (const std::string& key : KeysOf(file.path))
      for (const auto& [other_key, other] : seen)
        if (key == other_key) {
          const std::string why =
              file.path == "-" || other->path == "-" ? "both write to standard output" : "are one file";
          throw std::runtime_error(Described(*other) + " and " + Described(file) + " " + why +
                                   (output ? "" : ": an output would overwrite an input"));
        }
  };
  for (const NamedFile& output : outputs) {
    clash(output, true);
    // Stored only after the check, or an output would clash with itself.
    for (const std::string& key : KeysOf(output.path)) seen.emplace_back(key, &output);
  }
  for (const NamedFile& input : inputs) clash(input, false);
}

}  // namespace sim
