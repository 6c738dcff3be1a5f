/*
 * Writes the project's styles into exported RTF as a style sheet and ties the exported text to its
 * entries. Every style is rendered as a small sample document, its control words are cut out of
 * that sample, and the result is kept in a table keyed by style ID, whose "Number" field is what
 * entries and text tags share. The table therefore has to exist before tags are put into the
 * attributed text or entries are built. The entries also need the main RTF, because sample font
 * and colour numbers are translated to its tables. Paragraph tags travel through the RTF writer as
 * plain text and are turned into style words in the written string afterwards.
 */
#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"

#include <QRegularExpression>
#include <algorithm>

using JXAttributedStringAdditions::JXRTFStyleTable;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace rtfstylesheet {

// The text of every sample document. Its position in the written sample marks where the control
// words end, and it holds no backslash or brace, which RTF would escape.
const QString sampleText = QStringLiteral("<DUMMY_TEXT>");
// Shared by insertParagraphStyleTags, which writes the tag, and replaceParagraphStyleTags, which
// searches the RTF for it, so both have to change together.
const QString styleTagStart = QStringLiteral("<$--PLM_PSTYLE:");
const QString tagEnd = QStringLiteral("-->");

// Style numbers 99 and 100 belong to the footnote and endnote styles.
qint64 nextFreeNumber(qint64 number)
{
    // A loop, because the number after 99 is taken as well: 99 gives 101, not 100.
    while (number == 99 || number == 100)
        ++number;
    return number;
}

// The outline level from 1 to 9, or 0 for none. The name decides before the header level does:
// first an exact "Heading n", then a number as the last word, and only then "HeaderLevel".
int outlineLevelForEntry(const QVariantMap& entry)
{
    const QString name = entry.value(QStringLiteral("Name")).toString();
    for (int level = 1; level <= 9; ++level)
        if (name == QStringLiteral("Heading %1").arg(level))
            return level;
    const qsizetype lastSpace = std::max(name.lastIndexOf(u' '), name.lastIndexOf(u'\t'));
    // Position 0 does not count, so a name whose only space is its first character has no last
    // word to read.
    if (lastSpace > 0) {
        bool isNumber = false;
        const qint64 number = name.mid(lastSpace + 1).toLongLong(&isNumber);
        // A non-zero number settles the matter even when it is out of range: "Part 2" gives 2,
        // while "Part 12" gives 0 without a look at the header level. "Part 0" or "Part two" goes
        // on to the header level.
        if (isNumber && number != 0)
            return number >= 1 && number <= 9 ? int(number) : 0;
    }
    const int headerLevel = entry.value(QStringLiteral("HeaderLevel")).toInt();
    return headerLevel >= 1 && headerLevel <= 9 ? headerLevel : 0;
}

// Gives an empty string for an ID that is not in the table, which the caller treats as no match.
QString fontInfoForID(const QVariantList& table, const QString& id)
{
    for (const QVariant& entry : table)
        if (entry.toMap().value(JXStringRTFHelperMethods::JXRTFFontIDKey).toString() == id)
            return entry.toMap().value(JXStringRTFHelperMethods::JXRTFFontInfoKey).toString();
    return {};
}

// Renumbers the first colour word of the kind to the main colour table.
void renumberColor(QString& words, const QString& word, const QStringList& styleColors, const QStringList& mainColors)
{
    qint64 number = -1;
    const Range found = JXStringRTFHelperMethods::rangeOfNumericalRTFTag_range_tagNumber(
        words, word, Range(0, words.size()), &number);
    // Number 0 is the default colour in RTF and means the same in both documents, so that word
    // stays as it is.
    if (found.location == platform::Range::NotFound || number < 1)
        return;
    // Colours are matched by value, not by number: with \cf2 in the sample and the same colour at
    // position 5 of the main table, the word becomes \cf5. A colour that the main table lacks, or
    // has only at position 0, loses its word, since the old number would point to some other
    // colour.
    const qsizetype index = number < styleColors.size() ? mainColors.indexOf(styleColors.at(number)) : -1;
    words.replace(found.location, found.length, index > 0 ? u'\\' + word + QString::number(index) : QString());
}

// Translates the font and colour numbers of a style's words from its sample's tables to those of
// the main RTF. The words are changed in a copy, and the table entry keeps the sample's numbers.
QString renumberedStyleWords(const QString& styleWords, const QVariantMap& entry, const QList<QVariantMap>& mainFonts,
    const QStringList& mainColors, bool forMSWord)
{
    QString words = styleWords;
    qint64 fontNumber = -1;
    const Range font = JXStringRTFHelperMethods::rangeOfNumericalRTFTag_range_tagNumber(
        words, QStringLiteral("f"), Range(0, words.size()), &fontNumber);
    if (font.location != platform::Range::NotFound) {
        const QString info = fontInfoForID(
            entry.value(QStringLiteral("FontTableInfo")).toList(), QStringLiteral("f") + QString::number(fontNumber));
        // The loop does not stop at a match, so the last main font with the same info wins.
        // Without a match the font word is dropped, as its number would name an unrelated font.
        QString mainID;
        for (const QVariantMap& main : mainFonts)
            if (!info.isEmpty() && main.value(JXStringRTFHelperMethods::JXRTFFontInfoKey).toString() == info)
                mainID = main.value(JXStringRTFHelperMethods::JXRTFFontIDKey).toString();
        words.replace(font.location, font.length, mainID.isEmpty() ? QString() : u'\\' + mainID);
    }
    const QStringList styleColors = entry.value(QStringLiteral("ColorTableInfo")).toStringList();
    renumberColor(words, QStringLiteral("cf"), styleColors, mainColors);
    renumberColor(words, QStringLiteral("cb"), styleColors, mainColors);
    // Comes after the renumbering, so that the background words it works on already carry the main
    // table's numbers.
    JXMutableStringRTFHelperMethods::changeRTFBackgroundColorsToRTFHighlightsForMSWord(words, forMSWord);
    return words;
}

// Attributes for a tag that should be written like the character at index. Links and attachments
// are left out so that the tag does not become part of them. The paragraph style comes from the
// caller, because the character may belong to a neighbouring paragraph; an invalid value means no
// paragraph style at all.
platform::Attributes tagAttributes(const AttributedString& text, qsizetype index, const QVariant& paragraphStyle)
{
    platform::Attributes attributes = text.attributesAtIndex(index);
    attributes.remove(platform::AttachmentAttributeName);
    attributes.remove(platform::LinkAttributeName);
    if (paragraphStyle.isValid())
        attributes.insert(platform::ParagraphStyleAttributeName, paragraphStyle);
    else
        attributes.remove(platform::ParagraphStyleAttributeName);
    return attributes;
}

// The first position from "from" on that is not a form feed. If the stretch holds nothing else,
// "from" itself comes back, so the result stays inside the stretch: two form feeds before "A" give
// 2, two form feeds alone give 0.
qsizetype skipFormFeeds(const QString& text, qsizetype from, qsizetype end)
{
    qsizetype at = from;
    while (at < end && text.at(at) == QChar(0x000C))
        ++at;
    return at < end ? at : from;
}

} // namespace rtfstylesheet

