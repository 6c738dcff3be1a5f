#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Comparing two versions of a text through the outside diff tool: both are cut into units (paragraphs,
// clauses, words, or a mix that keeps unchanged paragraphs and clauses whole), one unit to a line, and the
// tool's group formats wrap deleted and inserted lines in tags that become attributes.

// Comparison types (bits): 1 paragraphs, 2 clauses, 4 words; 0 is 1. The program's default is 7.
inline constexpr quint64 JXDiffTypeParagraphs = 1;
inline constexpr quint64 JXDiffTypeClauses = 2;
inline constexpr quint64 JXDiffTypeWords = 4;

inline const QString JXDiffChunkSeparatorString = QStringLiteral("((-##-JX_DiFf_SePaRaToR-##-))\n");
inline const QString JXDiffOldTextStartTag = QStringLiteral("[[-##-JX_DiFf_OlDtXt_StArT-##-]]");
inline const QString JXDiffOldTextEndTag = QStringLiteral("[[-##-JX_DiFf_OlDtXt_EnD-##-]]");
inline const QString JXDiffNewTextStartTag = QStringLiteral("[[-##-JX_DiFf_NeWtXt_StArT-##-]]");
inline const QString JXDiffNewTextEndTag = QStringLiteral("[[-##-JX_DiFf_NeWtXt_EnD-##-]]");

// Keys of the colours of a comparison (QColor values, each optional).
inline const QString JXOldTextForegroundColor = QStringLiteral("JXOldTextForegroundColor");
inline const QString JXOldTextBackgroundColor = QStringLiteral("JXOldTextBackgroundColor");
inline const QString JXNewTextForegroundColor = QStringLiteral("JXNewTextForegroundColor");
inline const QString JXNewTextBackgroundColor = QStringLiteral("JXNewTextBackgroundColor");

// Over deleted passages "OldText", over inserted ones "NewText".
inline const QString JXChangedTextAttributeName = QStringLiteral("JXChangedTextAttributeName");

namespace JXStringDiffExtensions {

// The string cut into lines for the diff tool by comparison to other (see the comparison types).
JX_EXPORT QString stringSeparatedForDiffByComparisonToString_diffType(
    const QString& string, const QString& other, quint64 type);
// The string with the separator after each clause (up to and with a punctuation character) or word (the
// piece a double click selects: a word, a run of white space, a punctuation character).
JX_EXPORT QString stringWithClausesSeparatedForDiff(const QString& string);
JX_EXPORT QString stringWithWordsSeparatedForDiff(const QString& string);
// The paragraphs with their terminators, and the clauses without their separators.
JX_EXPORT QStringList paragraphsForDiff(const QString& string);
JX_EXPORT QStringList clausesForDiff(const QString& string);

// The diff program ("/usr/bin/diff" unless set; GNU diff's group formats are needed).
JX_EXPORT QString diffToolPath();
JX_EXPORT void setDiffToolPath(const QString& path);

} // namespace JXStringDiffExtensions

namespace JXAttributedStringDiffExtensions {

// The plain text compared: linked notes made inline, annotations and then footnotes in square brackets.
JX_EXPORT QString stringCleanedForComparison(const platform::AttributedString& text);
// The newer text (cleaned) in its most used font and paragraph style, with the passages deleted from older
// put back struck through and the inserted passages underlined, in the given or the default colours.
// Nothing with the error set when the temporary files cannot be written or the diff tool is missing, fails
// or answers what is no UTF-8.
JX_EXPORT std::optional<platform::MutableAttributedString>
attributedStringShowingDifferencesFrom_type_diffAttributes_error(const platform::AttributedString& newer,
    const platform::AttributedString& older, quint64 type, const QVariantMap& diffAttributes = {},
    platform::Error* error = nullptr);

} // namespace JXAttributedStringDiffExtensions
