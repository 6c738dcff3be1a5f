#include "framework/conversion/JXPlainTextScreenplay.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

#include <QFont>
#include <algorithm>

namespace plaintextscreenplay {

using platform::MutableAttributedString;

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedOfSpacesAndTabs(QStringView line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isSpaceOrTab(line.at(start)))
        ++start;
    while (end > start && isSpaceOrTab(line.at(end - 1)))
        --end;
    return line.mid(start, end - start).toString();
}

// The paragraphs of the text without their terminators (line feed, carriage return, both, or the
// paragraph separator).
QList<QStringView> paragraphs(const QString& text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r' && c != QChar(0x2029))
            continue;
        lines.append(QStringView(text).mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(QStringView(text).mid(start));
    return lines;
}

bool isInCapitals(const QString& text)
{
    return text == text.toUpper();
}

bool isSceneHeading(const QString& text)
{
    static const QStringList beginnings {QStringLiteral("INT."), QStringLiteral("EXT."), QStringLiteral("I/E"),
        QStringLiteral("FADE IN:"), QStringLiteral("FULL SHOT"), QStringLiteral("P.O.V.")};
    static const QStringList endings {QStringLiteral("- DAY"), QStringLiteral("- NIGHT"), QStringLiteral("- MORNING"),
        QStringLiteral("- AFTERNOON"), QStringLiteral("- EVENING"), QStringLiteral("- LATER"),
        QStringLiteral("- MOMENTS LATER"), QStringLiteral("- CONTINUOUS"), QStringLiteral("- THE NEXT DAY")};
    return std::any_of(beginnings.cbegin(), beginnings.cend(), [&](const QString& b) { return text.startsWith(b); })
        || std::any_of(endings.cbegin(), endings.cend(), [&](const QString& e) { return text.endsWith(e); });
}

QFont screenplayFont()
{
    for (const QString& family : {QStringLiteral("Courier"), QStringLiteral("Courier New")}) {
        if (std::optional<QFont> font = platform::FontManager::fontWithName(family, 12))
            return *font;
    }
    return platform::FontManager::userFont();
}

} // namespace plaintextscreenplay

