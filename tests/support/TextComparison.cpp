/*
 * Compares two attributed texts and words the first difference found, or answers an empty string
 * when they match. The characters are compared first, then the attributes, stretch by stretch,
 * through one Comparer that lives for the whole comparison. It checks values and also sharing:
 * objects that are one in the expected text must be one in the actual text, and separate ones must
 * stay separate. A second entry point lists the runs of a text with their attributes in readable
 * form, using the same wording of values as the difference messages.
 */
#include "support/TextComparison.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QFont>
#include <map>

using namespace platform;

namespace textcomparison {

namespace {

// Pairs objects of the expected text with objects of the actual text, one to one.
class Correspondence {
public:
    // Answers whether the two objects may stand for each other. A new pair is recorded; a known
    // one must match what was recorded. After pair(A, X), a second pair(A, X) is true, while
    // pair(A, Y) and pair(B, X) are false, and a refusal records nothing.
    bool pair(const void* expected, const void* actual)
    {
        const auto forward = m_forward.find(expected);
        const auto backward = m_backward.find(actual);
        if (forward == m_forward.end() && backward == m_backward.end()) {
            m_forward.emplace(expected, actual);
            m_backward.emplace(actual, expected);
            return true;
        }
        // Both maps are filled together, so the forward entry is enough here. If just the actual
        // object is known, forward is at its end and the answer is false.
        return forward != m_forward.end() && forward->second == actual;
    }

private:
    // Bare addresses serve as identities and own nothing, so the compared texts must keep their
    // objects alive meanwhile.
    std::map<const void*, const void*> m_forward;
    std::map<const void*, const void*> m_backward;
};

// Each method answers an empty string for "no difference", so callers can pass on the first answer
// that is not empty.
class Comparer {
public:
    QString valueDifference(const QString& name, const QVariant& expected, const QVariant& actual);

private:
    QString lists(const QList<std::shared_ptr<TextList>>& expected, const QList<std::shared_ptr<TextList>>& actual);
    QString blocks(const QList<std::shared_ptr<TextBlock>>& expected, const QList<std::shared_ptr<TextBlock>>& actual);
    QString styles(const ParagraphStyle& expected, const ParagraphStyle& actual);
    QString attachments(const TextAttachment& expected, const TextAttachment& actual);

