/*
 * Shows what changed between two attributed texts by running an external diff program on
 * plain-text versions of them. Both are flattened to strings with bracketed notes, cut into one
 * unit per line with a separator string, and written to two files in a temporary folder. The
 * program's output comes back as one merged text with tags around old and new passages. Separators
 * are removed first, then the old tags, then the new ones, and the ranges they enclosed become
 * attributes on the result. This order matters, because each step's positions count in the text
 * the previous step left.
 */
#include "framework/conversion/JXAttributedStringTextComparison.h"

#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextBoundaries.h"

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>

namespace textcomparison {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

// One path serves the whole process: setDiffToolPath assigns through this reference, and runDiff
// reads it at the next comparison.
QString& toolPath()
{
    static QString path = QStringLiteral("/usr/bin/diff");
    return path;
}

bool isParagraphTerminator(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029);
}

// The paragraphs with their terminators (a carriage return and line feed count as one).
QStringList paragraphs(const QString& string)
{
    QStringList list;
    qsizetype start = 0;
    for (qsizetype i = 0; i < string.size(); ++i) {
        if (!isParagraphTerminator(string.at(i)))
            continue;
        // The line feed is consumed with the carriage return: "a\r\nb" gives "a\r\n" and "b", with
        // no paragraph made of the line feed alone.
        if (string.at(i) == QLatin1Char('\r') && i + 1 < string.size() && string.at(i + 1) == QLatin1Char('\n'))
            ++i;
        list.append(string.mid(start, i + 1 - start));
        start = i + 1;
    }
    // A last paragraph without a terminator is kept as it is. A string ending in a terminator gets
    // no empty paragraph after it, and an empty string gives an empty list, so joining the list
    // restores the string.
    if (start < string.size())
        list.append(string.mid(start));
    return list;
}

platform::Error comparisonError(const QString& description, const QString& suggestion)
{
    return platform::Error(QString(), 0,
        {{platform::LocalizedDescriptionKey, platform::localized(description)},
            {platform::LocalizedRecoverySuggestionErrorKey, platform::localized(suggestion)}});
}

platform::Error diffFailedError()
{
    return comparisonError(QStringLiteral("Could not create diff'd text"),
        QStringLiteral("There was a problem creating the comparison text."));
}

// A text with the tags of one kind taken out: the text, the ranges they enclosed (in the new text) and the
// deletions made (positions in the given text), in order.
struct TagPass {
    QString text;
    QList<Range> marked;
    QList<Range> deletions;
};

// Each start tag is paired with the next end tag. With the one-letter tags S and E, "aSbEc"
// becomes "abc", with (1, 1) marked and the deletions (1, 1) and (3, 1), which count in the given
// string.
TagPass takeOutTags(const QString& string, const QString& startTag, const QString& endTag)
{
    TagPass pass;
    pass.text.reserve(string.size());
    qsizetype position = 0;
    while (true) {
        const qsizetype start = string.indexOf(startTag, position);
        if (start < 0)
            break;
        pass.text += QStringView(string).mid(position, start - position);
        pass.deletions.append(Range(start, startTag.size()));
        position = start + startTag.size();
        const qsizetype end = string.indexOf(endTag, position);
        // A start tag without an end tag is still taken out, and the text after it is added below
        // unmarked.
        if (end < 0)
            break;
        const qsizetype markedStart = pass.text.size();
        pass.text += QStringView(string).mid(position, end - position);
        pass.marked.append(Range(markedStart, pass.text.size() - markedStart));
        pass.deletions.append(Range(end, endTag.size()));
        position = end + endTag.size();
    }
    pass.text += QStringView(string).mid(position);
    return pass;
}

