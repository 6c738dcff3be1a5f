#pragma once

// A linear look at XML data before it is parsed; private to the platform library.

#include <QByteArray>

namespace platform::xmldetail {

// The largest number of attributes (namespace declarations included) that one start tag of the data holds,
// found without parsing by counting "=" outside quotes; comments, CDATA sections, processing instructions and
// the DOCTYPE are skipped. Reads UTF-8 and other ASCII-compatible encodings, UTF-16 and UTF-32 (by their byte
// order mark or first character). Counting stops once a tag holds more than limit: the answer is then
// limit + 1. The parsers check each new attribute against all earlier ones of its tag, so a tag with very
// many attributes would take them quadratic time.
qsizetype largestAttributeCount(const QByteArray& data, qsizetype limit);

} // namespace platform::xmldetail