using namespace rtfstylesheet;

// Cuts a style's control words out of its written sample: what stands between the first \pard and
// the sample text, reduced to what the style type may carry. Gives nothing when either mark is
// missing. The words come back without whitespace, ready to stand in a style sheet entry.
std::optional<QString> JXAttributedStringAdditions::
    styleRTFSubstringFromRTFDummyString_styleType_keepWithNextType_includeFontFamily_includeFontSize(
        const QString& sampleRTF, qint64 styleType, int keepWithNext, bool includeFontFamily, bool includeFontSize)
{
    const qsizetype pard = sampleRTF.indexOf(QStringLiteral("\\pard"));
    if (pard < 0)
        return std::nullopt;
    const qsizetype sample = sampleRTF.indexOf(sampleText, pard + 5);
    if (sample < 0)
        return std::nullopt;
    QString words = sampleRTF.mid(pard + 5, sample - pard - 5).trimmed();
    // The keep words go to the front, ahead of the first whitespace, so that they survive the cut
    // for a paragraph style below. For a character style that same cut removes them.
    if (keepWithNext == 1)
        words.prepend(QStringLiteral("\\keepn\\keep"));
    else if (keepWithNext == 2)
        words.prepend(QStringLiteral("\\keepn"));
    // The digit right behind \f keeps \fs24 from being read as a font. The lookahead leaves the
    // delimiter out of the match, so removing a word does not damage the next one.
    static const QRegularExpression fontWord(QStringLiteral(R"((\\f\d+)(?=\s|\\))"));
    static const QRegularExpression sizeWord(QStringLiteral(R"((\\fs\d+)(?=\s|\\))"));
    static const QRegularExpression whitespace(QStringLiteral(R"(\s)"));
    const auto firstWhitespace = [&] { return words.indexOf(whitespace); };
    if (styleType == JXStyleType::Character) {
        // The first whitespace is taken as the border between paragraph words and character words.
        // From "\ql\li200 \f0\fs24 \cf2" a character style keeps "\f0\fs24 \cf2".
        const qsizetype space = firstWhitespace();
        if (space >= 0)
            words.remove(0, space + 1);
    } else if (styleType == JXStyleType::Paragraph) {
        // Font and size have to be read before the cut, since they usually stand behind the
        // whitespace where the words are truncated. "\ql\li200 \f0\fs24 \cf2" with only the font
        // family included becomes "\ql\li200\f0".
        const QString font = includeFontFamily ? fontWord.match(words).captured(1) : QString();
        const QString size = includeFontSize ? sizeWord.match(words).captured(1) : QString();
        const qsizetype space = firstWhitespace();
        if (space >= 0)
            words.truncate(space);
        static const QRegularExpression anyFont(QStringLiteral(R"(\\f\d)"));
        // A font word ahead of the whitespace would otherwise remain although the style excludes
        // it, or appear twice once the font is added again. \fi and \fs do not match, as a digit
        // has to follow the f.
        const qsizetype firstFont = words.indexOf(anyFont);
        if (firstFont >= 0)
            words.truncate(firstFont);
        words += font + size;
    }
    // Paragraph styles already got just the font words they include; the other types still hold
    // all of them here. Both matches are taken before anything is removed, so their positions
    // refer to the uncut words.
    if (styleType != JXStyleType::Paragraph && !(includeFontFamily && includeFontSize)) {
        const QRegularExpressionMatch font = fontWord.match(words);
        const QRegularExpressionMatch size = sizeWord.match(words);
        const bool dropFont = !includeFontFamily && font.hasMatch();
        const bool dropSize = !includeFontSize && size.hasMatch();
        // The later one first, so that the other's position stays valid.
        if (dropFont && dropSize && font.capturedStart(1) > size.capturedStart(1)) {
            words.remove(font.capturedStart(1), font.capturedLength(1));
            words.remove(size.capturedStart(1), size.capturedLength(1));
        } else {
            if (dropSize)
                words.remove(size.capturedStart(1), size.capturedLength(1));
            if (dropFont)
                words.remove(font.capturedStart(1), font.capturedLength(1));
        }
    }
    // In the finished entry a space separates the words from the name. The words themselves need
    // none between them, because the backslash of the next word ends the one before it.
    words.remove(whitespace);
    return words;
}

