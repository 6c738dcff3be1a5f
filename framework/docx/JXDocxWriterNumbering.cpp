// The DOCX writer's numbering: list paragraphs lose their visible marker (tab, marker, tab) and refer to a
// numbering definition, one per list, whose levels come from the text lists and paragraph styles met.
#include "JXDocxWriter.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <QRegularExpression>

namespace jxdocxwriternumbering {

using platform::ParagraphStyle;
using platform::TextList;

// The type is compared exactly, with no conversion, so a missing attribute and one of another type
// both give nullopt.
std::optional<ParagraphStyle> paragraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// The callers use the first match only, so a second token in the same marker stays as plain text.
const QRegularExpression& tokenExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\{[a-zA-Z-]+\\}"));
    return expression;
}

QString numberFormatForToken(const QString& token)
{
    static const QHash<QString, QString> formats {{QStringLiteral("{decimal}"), QStringLiteral("decimal")},
        {QStringLiteral("{decimal-leading-zero}"), QStringLiteral("decimalZero")},
        {QStringLiteral("{lower-alpha}"), QStringLiteral("lowerLetter")},
        {QStringLiteral("{upper-alpha}"), QStringLiteral("upperLetter")},
        {QStringLiteral("{lower-latin}"), QStringLiteral("lowerLetter")},
        {QStringLiteral("{upper-latin}"), QStringLiteral("upperLetter")},
        {QStringLiteral("{lower-roman}"), QStringLiteral("lowerRoman")},
        {QStringLiteral("{upper-roman}"), QStringLiteral("upperRoman")},
        {QStringLiteral("{lower-hexadecimal}"), QStringLiteral("hex")},
        {QStringLiteral("{upper-hexadecimal}"), QStringLiteral("hex")},
        {QStringLiteral("{lower-russian}"), QStringLiteral("russianLower")},
        {QStringLiteral("{upper-russian}"), QStringLiteral("russianUpper")},
        {QStringLiteral("{katakana-iroha}"), QStringLiteral("iroha")},
        {QStringLiteral("{hiragana-iroha}"), QStringLiteral("aiueo")},
        {QStringLiteral("{cjk-ideographic}"), QStringLiteral("ideographTraditional")},
        {QStringLiteral("{hebrew}"), QStringLiteral("hebrew1")}};
    // A token outside the table becomes a bullet, symbol tokens such as {circle} included. The
    // caller takes this value as the sign to fetch a character from bulletForToken.
    return formats.value(token, QStringLiteral("bullet"));
}

// The character of a bullet and the w:rFonts attributes it needs.
std::pair<QString, QList<std::pair<QByteArray, QString>>> bulletForToken(const QString& token)
{
    const QString symbol = QStringLiteral("Symbol");
    if (token == u"{box}")
        return {QString(QChar(0x25AA)), {}};
    if (token == u"{check}")
        return {QString(QChar(0x2713)), {}};
    if (token == u"{circle}")
        return {QStringLiteral("o"),
            {{"w:ascii", QStringLiteral("Courier New")}, {"w:hAnsi", QStringLiteral("Courier New")},
                {"w:cs", QStringLiteral("Courier New")}}};
    if (token == u"{diamond}")
        return {
            QString(QChar(0xF0A8)), {{"w:ascii", symbol}, {"w:hAnsi", symbol}, {"w:hint", QStringLiteral("default")}}};
    if (token == u"{hyphen}")
        return {QString(QChar(0x2043)), {}};
    if (token == u"{square}")
        return {QString(QChar(0xF0A7)),
            {{"w:ascii", QStringLiteral("Wingdings")}, {"w:hAnsi", QStringLiteral("Wingdings")},
                {"w:hint", QStringLiteral("default")}}};
    // The fallback for a token not matched above. 0xF0B7 lies in the private use area, where the
    // code has a shape only in a symbol font, so the fonts must travel with the character.
    return {QString(QChar(0xF0B7)), {{"w:ascii", symbol}, {"w:hAnsi", symbol}, {"w:hint", QStringLiteral("default")}}};
}

double firstTabLocation(const ParagraphStyle& style)
{
    return style.tabStops().isEmpty() ? 0 : style.tabStops().first().location();
}

