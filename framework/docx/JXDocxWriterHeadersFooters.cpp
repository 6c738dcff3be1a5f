// The DOCX writer's headers and footers: the text each page kind of a section shows (with the section's
// titles put in), one part per distinct text, and the page-number tags written as fields.
#include "JXDocxWriter.h"

#include "framework/docx/JXDocxWriterSettings.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/RtfWriter.h"

namespace jxdocxwriterheaders {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// Both tags are also searched for without regard to case, so a mixed-case spelling is replaced as
// well; an all-capitals spelling additionally asks for the title in capitals.
const QString titleTag = QStringLiteral("<$sectiontitle>");
const QString parentTitleTag = QStringLiteral("<$sectionparenttitle>");

// Answers nothing unless the value really holds a QFont. The type is compared first because
// QVariant would otherwise convert, or hand back a default font for a missing value, and callers
// could not choose their own fallback.
std::optional<QFont> fontIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    if (value.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return value.value<QFont>();
}

// Applies a font trait over range, run by run; a run without a font starts from the user's font.
void convertFont(MutableAttributedString& text, Range range, platform::FontTraitMask trait)
{
    // The new fonts are gathered first and applied after the walk, so the attribute runs don't
    // change while they are being enumerated. Setting attributes leaves the length alone, so the
    // gathered ranges stay valid.
    QList<std::pair<Range, QFont>> changes;
    text.enumerateAttribute(platform::FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        const QFont font = value.metaType() == QMetaType::fromType<QFont>() ? value.value<QFont>()
                                                                            : platform::FontManager::userFont();
        changes.append({run, platform::FontManager::convertFontToHaveTrait(font, trait)});
    });
    for (const auto& [run, font] : std::as_const(changes))
        text.addAttribute(platform::FontAttributeName, QVariant::fromValue(font), run);
}

// Underlines only the stretches that have no underline or a zero one; a stretch that already has a
// style keeps it.
void underline(MutableAttributedString& text, Range range)
{
    QList<Range> plain;
    text.enumerateAttribute(
        platform::UnderlineStyleAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid() || value.toLongLong() == 0)
                plain.append(run);
        });
    for (const Range& run : std::as_const(plain))
        text.addAttribute(platform::UnderlineStyleAttributeName, 1, run);
}

} // namespace jxdocxwriterheaders

QMap<QString, platform::AttributedString> JXDocxWriter::headerTextsForSectionInfo_isFirstSection(
    const std::optional<QVariantMap>& sectionInfo, bool isFirstSection)
{
    return pageTextsForSectionInfo_isFirstSection_footers(sectionInfo, isFirstSection, false);
}

QMap<QString, platform::AttributedString> JXDocxWriter::footerTextsForSectionInfo_isFirstSection(
    const std::optional<QVariantMap>& sectionInfo, bool isFirstSection)
{
    return pageTextsForSectionInfo_isFirstSection_footers(sectionInfo, isFirstSection, true);
}