// Builds the table entry of every style that the text uses or that is flagged to be included
// regardless. Styles without an ID or without usable sample words are left out, so the table can
// be empty although styles were given; nothing at all comes back only for an empty style list.
std::optional<JXRTFStyleTable> JXAttributedStringAdditions::stylesRTFTableInfoForStyles_documentAttributes(
    const AttributedString& text, const QVariantList& styles, const QVariantMap& documentAttributes)
{
    if (styles.isEmpty())
        return std::nullopt;
    QVariantMap sampleAttributes = documentAttributes;
    // Replaces a document type that the caller's attributes may carry, since the sample has to be
    // RTF.
    sampleAttributes.insert(platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType);
    JXRTFStyleTable table;
    QStringList paragraphOrder, characterOrder;
    QMap<QString, QString> nextStyles;
    for (const QVariant& value : styles) {
        const JXStyle style(value.toMap());
        const QString uuid = style.uuid();
        if (uuid.isEmpty())
            continue;
        if (!style.value(JXRTFStyleAlwaysIncludeInDocument).toBool()
            && !JXAttributedStringStyleMethods::containsStyleWithID_type(text, uuid, 0))
            continue;
        // A semicolon ends a style sheet entry, so it cannot stay in the name. The import ignores
        // both characters when comparing names, so the shortened name still finds its style.
        QString name = style.name().isEmpty() ? QStringLiteral("Unnamed Style") : style.name();
        name.remove(u';');
        name.remove(u',');
        const platform::Attributes attributes = style.attributes();
        const QString sampleRTF = QString::fromLatin1(
            platform::RtfWriter::write(AttributedString(sampleText, attributes), sampleAttributes));
        const std::optional<QString> words
            = styleRTFSubstringFromRTFDummyString_styleType_keepWithNextType_includeFontFamily_includeFontSize(
                sampleRTF, style.type(), attributes.value(JXKeepWithNextAttributeName).toInt(), style.affectsFont(),
                style.affectsFontSize());
        if (!words)
            continue;
        QVariantMap entry;
        entry.insert(QStringLiteral("RTF"), *words);
        entry.insert(QStringLiteral("Name"), name);
        entry.insert(QStringLiteral("StyleType"), style.type());
        QVariantList fonts;
        for (const QVariantMap& font :
            JXStringRTFHelperMethods::RTFFontTableInfo(sampleRTF).value_or(QList<QVariantMap>()))
            fonts << font;
        // The numbers in the words refer to the tables of this one sample, so those tables are
        // kept beside them; renumberedStyleWords cannot translate the words without them.
        entry.insert(QStringLiteral("FontTableInfo"), fonts);
        entry.insert(QStringLiteral("ColorTableInfo"),
            JXStringRTFHelperMethods::RTFColorTableInfo(sampleRTF).value_or(QStringList()));
        entry.insert(QStringLiteral("IncludesFontInfo"), style.affectsFont() || style.affectsFontSize() ? 1 : 0);
        entry.insert(QStringLiteral("AllCaps"), style.value(QStringLiteral("AllCaps")).toBool());
        entry.insert(QStringLiteral("HeaderLevel"),
            qint64(attributes.value(platform::ParagraphStyleAttributeName)
                       .value<platform::ParagraphStyle>()
                       .headerLevel()));
        table.insert(uuid, entry);
        if (style.isCharacterStyle()) {
            characterOrder << uuid;
        } else {
            paragraphOrder << uuid;
            // A style followed by itself needs no record: that is what RTF assumes when an entry
            // has no \snext.
            if (!style.nextStyleUUID().isEmpty() && style.nextStyleUUID() != uuid)
                nextStyles.insert(uuid, style.nextStyleUUID());
        }
    }
    // Paragraph styles from 1, character styles after them and never below 25: one number space.
    qint64 number = 0;
    // Numbers follow the order of the given styles and start at 1, because
    // replaceParagraphStyleTags uses 0 for text without a style.
    for (const QString& uuid : paragraphOrder) {
        number = nextFreeNumber(number + 1);
        table[uuid].insert(QStringLiteral("Number"), QString::number(number));
    }
    // With three paragraph styles the first character style gets 25, with thirty it gets 31.
    number = std::max<qint64>(24, number);
    for (const QString& uuid : characterOrder) {
        number = nextFreeNumber(number + 1);
        table[uuid].insert(QStringLiteral("Number"), QString::number(number));
    }
    // A separate pass, since a style may be followed by one that is numbered after it. Followers
    // that are not in the table or are character styles are dropped, so every \snext names an
    // existing paragraph entry.
    for (auto next = nextStyles.cbegin(); next != nextStyles.cend(); ++next)
        if (table.contains(next.value())
            && table.value(next.value()).value(QStringLiteral("StyleType")).toLongLong() != JXStyleType::Character)
            table[next.key()].insert(
                QStringLiteral("NextStyle"), table.value(next.value()).value(QStringLiteral("Number")));
    return table;
}

