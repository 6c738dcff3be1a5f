/*
 * Converts Markdown emphasis in attributed text without reading the underscores of known
 * placeholder tags as emphasis. When none of the listed variables occurs, the converter runs
 * directly on the range. Otherwise a copy of the range has the underscores in those variables
 * swapped for carets, is converted, gets its underscores back and replaces the range. The
 * whole-text variant wraps this and takes its underline choice from the user defaults.
 */
#include "app/compileformats/PLMCompileDraftHelperMultiMarkdownToRichText.h"

#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Swaps one character for another inside every occurrence (any case) of needle.
void replaceInsideOccurrences(MutableAttributedString& text, const QString& needle, QChar from, QChar to)
{
    // An empty needle matches at every position and would never move the search forward, so the
    // loop below would not end.
    if (needle.isEmpty())
        return;
    for (qsizetype found = text.string().indexOf(needle, 0, Qt::CaseInsensitive); found >= 0;
         found = text.string().indexOf(needle, found + needle.length(), Qt::CaseInsensitive)) {
        // The tag is read as it stands in the text, so its letter case survives. Each swap is one
        // character for one, which keeps the offsets valid: for "<$BLANK_PAGE>" found at 5, the
        // underscore at index 7 is replaced at 12.
        const QString occurrence = text.string().mid(found, needle.length());
        for (qsizetype i = 0; i < occurrence.length(); ++i)
            if (occurrence.at(i) == from)
                text.replaceCharacters(Range(found + i, 1), QString(to));
    }
}

} // namespace

namespace PLMCompileDraftHelperMultiMarkdownToRichText {

const QStringList& underscoredVariables()
{
    // The list mixes whole tags with fragments: "_title>" covers tags by their ending, "<$rst_" by
    // their beginning. Entries may overlap, as "<$abbr_title>" also ends in "_title>"; once the
    // first swap has changed that underscore, the later search no longer matches there.
    static const QStringList variables {QStringLiteral("<$template_firstName>"), QStringLiteral("<$template_lastName>"),
        QStringLiteral("<$template_fullName>"), QStringLiteral("<$template_initial>"),
        QStringLiteral("<$template_street>"), QStringLiteral("<$template_city>"), QStringLiteral("<$template_state>"),
        QStringLiteral("<$template_ZIP>"), QStringLiteral("<$template_country>"),
        QStringLiteral("<$template_phoneNumber>"), QStringLiteral("<$template_email>"),
        QStringLiteral("<$template_projectName>"), QStringLiteral("<$BLANK_PAGE>"),
        QStringLiteral("<$title_no_spaces>"), QStringLiteral("<$parenttitle_no_spaces>"),
        QStringLiteral("<$abbr_projecttitle>"), QStringLiteral("<$abbr_projectname>"), QStringLiteral("<$abbr_title>"),
        QStringLiteral("_title>"), QStringLiteral("_title_no_spaces>"), QStringLiteral("<$ebook_start>"),
        QStringLiteral("<$rst_")};
    return variables;
}

void convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(
    MutableAttributedString& text, Range range, bool convertUnderscoresToUnderlines)
{
    range = platform::clampRange(range, text.length());
    const JXMarkdownConversionOptions options
        = JXMarkdownCollapseNewlines | (convertUnderscoresToUnderlines ? JXMarkdownUseUnderlines : 0);
    QStringList present;
    // The whole text is searched, not just the range; a variable outside the range merely leads to
    // the slower path through the copy.
    for (const QString& variable : underscoredVariables())
        if (text.string().contains(variable, Qt::CaseInsensitive))
            present << variable;
    if (present.isEmpty()) {
        JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(text, options, range);
        return;
    }
    // The placeholders' underscores are hidden as "^" while the emphasis is converted.
    MutableAttributedString copy(text.attributedSubstring(range));
    for (const QString& variable : present)
        replaceInsideOccurrences(copy, variable, QLatin1Char('_'), QLatin1Char('^'));
    JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
        copy, options, Range(0, copy.length()));
    // The loop variable is a copy because replace changes it in place. Searching for
    // "<$BLANK^PAGE>" restores carets inside the hidden tags only, so a caret typed elsewhere in
    // the text stays.
    for (QString variable : present)
        replaceInsideOccurrences(
            copy, variable.replace(QLatin1Char('_'), QLatin1Char('^')), QLatin1Char('^'), QLatin1Char('_'));
    // The range still measures the original text, since the conversion worked on the copy alone;
    // the copy may have become shorter than the range it replaces.
    text.replaceCharacters(range, copy);
}

AttributedString attributedStringByConvertingMultiMarkdownToRichTextIgnoringVariablesFromText(
    const AttributedString& text)
{
    // The conversion edits in place, so it is given a copy and the caller's text stays as it was.
    MutableAttributedString copy(text);
    convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(copy,
        Range(0, copy.length()),
        platform::UserDefaults::standard().boolForKey(JXMarkdownConversionSupportsUnderlineDefaultsKey));
    return copy;
}

} // namespace PLMCompileDraftHelperMultiMarkdownToRichText
