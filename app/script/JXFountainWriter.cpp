#include "JXFountainWriter.h"

#include "app/script/JXFountainMarkupLines.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace jxfountainwriter {

// How a line made wholly of written markup is spaced: 1 blank lines around it, 2 none (markup inside a line),
// 3 one before (a boneyard opening, a note's first line), 4 one after (a boneyard closing, a note's last line).
const QString NotAnElement = QStringLiteral("NotAnElement");
// Characters the writer put in: written as they are, never escaped or emphasised.
const QString WrittenMarkup = QStringLiteral("JXFountainWrittenMarkup");

struct Paragraph {
    qsizetype start = 0;
    qsizetype contentsEnd = 0;
    qsizetype end = 0;
};

QList<Paragraph> paragraphsOf(const QString& text)
{
    QList<Paragraph> list;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QChar::ParagraphSeparator) {
            if (i == text.size() && start == i)
                break;
            list.append({start, i, qMin(i + 1, text.size())});
            start = i + 1;
        }
    }
    return list;
}

Paragraph paragraphAt(const QString& text, qsizetype index)
{
    qsizetype start = std::min(index, text.size());
    while (start > 0 && text.at(start - 1) != QLatin1Char('\n') && text.at(start - 1) != QChar::ParagraphSeparator)
        --start;
    qsizetype end = start;
    while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QChar::ParagraphSeparator)
        ++end;
    return {start, end, qMin(end + 1, text.size())};
}

bool isUpperCaseLine(const QString& line)
{
    bool letter = false;
    for (const QChar c : line) {
        if (c.isLetter()) {
            letter = true;
            if (c.isLower())
                return false;
        }
    }
    return letter;
}

bool startsWithSceneHeadingPrefix(const QString& line)
{
    static const QRegularExpression prefix(
        QStringLiteral("^(INT|EXT|EST|INT\\./EXT|INT/EXT|I/E)[. ]"), QRegularExpression::CaseInsensitiveOption);
    return prefix.match(line).hasMatch();
}

// Characters that force an element at a line's start.
bool isLineStartMarkup(QChar c)
{
    return QStringView(u"#=!@.>~(").contains(c);
}