// Where a position of a text lands after the deletions (in ascending order) were made.
qsizetype positionAfterDeletions(qsizetype position, const QList<Range>& deletions)
{
    qsizetype removed = 0;
    for (const Range deletion : deletions) {
        // Ascending order allows stopping here, as no later deletion can lie before the position.
        if (deletion.location >= position)
            break;
        // Just the part of a deletion before the position counts, so a position inside a tag lands
        // where the tag began. With the deletions (1, 1) and (3, 1), position 4 moves to 2, and so
        // does position 3.
        removed += std::min(deletion.max(), position) - deletion.location;
    }
    return position - removed;
}

QColor colorFor(const QVariantMap& attributes, const QString& key)
{
    const QVariant value = attributes.value(key);
    // A value of another type, such as a string naming a colour, counts as not given: callers get
    // an invalid colour and test it with isValid.
    return value.metaType().id() == QMetaType::QColor ? value.value<QColor>() : QColor();
}

Attributes deletedAttributes(const QVariantMap& diffAttributes)
{
    QColor foreground = colorFor(diffAttributes, JXOldTextForegroundColor);
    const QColor background = colorFor(diffAttributes, JXOldTextBackgroundColor);
    // The default steps in when neither colour is given. A background alone is taken as the
    // caller's choice and leaves the text colour unset.
    if (!foreground.isValid() && !background.isValid())
        foreground = QColor::fromRgbF(0.706f, 0.271f, 0.298f);
    // The strikethrough does not depend on a colour, so deleted passages are struck through even
    // when just a background is given.
    Attributes attributes {{platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single},
        {JXChangedTextAttributeName, QStringLiteral("OldText")}};
    if (foreground.isValid()) {
        attributes.insert(platform::ForegroundColorAttributeName, foreground);
        attributes.insert(platform::StrikethroughColorAttributeName, foreground);
    }
    if (background.isValid())
        attributes.insert(platform::BackgroundColorAttributeName, background);
    return attributes;
}

Attributes insertedAttributes(const QVariantMap& diffAttributes)
{
    QColor foreground = colorFor(diffAttributes, JXNewTextForegroundColor);
    const QColor background = colorFor(diffAttributes, JXNewTextBackgroundColor);
    if (!foreground.isValid() && !background.isValid())
        foreground = QColor::fromRgbF(0.29f, 0.478f, 0.655f);
    Attributes attributes {{JXChangedTextAttributeName, QStringLiteral("NewText")}};
    // Unlike the strikethrough of deleted passages, the underline comes with the text colour: with
    // just a background given, inserted passages are not underlined.
    if (foreground.isValid()) {
        attributes.insert(platform::ForegroundColorAttributeName, foreground);
        attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
        attributes.insert(platform::UnderlineColorAttributeName, foreground);
    }
    if (background.isValid())
        attributes.insert(platform::BackgroundColorAttributeName, background);
    return attributes;
}

// Runs the diff tool on the two files; nothing when it cannot start, crashes or reports trouble (status 2).
std::optional<QByteArray> runDiff(const QString& oldPath, const QString& newPath)
{
    // Every kind of group has its format, so the output is the whole merged text and not a list of
    // changes. A changed group writes its old lines before its new ones, which puts a deleted
    // passage in front of what replaced it. The arguments go to the program without a shell, so
    // the percent signs and brackets need no quoting.
    const QStringList arguments {
        QStringLiteral("--old-group-format=") + JXDiffOldTextStartTag + QStringLiteral("%<") + JXDiffOldTextEndTag,
        QStringLiteral("--new-group-format=") + JXDiffNewTextStartTag + QStringLiteral("%>") + JXDiffNewTextEndTag,
        QStringLiteral("--unchanged-group-format=%="),
        QStringLiteral("--changed-group-format=") + JXDiffOldTextStartTag + QStringLiteral("%<") + JXDiffOldTextEndTag
            + JXDiffNewTextStartTag + QStringLiteral("%>") + JXDiffNewTextEndTag,
        // Lines as they are, so that a last line without a line feed gets none.
        QStringLiteral("--old-line-format=%L"),
        QStringLiteral("--new-line-format=%L"),
        QStringLiteral("--unchanged-line-format=%L"),
        oldPath,
        newPath,
    };
    QProcess process;
    process.setProgram(toolPath());
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    const platform::ChildProcessTether tether(process);
    process.start();
    // The waits have no time limit (-1), so the calling thread is held until the program ends.
    if (!process.waitForStarted(-1))
        return std::nullopt;
    QByteArray output;
    // The output is collected while the program runs, since a large one doesn't fit in a pipe and
    // the program would stall on writing. Its error output is read and dropped, so that it doesn't
    // pile up either.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(-1);
        output += process.readAllStandardOutput();
        process.readAllStandardError();
    }
    // Takes what arrived between the last read and the exit.
    output += process.readAllStandardOutput();
    // Status 0 (no differences) and 1 (differences) are both good answers.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1)
        return std::nullopt;
    return output;
}

