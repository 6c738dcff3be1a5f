/*
 * Converts the MultiMarkdown in the items' notes and main texts to rich text in one converter run.
 * The texts are joined into one document, and the formatting to keep is written into it as start
 * and end tags; after the run the tags become attributes again and the document is divided into
 * the engine's conversion table. TagPlacer numbers the values that a tag does not spell out, and
 * its table is read again after the run. Comment texts go through a run of their own in between. A
 * second function widens the item list by the documents that the texts include.
 */
#include "app/compile/PLMMultiMarkdownConversionMap.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownConverterRun.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMMultiMarkdownConversionDocument.h"
#include "app/compileformats/PLMMultiMarkdownConversionTags.h"
#include "app/compileformats/PLMMultiMarkdownConversionText.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
namespace Tags = PLMMultiMarkdownConversionTags;
namespace Steps = PLMMultiMarkdownConversionText;

namespace {

// Stands in for an underscore during the converter run, so that the converter does not take
// "_word_" for emphasis; the underscores come back afterwards and are made into underlines.
const QString underlineMarker = QStringLiteral("<!::u::>");

void replaceUnderscoresByMarker(MutableAttributedString& text)
{
    // The search resumes behind the inserted marker, which is eight characters long: in "a_b_" the
    // first underscore is at 1, the search goes on from 9 and finds the second at 10.
    for (qsizetype at = text.string().indexOf(u'_'); at >= 0; at = text.string().indexOf(u'_', at))
        text.replaceCharacters(Range(at, 1), underlineMarker), at += underlineMarker.length();
}

void restoreUnderscoresAsUnderlines(MutableAttributedString& text)
{
    // All markers become underscores again before the conversion below, which needs both
    // underscores of a pair in the text.
    for (qsizetype at = text.string().indexOf(underlineMarker); at >= 0;
         at = text.string().indexOf(underlineMarker, at + 1))
        text.replaceCharacters(Range(at, underlineMarker.length()), QStringLiteral("_"));
    JXMutableAttributedStringMarkdown::convertUnderscoresToUnderlinesInRange(text, Range(0, text.length()));
}

AttributedString textOfLayoutValue(const QVariant& value)
{
    // The exact type test keeps a value that could merely be converted from being taken as rich
    // text. Anything else is read as a plain string, and a missing value gives an empty text.
    if (value.canConvert<AttributedString>() && value.userType() == qMetaTypeId<AttributedString>())
        return value.value<AttributedString>();
    return AttributedString(value.toString());
}

// The runs that carry the attribute with a value the filter accepts, last first.
QList<std::pair<Range, QVariant>> runsFromTheEnd(
    const AttributedString& text, const QString& name, const std::function<bool(const QVariant&)>& accept)
{
    // The runs are collected before the text is changed, and in reverse, because a tag moves
    // everything behind it: with runs at 2 and 10, tagging the one at 10 first leaves the range at
    // 2 valid.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid() && accept(value))
            runs.prepend({range, value});
    });
    return runs;
}

// Writes attribute runs into the text as tags and remembers the values behind numbered tags. It
// edits the text it refers to, which must outlive it.
struct TagPlacer {
    MutableAttributedString& text;
    // Shared by paragraph styles, character styles, comments and images, so a number is used once
    // across all of them.
    qsizetype nextKey = 0;
    // Filled while tags are placed and read after the converter run, when a tag's number leads
    // back to its value.
    QVariantHash lookUp;

