#pragma once
// Which named files are one and the same, whatever their spellings: "x", "./x", a link to x,
// and "-" when standard output is x.
#include <string>
#include <vector>

namespace sim {

struct NamedFile {
  std::string option;  // as the message names it: "--trace", "the key script" ...
  std::string path;    // "-": standard output
};

// Whether `path` is "-" or names the file standard output goes to (by its device and inode): a
// file, a pipe or a terminal; /dev/null and the like are not standard output's own.
bool IsStandardOutputFile(const std::string& path);

// Throws std::runtime_error naming both when two outputs are one file, or an output is one of
// the inputs (which it would overwrite). Devices such as /dev/null may take any number of
// outputs; a file that does not exist yet is known by its folder and its name.
void CheckOutputsApart(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs);

}  // namespace sim