// Chooses texts from the section's type bits and the writer's options. A type bit counts only when
// its option is on; otherwise the section is treated as an ordinary one. With both bits set (type
// 12) and both options on, the test for 4 comes first and wins. Without a section record the type
// is 0, which leads to the ordinary branch.
QMap<QString, platform::AttributedString> JXDocxWriter::pageTextsForSectionInfo_isFirstSection_footers(
    const std::optional<QVariantMap>& sectionInfo, bool isFirstSection, bool footers)
{
    const std::optional<platform::AttributedString>& plainText = footers ? footerText : headerText;
    const std::optional<platform::AttributedString>& rectoText = footers ? rectoFooterText : rectoHeaderText;
    const std::optional<platform::AttributedString>& firstPagesText
        = footers ? firstPagesFooterText : firstPagesHeaderText;
    const std::optional<platform::AttributedString>& backPagesText
        = footers ? backPagesFooterText : backPagesHeaderText;
    const std::optional<platform::AttributedString>& sectionStartText
        = footers ? sectionStartFooterText : sectionStartHeaderText;
    const qint64 type = sectionInfo ? sectionInfo->value(JXDocxSectionInfoTypeKey).toLongLong() : 0;
    QMap<QString, platform::AttributedString> texts;
    // A text that was never set adds no entry, so callers must expect a variant, even "Default",
    // to be missing from the map.
    const auto put = [&](const QString& variant, const std::optional<platform::AttributedString>& text) {
        if (text)
            texts.insert(variant, headerOrFooterTextWithSectionTitlesFromText_sectionInfo(*text, sectionInfo));
    };
    if ((type & 4) && hasDifferentFirstPages) {
        // Such a section shows the one text on all its pages, so it goes in as "Default" and no
        // "Recto" or "First" is offered beside it.
        put(QStringLiteral("Default"), firstPagesText);
    } else if ((type & 8) && hasDifferentBackPages) {
        put(QStringLiteral("Default"), backPagesText);
    } else {
        put(QStringLiteral("Default"), plainText);
        if (hasFacingPages)
            put(QStringLiteral("Recto"), rectoText);
        // The first section prefers the first-pages text, but falls through to the section-start
        // text when the former is not set or its option is off.
        if (isFirstSection && hasDifferentFirstPages && firstPagesText)
            put(QStringLiteral("First"), firstPagesText);
        else if (hasDifferentSectionStartPages && sectionStartText)
            put(QStringLiteral("First"), sectionStartText);
    }
    return texts;
}

// The RTF form is the key so that formatting counts as well as characters: equal strings in
// different fonts should not be taken for one text. Latin-1 maps each byte to one character, so no
// byte is lost. The plain string stands in when no RTF was produced.
QString JXDocxWriter::keyForAttributedString(const platform::AttributedString& text)
{
    const QByteArray rtf = platform::RtfWriter::write(text);
    return rtf.isEmpty() ? text.string() : QString::fromLatin1(rtf);
}

platform::AttributedString JXDocxWriter::headerOrFooterTextWithSectionTitlesFromText_sectionInfo(
    const platform::AttributedString& text, const std::optional<QVariantMap>& sectionInfo)
{
    using namespace jxdocxwriterheaders;
    if (!text.string().contains(titleTag, Qt::CaseInsensitive)
        && !text.string().contains(parentTitleTag, Qt::CaseInsensitive))
        return text;
    MutableAttributedString result(text);
    const QString givenTitle = sectionInfo ? sectionInfo->value(JXDocxSectionInfoTitleKey).toString() : QString();
    const QString givenParent
        = sectionInfo ? sectionInfo->value(JXDocxSectionInfoParentTitleKey).toString() : QString();
    // A missing title key, or no section record at all, gives the placeholder, while a key that is
    // present with an empty value is respected and the tag is replaced by nothing. The parent
    // title below follows the same rule.
    const QString title = givenTitle.isEmpty() && !(sectionInfo && sectionInfo->contains(JXDocxSectionInfoTitleKey))
        ? platform::localized("Untitled Section")
        : givenTitle;
    const QString parent
        = givenParent.isEmpty() && !(sectionInfo && sectionInfo->contains(JXDocxSectionInfoParentTitleKey))
        ? platform::localized("Untitled Part")
        : givenParent;
    const auto replaceAll = [&](const QString& tag, Qt::CaseSensitivity sensitivity, const QString& replacement) {
        qsizetype from = 0;
        for (qsizetype at = result.string().indexOf(tag, from, sensitivity); at >= 0;
             at = result.string().indexOf(tag, from, sensitivity)) {
            // The replacement takes the attributes of the tag's first character, read before the
            // tag is gone.
            const platform::Attributes attributes = result.attributesAtIndex(at);
            result.replaceCharacters(Range(at, tag.size()), AttributedString(replacement, attributes));
            qsizetype removed = 0;
            if (!replacement.isEmpty())
                removed = convertMarkdownInRange_ofTitleText(Range(at, replacement.size()), result);
            // The search resumes after the inserted title, so a title that itself contains the tag
            // can't make this loop endless. Markers taken out by the conversion are subtracted: a
            // tag at 5 replaced by "**Hi**" (6 characters, 4 removed) resumes at 7, just after
            // "Hi".
            from = at + replacement.size() - removed;
        }
    };
    // The capitals pass must run before the pass that ignores case, which would otherwise consume
    // the capitals tag and insert the title as it was typed.
    replaceAll(QStringLiteral("<$SECTIONTITLE>"), Qt::CaseSensitive, title.toUpper());
    replaceAll(titleTag, Qt::CaseInsensitive, title);
    replaceAll(QStringLiteral("<$SECTIONPARENTTITLE>"), Qt::CaseSensitive, parent.toUpper());
    replaceAll(parentTitleTag, Qt::CaseInsensitive, parent);
    return result;
}