    // For attributes whose tag pair alone says enough; the run's value is not recorded.
    void fixed(const QString& name, const std::function<bool(const QVariant&)>& accept, const QString& start,
        const QString& end)
    {
        for (const auto& [range, value] : runsFromTheEnd(text, name, accept))
            Tags::placeMMDTagsInText_startTag_endTag_range(text, start, end, range);
    }
    // Start tags that hold the value (through the key table unless written out).
    void keyed(const QString& name, const QString& prefix, const QString& end)
    {
        for (const auto& [range, value] : runsFromTheEnd(text, name, [](const QVariant&) { return true; })) {
            // Numbers follow the reversed order, so the last run gets the lowest. With key 0 a
            // paragraph style starts with "(!::MMD:PARA:STYLE:START:0::)".
            const QString key = QString::number(nextKey++);
            lookUp.insert(key, value);
            Tags::placeMMDTagsInText_startTag_endTag_range(text, prefix + key + QStringLiteral("::)"), end, range);
        }
    }
    // Comments are noted as copies (keeping their unique IDs, which comment links name), so that their
    // converted texts never reach the project's own comments.
    void comments(const QString& prefix, const QString& end)
    {
        for (const auto& [range, value] : runsFromTheEnd(
                 text, JXCommentAttributeName, [](const QVariant& v) { return v.value<JXCommentRef>() != nullptr; })) {
            const JXCommentRef original = value.value<JXCommentRef>();
            JXCommentRef copy = original->copy();
            copy->setUniqueID(original->uniqueID());
            copy->setAuthor(original->author());
            const QString key = QString::number(nextKey++);
            lookUp.insert(key, QVariant::fromValue(copy));
            // The runs arrive last first, so prepending leaves this list in text order. The list
            // and the look-up table are given the same copy.
            commentsInfo.prepend({key, copy});
            Tags::placeMMDTagsInText_startTag_endTag_range(text, prefix + key + QStringLiteral("::)"), end, range);
        }
    }
    Steps::CommentsInfo commentsInfo;
};

} // namespace

