#pragma once

#include <QByteArray>
#include <QStringView>

// Text as 7-bit RTF: "\", "{" and "}" escaped; tabs, line separators (U+2028) and page breaks as the
// control words "\tab", "\line" and "\page"; other control characters as "\'xx"; every stretch of
// characters beyond ASCII as "\uc0" followed by "\uN " for each UTF-16 unit (so a surrogate pair is two), N
// signed as RTF wants it. Each stretch sets "\uc0" again, so cutting RTF apart at plain text never leaves a
// "\u" without its skip count.
namespace platform {

void appendRtfEscapedText(QByteArray& out, QStringView text);
QByteArray rtfEscapedText(QStringView text);
// "\'xx" for a byte.
QByteArray rtfHexByte(unsigned char byte);

} // namespace platform
