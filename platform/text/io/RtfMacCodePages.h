#pragma once

#include <array>
#include <optional>

namespace platform::rtfcodepages {

// The upper half (bytes 0x80 to 0xFF) of a single-byte Mac code page that ICU does not carry: Arabic (10004),
// Hebrew (10005), Romanian (10010), Thai (10021), Icelandic (10079) and Croatian (10082). The lower half is
// ASCII. A byte the page leaves undefined is U+FFFD. Nothing for any other code page.
std::optional<std::array<char16_t, 128>> macUpperHalf(int codePage);

} // namespace platform::rtfcodepages