// Turns paired markers inside the range into bold, italic or underline and deletes them, answering
// how many characters went so that the caller can correct its position. With the option off the
// text is untouched and the answer is 0.
qsizetype JXDocxWriter::convertMarkdownInRange_ofTitleText(
    platform::Range range, platform::MutableAttributedString& text)
{
    using namespace jxdocxwriterheaders;
    if (!convertMarkdownInSectionTitles)
        return 0;
    qsizetype removed = 0;
    // The double asterisk has to be handled before the single one, which would otherwise match its
    // two halves as an empty pair.
    for (const QString& marker : {QStringLiteral("**"), QStringLiteral("*"), QStringLiteral("_")}) {
        qsizetype from = range.location;
        while (true) {
            // Worked out anew on each turn, because the range shrinks with every pair removed. The
            // searches run over the whole text, so a marker found beyond this end belongs to the
            // surrounding header text and stops the pass.
            const qsizetype end = range.location + range.length;
            const qsizetype open = text.string().indexOf(marker, from);
            if (open < 0 || open + marker.size() > end)
                break;
            const qsizetype close = text.string().indexOf(marker, open + marker.size());
            if (close < 0 || close + marker.size() > end)
                break;
            // The closing marker goes first so that the opening one's position still holds. For "a
            // **b** c", open is 2 and close is 5; after both deletions the inner range is one
            // character at 2, and the length drops from 9 to 5.
            text.deleteCharacters(Range(close, marker.size()));
            text.deleteCharacters(Range(open, marker.size()));
            const Range inner(open, close - open - marker.size());
            if (inner.length > 0) {
                if (marker == u"**")
                    convertFont(text, inner, platform::BoldFontMask);
                else if (marker == u"*")
                    convertFont(text, inner, platform::ItalicFontMask);
                else
                    underline(text, inner);
            }
            range.length -= 2 * marker.size();
            removed += 2 * marker.size();
            from = inner.location + inner.length;
        }
    }
    return removed;
}

// Cuts the string around each occurrence of the tag, keeping the tag as a piece in its original
// spelling, so the pieces joined give the string back: "a<$p>b" becomes "a", "<$p>", "b". No empty
// pieces arise between adjacent tags; a string without the tag comes back whole. The tag must not
// be empty, since the scan advances by its length.
QStringList JXDocxWriter::stringsSplitByTag_fromString(const QString& tag, const QString& string)
{
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype at = string.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
         at = string.indexOf(tag, from, Qt::CaseInsensitive)) {
        if (at > from)
            pieces.append(string.mid(from, at - from));
        pieces.append(string.mid(at, tag.size()));
        from = at + tag.size();
    }
    if (pieces.isEmpty())
        return {string};
    if (from < string.size())
        pieces.append(string.mid(from));
    return pieces;
}

QStringList JXDocxWriter::stringSplitByHeaderFooterSpecialTags(const QString& string)
{
    // Each round splits the pieces of the round before. No tag contains another, so a tag already
    // cut out passes through the later rounds intact.
    QStringList pieces {string};
    for (const QString& tag : {QStringLiteral("<$p>"), QStringLiteral("<$pagecount>"), QStringLiteral("<$p-r>")}) {
        QStringList next;
        for (const QString& piece : std::as_const(pieces))
            next += stringsSplitByTag_fromString(tag, piece);
        pieces = next;
    }
    return pieces;
}

