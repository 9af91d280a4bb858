/*
 * Reads a form's number boxes, each reader counting an empty box as 0. TryIntBox and ReadIntBox
 * report a failed integer conversion through nullopt or false, while IntBox and FloatBox let the
 * conversion throw.
 */
#include "engine/box_reading.h"

#include <string>

#include "engine/money.h"

namespace kanaru {

std::optional<std::int32_t> TryIntBox(const Form& form, std::string_view box) {
  const std::string text = form.Text(box);
  // The emptiness check comes before conversion, so a blank box yields 0 rather than a failure.
  if (text.empty()) return 0;
  return TryStrToInt(text);
}

bool ReadIntBox(const Form& form, std::string_view box, std::int32_t& value) {
  const auto parsed = TryIntBox(form, box);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

std::int32_t IntBox(const Form& form, std::string_view box) {
  const std::string text = form.Text(box);
  return text.empty() ? 0 : StrToInt(text);
}

long double FloatBox(const Form& form, std::string_view box) {
  const std::string text = form.Text(box);
  return text.empty() ? 0.0L : StrToFloat(text);
}

}  // namespace kanaru