// A level's style shifted by the step: head indent and tab stops move, the lists gain one more.
ParagraphStyle paddedLevel(const ParagraphStyle& last, double step, qint64 level, qsizetype levelsBefore)
{
    // Head indent and tabs move by the same step, so the distance between marker and text stays
    // the same at each added level.
    ParagraphStyle style = last;
    style.setHeadIndent(last.headIndent() + step);
    QList<platform::TextTab> tabs;
    for (const platform::TextTab& tab : last.tabStops())
        tabs.append(platform::TextTab(tab.alignment(), tab.location() + step, tab.options()));
    style.setTabStops(tabs);
    QList<std::shared_ptr<TextList>> lists = last.textLists();
    if (!lists.isEmpty()) {
        const std::shared_ptr<TextList>& innermost = lists.last();
        std::shared_ptr<TextList> source = innermost;
        // Without this option the markers of the levels before are repeated in turn: with two of
        // them, level 2 takes list 0 and level 3 takes list 1. With it, the innermost list is
        // repeated. qMin keeps the index inside the lists.
        if (!(innermost->listOptions() & TextList::PrependEnclosingMarker)) {
            const qsizetype index = qMin<qsizetype>(levelsBefore > 0 ? level % levelsBefore : 0, lists.size() - 1);
            source = lists.at(index);
        }
        lists.append(std::make_shared<TextList>(*source));
    }
    style.setTextLists(lists);
    return style;
}

} // namespace jxdocxwriternumbering

// Finds the leading tab, the marker and the closing tab, which may be spread over several runs.
// The result has one range per run from the first on: runs holding a tab, "1." and a tab with text
// give lengths 1, 2 and 1.
std::optional<QList<platform::Range>> JXDocxWriter::listMarkerRangesForRuns(const QList<JXDocxRunInfo>& runs)
{
    if (runs.isEmpty() || !runs.first().string.startsWith(u'\t'))
        return std::nullopt;
    const QString& first = runs.first().string;
    if (const qsizetype tab = first.indexOf(u'\t', 1); tab >= 0) {
        // Two tabs side by side make a length of 2, with no marker between them. The shortest
        // match is 3, here and in the count over several runs below.
        if (tab + 1 < 3)
            return std::nullopt;
        return QList<platform::Range> {platform::Range(0, tab + 1)};
    }
    QList<platform::Range> ranges {platform::Range(0, first.size())};
    qsizetype collected = first.size();
    for (qsizetype i = 1; i < runs.size(); ++i) {
        const QString& string = runs.at(i).string;
        if (const qsizetype tab = string.indexOf(u'\t'); tab >= 0) {
            ranges.append(platform::Range(0, tab + 1));
            collected += tab + 1;
            if (collected < 3)
                return std::nullopt;
            return ranges;
        }
        ranges.append(platform::Range(0, string.size()));
        collected += string.size();
    }
    return std::nullopt;
}

// Returns true only when a marker was cut off and its level is on record. It has to run before
// numberingPart, which builds the definitions from these levels, and before the paragraph's
// properties, which compare their indents with them.
bool JXDocxWriter::updateRunsForListsIfNecessaryForParagraphAttributes_originalRuns_updatedRuns_listID(
    const platform::Attributes& attributes, const QList<JXDocxRunInfo>& runs, QList<JXDocxRunInfo>* updatedRuns,
    qint64 listID)
{
    // Filled first, so the caller gets the runs unchanged on each path that returns false.
    if (updatedRuns)
        *updatedRuns = runs;
    const std::optional<platform::ParagraphStyle> style = jxdocxwriternumbering::paragraphStyleIn(attributes);
    if (listID <= 0 || !style || style->textLists().isEmpty() || runs.isEmpty())
        return false;
    const std::optional<QList<platform::Range>> markers = listMarkerRangesForRuns(runs);
    if (!markers)
        return false;
    // Runs that lie wholly in the marker are dropped, and the run with the closing tab loses its
    // start. Three ranges leave the third run as the first. A run that held nothing but the marker
    // stays as an empty run.
    QList<JXDocxRunInfo> updated = runs.mid(markers->size() - 1);
    updated.first().string.remove(0, markers->last().length);
    if (updatedRuns)
        *updatedRuns = std::move(updated);
    // The entry is created only after the checks have passed and gets a level at once.
    // numberingPart calls lastKey on it, which needs at least one level.
    QMap<qint64, platform::ParagraphStyle>& levels = listsInfo[listID];
    const qint64 level = style->textLists().size() - 1;
    // The first paragraph met at a level defines it; later ones state their different indents in
    // their own properties.
    if (!levels.contains(level))
        levels.insert(level, *style);
    return true;
}

