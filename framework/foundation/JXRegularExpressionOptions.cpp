#include "JXRegularExpressionOptions.h"

quint64 JXStandardRegularExpressionOptionsWithCaseSensitive(bool caseSensitive)
{
    // Anchors match lines (16) and Unicode word boundaries (64); case-insensitive (1).
    return caseSensitive ? 80 : 81;
}

QRegularExpression::PatternOptions JXStandardRegularExpressionPatternOptions(bool caseSensitive)
{
    QRegularExpression::PatternOptions options
        = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return options;
}
