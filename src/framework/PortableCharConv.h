// Locale-free floating-point number texts with std::to_chars/std::from_chars semantics, for
// standard libraries that have only the integer overloads (the browser build's libc++). Where
// the standard library has them these call it; the Fallback* functions are the stand-ins, built
// everywhere so the desktop tests hold them to the standard library's answers.
#pragma once

#include <charconv>

#if defined(__cpp_lib_to_chars)
#define WS_HAS_FLOAT_CHARCONV 1
#else
#define WS_HAS_FLOAT_CHARCONV 0
#endif

namespace Orin::Core::PortableCharConv {

// Shortest text that reads back to the same value, fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// Scientific (d.ddde+XX) and fixed with `precision` digits after the point.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision);
// chars_format::general: an optional minus, digits with an optional point, an optional exponent,
// or inf/infinity/nan; no leading spaces, no plus sign, no hexadecimal.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

std::to_chars_result FallbackToChars(char* first, char* last, double value);
std::to_chars_result FallbackToChars(char* first, char* last, float value);
std::to_chars_result FallbackToChars(char* first, char* last, double value,
                                     std::chars_format format, int precision);
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value);
std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value);

}  // namespace Orin::Core::PortableCharConv
