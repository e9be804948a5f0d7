#pragma once
// Texts are code page 437 byte strings of at most 255 characters.
#include <cstdint>
#include <string>

using Text = std::string;

constexpr size_t kMaxTextLength = 255;

// `width` fill characters with the text from position (width - length) div 2 + 1;
// a text longer than width comes back unchanged.
Text CenterText(const Text& text, uint8_t width, char fill);
Text StripChar(const Text& text, char c);
Text IntToText(int32_t value);