// Builds one record per line. Only the font and paragraph style are kept for the paragraph, and
// only the font and underline for its runs; other attributes are left behind. A missing or empty
// text gives an empty list.
QList<JXDocxParagraphRunInfo> JXDocxWriter::headerFooterRunsFromText(
    const std::optional<platform::AttributedString>& text)
{
    using namespace jxdocxwriterheaders;
    QList<JXDocxParagraphRunInfo> paragraphs;
    if (!text || text->isEmpty())
        return paragraphs;
    const QString& string = text->string();
    qsizetype start = 0;
    while (start < string.size()) {
        qsizetype end = string.indexOf(u'\n', start);
        // The newline stays with the paragraph it ends: "A\nB" gives the ranges 0 to 2 and 2 to 3.
        // A final newline therefore adds no empty paragraph after it.
        end = end < 0 ? string.size() : end + 1;
        JXDocxParagraphRunInfo paragraph;
        const platform::Attributes first = text->attributesAtIndex(start);
        platform::Attributes startAttributes;
        startAttributes.insert(platform::FontAttributeName,
            QVariant::fromValue(fontIn(first).value_or(platform::FontManager::userFont())));
        if (first.contains(platform::ParagraphStyleAttributeName))
            startAttributes.insert(
                platform::ParagraphStyleAttributeName, first.value(platform::ParagraphStyleAttributeName));
        paragraph.startAttribs = startAttributes;
        text->enumerateAttributes(
            Range(start, end - start), {}, [&](const platform::Attributes& attributes, Range range, bool&) {
                platform::Attributes kept;
                for (const QString& name : {platform::FontAttributeName, platform::UnderlineStyleAttributeName})
                    if (attributes.contains(name))
                        kept.insert(name, attributes.value(name));
                // Fonts met here join the writer's shared list, once each.
                if (const std::optional<QFont> font = fontIn(attributes); font && !fonts.contains(*font))
                    fonts.append(*font);
                for (const QString& piece :
                    stringSplitByHeaderFooterSpecialTags(string.mid(range.location, range.length))) {
                    const QString lower = piece.toLower();
                    // Each tag is a run of its own, flagged so that it can be written as a field
                    // instead of as characters. The piece is compared in lower case because the
                    // split ignores case, so "<$P>" is flagged too.
                    paragraph.runs.append(
                        {piece, kept, lower == u"<$p>" || lower == u"<$p-r>" || lower == u"<$pagecount>"});
                }
            });
        paragraphs.append(std::move(paragraph));
        start = end;
    }
    return paragraphs;
}

// Needs the header and footer texts to be recorded already. The runs are filed under the same
// relationship numbers as their texts, and the maps are cleared first so that a repeated call
// leaves no stale entries.
void JXDocxWriter::buildHeaderAndFooterRunsIfNecessary()
{
    headerRunsByRelID.clear();
    footerRunsByRelID.clear();
    for (auto it = headerTextByRelID.cbegin(); it != headerTextByRelID.cend(); ++it)
        headerRunsByRelID.insert(it.key(), headerFooterRunsFromText(it.value()));
    for (auto it = footerTextByRelID.cbegin(); it != footerTextByRelID.cend(); ++it)
        footerRunsByRelID.insert(it.key(), headerFooterRunsFromText(it.value()));
}

// Wraps the prepared paragraphs in the root of a header or footer part. Run type 1 is passed on
// for both kinds, unlike the default 0 of the paragraph methods.
JXDocxElement JXDocxWriter::headerOrFooterElementWithParagraphRuns_isHeader(
    const QList<JXDocxParagraphRunInfo>& runs, bool isHeader)
{
    JXDocxElement root = JXDocxElement::partRoot(isHeader ? "w:hdr" : "w:ftr",
        {"wpc", "mo", "mc", "mv", "o", "r", "m", "v", "wp14", "wp", "w10", "w", "w14", "w15", "wpg", "wpi", "wne",
            "wps"},
        QStringLiteral("w14 w15 wp14"));
    for (const JXDocxParagraphRunInfo& info : runs)
        root.append(paragraphOrTableElementForParagraphRunInfo_runType(info, 1));
    // The schema asks for a paragraph even in a blank header.
    if (!root.hasChildren())
        root.append(JXDocxElement("w:p"));
    return root;
}
