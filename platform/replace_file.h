#pragma once
// Writing a small file whole or not at all: the text goes to a new file beside it, which is made
// durable and then renamed over the old one, so a crash or a full disk leaves the old file as it
// was and never a cut one.
#include <filesystem>
#include <string>

namespace platform {

// Creates the missing folders on the way (readable by their owner only, as the base directory
// rules ask). Returns "" on success, else why the file could not be written, in words.
std::string ReplaceFile(const std::filesystem::path& path, const std::string& text);

}  // namespace platform