// A backslash before the characters a reader would take for emphasis, a note or boneyard. A backslash of the
// text itself is doubled where a reader would take it for an escape: before markup and at a run's end (an
// emphasis marker may follow it).
QString escaped(const QString& characters)
{
    QString out;
    out.reserve(characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QChar c = characters.at(i);
        const QChar next = i + 1 < characters.size() ? characters.at(i + 1) : QChar();
        if (c == QLatin1Char('\\')) {
            if (next.isNull() || next == QLatin1Char('\\') || next == QLatin1Char('*') || next == QLatin1Char('_')
                || next == QLatin1Char('[') || next == QLatin1Char('/') || isLineStartMarkup(next))
                out += QLatin1Char('\\');
            out += c;
            continue;
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('_') || (c == QLatin1Char('[') && next == QLatin1Char('['))
            || (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            out += QLatin1Char('\\');
            if (c == QLatin1Char('[') || c == QLatin1Char('/')) {
                out += c;
                out += next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The run's characters with emphasis markers around their non-blank core.
QString emphasised(const QString& characters, const Attributes& attributes)
{
    QString marker;
    if (attributes.value(platform::FontAttributeName).canConvert<QFont>()) {
        const QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
        marker = font.bold() && font.italic() ? QStringLiteral("***")
            : font.bold()                     ? QStringLiteral("**")
            : font.italic()                   ? QStringLiteral("*")
                                              : QString();
    }
    const bool underlined = attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0;
    qsizetype from = 0;
    qsizetype to = characters.size();
    while (from < to && characters.at(from).isSpace())
        ++from;
    while (to > from && characters.at(to - 1).isSpace())
        --to;
    if (from == to || (marker.isEmpty() && !underlined))
        return escaped(characters);
    QString core = escaped(characters.mid(from, to - from));
    if (!marker.isEmpty())
        core = marker + core + marker;
    if (underlined)
        core = QLatin1Char('_') + core + QLatin1Char('_');
    return escaped(characters.left(from)) + core + escaped(characters.mid(to));
}

// Markup takes the place's paragraph and scene attributes (so runs of those stay whole) but none of the
// formatting the markup itself stands for.
void insertMarkup(MutableAttributedString& text, qsizetype at, const QString& markup, int lineMark)
{
    Attributes attributes;
    if (text.length() > 0)
        attributes = text.attributesAtIndex(at < text.length() ? at : at - 1);
    for (const QString& name :
        {platform::FontAttributeName, platform::UnderlineStyleAttributeName, platform::StrikethroughStyleAttributeName,
            JXAnnotationAttributeName, JXFootnoteAttributeName, JXCommentAttributeName, NotAnElement})
        attributes.remove(name);
    attributes.insert(WrittenMarkup, true);
    if (lineMark != 0)
        attributes.insert(NotAnElement, lineMark);
    text.insert(AttributedString(markup, attributes), at);
}

// The line mark that covers the whole range, 0 when none does.
int lineMarkOf(const AttributedString& text, Range range)
{
    if (range.length == 0)
        return 0;
    Range effective;
    const int mark = text.attribute(NotAnElement, range.location, &effective, range).toInt();
    return effective.location <= range.location && effective.max() >= range.max() ? mark : 0;
}

// An action line the reader would take for another element, a section or a synopsis: it needs "!". A centred
// line is read between its "> " and " <", which no section or synopsis begins with: there only what the markers
// hold is looked at, so that "!" (which other readers print) is written only where it is needed.
bool actionNeedsForcing(const QString& plain, bool centred)
{
    // The reader drops the spaces a centred line begins with, and then its own mark.
    if ((centred ? plain.trimmed() : plain).startsWith(QLatin1Char('!')))
        return true;
    const QString element
        = JXFountainReader::fountainElementForLine_previousLine_nextLine_previousLineElement_sectionLevel(
            centred ? QStringLiteral("> ") + plain + QStringLiteral(" <") : plain, QString(), QString(),
            QStringLiteral("PlainTextPadding"));
    return element != QLatin1String("Action") && element != QLatin1String("PlainTextPadding");
}

// A speech's lines with a backslash before what would make a reader take one for another element: a
// section, a synopsis, a forced element or a parenthetical. Line breaks inside the speech become line feeds.
QString escapedDialogueLines(const QString& line)
{
    QStringList lines = line.split(QChar::LineSeparator);
    for (QString& part : lines) {
        if (!part.isEmpty() && isLineStartMarkup(part.at(0))
            && (part.at(0) != QLatin1Char('(') || part.endsWith(QLatin1Char(')'))))
            part.prepend(QLatin1Char('\\'));
    }
    return lines.join(QLatin1Char('\n'));
}

// The lines after the first of a paragraph with line breaks, each on a line of its own: the reader joins
// consecutive action lines into one paragraph again, and a line it would take for another element, or an empty
// one that would end the paragraph, is forced with "!".
QString forcedActionLines(const QString& line)
{
    if (!line.contains(QChar::LineSeparator))
        return line;
    QStringList lines = line.split(QChar::LineSeparator);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        QString& part = lines[index];
        if (part.isEmpty() || part.startsWith(QLatin1Char('!'))) {
            part.prepend(QLatin1Char('!'));
            continue;
        }
        const QString element
            = JXFountainReader::fountainElementForLine_previousLine_nextLine_previousLineElement_sectionLevel(
                part, lines.at(index - 1), QString(), QStringLiteral("Action"));
        if (element != QLatin1String("Action"))
            part.prepend(QLatin1Char('!'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Title page keys in their usual order; other keys after them, in the order given.
const QHash<QString, int>& titlePageKeyOrder()
{
    static const QHash<QString, int> order {{QStringLiteral("title"), 1}, {QStringLiteral("credit"), 2},
        {QStringLiteral("author"), 3}, {QStringLiteral("source"), 4}, {QStringLiteral("draft date"), 5},
        {QStringLiteral("contact"), 6}};
    return order;
}

} // namespace jxfountainwriter

QStringList JXFountainWriter::fountainTitlePageKeysOrderedFromArray(const QStringList& keys)
{
    QList<std::pair<int, QString>> ranked;
    int other = 50;
    for (const QString& key : keys)
        ranked.append({jxfountainwriter::titlePageKeyOrder().value(key.toLower(), other++), key});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ordered;
    for (const auto& entry : ranked)
        ordered.append(entry.second);
    return ordered;
}

QString JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
    const AttributedString& source, const JXScreenplayTextHelper& helper, const QVariant& titlePage)
{
    using namespace jxfountainwriter;
    MutableAttributedString text(source);
    text.beginEditing();
    const auto elementAt = [&](qsizetype index) -> QString {
        if (index >= text.length() || text.attribute(WrittenMarkup, index).toBool())
            return {};
        const qint64 tag = helper.elementTagForAttributes(text.attributesAtIndex(index));
        return helper.fountainElementStyleNameForElementName(helper.stringForElement(tag))
            .value_or(QStringLiteral("Action"));
    };
    // A section or synopsis line the text keeps in no element's style: the kind is read first, as it rules out
    // nearly every paragraph at its first character.
    const auto isKeptMarkupParagraph = [&](const Paragraph& p) {
        return JXFountainMarkupLines::keptKindOfLine(text, Range(p.start, p.contentsEnd - p.start))
            != JXFountainMarkupLines::Kind::None
            && !text.attribute(WrittenMarkup, p.start).toBool()
            && helper.elementTagForAttributes(text.attributesAtIndex(p.start)) >= helper.generalTextTag();
    };
    const auto runsOf = [&](const QString& name, const std::function<bool(const QVariant&)>& wanted) {
        QList<std::pair<Range, QVariant>> runs;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (wanted(value))
                runs.append({run, value});
        });
        return runs;
    };

    // Boneyard: struck-through text between "/*" and "*/", on lines of their own around whole paragraphs.
    const auto boneyard
        = runsOf(platform::StrikethroughStyleAttributeName, [](const QVariant& v) { return v.toLongLong() != 0; });
    for (auto it = boneyard.crbegin(); it != boneyard.crend(); ++it) {
        const Range run = it->first;
        const QString& s = text.string();
        const Paragraph first = paragraphAt(s, run.location);
        const bool atParagraphStart = first.start == run.location;
        const Paragraph last = paragraphAt(s, run.max() > 0 ? run.max() - 1 : 0);
        QString closing = QStringLiteral("*/");
        if (run.max() == last.end && last.end > last.contentsEnd)
            closing = QStringLiteral("*/\n");
        else if (atParagraphStart && run.max() == last.contentsEnd && last.contentsEnd > last.start)
            closing = QStringLiteral("\n*/");
        insertMarkup(text, run.max(), closing, 4);
        insertMarkup(text, run.location, atParagraphStart ? QStringLiteral("/*\n") : QStringLiteral("/*"), 3);
    }

    // Inline annotations and footnotes in double brackets; a note that fills its lines stands apart.
    for (const QString& name : {JXAnnotationAttributeName, JXFootnoteAttributeName}) {
        const auto notes = runsOf(name, [](const QVariant& v) { return v.isValid() && !v.isNull(); });
        for (auto it = notes.crbegin(); it != notes.crend(); ++it) {
            Range note = it->first;
            const QString& s = text.string();
            if (note.length > 0 && s.at(note.location) == QLatin1Char('\n') && note.location > 0
                && s.at(note.location - 1) != QLatin1Char('\n')) {
                ++note.location;
                --note.length;
            }
            if (note.length > 0 && s.at(note.max() - 1) == QLatin1Char('\n'))
                --note.length;
            if (note.length <= 0)
                continue;
            const Paragraph first = paragraphAt(s, note.location);
            const Paragraph last = paragraphAt(s, note.max());
            int closingMark = 2;
            int openingMark = 2;
            if (first.start == note.location) {
                if (last.contentsEnd == note.max()) {
                    const bool oneLine = first.start == last.start;
                    openingMark = oneLine ? 1 : 3;
                    closingMark = oneLine ? 1 : 4;
                } else {
                    openingMark = 3;
                }
            }
            // Empty lines inside the note keep it one note.
            for (qsizetype at = note.max() - 1; at > note.location; --at) {
                if (text.string().at(at) == QLatin1Char('\n') && text.string().at(at - 1) == QLatin1Char('\n')) {
                    text.insert(AttributedString(QStringLiteral("  "), text.attributesAtIndex(at)), at);
                    note.length += 2;
                }
            }
            insertMarkup(text, note.max(), QStringLiteral("]]"), 0);
            insertMarkup(text, note.location, QStringLiteral("[["), 0);
            note.length += 4;
            const Paragraph firstLine = paragraphAt(text.string(), note.location);
            const Paragraph lastLine = paragraphAt(text.string(), note.max() - 1);
            if (openingMark == 1) {
                text.addAttribute(NotAnElement, 1, Range(firstLine.start, firstLine.contentsEnd - firstLine.start));
            } else {
                if (openingMark == 3)
                    text.addAttribute(NotAnElement, 3, Range(firstLine.start, firstLine.contentsEnd - firstLine.start));
                if (closingMark == 4)
                    text.addAttribute(NotAnElement, 4, Range(lastLine.start, lastLine.contentsEnd - lastLine.start));
            }
        }
    }

    // Linked comments as notes right after their anchor.
    const auto comments = runsOf(JXCommentAttributeName, [](const QVariant& v) {
        const auto comment = v.value<std::shared_ptr<JXComment>>();
        return comment && !comment->text().string().trimmed().isEmpty();
    });
    for (auto it = comments.crbegin(); it != comments.crend(); ++it) {
        QString note = it->second.value<std::shared_ptr<JXComment>>()->text().string();
        note.replace(QStringLiteral("\n\n"), QStringLiteral("\n  \n"));
        insertMarkup(text, it->first.max(), QStringLiteral("[[") + escaped(note) + QStringLiteral("]]"), 2);
    }

    // Section and synopsis lines before each item's first scene heading (or its start).
    const auto scenes = runsOf(JXScenePropertiesAttributeName, [](const QVariant& v) { return !v.toMap().isEmpty(); });
    for (auto it = scenes.crbegin(); it != scenes.crend(); ++it) {
        const Range run = it->first;
        const QVariantMap properties = it->second.toMap();
        const QString title = properties.value(QStringLiteral("Title")).toString();
        const qint64 level = properties.value(QStringLiteral("Level")).toLongLong();
        const QString synopsis = properties.value(QStringLiteral("Synopsis")).toString();
        if (title.isEmpty() && synopsis.isEmpty())
            continue;
        QString synopsisLines;
        for (const QString& line : synopsis.split(QLatin1Char('\n')))
            synopsisLines += QStringLiteral("= ") + line + QLatin1Char('\n');
        qsizetype place = run.location;
        qsizetype headingEnd = -1;
        bool keptSectionsBeforeHeading = false;
        for (const Paragraph& p : paragraphsOf(text.string())) {
            if (p.start >= run.max())
                break;
            if (p.start < run.location)
                continue;
            if (elementAt(p.start) == QLatin1String("SceneHeading")) {
                place = p.start;
                headingEnd = p.contentsEnd;
                break;
            }
            keptSectionsBeforeHeading = keptSectionsBeforeHeading || isKeptMarkupParagraph(p);
        }
        // The item's own section goes above the sections its text keeps, so that they stay inside it in order.
        if (keptSectionsBeforeHeading && !title.isEmpty())
            place = run.location;
        if (!title.isEmpty()) {
            const QString section = level > 0 ? QString(level, QLatin1Char('#')) + QLatin1Char(' ') + title : title;
            insertMarkup(
                text, place, section + QLatin1Char('\n') + (synopsis.isEmpty() ? QString() : synopsisLines), 1);
        } else if (headingEnd >= 0) {
            synopsisLines.chop(1);
            insertMarkup(text, headingEnd, QLatin1Char('\n') + synopsisLines, 1);
        } else {
            insertMarkup(text, place, synopsisLines, 1);
        }
    }

    // Page breaks on lines of their own.
    for (qsizetype at = text.string().lastIndexOf(QLatin1Char('\f')); at >= 0;
         at = at > 0 ? text.string().lastIndexOf(QLatin1Char('\f'), at - 1) : -1) {
        const QString& s = text.string();
        const bool atStart = at == 0 || s.at(at - 1) == QLatin1Char('\n');
        const bool atEnd = at + 1 >= s.size() || s.at(at + 1) == QLatin1Char('\n');
        text.deleteCharacters(Range(at, 1));
        insertMarkup(text, at,
            (atStart ? QString() : QStringLiteral("\n")) + QStringLiteral("===")
                + (atEnd ? QString() : QStringLiteral("\n")),
            1);
    }

    // The second and later cues of a dual-dialogue block.
    QSet<qsizetype> dualCues;
    for (const auto& [run, value] :
        runsOf(JXPreserveFormattingAttributeName, [](const QVariant& v) { return v.toBool(); })) {
        if (elementAt(run.location) != QLatin1String("Character"))
            continue;
        for (const Paragraph& p : paragraphsOf(text.string())) {
            if (p.start > run.location && p.start < run.max() && elementAt(p.start) == QLatin1String("Character"))
                dualCues.insert(p.start);
        }
    }
    text.endEditing();

    QString out;
    QString previousElement;
    QString previousLine;
    bool previousUpper = false;
    int previousAfter = 0;
    bool started = false;
    for (const Paragraph& p : paragraphsOf(text.string())) {
        const Range contents(p.start, p.contentsEnd - p.start);
        if (contents.length == 0) {
            // An empty line inside a speech stays inside it.
            if (started && previousElement == QLatin1String("Dialogue") && p.start < text.length()
                && elementAt(p.start) == QLatin1String("Dialogue")) {
                out += QStringLiteral("\n  ");
                previousLine = QStringLiteral("  ");
            } else if (started) {
                out += QLatin1Char('\n');
                previousLine.clear();
                previousElement.clear();
            }
            previousAfter = 0;
            continue;
        }
        QString line;
        text.enumerateAttributes(contents, {}, [&](const Attributes& attributes, Range run, bool&) {
            const QString characters = text.string().mid(run.location, run.length);
            line += attributes.value(WrittenMarkup).toBool() ? characters : emphasised(characters, attributes);
        });
        QString element;
        int before = 1;
        int after = 1;
        const bool centred = text.attribute(platform::ParagraphStyleAttributeName, p.start)
                                 .value<platform::ParagraphStyle>()
                                 .alignment()
            == platform::TextAlignment::Center;
        const bool keptMarkupLine = isKeptMarkupParagraph(p);
        if (const int mark = lineMarkOf(text, contents); mark != 0 || keptMarkupLine) {
            before = mark == 1 || mark == 3 || mark == 0 ? 1 : 0;
            after = mark == 1 || mark == 4 || mark == 0 ? 1 : 0;
            if (mark == 2)
                before = after = 0;
        } else {
            element = elementAt(p.start);
            const QString plain = text.string().mid(contents.location, contents.length);
            if (element == QLatin1String("SceneHeading")) {
                if (!startsWithSceneHeadingPrefix(plain))
                    line.prepend(QLatin1Char('.'));
            } else if (element == QLatin1String("Transition")) {
                line = line.toUpper();
                if (!line.endsWith(QLatin1String("TO:")) || isLineStartMarkup(line.at(0)))
                    line.prepend(QStringLiteral("> "));
            } else if (element == QLatin1String("Character")) {
                if (!isUpperCaseLine(plain) || (!line.isEmpty() && isLineStartMarkup(line.at(0))))
                    line.prepend(QLatin1Char('@'));
                if (dualCues.contains(p.start))
                    line += QStringLiteral(" ^");
                after = 0;
            } else if (element == QLatin1String("Dialogue")) {
                line = escapedDialogueLines(line);
                before = after = 0;
            } else if (element == QLatin1String("Parenthetical")) {
                if (!line.startsWith(QLatin1Char('(')))
                    line.prepend(QLatin1Char('('));
                if (!line.endsWith(QLatin1Char(')')))
                    line.append(QLatin1Char(')'));
                before = after = 0;
            } else if ((previousUpper && previousElement != QLatin1String("SceneHeading") && !centred)
                || actionNeedsForcing(plain, centred)) {
                line.prepend(QLatin1Char('!'));
            }
            if (element != QLatin1String("Dialogue"))
                line = forcedActionLines(line);
        }
        if (centred && !text.attribute(WrittenMarkup, p.start).toBool())
            line = QStringLiteral("> ") + line + QStringLiteral(" <");
        if (started) {
            out += QLatin1Char('\n');
            const bool afterOpening = previousLine == QLatin1String("/*") && out.size() > 3;
            if ((previousAfter > 0 || before > 0) && !afterOpening && line != QLatin1String("*/"))
                out += QLatin1Char('\n');
        }
        out += line;
        started = true;
        previousElement = element;
        previousLine = line;
        previousUpper = isUpperCaseLine(text.string().mid(contents.location, contents.length));
        previousAfter = after;
    }
    if (started)
        out += QLatin1Char('\n');

    // The title page: a list of {"Key", "Value"} in its own order, or a dictionary in the usual key order.
    QList<std::pair<QString, QString>> fields;
    if (titlePage.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = titlePage.toMap();
        for (const QString& key : fountainTitlePageKeysOrderedFromArray(map.keys()))
            fields.append({key, map.value(key).toString()});
    } else {
        for (const QVariant& entry : titlePage.toList()) {
            const QVariantMap field = entry.toMap();
            fields.append(
                {field.value(QStringLiteral("Key")).toString(), field.value(QStringLiteral("Value")).toString()});
        }
    }
    QString block;
    for (const auto& [key, value] : fields) {
        if (!block.isEmpty())
            block += QLatin1Char('\n');
        if (!value.contains(QLatin1Char('\n'))) {
            block += key + QStringLiteral(": ") + value;
        } else {
            block += key + QLatin1Char(':');
            for (const QString& line : value.split(QLatin1Char('\n')))
                block += QStringLiteral("\n   ") + line.trimmed();
        }
    }
    return block.isEmpty() ? out : block + QStringLiteral("\n\n") + out;
}