namespace PLMMultiMarkdownConversionMap {

// Each early return leaves the engine's previous conversion table as it was.
void processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
    PLMCompileDraftHelper& engine, const QList<std::shared_ptr<PLMBinderDocument>>& items)
{
    const quint64 type = engine.compileFileType();
    if (!engine.projectCompileOptions().value(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText).toBool()
        || PLMCompileDraftHelper::isMultiMarkdownFormat(type) || type == PLMCompileOutputType::PlainText)
        return;
    PLMProjectPort* project = engine.mainDocument();
    if (!project)
        return;

    QList<PLMMultiMarkdownConversionDocument::ItemTexts> texts;
    // One access covers both the search for included documents and the reading of the texts, which
    // is why the search is told not to open its own. The texts are taken as AttributedString
    // values, so the work after the access ends does not touch the storages.
    PLMItemTextStoragesPort::of(project)->beginTemporaryTextStoragesAccess();
    for (const auto& item :
        binderDocumentsByAddingTaggedIncludeDocumentsFromBinderDocuments_useTemporaryTextStorageAccess(
            engine, items, false)) {
        if (!item)
            continue;
        const auto notes = PLMItemTextStoragesPort::of(project)->notesTextStorageForBinderDocument(item);
        const auto main = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item);
        // An item without notes or main text still gets an entry, with an empty text in that
        // place.
        texts.append({item->uniqueID(), notes ? AttributedString(*notes) : AttributedString(),
            main ? AttributedString(*main) : AttributedString()});
    }
    PLMItemTextStoragesPort::of(project)->endTemporaryTextStoragesAccess();

    // Filled while the texts are joined and needed at the end to assign the converted parts to
    // their items.
    QHash<qsizetype, QString> identifiers;
    MutableAttributedString document(PLMMultiMarkdownConversionDocument::combinedDocumentForItems(texts, &identifiers));
    document.beginEditing();
    // The cache is taken before underscores are replaced and restored after they have become
    // underlines, so the restored tags do not pass through the underline conversion.
    const QHash<QString, QString> tagCache = Tags::cacheMMDPlaceholderTagsInAttributedString(document);
    // Read once, so that replacing and restoring the underscores cannot disagree within a run.
    const bool underlines
        = platform::UserDefaults::standard().boolForKey(JXMarkdownConversionSupportsUnderlineDefaultsKey);
    if (underlines)
        replaceUnderscoresByMarker(document);
    Steps::mmdConvertPlumenerLinksToURLLinksForText(document);

    TagPlacer place {document};
    const auto any = [](const QVariant&) { return true; };
    // Each placement looks up its runs afresh, since the tags of the kinds before it have already
    // moved the text. The tag strings must match those used after the run, character for
    // character.
    place.fixed(JXPreserveFormattingAttributeName, any, QStringLiteral("(!::MMD:PF:START::)"),
        QStringLiteral("(!::MMD:PF:END::)"));
    place.keyed(JXParagraphStyleIDAttributeName, QStringLiteral("(!::MMD:PARA:STYLE:START:"),
        QStringLiteral("(!::MMD:PARA:STYLE:END::)"));
    place.keyed(JXCharacterStyleIDAttributeName, QStringLiteral("(!::MMD:CHAR:STYLE:START:"),
        QStringLiteral("(!::MMD:CHAR:STYLE:END::)"));
    place.fixed(
        JXFootnoteAttributeName, any, QStringLiteral("(!::MMD:FN:START::)"), QStringLiteral("(!::MMD:FN:END::)"));
    // The colour is written into the tag itself as hex, so annotations need no entry in the
    // look-up table.
    for (const auto& [range, value] : runsFromTheEnd(document, JXAnnotationAttributeName, any))
        Tags::placeMMDTagsInText_startTag_endTag_range(document,
            QStringLiteral("(!::MMD:ANNOT:START:%1::)").arg(JXColorHexAdditions::hexRGBString(value.value<QColor>())),
            QStringLiteral("(!::MMD:ANNOT:END::)"), range);
    // The two values 1 and 2 get a tag pair each, because a fixed tag holds no value. A run with
    // another value gets no tag.
    place.fixed(
        JXKeepWithNextAttributeName, [](const QVariant& v) { return v.toInt() == 1; },
        QStringLiteral("(!::MMD:KWN:START::)"), QStringLiteral("(!::MMD:KWN:END::)"));
    place.fixed(
        JXKeepWithNextAttributeName, [](const QVariant& v) { return v.toInt() == 2; },
        QStringLiteral("(!::MMD:KWN:SPLITS:START::)"), QStringLiteral("(!::MMD:KWN:SPLITS:END::)"));
    // The level stands in the tag: level 2 starts with "(!::MMD:HEADER:START:2::)". Paragraphs of
    // level 0 are not headers and stay untagged.
    for (const auto& [range, value] : runsFromTheEnd(document, platform::ParagraphStyleAttributeName,
             [](const QVariant& v) { return v.value<platform::ParagraphStyle>().headerLevel() > 0; }))
        Tags::placeMMDTagsInText_startTag_endTag_range(document,
            QStringLiteral("(!::MMD:HEADER:START:%1::)").arg(value.value<platform::ParagraphStyle>().headerLevel()),
            QStringLiteral("(!::MMD:HEADER:END::)"), range);
    place.comments(QStringLiteral("(!::MMD:COMMENT:START:"), QStringLiteral("(!::MMD:COMMENT:END::)"));
    QVariantHash images;
    for (const auto& [range, value] : runsFromTheEnd(document, platform::AttachmentAttributeName, any)) {
        // Neighbouring attachments can share one run, so each character gets its own tag. Going
        // backwards keeps the earlier positions valid: for a run at 5 of length 2, position 6 is
        // replaced before 5.
        for (qsizetype at = range.max() - 1; at >= range.location; --at) {
            const QString key = QString::number(place.nextKey++);
            // The character is kept with its attributes before the tag replaces it, since the
            // attachment is taken from this copy after the run.
            images.insert(key, QVariant::fromValue(document.attributedSubstring(Range(at, 1))));
            document.replaceCharacters(Range(at, 1), QStringLiteral("(!::MMD:IMAGE:%1::)").arg(key));
            document.removeAttribute(platform::AttachmentAttributeName, Range(at, key.length() + 15));
        }
    }
    document.endEditing();

    MutableAttributedString converted(
        PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(document));
    if (!place.commentsInfo.isEmpty()) {
        // The comments' texts get one run of their own, protected the same way as the items' texts.
        MutableAttributedString holder(Steps::mmdCommentsTextHolderFromCommentsInfo(place.commentsInfo));
        holder.beginEditing();
        const QHash<QString, QString> holderCache = Tags::cacheMMDPlaceholderTagsInAttributedString(holder);
        if (underlines)
            replaceUnderscoresByMarker(holder);
        Steps::mmdConvertPlumenerLinksToURLLinksForText(holder);
        holder.endEditing();
        MutableAttributedString convertedHolder(
            PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(holder));
        convertedHolder.beginEditing();
        // Undone in the reverse order of the preparation, as for the main document below.
        if (underlines)
            restoreUnderscoresAsUnderlines(convertedHolder);
        Tags::restoreCachedMMDPlaceholderTagsInAttributedString_fromCache(convertedHolder, holderCache);
        convertedHolder.endEditing();
        // Comes before the comment tags are resolved below, because the look-up table refers to
        // the same copies that this list holds.
        Steps::mmdUpdateCommentsInInfo_fromCommentsTextHolder(place.commentsInfo, convertedHolder);
    }
    converted.beginEditing();
    // Footnotes come back with the value 1 and preserved formatting with true, whatever value the
    // original run had.
    Tags::mmdAddAttributeName_value_toText_forStartTag_endTag(converted, JXFootnoteAttributeName, 1,
        QStringLiteral("(!::MMD:FN:START::)"), QStringLiteral("(!::MMD:FN:END::)"));
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(converted, JXAnnotationAttributeName,
        Tags::TagValueKind::HexColor, QStringLiteral("(!::MMD:ANNOT:START:"), QStringLiteral("(!::MMD:ANNOT:END::)"));
    Tags::mmdAddAttributeName_value_toText_forStartTag_endTag(converted, JXPreserveFormattingAttributeName, true,
        QStringLiteral("(!::MMD:PF:START::)"), QStringLiteral("(!::MMD:PF:END::)"));
    Tags::mmdAddAttributeName_value_toText_forStartTag_endTag(converted, JXKeepWithNextAttributeName, 1,
        QStringLiteral("(!::MMD:KWN:START::)"), QStringLiteral("(!::MMD:KWN:END::)"));
    Tags::mmdAddAttributeName_value_toText_forStartTag_endTag(converted, JXKeepWithNextAttributeName, 2,
        QStringLiteral("(!::MMD:KWN:SPLITS:START::)"), QStringLiteral("(!::MMD:KWN:SPLITS:END::)"));
    // The number in the start tag is the key into place.lookUp, which gives back the value noted
    // when the tag was placed.
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(converted,
        JXParagraphStyleIDAttributeName, Tags::TagValueKind::LookUp, QStringLiteral("(!::MMD:PARA:STYLE:START:"),
        QStringLiteral("(!::MMD:PARA:STYLE:END::)"), place.lookUp);
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(converted,
        JXCharacterStyleIDAttributeName, Tags::TagValueKind::LookUp, QStringLiteral("(!::MMD:CHAR:STYLE:START:"),
        QStringLiteral("(!::MMD:CHAR:STYLE:END::)"), place.lookUp);
    // The level is read from the tag, so no look-up table is passed.
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(converted, QString(),
        Tags::TagValueKind::HeaderLevel, QStringLiteral("(!::MMD:HEADER:START:"),
        QStringLiteral("(!::MMD:HEADER:END::)"));
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(converted, JXCommentAttributeName,
        Tags::TagValueKind::LookUp, QStringLiteral("(!::MMD:COMMENT:START:"), QStringLiteral("(!::MMD:COMMENT:END::)"),
        place.lookUp);
    // The hash gives the images in no particular order, which does no harm since each tag is
    // searched from the start of the text by its own key.
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        const QString tag = QStringLiteral("(!::MMD:IMAGE:%1::)").arg(it.key());
        // The closing "::)" is part of the search, so key 1 does not match the tag of key 12. An
        // image whose tag did not come through the run is left out.
        const qsizetype at = converted.string().indexOf(tag);
        if (at < 0)
            continue;
        // The attachment takes on the formatting that the converted text has at the tag; of the
        // original character only the text and the attachment itself are used.
        platform::Attributes attributes = converted.attributesAtIndex(at);
        const AttributedString attachment = it.value().value<AttributedString>();
        attributes.insert(
            platform::AttachmentAttributeName, attachment.attribute(platform::AttachmentAttributeName, 0));
        converted.replaceCharacters(Range(at, tag.length()), AttributedString(attachment.string(), attributes));
    }
    // Runs after the tags have been resolved and before the cached placeholders return.
    if (underlines)
        restoreUnderscoresAsUnderlines(converted);
    Tags::restoreCachedMMDPlaceholderTagsInAttributedString_fromCache(converted, tagCache);
    Steps::removeBlankLinesFromListsAfterMMDConversionInText(converted);
    converted.endEditing();
    engine.multiMarkdownToRichTextConversionTable
        = PLMMultiMarkdownConversionDocument::conversionTableFromCombinedDocument(converted, identifiers);
}

