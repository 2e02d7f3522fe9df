// What a message shows of text that came from outside (an option's value, a
// script's line, a name read from a file): never a control byte, never more
// than a line's worth.
#pragma once
#include <cstddef>
#include <string>

// ---- message text ----
constexpr size_t longest_quote = 60;  // bytes of outside text a message shows

// The text as a message shows it: control bytes (C0, DEL, the C1 controls
// U+0080..U+009F) and bytes that are not UTF-8 as \xHH, a backslash doubled,
// and no more than about longest_quote bytes, the rest cut off with "...".
// Letters of every script show as they are.
std::string printable_excerpt(const std::string& text);