// Turns the table into the text of the style sheet's paragraph and character entries. Each output
// pointer may be null. nextCharacterStyleNumber receives the first free number behind the
// character styles, or 0 when there are none; after 98 that is 101.
void JXAttributedStringAdditions::
    getRTFParagraphStylesString_characterStylesString_hasNormalDefinition_forStylesTableInfo_mainRTFString_forMSWord_nextCharacterStyleNumber(
        QString* paragraphStyles, QString* characterStyles, bool* hasNormalDefinition, const JXRTFStyleTable& table,
        const QString& mainRTF, bool forMSWord, qint64* nextCharacterStyleNumber)
{
    if (hasNormalDefinition)
        *hasNormalDefinition = false;
    QStringList paragraphEntries, characterEntries;
    qint64 highestCharacter = 0;
    const QList<QVariantMap> mainFonts
        = JXStringRTFHelperMethods::RTFFontTableInfo(mainRTF).value_or(QList<QVariantMap>());
    const QStringList mainColors = JXStringRTFHelperMethods::RTFColorTableInfo(mainRTF).value_or(QStringList());
    for (const QVariantMap& entry : table) {
        const qint64 type = entry.value(QStringLiteral("StyleType")).toLongLong();
        const bool character = type == JXStyleType::Character;
        const QString name = entry.value(QStringLiteral("Name")).toString();
        const QString number = entry.value(QStringLiteral("Number")).toString();
        const QString next = !character && entry.contains(QStringLiteral("NextStyle"))
            ? QStringLiteral("\\snext") + entry.value(QStringLiteral("NextStyle")).toString()
            : QString();
        // Only a paragraph style with exactly this name counts, letter case included.
        if (hasNormalDefinition && !character && name == QStringLiteral("Normal"))
            *hasNormalDefinition = true;
        QString words = entry.value(QStringLiteral("RTF")).toString();
        // A paragraph style that affects neither font nor size had its words cut at the first
        // whitespace or font word and got no font back, so its words skip the translation.
        if (!(type == JXStyleType::Paragraph && entry.value(QStringLiteral("IncludesFontInfo")).toInt() == 0))
            words = renumberedStyleWords(words, entry, mainFonts, mainColors, forMSWord);
        // Word processors count outline levels from 0 for the first heading level.
        const int level = character ? 0 : outlineLevelForEntry(entry);
        if (level > 0)
            words += QStringLiteral("\\outlinelevel") + QString::number(level - 1);
        // Paragraph style 2 named Body, with words "\ql\f0" and follower 3, becomes "{\s2
        // \ql\f0\snext3 Body;}". All parts go in through a single arg call, so a "%1" inside a
        // name is not taken for a placeholder.
        const QString made
            = QStringLiteral("{\\%1%2 %3%4%5 %6;}")
                  .arg(character ? QStringLiteral("*\\cs") : QStringLiteral("s"), number, words,
                      entry.value(QStringLiteral("AllCaps")).toBool() ? QStringLiteral("\\caps") : QString(), next,
                      JXStringRTFHelperMethods::RTFFragmentFromString(name));
        if (character) {
            characterEntries << made;
            highestCharacter = std::max(highestCharacter, number.toLongLong());
        } else {
            paragraphEntries << made;
        }
    }
    // Compares the entries as text, so \s10 comes before \s2. The order carries no meaning,
    // because every entry states its own number.
    const auto caseless = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::sort(paragraphEntries.begin(), paragraphEntries.end(), caseless);
    std::sort(characterEntries.begin(), characterEntries.end(), caseless);
    if (paragraphStyles)
        *paragraphStyles = paragraphEntries.join(QString());
    if (characterStyles)
        *characterStyles = characterEntries.join(QString());
    if (nextCharacterStyleNumber)
        *nextCharacterStyleNumber = highestCharacter > 0 ? nextFreeNumber(highestCharacter + 1) : 0;
}