QString JXDocxWriter::listLevelTextForTextLists_level_numberFormat_fontInfo(
    const QList<std::shared_ptr<platform::TextList>>& lists, qint64 level, QString* numberFormat,
    QList<std::pair<QByteArray, QString>>* fontInfo)
{
    using namespace jxdocxwriternumbering;
    // Set before the early returns: a level without lists, or a marker without a token, is a
    // bullet whose text is taken as it stands.
    if (numberFormat)
        *numberFormat = QStringLiteral("bullet");
    if (fontInfo)
        fontInfo->clear();
    if (lists.isEmpty())
        return QString();
    const std::shared_ptr<platform::TextList>& innermost = lists.last();
    QString text = innermost->markerFormat();
    const QRegularExpressionMatch match = tokenExpression().match(text);
    if (!match.hasMatch())
        return text;
    const QString token = match.captured(0);
    const QString format = numberFormatForToken(token);
    if (numberFormat)
        *numberFormat = format;
    if (format == u"bullet") {
        const auto [character, fonts] = bulletForToken(token);
        text.replace(match.capturedStart(), match.capturedLength(), character);
        if (fontInfo)
            *fontInfo = fonts;
    } else {
        // Word counts placeholders from 1 and levels here count from 0, so "{decimal}." at level 1
        // becomes "%2." with its dot kept.
        text.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("%") + QString::number(level + 1));
    }
    // Walks outward from the list around the innermost, lowering the number each time. At level 2,
    // three lists of "{decimal}." give "%3.", then "%2.%3.", then "%1.%2.%3.". The numbers fit
    // only when there is one list more than the level.
    if (innermost->listOptions() & platform::TextList::PrependEnclosingMarker) {
        qint64 n = level;
        for (qsizetype i = lists.size() - 2; i >= 0; --i, --n) {
            QString enclosing = lists.at(i)->markerFormat();
            const QRegularExpressionMatch outer = tokenExpression().match(enclosing);
            if (outer.hasMatch())
                enclosing.replace(
                    outer.capturedStart(), outer.capturedLength(), QStringLiteral("%") + QString::number(n));
            text.prepend(enclosing);
        }
    }
    return text;
}

