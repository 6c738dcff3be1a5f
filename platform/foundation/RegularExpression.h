#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <memory>

namespace platform {

// A regular expression in the platform's (ICU's) syntax, matched over UTF-16 text, so that the ranges it
// answers are ranges of the QString it was given. Main thread or one object per thread.
class PLM_PLATFORM_EXPORT RegularExpression {
public:
    // Option bits as the platform numbers them.
    enum Option : unsigned {
        CaseInsensitive = 1,
        AllowCommentsAndWhitespace = 2,
        DotMatchesLineSeparators = 8,
        AnchorsMatchLines = 16,
        UseUnicodeWordBoundaries = 64,
    };
    using Options = unsigned;

    // An invalid expression (isValid() false, errorMessage() says why) when the pattern does not compile.
    RegularExpression(const QString& pattern, Options options);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    bool isValid() const { return m_pattern != nullptr; }
    QString errorMessage() const { return m_error; }
    // Every non-empty match in the range of the text (the whole text by default), in order.
    QList<Range> matchesInString(const QString& text, Range range = Range::notFound()) const;

private:
    struct Pattern;
    std::unique_ptr<Pattern> m_pattern;
    QString m_error;
};

} // namespace platform