// Encloses every run of a numbered character style in tags, each with chosen attributes, so that
// the written RTF shows the formatting before, inside and after the run at known places. Positions
// are collected against the unchanged text and applied in one batch at the end.
void JXMutableAttributedStringAdditions::insertTemporaryCharacterStyleTagsWithStylesInfo(
    MutableAttributedString& text, const JXRTFStyleTable& table)
{
    std::vector<JXBatchedTextEdits::Replacement> edits;
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QString uuid
            = text.attribute(JXCharacterStyleIDAttributeName, position, &run, Range(position, text.length() - position))
                  .toString();
        // Moved on before the checks below, so that a skipped run does not stop the loop.
        position = run.location + run.length;
        if (uuid.isEmpty() || !table.value(uuid).contains(QStringLiteral("Number")))
            continue;
        // One annotated character is enough to leave the whole run without tags.
        bool touchesNote = false;
        for (const QString& note : {JXCommentAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName})
            text.enumerateAttribute(note, run, {}, [&](const QVariant& value, Range, bool& stop) {
                if (value.isValid())
                    touchesNote = stop = true;
            });
        if (touchesNote)
            continue;
        const QString number = table.value(uuid).value(QStringLiteral("Number")).toString();
        // At the start of the text no character stands before the run, so its own first character
        // takes that place; "after" does the same with the last character at the end of the text.
        const qsizetype before = run.location > 0 ? run.location - 1 : run.location;
        // The opening tags stand in the paragraph of the run's first character. With the paragraph
        // style of "before", which may belong to the previous paragraph, they would bring a change
        // of paragraph style into the middle of a line.
        const QVariant runStyle = text.attribute(platform::ParagraphStyleAttributeName, run.location);
        const qsizetype runEnd = run.location + run.length;
        const qsizetype after = runEnd < text.length() ? runEnd : runEnd - 1;
        const QVariant afterStyle = text.attribute(platform::ParagraphStyleAttributeName, after);

        MutableAttributedString opening(
            QStringLiteral("<$--PLM_STYLE_NUM::") + number + tagEnd, tagAttributes(text, before, runStyle));
        opening.append(
            AttributedString(QStringLiteral("<$--PLM_STYLE_START-->"), tagAttributes(text, run.location, runStyle)));
        MutableAttributedString closing(
            QStringLiteral("<$--PLM_STYLE_END-->"), tagAttributes(text, runEnd - 1, afterStyle));
        const platform::Attributes previous = tagAttributes(text, before, afterStyle);
        closing.append(AttributedString(QStringLiteral("<$--PLM_STYLE_PREV_ATTRIBS-->"), previous));
        closing.append(AttributedString(QStringLiteral("<$--PLM_STYLE_RESET-->"),
            runEnd == text.length() ? previous : tagAttributes(text, after, afterStyle)));
        JXExtendedRTFSteps::appendInsertion(edits, run.location, opening);
        // Where two styled runs touch, the closing tags of the first and the opening tags of the
        // second share a position; going through the text in order puts the closing ones into the
        // list first.
        JXExtendedRTFSteps::appendInsertion(edits, runEnd, closing);
    }
    JXBatchedTextEdits::replaceRanges(text, edits);
}