bool writeText(const QString& path, const QString& text, platform::Error* error)
{
    // New files in a private folder removed after the comparison: nothing to replace, nothing to wait for.
    return platform::writeDataToNewFile(text.toUtf8(), path, error);
}

} // namespace textcomparison

namespace JXStringDiffExtensions {

// A separator also follows the rest after the last punctuation character: "a,b" becomes "a," and
// "b", each with a separator, while "a," gets just one. Paragraph ends don't cut, so in "a\nb."
// the one clause spans two lines.
QString stringWithClausesSeparatedForDiff(const QString& string)
{
    const platform::CharacterSet punctuation = platform::CharacterSet::punctuation();
    QString result;
    result.reserve(string.size() + string.size() / 8);
    qsizetype start = 0;
    while (start < string.size()) {
        qsizetype i = start;
        while (i < string.size() && !punctuation.contains(string.at(i).unicode()))
            ++i;
        if (i == string.size()) {
            result += QStringView(string).mid(start);
            result += JXDiffChunkSeparatorString;
            break;
        }
        result += QStringView(string).mid(start, i + 1 - start);
        result += JXDiffChunkSeparatorString;
        start = i + 1;
    }
    return result;
}

QString stringWithWordsSeparatedForDiff(const QString& string)
{
    QString result;
    result.reserve(string.size() * 4);
    // Word pieces never cross a paragraph's end, so each paragraph is segmented on its own.
    for (const QString& paragraph : textcomparison::paragraphs(string)) {
        qsizetype index = 0;
        while (index < paragraph.size()) {
            platform::Range word = platform::doubleClickRange(paragraph, index);
            // The range found may begin before the index or be empty. It is cut to begin at the
            // index and made at least one character long, so that no text is repeated and the loop
            // moves on: a range from 1 to 6 found at index 3 becomes 3 to 6.
            if (word.isEmpty() || word.location != index)
                word = platform::Range(index, std::max<qsizetype>(1, word.max() - index));
            result += QStringView(paragraph).mid(word.location, word.length);
            result += JXDiffChunkSeparatorString;
            index = word.max();
        }
    }
    return result;
}

QStringList paragraphsForDiff(const QString& string)
{
    return textcomparison::paragraphs(string);
}

QStringList clausesForDiff(const QString& string)
{
    QStringList clauses;
    const QString separator = JXDiffChunkSeparatorString.chopped(1);
    // The separator ends in a line feed, so splitting into paragraphs also splits at each
    // separator. A paragraph end inside a clause splits too, and that piece keeps its terminator:
    // "a\nb." gives "a\n" and "b.".
    for (const QString& paragraph : textcomparison::paragraphs(stringWithClausesSeparatedForDiff(string))) {
        const qsizetype at = paragraph.indexOf(separator);
        clauses.append(at < 0 ? paragraph : paragraph.left(at));
    }
    return clauses;
}

// Cuts the string no finer than needed. In a mixed type, a paragraph also found in the other
// string stays whole, an unknown one is cut into clauses, and of these the unknown ones are cut
// into words. With type 5 (paragraphs and words), unknown paragraphs go straight to words. If
// either string is empty there is nothing to match, and the string is returned uncut.
QString stringSeparatedForDiffByComparisonToString_diffType(const QString& string, const QString& other, quint64 type)
{
    if (string.isEmpty() || other.isEmpty() || type == 0 || type == JXDiffTypeParagraphs)
        return string;
    if (type == JXDiffTypeWords)
        return stringWithWordsSeparatedForDiff(string);
    if (type == JXDiffTypeClauses)
        return stringWithClausesSeparatedForDiff(string);
    // Membership tests by equal strings, through hash sets so that long texts stay fast.
    const QStringList otherParagraphList = paragraphsForDiff(other);
    const QStringList otherClauseList = clausesForDiff(other);
    const QSet<QString> otherParagraphs(otherParagraphList.cbegin(), otherParagraphList.cend());
    const QSet<QString> otherClauses(otherClauseList.cbegin(), otherClauseList.cend());
    const QString separator = JXDiffChunkSeparatorString.chopped(1);
    QString result;
    result.reserve(string.size() * 2);
    for (const QString& paragraph : textcomparison::paragraphs(string)) {
        // Terminators take part in the comparison: a last paragraph "a" does not match "a\n" and
        // is cut further.
        if ((type & JXDiffTypeParagraphs) && otherParagraphs.contains(paragraph)) {
            result += paragraph;
        } else if (type & JXDiffTypeClauses) {
            const QString clauses = stringWithClausesSeparatedForDiff(paragraph);
            if (!(type & JXDiffTypeWords)) {
                result += clauses;
                continue;
            }
            for (const QString& line : textcomparison::paragraphs(clauses)) {
                const qsizetype at = line.indexOf(separator);
                const QString clause = at < 0 ? line : line.left(at);
                // A known clause is added with the separator it already has. An unknown one is
                // passed on without it, because the word cutting puts a separator after each word
                // itself.
                result += otherClauses.contains(clause) ? line : stringWithWordsSeparatedForDiff(clause);
            }
        } else if (type & JXDiffTypeWords) {
            result += stringWithWordsSeparatedForDiff(paragraph);
        }
    }
    return result;
}

QString diffToolPath()
{
    return textcomparison::toolPath();
}

void setDiffToolPath(const QString& path)
{
    textcomparison::toolPath() = path;
}

} // namespace JXStringDiffExtensions