    // Kept across all positions of the text: a list met in one paragraph must meet the same
    // partner in every later one.
    Correspondence m_objects;
};

QString Comparer::lists(
    const QList<std::shared_ptr<TextList>>& expected, const QList<std::shared_ptr<TextList>>& actual)
{
    // Equal sizes are settled first, since the loop indexes both lists with one index.
    if (expected.size() != actual.size())
        return QStringLiteral("text lists: %1 expected, %2 read").arg(expected.size()).arg(actual.size());
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const TextList& a = *expected[index];
        const TextList& b = *actual[index];
        if (!(a == b)) {
            return QStringLiteral("text list %1: \"%2\" options %3 start %4 expected, \"%5\" options %6 start %7 read")
                .arg(index)
                .arg(a.markerFormat())
                .arg(a.listOptions())
                .arg(a.startingItemNumber())
                .arg(b.markerFormat())
                .arg(b.listOptions())
                .arg(b.startingItemNumber());
        }
        // Equal values are not enough. If two paragraphs share one list in the expected text but
        // the actual text has two equal copies, the first paragraph pairs them and the second is
        // refused here.
        if (!m_objects.pair(expected[index].get(), actual[index].get()))
            return QStringLiteral("text list %1 is not shared as in the written text").arg(index);
    }
    return {};
}

QString Comparer::blocks(
    const QList<std::shared_ptr<TextBlock>>& expected, const QList<std::shared_ptr<TextBlock>>& actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("text blocks: %1 expected, %2 read").arg(expected.size()).arg(actual.size());
    for (qsizetype index = 0; index < expected.size(); ++index) {
        // Only table cells are compared; a block of another kind on either side gives a null
        // pointer and is reported as a difference.
        const auto* a = dynamic_cast<const TextTableBlock*>(expected[index].get());
        const auto* b = dynamic_cast<const TextTableBlock*>(actual[index].get());
        if (!a || !b)
            return QStringLiteral("text block %1 is not a table cell").arg(index);
        // The qualified call compares just the part a cell has as a TextBlock, so that position
        // and table get messages of their own below.
        if (!a->TextBlock::operator==(*b))
            return QStringLiteral("cell %1: box differs").arg(index);
        if (a->startingRow() != b->startingRow() || a->rowSpan() != b->rowSpan()
            || a->startingColumn() != b->startingColumn() || a->columnSpan() != b->columnSpan()) {
            // Positions read as start+span: "row 0+2 column 1+1" is a cell that begins in row 0,
            // covers two rows, and takes up one column from column 1.
            return QStringLiteral("cell %1: row %2+%3 column %4+%5 expected, row %6+%7 column %8+%9 read")
                .arg(index)
                .arg(a->startingRow())
                .arg(a->rowSpan())
                .arg(a->startingColumn())
                .arg(a->columnSpan())
                .arg(b->startingRow())
                .arg(b->rowSpan())
                .arg(b->startingColumn())
                .arg(b->columnSpan());
        }
        const TextTable& tableA = *a->table();
        const TextTable& tableB = *b->table();
        // Settings are compared before identity, so a wrongly read table is reported by its
        // settings and not as a sharing problem.
        if (!tableA.TextBlock::operator==(tableB) || tableA.numberOfColumns() != tableB.numberOfColumns()
            || tableA.layoutAlgorithm() != tableB.layoutAlgorithm()
            || tableA.collapsesBorders() != tableB.collapsesBorders()
            || tableA.hidesEmptyCells() != tableB.hidesEmptyCells()) {
            return QStringLiteral("table of cell %1: settings differ (columns %2 expected, %3 read)")
                .arg(index)
                .arg(tableA.numberOfColumns())
                .arg(tableB.numberOfColumns());
        }
        if (!m_objects.pair(expected[index].get(), actual[index].get()))
            return QStringLiteral("cell %1 is not shared as in the written text").arg(index);
        // Cells of one table meet this check again and again with the same two tables. A table
        // made anew for each cell would pass the checks of settings but fail here at the second
        // cell.
        if (!m_objects.pair(a->table().get(), b->table().get()))
            return QStringLiteral("the table of cell %1 is not shared as in the written text").arg(index);
    }
    return {};
}

// Lists and blocks go first because they need pairing by identity; the remaining fields are plain
// values.
QString Comparer::styles(const ParagraphStyle& expected, const ParagraphStyle& actual)
{
    if (QString difference = lists(expected.textLists(), actual.textLists()); !difference.isEmpty())
        return difference;
    if (QString difference = blocks(expected.textBlocks(), actual.textBlocks()); !difference.isEmpty())
        return difference;
    // With the objects paired, the rest compares as values.
    ParagraphStyle comparable = actual;
    // Taking over the expected objects makes these two parts identical on both sides, so the
    // comparison below can fail only through the other fields.
    comparable.setTextLists(expected.textLists());
    comparable.setTextBlocks(expected.textBlocks());
    if (comparable == expected)
        return {};
    QStringList parts;
    // Adds a part only for a field that differs. Values are compared exactly, without tolerance,
    // and turned into double just for the message, which lets enumerations passed as int share it
    // with measures.
    const auto field = [&](const char* name, auto a, auto b) {
        if (!(a == b))
            parts.append(
                QStringLiteral("%1 %2 expected, %3 read").arg(QLatin1String(name)).arg(double(a)).arg(double(b)));
    };
    field("alignment", int(expected.alignment()), int(actual.alignment()));
    field("first line head indent", expected.firstLineHeadIndent(), actual.firstLineHeadIndent());
    field("head indent", expected.headIndent(), actual.headIndent());
    field("tail indent", expected.tailIndent(), actual.tailIndent());
    field("line height multiple", expected.lineHeightMultiple(), actual.lineHeightMultiple());
    field("minimum line height", expected.minimumLineHeight(), actual.minimumLineHeight());
    field("maximum line height", expected.maximumLineHeight(), actual.maximumLineHeight());
    field("line spacing", expected.lineSpacing(), actual.lineSpacing());
    field("spacing after", expected.paragraphSpacing(), actual.paragraphSpacing());
    field("spacing before", expected.paragraphSpacingBefore(), actual.paragraphSpacingBefore());
    field("default tab interval", expected.defaultTabInterval(), actual.defaultTabInterval());
    field("writing direction", int(expected.baseWritingDirection()), int(actual.baseWritingDirection()));
    field("hyphenation", expected.hyphenationFactor(), actual.hyphenationFactor());
    field("header level", expected.headerLevel(), actual.headerLevel());
    field("line break mode", int(expected.lineBreakMode()), int(actual.lineBreakMode()));
    if (!(expected.tabStops() == actual.tabStops())) {
        // Each tab stop is written as alignment@location followed by its terminators, so a stop of
        // alignment 0 at 72 without terminators reads "0@72".
        QStringList a, b;
        for (const TextTab& tab : expected.tabStops())
            a.append(
                QStringLiteral("%1@%2%3").arg(int(tab.alignment())).arg(tab.location()).arg(tab.columnTerminators()));
        for (const TextTab& tab : actual.tabStops())
            b.append(
                QStringLiteral("%1@%2%3").arg(int(tab.alignment())).arg(tab.location()).arg(tab.columnTerminators()));
        parts.append(QStringLiteral("tab stops [%1] expected, [%2] read").arg(a.join(u' '), b.join(u' ')));
    }
    // The styles are known to differ by now. Without this line, a difference in a field not listed
    // above would give an empty string, which callers take as equal.
    if (parts.isEmpty())
        parts.append(QStringLiteral("paragraph styles differ"));
    return parts.join(QStringLiteral("; "));
}

QString Comparer::attachments(const TextAttachment& expected, const TextAttachment& actual)
{
    if (expected.bounds() != actual.bounds())
        return QStringLiteral("attachment bounds differ");
    const std::shared_ptr<FileWrapper>& a = expected.fileWrapper();
    const std::shared_ptr<FileWrapper>& b = actual.fileWrapper();
    // Two attachments without a file match; a file on just one side is a difference. Past this
    // point both pointers can be followed.
    if (!a || !b)
        return a || b ? QStringLiteral("attachment file missing") : QString();
    if (a->kind() != b->kind() || a->regularFileContents() != b->regularFileContents()
        || a->symbolicLinkDestinationURL() != b->symbolicLinkDestinationURL())
        return QStringLiteral("attachment files differ");
    // The name is checked last and apart, so that a mere renaming is told from different contents.
    if (a->preferredFilename() != b->preferredFilename()) {
        return QStringLiteral("attachment named \"%1\" expected, \"%2\" read")
            .arg(a->preferredFilename(), b->preferredFilename());
    }
    return {};
}

// Words a value for a message, choosing by its exact type. Other types fall back to type name and
// text, so an int of 3 gives "int(3)"; a type that QVariant cannot turn into text shows empty
// brackets.
QString describeValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QFont>())
        return value.value<QFont>().toString();
    // Colours include their alpha first: opaque red is "#ffff0000".
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>().name(QColor::HexArgb);
    if (value.metaType() == QMetaType::fromType<Shadow>()) {
        const Shadow shadow = value.value<Shadow>();
        return QStringLiteral("shadow(%1,%2 blur %3 %4)")
            .arg(shadow.offset().width())
            .arg(shadow.offset().height())
            .arg(shadow.blurRadius())
            .arg(shadow.color().name(QColor::HexArgb));
    }
    // Kept to one word, since the differing fields of two styles are spelled out by
    // Comparer::styles.
    if (value.metaType() == QMetaType::fromType<ParagraphStyle>())
        return QStringLiteral("style");
    return QStringLiteral("%1(%2)").arg(QLatin1String(value.typeName()), value.toString());
}