// Puts a tag with the style number into every stretch of one paragraph style, for
// replaceParagraphStyleTags to find in the written RTF. Text without a style, or with one that the
// table lacks, is tagged [NONE], so that the style before it visibly ends there.
void JXExtendedRTFSteps::insertParagraphStyleTags(
    MutableAttributedString& copy, const JXRTFStyleTable& table, const AttributedString& leading)
{
    std::vector<JXBatchedTextEdits::Replacement> edits;
    // A reference into the copy, valid because the text is not changed until the collected edits
    // are applied in the last step.
    const QString& string = copy.string();
    qsizetype position = 0;
    while (position < copy.length()) {
        // The style is read from the first real character, as leading form feeds may carry a
        // different one or none.
        const qsizetype start = skipFormFeeds(string, position, copy.length());
        Range styleRun;
        const QString uuid
            = copy.attribute(JXParagraphStyleIDAttributeName, start, &styleRun, Range(start, copy.length() - start))
                  .toString();
        const qsizetype styleRunEnd = styleRun.location + styleRun.length;
        const QString number = table.value(uuid).value(QStringLiteral("Number")).toString();
        const QString tag
            = styleTagStart + (uuid.isEmpty() || number.isEmpty() ? QStringLiteral("[NONE]") : number) + tagEnd;
        qsizetype at = styleRun.location;
        while (at < styleRunEnd) {
            Range run;
            const QVariant styleValue
                = copy.attribute(platform::ParagraphStyleAttributeName, at, &run, Range(at, styleRunEnd - at));
            const qsizetype runEnd = run.location + run.length;
            at = runEnd;
            const qsizetype runStart = skipFormFeeds(string, run.location, runEnd);
            const auto style = styleValue.value<platform::ParagraphStyle>();
            // Paragraphs inside text blocks, such as table cells, get no tag.
            if (run.length == 0 || !style.textBlocks().isEmpty())
                continue;
            qsizetype tagAt = runStart;
            if (!style.textLists().isEmpty()) {
                // Behind the list marker, which stands between tabs at the paragraph's start.
                const qsizetype limit
                    = std::min(runEnd, platform::paragraphBounds(string, Range(runStart, 0)).contentsEnd);
                const qsizetype firstTab = string.indexOf(u'\t', runStart);
                if (firstTab >= 0 && firstTab < limit) {
                    tagAt = firstTab + 1;
                    const qsizetype secondTab = string.indexOf(u'\t', tagAt);
                    if (secondTab >= 0 && secondTab < limit)
                        tagAt = secondTab + 1;
                }
            }
            // The first complete section title marker in the run moves the tag behind it, so the
            // marker is not split; 6 is the length of its closing part. A marker that does not
            // close within the run leaves the tag where it was.
            const qsizetype sectionTag = string.indexOf(QStringLiteral("<<**JX_SECTION_TITLE::"), tagAt);
            if (sectionTag >= 0 && sectionTag < runEnd) {
                const qsizetype sectionEnd = string.indexOf(QStringLiteral("::**>>"), sectionTag);
                if (sectionEnd >= 0 && sectionEnd + 6 <= runEnd)
                    tagAt = sectionEnd + 6;
            }
            platform::Attributes attributes = JXExtendedRTFSteps::attributesWithoutAttachmentsAtIndex(copy, runStart);
            // Keeps the tag from counting as text of the character style that the paragraph starts
            // with.
            attributes.remove(JXCharacterStyleIDAttributeName);
            JXExtendedRTFSteps::appendInsertion(edits, tagAt, AttributedString(tag, attributes));
        }
        // Goes on from the end of the style run, and by at least one character, so the loop comes
        // to an end.
        position = std::max(styleRunEnd, position + 1);
    }
    JXExtendedRTFSteps::prependLeading(edits, leading);
    JXBatchedTextEdits::replaceRanges(copy, edits);
}