namespace JXAttributedStringDiffExtensions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// Notes in the margin are made inline first, so that their text is part of the string and changes
// in it show up too.
QString stringCleanedForComparison(const AttributedString& text)
{
    if (text.isEmpty())
        return text.string();
    MutableAttributedString copy(text);
    JXMutableAttributedStringPlumener::convertMarginCommentsToInlineAnnotations(copy);
    JXMutableAttributedStringPlumener::convertMarginFootnotesToInlineFootnotesWithMarker(copy, QString());
    for (const QString& name : {JXAnnotationAttributeName, JXFootnoteAttributeName}) {
        // The runs are collected before any bracket goes in, as inserting during the enumeration
        // would move the runs still to come.
        QList<Range> runs;
        copy.enumerateAttribute(name, Range(0, copy.length()), platform::EnumerationOption::None,
            [&runs](const QVariant& value, Range run, bool&) {
                if (value.isValid())
                    runs.append(run);
            });
        copy.beginEditing();
        // Working from the last run to the first, and putting in the closing bracket before the
        // opening one, keeps the recorded positions right. A run at 2 of length 3 gets "]" at 5,
        // then "[" at 2.
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            copy.replaceCharacters(Range(run->max(), 0), QStringLiteral("]"));
            copy.replaceCharacters(Range(run->location, 0), QStringLiteral("["));
        }
        copy.endEditing();
    }
    return copy.string();
}