namespace JXAttributedStringPlainTextScreenplay {

using namespace plaintextscreenplay;

QList<ScreenplayLine> screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(
    const QString& text, qsizetype* leftMostLevel, qsizetype* rightMostLevel)
{
    qsizetype smallest = 1000;
    qsizetype largest = 0;
    bool previousBlank = false;
    qsizetype previousLevel = 0;
    QList<ScreenplayLine> lines;
    for (const QStringView line : paragraphs(text)) {
        qsizetype level = 0;
        while (level < line.size() && isSpaceOrTab(line.at(level)))
            ++level;
        if (level == line.size()) {
            previousBlank = true;
            continue;
        }
        QString string = trimmedOfSpacesAndTabs(line);
        smallest = std::min(smallest, level);
        largest = std::max(largest, level);
        if (!lines.isEmpty() && !previousBlank && previousLevel == level)
            string = lines.takeLast().string + u' ' + string;
        lines.append({string, level});
        previousBlank = false;
        previousLevel = level;
    }
    if (leftMostLevel)
        *leftMostLevel = smallest;
    if (rightMostLevel)
        *rightMostLevel = largest;
    return lines;
}

QList<ScreenplayElement> screenplayLinesAndElementTypesFromString(const QString& text)
{
    qsizetype leftMost = 0;
    const QList<ScreenplayLine> lines
        = screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(text, &leftMost, nullptr);
    QList<ScreenplayElement> elements;
    elements.reserve(lines.size());
    for (const ScreenplayLine& line : lines) {
        const QString& string = line.string;
        const bool capitals = isInCapitals(string);
        QString type;
        if (line.level == leftMost) {
            if (!capitals)
                type = JXPlainTextScreenplayAction;
            else
                type = isSceneHeading(string) ? JXPlainTextScreenplaySceneHeading : JXPlainTextScreenplayShot;
        } else if (capitals) {
            type = string.endsWith(u'.') || string.endsWith(u':') ? JXPlainTextScreenplayTransition
                                                                  : JXPlainTextScreenplayCharacter;
        } else if (string.startsWith(u'(') && string.endsWith(u')')) {
            type = JXPlainTextScreenplayParenthetical;
        } else {
            type = JXPlainTextScreenplayDialogue;
        }
        elements.append({string, type});
    }
    return elements;
}

MutableAttributedString attributedStringFromScreenplayLinesAndTypes_scriptElementAttributes(
    const QList<ScreenplayElement>& elements, const ScriptElementAttributes& attributes)
{
    const ScriptElementAttributes defaults = defaultPlainTextScreenplayElementAttributes();
    MutableAttributedString text;
    text.beginEditing();
    for (const ScreenplayElement& element : elements) {
        if (element.string.isEmpty())
            continue;
        if (text.length() > 0)
            text.append(platform::AttributedString(QStringLiteral("\n"), text.attributesAtIndex(text.length() - 1)));
        const auto own = attributes.constFind(element.type);
        text.append(
            platform::AttributedString(element.string, own != attributes.cend() ? *own : defaults.value(element.type)));
    }
    text.endEditing();
    return text;
}

MutableAttributedString attributedStringWithPlainTextScreenplayString_scriptElementAttributes(
    const QString& text, const ScriptElementAttributes& attributes)
{
    return attributedStringFromScreenplayLinesAndTypes_scriptElementAttributes(
        screenplayLinesAndElementTypesFromString(text), attributes);
}

MutableAttributedString initWithPlainTextScreenplayString_scriptElementAttributes(
    const QString& text, const ScriptElementAttributes& attributes)
{
    return attributedStringWithPlainTextScreenplayString_scriptElementAttributes(text, attributes);
}

QList<MutableAttributedString>
scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
    const QString& text, const ScriptElementAttributes& attributes, const QString& separatingElement)
{
    QList<MutableAttributedString> texts;
    QList<ScreenplayElement> group;
    const auto flush = [&]() {
        MutableAttributedString built
            = attributedStringFromScreenplayLinesAndTypes_scriptElementAttributes(group, attributes);
        if (built.length() > 0)
            texts.append(built);
        group.clear();
    };
    for (const ScreenplayElement& element : screenplayLinesAndElementTypesFromString(text)) {
        if (element.type == separatingElement)
            flush();
        group.append(element);
    }
    flush();
    return texts;
}

ScriptElementAttributes defaultPlainTextScreenplayElementAttributes()
{
    struct Layout {
        QString element;
        platform::TextAlignment alignment;
        double spaceBefore;
        double indent;
        double tailIndent;
        bool shotTab;
    };
    const Layout layouts[] {
        {JXPlainTextScreenplaySceneHeading, platform::TextAlignment::Left, 24, 36, 468, false},
        {JXPlainTextScreenplayAction, platform::TextAlignment::Left, 12, 36, 468, false},
        {JXPlainTextScreenplayCharacter, platform::TextAlignment::Left, 12, 180, 450, false},
        {JXPlainTextScreenplayParenthetical, platform::TextAlignment::Left, 0, 144, 324, false},
        {JXPlainTextScreenplayDialogue, platform::TextAlignment::Left, 0, 108, 360, false},
        {JXPlainTextScreenplayTransition, platform::TextAlignment::Right, 12, 324, 440.64, false},
        {JXPlainTextScreenplayShot, platform::TextAlignment::Left, 12, 36, 468, true},
    };
    const QFont font = screenplayFont();
    ScriptElementAttributes attributes;
    for (const Layout& layout : layouts) {
        platform::ParagraphStyle style;
        style.setAlignment(layout.alignment);
        style.setLineSpacing(1);
        style.setMinimumLineHeight(12);
        style.setMaximumLineHeight(12);
        style.setParagraphSpacingBefore(layout.spaceBefore);
        style.setFirstLineHeadIndent(layout.indent);
        style.setHeadIndent(layout.indent);
        style.setTailIndent(layout.tailIndent);
        style.setTabStops(layout.shotTab
                ? QList<platform::TextTab> {platform::TextTab(platform::TextAlignment::Left, 72)}
                : QList<platform::TextTab> {});
        attributes.insert(layout.element,
            {{platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    }
    return attributes;
}

} // namespace JXAttributedStringPlainTextScreenplay
