#pragma once
// A whole file read once, whatever it is (a pipe or a FIFO too, which can be read only once);
// "-" is standard input.
#include <cstddef>
#include <string>

namespace sim {

// Throws std::runtime_error naming the path and the reason when the file cannot be opened or
// read, is a folder, or holds more than `most` bytes (`what` says what the file was to be, as
// in "larger than any summary").
std::string ReadFileText(const std::string& path, size_t most, const std::string& what);

}  // namespace sim