std::optional<QByteArray> JXDocxWriter::numberingPart()
{
    using namespace jxdocxwriternumbering;
    if (listsInfo.isEmpty())
        return std::nullopt;
    JXDocxElement root = JXDocxElement::partRoot("w:numbering",
        {"m", "r", "wp14", "w", "w15", "o", "wpg", "wne", "v", "w10", "mc", "wpi", "mo", "wps", "wpc", "wp", "w14",
            "mv"},
        QStringLiteral("w14 w15 wp14"));
    // Kept apart because the schema wants the w:abstractNum elements before the first w:num.
    QList<JXDocxElement> definitions;
    QList<JXDocxElement> instances;
    for (auto list = listsInfo.cbegin(); list != listsInfo.cend(); ++list) {
        // A copy, so that filled gaps and added levels do not end up in listsInfo, where paragraph
        // properties look up the levels met.
        QMap<qint64, ParagraphStyle> levels = list.value();
        // Levels between the recorded ones, judged from their recorded neighbours.
        const qint64 deepest = levels.lastKey();
        // Neighbours are looked up in this snapshot, so a filled gap never serves as the reference
        // for the next one. With levels 0 and 3 recorded, level 1 is judged from 0 and level 2
        // from 3.
        const QMap<qint64, ParagraphStyle> recorded = levels;
        for (qint64 level = 0; level < deepest; ++level) {
            if (recorded.contains(level))
                continue;
            const auto previous = recorded.constFind(level - 1);
            const auto next = recorded.constFind(level + 1);
            ParagraphStyle gap = ParagraphStyle::defaultParagraphStyle();
            gap.setTextLists({});
            std::optional<ParagraphStyle> reference;
            // Between two neighbours the indent is their mean: 36 and 108 give 72. With only a
            // deeper one it is half of that one, with only a shallower one 36 points more, and
            // with neither the default style's indent stays.
            if (previous != recorded.cend() && next != recorded.cend()) {
                gap.setHeadIndent((previous->headIndent() + next->headIndent()) / 2);
                reference = *next;
            } else if (next != recorded.cend()) {
                gap.setHeadIndent(next->headIndent() / 2);
                reference = *next;
            } else if (previous != recorded.cend()) {
                gap.setHeadIndent(previous->headIndent() + 36);
                reference = *previous;
            }
            if (reference && !reference->tabStops().isEmpty()) {
                // The gap keeps its reference's distance from tab to text, in whole points. A
                // reference with head 72 and tab 54 gives 18, so a gap with head 36 gets its tab
                // at 18. Where the distance reaches the gap's own indent, no tab is set.
                const qint64 d = qint64(reference->headIndent() - reference->tabStops().first().location());
                if (d > 0 && d < qint64(gap.headIndent()))
                    gap.setTabStops({platform::TextTab(platform::TextAlignment::Left, gap.headIndent() - d)});
            }
            levels.insert(level, gap);
        }
        // Word shows nine levels: the deeper ones go on at the same step.
        const qsizetype levelsBefore = levels.size();
        if (levelsBefore >= 1 && levelsBefore <= 8) {
            double step = 36;
            // A single level has no neighbour to measure against, so the distance from its tab to
            // its text is the step: head 36 and tab 11 give 25.
            if (levelsBefore == 1) {
                const ParagraphStyle& only = levels.first();
                step = only.tabStops().isEmpty() ? 36 : only.headIndent() - firstTabLocation(only);
            } else {
                step = levels.last().headIndent() - std::prev(levels.cend(), 2)->headIndent();
            }
            // Written as a negation so that zero, negative values and NaN all fall back to 36.
            if (!(step > 0))
                step = 36;
            while (levels.size() < 9) {
                const qint64 level = levels.lastKey() + 1;
                levels.insert(level, paddedLevel(levels.last(), step, level, levelsBefore));
            }
        }
        JXDocxElement definition("w:abstractNum");
        // List IDs start at 1 and definitions at 0; the w:num below subtracts the same 1 to point
        // at this definition.
        definition.attribute("w:abstractNumId", list.key() - 1);
        JXDocxElement multiLevel("w:multiLevelType");
        multiLevel.attribute(
            "w:val", levels.size() >= 2 ? QStringLiteral("hybridMultilevel") : QStringLiteral("singleLevel"));
        definition.append(multiLevel);
        for (auto level = levels.cbegin(); level != levels.cend(); ++level) {
            const ParagraphStyle& style = level.value();
            QString format;
            QList<std::pair<QByteArray, QString>> fontInfo;
            const QString text = listLevelTextForTextLists_level_numberFormat_fontInfo(
                style.textLists(), level.key(), &format, &fontInfo);
            JXDocxElement element("w:lvl");
            element.attribute("w:ilvl", level.key());
            JXDocxElement start("w:start");
            start.attribute("w:val",
                style.textLists().isEmpty() ? qint64(0) : qint64(style.textLists().last()->startingItemNumber()));
            element.append(start);
            JXDocxElement numberFormat("w:numFmt");
            numberFormat.attribute("w:val", format);
            element.append(numberFormat);
            JXDocxElement levelText("w:lvlText");
            levelText.attribute("w:val", text);
            element.append(levelText);
            JXDocxElement justification("w:lvlJc");
            justification.attribute("w:val", QStringLiteral("start"));
            element.append(justification);
            JXDocxElement indent("w:ind");
            // The first line begins at the first tab stop, where the removed leading tab had put
            // the marker. Head 36 and tab 11 give w:start 720 and w:hanging 500, at 20 twips per
            // point.
            const double head = style.headIndent();
            const double tab = firstTabLocation(style);
            indent.attribute("w:start", qint64(head * 20));
            if (tab > head)
                indent.attribute("w:firstLine", qint64((tab - head) * 20));
            else if (tab < head)
                indent.attribute("w:hanging", qint64((head - tab) * 20));
            else
                indent.attribute("w:firstLine", qint64(0));
            JXDocxElement paragraphProperties("w:pPr");
            paragraphProperties.append(indent);
            element.append(paragraphProperties);
            if (!fontInfo.isEmpty()) {
                JXDocxElement fonts("w:rFonts");
                for (const auto& [name, value] : std::as_const(fontInfo))
                    fonts.attribute(name, value);
                JXDocxElement runProperties("w:rPr");
                runProperties.append(fonts);
                element.append(runProperties);
            }
            definition.append(element);
        }
        definitions.append(definition);
        JXDocxElement instance("w:num");
        instance.attribute("w:numId", list.key());
        JXDocxElement abstract("w:abstractNumId");
        abstract.attribute("w:val", list.key() - 1);
        instance.append(abstract);
        instances.append(instance);
    }
    root.append(definitions);
    root.append(instances);
    return root.documentData();
}
