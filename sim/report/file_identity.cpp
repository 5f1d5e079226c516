/*
 * Detects when two command-line names lead to the same file before anything is written. Each name
 * is reduced to a set of text keys, and two names clash when they share one. Existing files are
 * keyed by device and inode, files still to be created by resolved folder and name, and standard
 * output by a key of its own.
 */
#include "sim/report/file_identity.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace sim {
namespace {

// Inode numbers are unique only within one device, so both go into the key.
std::string InodeKey(const struct stat& info) {
  return "inode " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

constexpr const char* kStandardOutput = "standard output";

// The keys under which a file is known; two files sharing a key are one. An input is read from
// where it is named: "/dev/stdin" is standard input's file.
std::vector<std::string> KeysOf(const std::string& path, bool output) {
  struct stat info {};
  if (output && IsStandardOutputFile(path)) {
    std::vector<std::string> keys = {kStandardOutput};
    // The second key lets an input named by its path clash with standard output redirected to that
    // file. A terminal gets only the first key.
    if (fstat(STDOUT_FILENO, &info) == 0 && !S_ISCHR(info.st_mode)) keys.push_back(InodeKey(info));
    return keys;
  }
  // stat follows symbolic links, so a link and its target get the same key.
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISCHR(info.st_mode)) return {};  // /dev/null and its kind take any number of outputs
    return {InodeKey(info)};
  }
  const size_t slash = path.rfind('/');
  // "x" gives ".", "/x" gives "/" and "a/b" gives "a".
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char canonical[PATH_MAX];
  // realpath needs an existing path, so only the folder is resolved; "x" and "./x" then end in the
  // same key.
  if (!realpath(dir.c_str(), canonical)) return {"name " + path};  // fails when opened, with its reason
  return {"name " + std::string(canonical) + "/" + name};
}

std::string Described(const NamedFile& file) {
  return file.path == "-" ? file.option + " -" : file.option + " " + file.path;
}

}  // namespace

bool IsStandardOutputFile(const std::string& path) {
  if (path == "-") return true;
  struct stat named {
  }, out{};
  if (stat(path.c_str(), &named) != 0 || fstat(STDOUT_FILENO, &out) != 0) return false;
  if (named.st_dev != out.st_dev || named.st_ino != out.st_ino) return false;
  // A character device counts only when it is a terminal. With output sent to /dev/null, naming
  // /dev/null gives false here, and KeysOf then returns no keys for it.
  return !S_ISCHR(out.st_mode) || isatty(STDOUT_FILENO);
}

void CheckOutputsApart(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs) {
  std::vector<std::pair<std::string, const NamedFile*>> seen;
  const auto clash = [&](const NamedFile& file, bool output) {
    for (const std::string& key : KeysOf(file.path, output))
      for (const auto& [other_key, other] : seen)
        if (key == other_key) {
          const std::string why = key == kStandardOutput ? "both write to standard output" : "are one file";
          throw std::runtime_error(Described(*other) + " and " + Described(file) + " " + why +
                                   (output ? "" : ": an output would overwrite an input"));
        }
  };
  for (const NamedFile& output : outputs) {
    // Compared before its own keys are added, or every output would clash with itself.
    clash(output, true);
    for (const std::string& key : KeysOf(output.path, true)) seen.emplace_back(key, &output);
  }
  // Inputs are compared with outputs but never added to the list, so two inputs may be the same
  // file.
  for (const NamedFile& input : inputs) clash(input, false);
}

}  // namespace sim
