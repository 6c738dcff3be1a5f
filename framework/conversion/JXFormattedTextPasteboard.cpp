/*
 * Packs an attributed string into a binary property list and unpacks it again, keeping its
 * comments and the names of its styles. Writing turns pasted-style information into plain style
 * IDs, takes the comments out as XML, then produces the package RTF; reading undoes this in
 * reverse, with the RTF first, the comments next and the style information last. The names travel
 * in a map beside the RTF, keyed by style ID. The two directions share only the archive keys, the
 * version and the attribute table, so a change to one side needs its match on the other.
 */
#include "JXFormattedTextPasteboard.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLElement.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace jxformattedtextpasteboard {

const QString VersionKey = QStringLiteral("Version");
const QString RTFKey = QStringLiteral("RTF");
const QString CommentsKey = QStringLiteral("Comments");
const QString StylesKey = QStringLiteral("Styles");
const QString StyleNamesKey = QStringLiteral("StyleNames");
// Keys inside a pasted-style attribute's value, not of the archive; the StyleNames map leads
// straight from ID to name.
const QString InfoID = QStringLiteral("ID");
const QString InfoName = QStringLiteral("Name");
// The reader accepts exactly this number, so raising it makes data written with the former one
// unreadable.
constexpr qint64 CurrentVersion = 1;

struct StyleAttributePair {
    QString idName;
    QString infoName;
};
// Both conversions walk this table, so a further kind of style added here is carried both ways.
const StyleAttributePair styleAttributePairs[] = {
    {JXParagraphStyleIDAttributeName, JXPastedParaStyleInfoAttributeName},
    {JXCharacterStyleIDAttributeName, JXPastedCharStyleInfoAttributeName},
};

// Pasted-style information back to style IDs for the RTF, collecting the names.
void convertStyleInfoToIDs(MutableAttributedString& text, QVariantMap& names)
{
    for (const StyleAttributePair& pair : styleAttributePairs) {
        // Runs are gathered first and changed afterwards, because editing attributes during the
        // enumeration would alter the very runs being walked.
        QList<std::pair<Range, QVariantMap>> runs;
        text.enumerateAttribute(
            pair.infoName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
                if (value.typeId() == QMetaType::QVariantMap)
                    runs.append({run, value.toMap()});
            });
        for (const auto& [range, info] : runs) {
            const QString uuid = info.value(InfoID).toString();
            // Removed before the ID is checked, so information without an ID leaves no attribute
            // behind.
            text.removeAttribute(pair.infoName, range);
            if (uuid.isEmpty())
                continue;
            text.addAttribute(pair.idName, uuid, range);
            // Paragraph and character styles share one map; if an ID occurs again, the name met
            // last wins.
            names.insert(uuid, info.value(InfoName).toString());
        }
    }
}

// Style IDs to pasted-style information with the names that came along.
void convertStyleIDsToInfo(MutableAttributedString& text, const QVariantMap& names)
{
    for (const StyleAttributePair& pair : styleAttributePairs) {
        QList<std::pair<Range, QString>> runs;
        text.enumerateAttribute(pair.idName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid() && !value.toString().isEmpty())
                runs.append({run, value.toString()});
        });
        for (const auto& [range, uuid] : runs) {
            text.removeAttribute(pair.idName, range);
            // An ID without an entry in the map still gets its information, with an empty name:
            // "A1" and no names gives ID "A1", Name "".
            text.addAttribute(
                pair.infoName, QVariantMap {{InfoID, uuid}, {InfoName, names.value(uuid).toString()}}, range);
        }
    }
}

} // namespace jxformattedtextpasteboard

using namespace jxformattedtextpasteboard;

namespace JXFormattedTextPasteboard {

QByteArray dataWithAttributedString(const AttributedString& text)
{
    // The comments' texts travel as package RTF inside the comments XML.
    JXPackageRTFCodec::ensureInstalled();
    MutableAttributedString copy(text);
    QVariantMap names;
    convertStyleInfoToIDs(copy, names);
    const platform::XMLElement comments = JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(copy);
    // Every anchor names its comment by a link, whatever text the copy came from.
    copy = JXAttributedStringPlumener::attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(copy, true);
    QString stylesString;
    const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
        copy, Range(0, copy.length()), {}, &stylesString);
    QVariantMap archive {{VersionKey, CurrentVersion}, {RTFKey, rtf}};
    // Comments, styles and names are stored only when there are some; the reader takes a missing
    // key as none.
    if (!comments.isNull())
        archive.insert(CommentsKey, comments.XMLString());
    if (!stylesString.isNull())
        archive.insert(StylesKey, stylesString);
    if (!names.isEmpty())
        archive.insert(StyleNamesKey, names);
    return platform::writeBinaryPropertyList(archive);
}

std::optional<MutableAttributedString> attributedStringWithData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > MaximumDataLength)
        return std::nullopt;
    // The comments' texts travel as package RTF inside the comments XML.
    JXPackageRTFCodec::ensureInstalled();
    const std::optional<QVariant> archive = platform::readPropertyList(data);
    if (!archive || archive->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = archive->toMap();
    const QVariant version = map.value(VersionKey);
    // A missing version is an invalid variant and fails the conversion test. Strings are refused
    // by type, since the text "1" would otherwise convert to 1 and pass.
    if (!version.canConvert<qint64>() || version.typeId() == QMetaType::QString
        || version.toLongLong() != CurrentVersion)
        return std::nullopt;
    const QVariant rtf = map.value(RTFKey);
    const QVariant styles = map.value(StylesKey);
    const QVariant comments = map.value(CommentsKey);
    // The RTF is required and must be bytes. Styles and comments may be absent, but one present
    // with the wrong type rejects the whole archive.
    if (rtf.typeId() != QMetaType::QByteArray || (styles.isValid() && styles.typeId() != QMetaType::QString)
        || (comments.isValid() && comments.typeId() != QMetaType::QString))
        return std::nullopt;
    QVariantMap options;
    if (styles.isValid())
        options.insert(JXPlumenerRTFStylesStringOption, styles.toString());
    platform::Error error;
    MutableAttributedString text
        = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(rtf.toByteArray(), options, &error);
    // Data that is not the package RTF is another program's, not ours.
    if (!error.domain.isEmpty())
        return std::nullopt;
    // An empty comments string counts as no comments, while one that doesn't parse as XML gives up
    // the whole text rather than returning it without them.
    if (comments.isValid() && !comments.toString().isEmpty()) {
        const platform::XMLElement element = platform::XMLElement::fromXMLString(comments.toString());
        if (element.isNull())
            return std::nullopt;
        JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(
            text, JXTextStorageCommentedTextStorageAdditions::commentsInfoFromXMLRepresentation(element));
    }
    // A missing name map, or a value that is no map, becomes an empty one here, so the styles keep
    // their IDs and lose only their names.
    convertStyleIDsToInfo(text, map.value(StyleNamesKey).toMap());
    return text;
}

} // namespace JXFormattedTextPasteboard
