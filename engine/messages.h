// Every message text the user sees from the engine, exactly as the program shows it. UTF-8.
#pragma once

#include <string_view>

namespace kanaru::msg {

// Platform conversion failures (shown by the general error box); %s is the offending text.
inline constexpr std::string_view kInvalidInteger = "'%s' は正しい整数値ではありません。";
inline constexpr std::string_view kInvalidFloat = "'%s' は正しい浮動小数点数値ではありません。";

}  // namespace kanaru::msg
