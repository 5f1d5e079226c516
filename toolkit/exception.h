#pragma once
// The toolkit's base exception: what the application's standard exception display shows.
#include <stdexcept>
#include <string>

namespace toolkit {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace toolkit
