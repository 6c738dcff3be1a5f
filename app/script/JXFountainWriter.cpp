#include "JXFountainWriter.h"

#include "app/script/JXScreenplayTextHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QRegularExpression>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace jxfountainwriter {

// Lines the writer itself makes (sections, synopses, page breaks): blank lines around them, no element.
const QString MarkupLine = QStringLiteral("JXFountainMarkupLine");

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
        QStringLiteral("^(INT|EXT|EST|INT\\.?/EXT|INT/EXT|I/E)[. ]"), QRegularExpression::CaseInsensitiveOption);
    return prefix.match(line).hasMatch();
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
        return characters;
    QString core = characters.mid(from, to - from);
    if (!marker.isEmpty())
        core = marker + core + marker;
    if (underlined)
        core = QLatin1Char('_') + core + QLatin1Char('_');
    return characters.left(from) + core + characters.mid(to);
}

void insertMarkupLine(MutableAttributedString& text, qsizetype at, const QString& lines)
{
    text.insert(AttributedString(lines, {{MarkupLine, true}}), at);
}

} // namespace jxfountainwriter

QString JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
    const AttributedString& source, const JXScreenplayTextHelper& helper, const QVariantList& titlePage)
{
    using namespace jxfountainwriter;
    MutableAttributedString text(source);
    const auto elementAt = [&](qsizetype index) -> QString {
        if (index >= text.length() || text.attribute(MarkupLine, index).toBool())
            return {};
        const qint64 tag = helper.elementTagForAttributes(text.attributesAtIndex(index));
        return helper.fountainElementStyleNameForElementName(helper.stringForElement(tag))
            .value_or(QStringLiteral("Action"));
    };

    // Inline notes in double brackets, from the end so that earlier places stay.
    QList<Range> notes;
    for (const QString& name : {JXAnnotationAttributeName, JXFootnoteAttributeName}) {
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid() && !value.isNull())
                notes.append(run);
        });
    }
    std::sort(notes.begin(), notes.end(), [](Range a, Range b) { return a.location > b.location; });
    for (const Range& note : std::as_const(notes)) {
        text.insert(AttributedString(QStringLiteral("]]")), note.max());
        text.insert(AttributedString(QStringLiteral("[[")), note.location);
    }

    // Section and synopsis lines before each item's first scene heading (or its start).
    QList<std::pair<Range, QVariantMap>> scenes;
    text.enumerateAttribute(
        JXScenePropertiesAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid() && !value.toMap().isEmpty())
                scenes.append({run, value.toMap()});
        });
    for (auto it = scenes.crbegin(); it != scenes.crend(); ++it) {
        const Range run = it->first;
        const QString title = it->second.value(QStringLiteral("Title")).toString();
        const qint64 level = it->second.value(QStringLiteral("Level")).toLongLong();
        const QString synopsis = it->second.value(QStringLiteral("Synopsis")).toString();
        if (title.isEmpty() && synopsis.isEmpty())
            continue;
        QString synopsisLines;
        for (const QString& line : synopsis.split(QLatin1Char('\n')))
            synopsisLines += QStringLiteral("= ") + line + QLatin1Char('\n');
        qsizetype place = run.location;
        qsizetype headingEnd = -1;
        for (const Paragraph& p : paragraphsOf(text.string())) {
            if (p.start >= run.max())
                break;
            if (p.start >= run.location && elementAt(p.start) == QLatin1String("SceneHeading")) {
                place = p.start;
                headingEnd = p.contentsEnd;
                break;
            }
        }
        if (!title.isEmpty()) {
            const QString section = level > 0 ? QString(level, QLatin1Char('#')) + QLatin1Char(' ') + title : title;
            insertMarkupLine(
                text, place, section + QLatin1Char('\n') + (synopsis.isEmpty() ? QString() : synopsisLines));
        } else if (headingEnd >= 0) {
            synopsisLines.chop(1);
            insertMarkupLine(text, headingEnd, QLatin1Char('\n') + synopsisLines);
        } else {
            insertMarkupLine(text, place, synopsisLines);
        }
    }

    // Page breaks on lines of their own.
    for (qsizetype at = text.string().lastIndexOf(QLatin1Char('\f')); at >= 0;
         at = at > 0 ? text.string().lastIndexOf(QLatin1Char('\f'), at - 1) : -1) {
        const QString& s = text.string();
        const bool atStart = at == 0 || s.at(at - 1) == QLatin1Char('\n');
        const bool atEnd = at + 1 >= s.size() || s.at(at + 1) == QLatin1Char('\n');
        text.deleteCharacters(Range(at, 1));
        insertMarkupLine(text, at,
            (atStart ? QString() : QStringLiteral("\n")) + QStringLiteral("===")
                + (atEnd ? QString() : QStringLiteral("\n")));
    }

    // The second and later cues of a dual-dialogue block.
    QSet<qsizetype> dualCues;
    text.enumerateAttribute(
        JXPreserveFormattingAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.toBool() || elementAt(run.location) != QLatin1String("Character"))
                return;
            for (const Paragraph& p : paragraphsOf(text.string())) {
                if (p.start > run.location && p.start < run.max() && elementAt(p.start) == QLatin1String("Character"))
                    dualCues.insert(p.start);
            }
        });

    QString out;
    QString previousElement;
    bool previousUpper = false;
    int previousAfter = 0;
    bool started = false;
    for (const Paragraph& p : paragraphsOf(text.string())) {
        const Range contents(p.start, p.contentsEnd - p.start);
        if (contents.length == 0) {
            if (started)
                out += QLatin1Char('\n');
            previousAfter = 0;
            continue;
        }
        QString line;
        text.enumerateAttributes(contents, {}, [&](const Attributes& attributes, Range run, bool&) {
            const QString characters = text.string().mid(run.location, run.length);
            line += attributes.value(MarkupLine).toBool() ? characters : emphasised(characters, attributes);
        });
        QString element;
        int before = 1;
        int after = 1;
        if (text.attribute(MarkupLine, p.start).toBool()) {
            element.clear();
        } else {
            element = elementAt(p.start);
            const QString plain = text.string().mid(contents.location, contents.length);
            if (element == QLatin1String("SceneHeading")) {
                if (!startsWithSceneHeadingPrefix(plain) && !plain.startsWith(QLatin1Char('.')))
                    line.prepend(QLatin1Char('.'));
            } else if (element == QLatin1String("Transition")) {
                line = line.toUpper();
                if (!line.endsWith(QLatin1String("TO:")))
                    line.prepend(QStringLiteral("> "));
            } else if (element == QLatin1String("Character")) {
                if (!isUpperCaseLine(plain))
                    line.prepend(QLatin1Char('@'));
                if (dualCues.contains(p.start))
                    line += QStringLiteral(" ^");
                after = 0;
            } else if (element == QLatin1String("Dialogue")) {
                before = after = 0;
            } else if (element == QLatin1String("Parenthetical")) {
                if (!line.startsWith(QLatin1Char('(')))
                    line.prepend(QLatin1Char('('));
                if (!line.endsWith(QLatin1Char(')')))
                    line.append(QLatin1Char(')'));
                before = after = 0;
            } else if (previousUpper && previousElement != QLatin1String("SceneHeading")
                && !plain.startsWith(QLatin1Char('#')) && !plain.startsWith(QLatin1Char('='))) {
                // Section and synopsis lines the compile wrote for items without text stay as they are.
                line.prepend(QLatin1Char('!'));
            }
        }
        if (started) {
            out += QLatin1Char('\n');
            if (previousAfter > 0 || before > 0)
                out += QLatin1Char('\n');
        }
        out += line;
        started = true;
        previousElement = element;
        previousUpper = isUpperCaseLine(text.string().mid(contents.location, contents.length));
        previousAfter = after;
    }
    if (started)
        out += QLatin1Char('\n');

    QString block;
    for (const QVariant& entry : titlePage) {
        const QVariantMap field = entry.toMap();
        const QString key = field.value(QStringLiteral("Key")).toString();
        const QString value = field.value(QStringLiteral("Value")).toString();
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
