#pragma once

#include "framework/AppKitExport.h"

#include <QRegularExpression>

// The options of the program's regular-expression searches: anchors match at lines, and Unicode word
// boundaries, plus case-insensitive matching when not case-sensitive (as option bits: 80, 81).
JX_EXPORT quint64 JXStandardRegularExpressionOptionsWithCaseSensitive(bool caseSensitive);
// The same as Qt's pattern options.
JX_EXPORT QRegularExpression::PatternOptions JXStandardRegularExpressionPatternOptions(bool caseSensitive);
