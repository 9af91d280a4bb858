// The error types a command can end in.
#pragma once

#include <stdexcept>
#include <string>

namespace kanaru {

// An unguarded conversion failed. A command handler catches it and shows its text in the general
// error box; the fields keep their values.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fault of the program itself, such as a control name that no control carries. Never shown to
// the user: the command handler logs it (and stops a debug build).
class ProgrammingError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace kanaru
