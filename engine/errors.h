// The one error type of unguarded conversions. A command handler catches it and shows its text in
// the general error box; the fields keep their values.
#pragma once

#include <stdexcept>
#include <string>

namespace kanaru {

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kanaru