QList<std::shared_ptr<PLMBinderDocument>>
binderDocumentsByAddingTaggedIncludeDocumentsFromBinderDocuments_useTemporaryTextStorageAccess(
    PLMCompileDraftHelper& engine, const QList<std::shared_ptr<PLMBinderDocument>>& items,
    bool useTemporaryTextStorageAccess)
{
    // Starts with the items as given, null entries included, so callers have to skip those.
    QList<std::shared_ptr<PLMBinderDocument>> result = items;
    PLMProjectPort* project = engine.mainDocument();
    if (!project)
        return result;
    // Pass false when the caller already holds the access, as the conversion above does. The
    // return for a missing project comes before this, so begin and end stay paired.
    if (useTemporaryTextStorageAccess)
        PLMItemTextStoragesPort::of(project)->beginTemporaryTextStoragesAccess();
    // Adds the documents a text includes, passing over null results and documents already in the
    // list.
    const auto addIncludedBy = [&](const AttributedString& text) {
        if (text.length() == 0)
            return;
        for (const auto& included : engine.binderDocumentsTaggedForInclusionInText(text))
            if (included && !result.contains(included))
                result.append(included);
    };
    // Goes over the given items, not the growing result, so this loop does not search the texts of
    // the documents it adds.
    for (const auto& item : items) {
        if (!item)
            continue;
        if (const auto main = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item))
            addIncludedBy(AttributedString(*main));
        if (const auto notes = PLMItemTextStoragesPort::of(project)->notesTextStorageForBinderDocument(item))
            addIncludedBy(AttributedString(*notes));
        // An item without section layout options adds nothing here; a layout can bring in
        // documents through its title prefix and suffix as well as its section prefix and suffix.
        if (const auto layout = engine.sectionLayoutOptionsForBinderDocument(item)) {
            for (const QString& key :
                {PLMTitlePrefixString, PLMTitleSuffixString, PLMSectionLayoutPrefixText, PLMSectionLayoutSuffixText})
                addIncludedBy(textOfLayoutValue(layout->value(key)));
        }
    }
    if (useTemporaryTextStorageAccess)
        PLMItemTextStoragesPort::of(project)->endTemporaryTextStoragesAccess();
    return result;
}

} // namespace PLMMultiMarkdownConversionMap