std::optional<MutableAttributedString> attributedStringShowingDifferencesFrom_type_diffAttributes_error(
    const AttributedString& newer, const AttributedString& older, quint64 type, const QVariantMap& diffAttributes,
    platform::Error* error)
{
    using namespace JXStringDiffExtensions;
    // The error is cleared at the start, so that one left from an earlier call isn't taken for a
    // failure of this one.
    if (error)
        *error = platform::Error();
    const QString oldText = stringCleanedForComparison(older);
    const QString newText = stringCleanedForComparison(newer);
    const QString oldCut = stringSeparatedForDiffByComparisonToString_diffType(oldText, newText, type);
    // The new text is matched against the old one as already cut. In the mixed types a new
    // paragraph thus stays whole just where the old side has it whole as well; whole on one side
    // and cut on the other, equal text would show as changed.
    const QString newCut = stringSeparatedForDiffByComparisonToString_diffType(newText, oldCut, type);

    // A private folder (mode 0700) rather than guessable names in the shared temporary folder.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        platform::setError(error,
            textcomparison::comparisonError(QStringLiteral("Temporary directory unavailable."),
                QStringLiteral("Could not access the temporary directory for the current user. In order to compare "
                               "text, the temporary directory is required to store temporary .txt files.")));
        return std::nullopt;
    }
    const QString oldPath = folder.filePath(QStringLiteral("DiffTextOld.txt"));
    const QString newPath = folder.filePath(QStringLiteral("DiffTextNew.txt"));
    // The new text is written only if the old one was, so the error set is that of the first
    // failure.
    if (!textcomparison::writeText(oldPath, oldCut, error) || !textcomparison::writeText(newPath, newCut, error))
        return std::nullopt;
    const std::optional<QByteArray> output = textcomparison::runDiff(oldPath, newPath);
    // Both files go as soon as the program has ended, whether or not it succeeded; the folder
    // itself goes when its object is destroyed.
    QFile::remove(oldPath);
    QFile::remove(newPath);
    if (!output) {
        platform::setError(error, textcomparison::diffFailedError());
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString merged = decoder.decode(*output);
    if (decoder.hasError()) {
        platform::setError(error, textcomparison::diffFailedError());
        return std::nullopt;
    }
    // The separators go, line feeds included, before any range is measured. They also stand inside
    // the tagged passages, so taking them out later would leave the ranges too long and shifted.
    merged.remove(JXDiffChunkSeparatorString);

    // The marked old ranges count in a text that still has the new tags in it, while the new
    // ranges count in the final text. That is why just the old ones are moved below.
    const textcomparison::TagPass oldPass
        = textcomparison::takeOutTags(merged, JXDiffOldTextStartTag, JXDiffOldTextEndTag);
    const textcomparison::TagPass newPass
        = textcomparison::takeOutTags(oldPass.text, JXDiffNewTextStartTag, JXDiffNewTextEndTag);

    // One font and one paragraph style cover the whole result, so the newer text's other
    // formatting is not carried over. Where no most used one is found, the attribute is left out.
    platform::Attributes base;
    if (const std::optional<QFont> font = mostUsedFont(newer))
        base.insert(platform::FontAttributeName, *font);
    if (const std::optional<platform::ParagraphStyle> style = mostUsedParagraphStyle(newer))
        base.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(*style));
    MutableAttributedString result(newPass.text, base);
    result.beginEditing();
    const platform::Attributes deleted = textcomparison::deletedAttributes(diffAttributes);
    for (const Range marked : oldPass.marked) {
        // Both ends are moved past the new tags removed before them. If two tags of length 1 were
        // removed ahead of a deleted passage at 6 to 9, the passage lands at 4 to 7.
        const qsizetype start = textcomparison::positionAfterDeletions(marked.location, newPass.deletions);
        const qsizetype end = textcomparison::positionAfterDeletions(marked.max(), newPass.deletions);
        if (end > start)
            result.addAttributes(deleted, Range(start, end - start));
    }
    const platform::Attributes inserted = textcomparison::insertedAttributes(diffAttributes);
    for (const Range marked : newPass.marked)
        if (!marked.isEmpty())
            result.addAttributes(inserted, marked);
    result.endEditing();
    return result;
}

} // namespace JXAttributedStringDiffExtensions
