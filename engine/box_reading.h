// Reading number boxes of a form, where an empty box counts as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/form.h"

namespace kanaru {

// Result of a routine that reads boxes into the case state.
enum class ReadResult : int { Read = 1, Failed = -1 };

// Empty is 0, otherwise the plain integer conversion; nullopt when the text holds no integer.
std::optional<std::int32_t> TryIntBox(const Form& form, std::string_view box);
// Reads one box into `value` as TryIntBox does; false (and `value` unchanged) when it holds no integer.
bool ReadIntBox(const Form& form, std::string_view box, std::int32_t& value);
// As TryIntBox, throwing ConversionError when the text holds no integer.
std::int32_t IntBox(const Form& form, std::string_view box);
// Empty is 0, otherwise the decimal conversion, throwing ConversionError when it fails.
long double FloatBox(const Form& form, std::string_view box);

}  // namespace kanaru