// Replaces the tags in the written RTF by \s words, in place. The first pass moves each number to
// the start of the tag's line and carries the style on to untagged paragraph definitions; the
// second removes surplus style lines. All kept positions refer to the string as changed so far, so
// every insertion has to be reflected in them.
void JXExtendedRTFSteps::replaceParagraphStyleTags(QString& rtf)
{
    qsizetype previousLineStart = -1;
    qint64 previousNumber = -1;
    qsizetype previousInsertedLength = 0;
    qsizetype previousTagPosition = 0;
    qsizetype from = 0;
    for (qsizetype at = rtf.indexOf(styleTagStart, from); at >= 0; at = rtf.indexOf(styleTagStart, from)) {
        const qsizetype end = rtf.indexOf(tagEnd, at + styleTagStart.size());
        if (end < 0)
            break;
        const QString content = rtf.mid(at + styleTagStart.size(), end - at - styleTagStart.size());
        qint64 number = 0;
        if (content != QStringLiteral("[NONE]")) {
            static const QRegularExpression digits(QStringLiteral("^\\d+$"));
            // A tag with other content stays in the text; the search goes on behind it.
            if (!digits.match(content).hasMatch()) {
                previousLineStart = -1;
                from = end + tagEnd.size();
                continue;
            }
            number = content.toLongLong();
        }
        // Without a line break before the tag, lastIndexOf gives -1 and the line starts at 0.
        const qsizetype lineStart = rtf.lastIndexOf(u'\n', at) + 1;
        rtf.remove(at, end + tagEnd.size() - at);
        qsizetype tagPosition;
        qsizetype insertedLength;
        if (lineStart == previousLineStart && number == 0) {
            const QString inserted = QStringLiteral("\n\\s0\n");
            rtf.insert(previousLineStart, inserted);
            tagPosition = previousLineStart;
            insertedLength = inserted.size();
        } else {
            // "\pard\ql\n\f0 <$--PLM_PSTYLE:3-->Text" becomes "\pard\ql\n\s3\n\f0 Text": the word
            // gets a line of its own ahead of the character words, the form that the second pass
            // looks for.
            const QString inserted = QStringLiteral("\\s%1\n").arg(number);
            rtf.insert(lineStart, inserted);
            tagPosition = lineStart;
            insertedLength = inserted.size();
            previousLineStart = lineStart + inserted.size();
        }
        // Paragraph definitions between the previous tag and this one continue the previous style, apart
        // from this paragraph's own and those of headers and footers.
        if (previousNumber > 0 && previousInsertedLength != 0) {
            const qsizetype stretchStart = previousTagPosition + previousInsertedLength;
            qsizetype searchEnd = tagPosition;
            bool passedNearest = false;
            while (searchEnd > stretchStart) {
                // Searching backwards means that an insertion leaves the part still to be searched
                // unmoved. The closing backslash in the pattern keeps words such as \pardirnatural
                // from matching.
                const Range pard
                    = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, QStringLiteral("\\pard\\"),
                        platform::BackwardsSearch, Range(stretchStart, searchEnd - stretchStart));
                if (pard.location == platform::Range::NotFound)
                    break;
                searchEnd = pard.location;
                // Two steps outwards, because the test is made on the group around the one that
                // holds the \pard. The prefixes also cover variants such as \headerl and \footerr.
                // These definitions are passed over before the nearest one is counted, so they do
                // not take its place.
                const Range inner = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, pard);
                const Range outer = inner.location == platform::Range::NotFound
                    ? inner
                    : StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, inner);
                if (outer.location != platform::Range::NotFound
                    && (QStringView(rtf).mid(outer.location).startsWith(u"{\\header")
                        || QStringView(rtf).mid(outer.location).startsWith(u"{\\footer")))
                    continue;
                if (!passedNearest) {
                    passedNearest = true;
                    continue;
                }
                // The match ends behind the backslash, so the style goes in between: "\pard\ql"
                // becomes "\pard\s3\ql". The current tag lies further on and shifts by the same
                // length.
                const QString continued = QStringLiteral("s%1\\").arg(previousNumber);
                rtf.insert(pard.location + pard.length, continued);
                tagPosition += continued.size();
            }
        }
        previousInsertedLength = insertedLength;
        previousTagPosition = tagPosition;
        previousNumber = number;
        from = tagPosition + insertedLength;
    }

    // Under one paragraph definition only the first style line counts.
    for (qsizetype pard = rtf.indexOf(QStringLiteral("\\pard")); pard >= 0;) {
        const qsizetype stretchStart = pard + 5;
        qsizetype nextPard = rtf.indexOf(QStringLiteral("\\pard"), stretchStart);
        qsizetype stretchEnd = nextPard < 0 ? rtf.size() : nextPard;
        bool seenStyleLine = false;
        for (qsizetype line = rtf.indexOf(QStringLiteral("\n\\s"), stretchStart); line >= 0 && line < stretchEnd;) {
            qsizetype lineEnd = rtf.indexOf(u'\n', line + 1);
            if (lineEnd < 0)
                lineEnd = rtf.size();
            const QStringView rest = QStringView(rtf).mid(line + 3, lineEnd - line - 3);
            // Only digits may follow up to the line's end, so a line such as "\sb240" or "\s3\ql"
            // is not a style line.
            const bool styleLine
                = !rest.isEmpty() && std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); });
            if (styleLine && seenStyleLine) {
                // Takes the line with its leading break but leaves the one behind it:
                // "\n\s3\n\s0\n\f0" becomes "\n\s3\n\f0". The next line then begins at the same
                // position, so the search resumes there, and both later bounds move back by the
                // removed length.
                rtf.remove(line, lineEnd - line);
                stretchEnd -= lineEnd - line;
                if (nextPard >= 0)
                    nextPard -= lineEnd - line;
                line = rtf.indexOf(QStringLiteral("\n\\s"), line);
                continue;
            }
            seenStyleLine = seenStyleLine || styleLine;
            line = rtf.indexOf(QStringLiteral("\n\\s"), line + 1);
        }
        pard = nextPard;
    }
}