// Sends paragraph styles and attachments to their own comparisons, which also look at sharing, and
// leaves the rest to attributeValuesEqual. When only one side is a style or an attachment, the
// pair falls through to that general comparison.
QString Comparer::valueDifference(const QString& name, const QVariant& expected, const QVariant& actual)
{
    if (expected.metaType() == QMetaType::fromType<ParagraphStyle>()
        && actual.metaType() == QMetaType::fromType<ParagraphStyle>())
        return styles(expected.value<ParagraphStyle>(), actual.value<ParagraphStyle>());
    const auto attachmentA = identityObject<TextAttachment>(expected);
    const auto attachmentB = identityObject<TextAttachment>(actual);
    if (attachmentA && attachmentB) {
        // Contents come before sharing, so a damaged attachment is named as such and is never
        // paired.
        if (QString difference = attachments(*attachmentA, *attachmentB); !difference.isEmpty())
            return difference;
        return m_objects.pair(attachmentA.get(), attachmentB.get()) ? QString()
                                                                    : QStringLiteral("attachment shared differently");
    }
    if (attributeValuesEqual(expected, actual))
        return {};
    return QStringLiteral("%1: %2 expected, %3 read").arg(name, describeValue(expected), describeValue(actual));
}

} // namespace

QString describe(const AttributedString& text)
{
    // One line for each run, with its range, its text and its attributes.
    QStringList lines;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Range range = text.runRange(run);
        QStringList entries;
        for (const auto& [name, value] : text.runAttributes(run))
            entries.append(name + u'=' + describeValue(value));
        QString part = text.string().mid(range.location, range.length);
        // Line breaks are shown as a backslash and n, so a run that spans paragraphs still takes a
        // single line.
        part.replace(u'\n', QStringLiteral("\\n"));
        lines.append(
            QStringLiteral("[%1] \"%2\" {%3}").arg(range.toString(), part, entries.join(QStringLiteral(", "))));
    }
    return lines.join(u'\n');
}

QString differences(const AttributedString& expected, const AttributedString& actual)
{
    // Attributes can be compared position by position only when the characters agree, so a
    // difference in the strings ends the comparison here.
    if (expected.string() != actual.string()) {
        qsizetype index = 0;
        // Stops at the first differing character or at the end of the shorter text: "abc" against
        // "abcd" gives index 3, with "" expected and "d" read.
        while (index < expected.length() && index < actual.length()
            && expected.string().at(index) == actual.string().at(index))
            ++index;
        return QStringLiteral("texts differ at %1: \"%2\" expected, \"%3\" read")
            .arg(index)
            .arg(expected.string().mid(index, 20), actual.string().mid(index, 20));
    }
    // One for the whole text; a new one at each position would forget the pairs and miss changes
    // in sharing.
    Comparer comparer;
    qsizetype position = 0;
    while (position < expected.length()) {
        Range expectedRun, actualRun;
        const Attributes a = expected.attributesAtIndex(position, &expectedRun);
        const Attributes b = actual.attributesAtIndex(position, &actualRun);
        // The names of both sides are gathered, so an attribute that only the actual text has is
        // compared too.
        QStringList names = a.keys();
        for (const QString& name : b.keys()) {
            if (!names.contains(name))
                names.append(name);
        }
        for (const QString& name : names) {
            const QString difference = comparer.valueDifference(name, a.value(name), b.value(name));
            if (!difference.isEmpty())
                return QStringLiteral("at %1: %2").arg(position).arg(difference);
        }
        // Steps to the nearer end of the two runs, because the attributes of both sides are
        // constant up to there. With expected runs 0 to 5 and actual runs 0 to 3 and 3 to 5, the
        // comparisons happen at 0 and 3. Runs split differently but with equal attributes
        // therefore count as equal.
        const qsizetype end = std::min(expectedRun.max(), actualRun.max());
        position = end;
    }
    return {};
}

} // namespace textcomparison
