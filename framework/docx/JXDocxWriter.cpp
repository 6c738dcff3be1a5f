// The DOCX writer's set-up, its driver and the package parts that hold no text of their own: relationships,
// content types, document properties, settings and the font table.
#include "JXDocxWriter.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXPiecewiseDeflater.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTimeZone>
#include <cmath>

namespace jxdocxwriter {

const QString packageRelationshipsNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Ends in a slash because a name is appended to it, here for the numbered types and elsewhere for
// header, footer, officeDocument and extended-properties.
const QString relationshipTypeBase
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// Turns the type number kept in a relationship record into its URI by indexing the table, whose
// slot 0 is a filler so that numbering starts at 1. Type 4 gives the base plus "image" and type 5
// the base plus "hyperlink". A number outside 1 to 9 gives an empty string instead of reading past
// the table.
QString relationshipTypeURI(int type)
{
    static const char* const names[] = {
        "", "footnotes", "endnotes", "comments", "image", "hyperlink", "styles", "fontTable", "settings", "numbering"};
    return type >= 1 && type <= 9 ? relationshipTypeBase + QLatin1String(names[type]) : QString();
}

// The target of a part whose file name does not vary, indexed by the same numbers as
// relationshipTypeURI. Types 4 and 5 are empty here, because an image or a link takes its target
// from its own record. The names are relative to the word folder, where the part that refers to
// them lies.
QString fixedTarget(int type)
{
    static const char* const targets[] = {"", "footnotes.xml", "endnotes.xml", "comments.xml", "", "", "styles.xml",
        "fontTable.xml", "settings.xml", "numbering.xml"};
    return type >= 1 && type <= 9 ? QLatin1String(targets[type]) : QString();
}

// Both texts go through localized here, so callers hand over the plain key. A reason taken from an
// exception or from the archiver takes the same path.
platform::Error docxError(const QString& description, const QString& suggestion)
{
    return platform::Error(JXDocxErrorDomain, 1,
        {{platform::LocalizedDescriptionKey, platform::localized(description)},
            {platform::LocalizedRecoverySuggestionErrorKey, platform::localized(suggestion)}});
}

// A non-empty string attribute cleaned of what XML does not allow, or nothing.
std::optional<QString> textAttribute(const QVariantMap& attributes, const QString& key)
{
    // A missing key gives an invalid variant, whose string is empty, so absent and empty
    // attributes both end as nothing and the caller leaves the element out.
    const QString text = attributes.value(key).toString();
    if (text.isEmpty())
        return std::nullopt;
    return JXStringUtilities::validXMLString(text);
}

// The time is converted to UTC first because the closing Z claims it: 14:30 at two hours ahead of
// UTC is written as 12:30:00Z. The C locale keeps the digits independent of the user's regional
// settings.
QString w3cDate(const QDateTime& date)
{
    return QLocale::c().toString(date.toUTC(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// Archived with a fixed date, so the same text gives the same bytes.
const QDateTime& packageDate()
{
    // ZIP entries carry MS-DOS time stamps, which begin with 1980, so an earlier year could not be
    // stored.
    static const QDateTime date(QDate(1980, 1, 1), QTime(12, 0));
    return date;
}

// Reads a header or footer text from the settings, whether it was stored as an immutable or a
// mutable attributed string, and passes it through the stripping function. A missing key or a
// value of another type gives nothing.
std::optional<platform::AttributedString> attributedStringValue(const QVariant& value)
{
    // canConvert alone would also admit values of other types that have a conversion registered,
    // so the exact type is compared as well.
    if (value.canConvert<platform::AttributedString>()
        && value.metaType() == QMetaType::fromType<platform::AttributedString>())
        return JXDocxWriter::textByStrippingNonFontAndParagraphAttributesFromText(
            value.value<platform::AttributedString>());
    if (value.metaType() == QMetaType::fromType<platform::MutableAttributedString>())
        return JXDocxWriter::textByStrippingNonFontAndParagraphAttributesFromText(
            value.value<platform::MutableAttributedString>());
    return std::nullopt;
}

// Accepts either the platform's attribute type or a plain variant map, which is converted.
// Anything else, a missing key included, gives nothing, and that counts as no defaults being set.
std::optional<platform::Attributes> attributesValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<platform::Attributes>())
        return value.value<platform::Attributes>();
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return platform::Attributes(value.toMap());
    return std::nullopt;
}

// The lookup is case-sensitive and its keys are lower case, so the caller has to lower the
// extension first. An unknown extension gives an empty string, which contentTypesPart takes as a
// sign to declare no type for it.
QString mimeTypeForImageExtension(const QString& extension)
{
    static const QMap<QString, QString> types {{QStringLiteral("bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("eps"), QStringLiteral("application/postscript")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")}, {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("pict"), QStringLiteral("image/pict")}, {QStringLiteral("pct"), QStringLiteral("image/pict")},
        {QStringLiteral("png"), QStringLiteral("image/png")}, {QStringLiteral("tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral("tif"), QStringLiteral("image/tiff")}};
    return types.value(extension);
}

} // namespace jxdocxwriter

JXDocxWriter::JXDocxWriter() = default;

JXDocxWriter::JXDocxWriter(const platform::AttributedString& text)
    : attributedString(text)
{
}

// Keeps the whole map, since the property and settings parts read their values from it later, and
// takes out the page geometry now. A missing paper size leaves the present one in place.
void JXDocxWriter::setDocumentAttributes(const QVariantMap& attributes)
{
    documentAttributes = attributes;
    if (const QVariant size = attributes.value(platform::PaperSizeDocumentAttribute); size.isValid())
        paperSize = size.toSizeF();
    // The order left, top, right, bottom is the one the QMarginsF constructor expects, so the
    // array can be passed on by index.
    const QString marginKeys[] = {platform::LeftMarginDocumentAttribute, platform::TopMarginDocumentAttribute,
        platform::RightMarginDocumentAttribute, platform::BottomMarginDocumentAttribute};
    // Margins are replaced as a set: once one is given, those not given become 72 points, one
    // inch. With only a left margin of 90 the result is 90, 72, 72, 72; with none given,
    // pageMargins keeps its earlier value.
    bool anyMargin = false;
    double margins[4];
    for (int i = 0; i < 4; ++i) {
        const QVariant value = attributes.value(marginKeys[i]);
        anyMargin = anyMargin || value.isValid();
        margins[i] = value.isValid() ? value.toDouble() : 72;
    }
    if (anyMargin)
        pageMargins = QMarginsF(margins[0], margins[1], margins[2], margins[3]);
}

// Copies the writer's own options out of the same map that holds the document attributes. Two
// kinds of option are told apart: for most, a missing key means false or empty, while those tested
// with contains keep the value the field already had.
void JXDocxWriter::applyWriterSettings(const QVariantMap& attributes)
{
    // A missing key reads as false, so calling this without a contains test overwrites whatever
    // default the field had.
    const auto flag = [&attributes](const QString& key, bool& field) { field = attributes.value(key).toBool(); };
    flag(JXDocxHasDifferentFirstPages, hasDifferentFirstPages);
    flag(JXDocxStartRegularHeaderAndFooterAfterFrontMatter, startsRegularHeaderAndFooterAfterFrontMatter);
    flag(JXDocxCountFirstPages, countsFirstPages);
    flag(JXDocxHasFacingPages, hasFacingPages);
    flag(JXDocxHasDifferentNewPages, hasDifferentSectionStartPages);
    flag(JXDocxHasDifferentBackPages, hasDifferentBackPages);
    flag(JXDocxNoHeaderOrFooterOnSinglePageSections, noHeaderOrFooterOnSinglePageSections);
    flag(JXDocxNoHeaderOrFooterOnBlankSections, noHeaderOrFooterOnBlankSections);
    flag(JXDocxConvertMarkdownInSectionTitles, convertMarkdownInSectionTitles);
    flag(JXDocxFootnotesUsePeriodMarkerStyle, footnotesUsePeriodMarkerStyle);
    // Tested first so that a caller who says nothing keeps the field's default; without the test a
    // missing key would switch the option off.
    if (attributes.contains(JXDocxLinkedFootnotesUseDefaultParagraphStyle))
        flag(JXDocxLinkedFootnotesUseDefaultParagraphStyle, linkedFootnotesUseDefaultParagraphStyle);
    flag(JXDocxIndentFootnotesToMatchText, indentFootnotesToMatchText);
    using jxdocxwriter::attributedStringValue;
    // Assigned even when the key is missing, so each of these ends up either with the given text
    // or with none at all.
    headerText = attributedStringValue(attributes.value(JXDocxHeaderText));
    footerText = attributedStringValue(attributes.value(JXDocxFooterText));
    rectoHeaderText = attributedStringValue(attributes.value(JXDocxRectoHeaderText));
    rectoFooterText = attributedStringValue(attributes.value(JXDocxRectoFooterText));
    firstPagesHeaderText = attributedStringValue(attributes.value(JXDocxFirstPagesHeaderText));
    firstPagesFooterText = attributedStringValue(attributes.value(JXDocxFirstPagesFooterText));
    sectionStartHeaderText = attributedStringValue(attributes.value(JXDocxNewPagesHeaderText));
    sectionStartFooterText = attributedStringValue(attributes.value(JXDocxNewPagesFooterText));
    backPagesHeaderText = attributedStringValue(attributes.value(JXDocxBackPagesHeaderText));
    backPagesFooterText = attributedStringValue(attributes.value(JXDocxBackPagesFooterText));
    if (attributes.contains(JXDocxHeaderMargin))
        headerMargin = attributes.value(JXDocxHeaderMargin).toDouble();
    if (attributes.contains(JXDocxFooterMargin))
        footerMargin = attributes.value(JXDocxFooterMargin).toDouble();
    // As with the footnote style option above, silence keeps the default rather than meaning
    // false.
    if (attributes.contains(JXDocxColorsAndUnderlinesLinks))
        flag(JXDocxColorsAndUnderlinesLinks, colorsAndUnderlinesLinks);
    paragraphStyles = attributes.value(JXDocxParagraphStyles).toMap();
    characterStyles = attributes.value(JXDocxCharacterStyles).toMap();
    defaultParagraphAttributes = jxdocxwriter::attributesValue(attributes.value(JXDocxDefaultParagraphAttributes));
    // Goes through the setter, not the field, because the default font name has to follow the
    // attributes.
    setDefaultCharacterAttributes(jxdocxwriter::attributesValue(attributes.value(JXDocxDefaultCharacterAttributes)));
    flag(JXDocxAvoidWidowsAndOrphans, avoidsWidowsAndOrphans);
    // Column spacing is read only along with a number of columns; given alone it is ignored.
    if (attributes.contains(JXDocxNumberOfColumns)) {
        numberOfColumns = attributes.value(JXDocxNumberOfColumns).toULongLong();
        if (attributes.contains(JXDocxColumnSpacing))
            columnSpacing = attributes.value(JXDocxColumnSpacing).toDouble();
    }
}

// Keeps the default attributes and the font name worked out from them in step. The name is dropped
// first, so attributes without a font, or no attributes, do not leave the name of an earlier font
// behind.
void JXDocxWriter::setDefaultCharacterAttributes(const std::optional<platform::Attributes>& attributes)
{
    defaultCharacterAttributes = attributes;
    defaultFontName.reset();
    if (attributes && attributes->contains(platform::FontAttributeName))
        defaultFontName = fontNameForFont(attributes->value<QFont>(platform::FontAttributeName));
}

// Runs a whole export with a writer of its own: it sets the attributes, writes the file and, after
// a successful write, may tell the user about page references. Exceptions derived from
// std::exception stop here and come back as false with an error, so callers need to check only the
// result.
bool JXDocxWriter::writeAttributedString_toPath_attributes_error(
    const platform::AttributedString& text, const QString& path, const QVariantMap& attributes, platform::Error* error)
{
    bool written = false;
    try {
        JXDocxWriter writer(text);
        writer.setDocumentAttributes(attributes);
        writer.applyWriterSettings(attributes);
        written = writer.writeToFile_error(path, error);
    } catch (const std::exception& exception) {
        // No other DOCX writer stands behind this one: the failure is reported, and the destination is untouched.
        qWarning("-writeToDocxAtURL:attributes:error threw an exception: %s", exception.what());
        // A platform exception carries its reason as a QString, which is preferred; for others the
        // text of what() is read as UTF-8.
        const auto* platformException = dynamic_cast<const platform::Exception*>(&exception);
        platform::setError(error,
            jxdocxwriter::docxError(QStringLiteral("Could not create Docx file."),
                platformException ? platformException->reason() : QString::fromUtf8(exception.what())));
        return false;
    }
    // A failed write returns here with the error already set by writeToFile_error. The user
    // default is tested before the text is searched, so a suppressed warning costs no pass over a
    // long document; the same key is handed to the panel below.
    if (!written || platform::UserDefaults::standard().boolForKey(QStringLiteral("JXSuppressDocxPageRefWarning")))
        return written;
    bool hasPageReference = false;
    // Searches the caller's text, and one non-empty value is enough, so the enumeration stops at
    // the first.
    text.enumerateAttribute(JXDocxPageRefFieldAttributeName, platform::Range(0, text.length()), {},
        [&hasPageReference](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid() && !value.toString().isEmpty()) {
                hasPageReference = true;
                stop = true;
            }
        });
    if (hasPageReference)
        JXRunAlertPanel(platform::localized("Page number fields will need updating."),
            platform::localized("This document contains references to page numbers. Because the precise way in "
                                "which pages fall will differ between word processors, page number references "
                                "will appear as question marks until you tell the word processor to update the "
                                "fields.\n\nThe easiest way of doing this is usually to go to File > Print and "
                                "then to cancel the print."),
            platform::localized("OK"), QString(), QString(), QStringLiteral("JXSuppressDocxPageRefWarning"));
    return true;
}

// Builds every part and returns them in archive order, which differs from the order they are built
// in. Building fills shared state, such as relationships, image names, lists and header names, and
// the relationship and content type parts are made last because they describe what the others left
// there. Moving a call up can therefore leave a part undeclared.
QList<std::pair<QString, QByteArray>> JXDocxWriter::packageParts()
{
    QList<std::pair<QString, QByteArray>> parts;
    const QByteArray app = appPropertiesPart();
    const QByteArray core = corePropertiesPart();
    // The runs come before the identifiers, since updateRelationshipIDs declares a note part only
    // if its list holds records at that moment.
    buildParagraphRunsAndTextRelationships();
    updateRelationshipIDs();
    const QByteArray fontTable = fontTablePart();
    // Has to precede the body, which relies on the styles being settled when it works out the
    // properties of runs and paragraphs.
    const std::optional<QByteArray> styles = stylesPartGeneratingStyleIDs();
    const QByteArray settings = settingsPart();
    // When writeToFile_error has set a deflater this is only the tail of the part, the rest having
    // been handed over already; otherwise it is the complete part.
    const QByteArray document = documentPartData();
    // The note parts after the body, so that bookmark numbers run on in the order the parts are written.
    QList<std::pair<QString, QByteArray>> notes;
    // The numbers 1, 2 and 3 for footnotes, endnotes and comments serve both as relationship types
    // and as the part number in relationship keys, so the three uses must stay aligned. An empty
    // list makes no part.
    for (int type = 1; type <= 3; ++type) {
        static const char* const names[] = {"", "footnotes", "endnotes", "comments"};
        const QList<JXDocxNoteRecord>& records = type == 3 ? comments : type == 2 ? endnotes : footnotes;
        if (!records.isEmpty())
            notes.append({QStringLiteral("word/%1.xml").arg(QLatin1String(names[type])),
                notesElementWithAnchorType(type).documentData()});
    }
    // Lists are recorded while the paragraphs of the body and the notes are written.
    const std::optional<QByteArray> numbering = numberingPart();
    // Inserted only when there is a part, because contentTypesPart takes the presence of this
    // record as the sign that numbering.xml exists.
    if (numbering)
        relationshipIDs.insert(JXRelNumbering, {nextRelationshipIdentifier(), 9, {}, 0});
    QList<std::pair<QString, QByteArray>> headersAndFooters;
    // File names follow the ascending order of the relationship numbers, and the first has no
    // number: keys 7, 9 and 12 become header.xml, header1.xml and header2.xml. Footers count from
    // the start again.
    for (const bool isHeader : {true, false}) {
        const QMap<qint64, QList<JXDocxParagraphRunInfo>>& runs = isHeader ? headerRunsByRelID : footerRunsByRelID;
        QMap<qint64, QString>& names = isHeader ? headerFileNamesByRelID : footerFileNamesByRelID;
        qsizetype index = 0;
        for (auto it = runs.cbegin(); it != runs.cend(); ++it, ++index) {
            const QString name = QStringLiteral("%1%2.xml")
                                     .arg(isHeader ? QLatin1String("header") : QLatin1String("footer"),
                                         index == 0 ? QString() : QString::number(index));
            // The name is stored under its relationship number so that relationshipsPart and
            // contentTypesPart can refer to the same file later.
            names.insert(it.key(), name);
            headersAndFooters.append({QStringLiteral("word/") + name,
                headerOrFooterElementWithParagraphRuns_isHeader(it.value(), isHeader).documentData()});
        }
    }
    // Content types and relationships come first, as readers that stream the archive expect.
    parts.append({QStringLiteral("[Content_Types].xml"), contentTypesPart()});
    parts.append({QStringLiteral("_rels/.rels"), rootRelationshipsPart()});
    parts.append({QStringLiteral("docProps/app.xml"), app});
    parts.append({QStringLiteral("docProps/core.xml"), core});
    parts.append({QStringLiteral("word/document.xml"), document});
    parts.append({QStringLiteral("word/fontTable.xml"), fontTable});
    parts.append({QStringLiteral("word/settings.xml"), settings});
    if (styles)
        parts.append({QStringLiteral("word/styles.xml"), *styles});
    parts.append(notes);
    if (numbering)
        parts.append({QStringLiteral("word/numbering.xml"), *numbering});
    parts.append(headersAndFooters);
    // The files are written in the order of imageNames, the list contentTypesPart also goes
    // through for the extensions to declare.
    for (const QString& name : std::as_const(imageNames))
        parts.append({QStringLiteral("word/media/") + name, mediaDataByName.value(name)});
    // Part 0 stands for the body. Its relationships are collected only now, since links are added
    // along the way and numbering and the header names came late.
    parts.append({QStringLiteral("word/_rels/document.xml.rels"), relationshipsPart(0)});
    // A note part gets a relationships file only if at least one record belongs to it; footnotes
    // without links or images need none.
    for (int noteType = 1; noteType <= 3; ++noteType) {
        bool used = false;
        for (const JXDocxRelationship& record : std::as_const(relationshipIDs))
            used = used || record.noteType == noteType;
        static const char* const names[] = {"", "footnotes", "endnotes", "comments"};
        if (used)
            parts.append({QStringLiteral("word/_rels/%1.xml.rels").arg(QLatin1String(names[noteType])),
                relationshipsPart(noteType)});
    }
    return parts;
}

// Builds the parts, archives them in memory and only then touches the destination. Each step that
// fails sets the error and returns false, so nothing has been written to the path when building or
// archiving goes wrong.
bool JXDocxWriter::writeToFile_error(const QString& path, platform::Error* error)
{
    // The fastest level: the parts are plain XML, which deflates well at any level, and a long book is
    // archived in a fraction of the time the default level takes.
    constexpr int level = 1;
    // The document part, most of the package, is deflated while the rest of it is still being written, and
    // is never held whole.
    JXPiecewiseDeflater documentPartDeflater(level);
    // The member points to a local object, so it must be cleared before this method ends. The
    // guard below does so even when packageParts throws, and documentPartData goes by the pointer
    // to choose between handing over pieces and returning the whole part.
    m_documentPartDeflater = &documentPartDeflater;
    const QList<std::pair<QString, QByteArray>> parts = [&] {
        const auto done = qScopeGuard([this] { m_documentPartDeflater = nullptr; });
        return packageParts();
    }();
    QList<JXZipArchiveEntry> entries;
    entries.reserve(parts.size());
    for (const auto& [name, data] : parts) {
        // The other parts go in as plain data for the archiver. The body goes in with empty data
        // and its finished deflate stream, which finished completes with the tail that
        // packageParts returned.
        if (name != QLatin1String("word/document.xml")) {
            entries.append({name, data, true});
            continue;
        }
        // The deflater holds the document part but for its last piece, so there is nothing to fall back on.
        entries.append({name, QByteArray(), true, documentPartDeflater.finished(data)});
        // No stream means the body could not be deflated. Going on would archive an empty
        // document.xml, so the export ends here.
        if (!entries.last().deflatedData) {
            platform::setError(error,
                jxdocxwriter::docxError(QStringLiteral("Could not create Docx file."),
                    QStringLiteral("There was a problem archiving the contents of the .docx file.")));
            return false;
        }
    }
    platform::Error zipError;
    const std::optional<QByteArray> archive
        = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
            entries, jxdocxwriter::packageDate(), level, &zipError);
    if (!archive) {
        // The archiver's own explanation is passed on when it has one; an empty one is replaced by
        // a general sentence so that the user still gets some text.
        const QString detail = zipError.localizedRecoverySuggestion();
        platform::setError(error,
            jxdocxwriter::docxError(QStringLiteral("Could not create Docx file."),
                detail.isEmpty() ? QStringLiteral("There was a problem archiving the contents of the .docx file.")
                                 : detail));
        return false;
    }
    // The destination is replaced only by a complete archive, so a failure keeps the file that was there.
    platform::Error writeError;
    // The direct write is taken only on request and only when nothing stands at the path.
    // QFileInfo::exists follows links and is false for a link whose target is missing, so the link
    // test is needed to send that case to the atomic write.
    const bool newFile = documentAttributes.value(JXDocxWritesNewFileWithoutWaiting).toBool()
        && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
    if (!(newFile ? platform::writeDataToNewFile(*archive, path, &writeError)
                  : platform::writeDataToFileAtomically(*archive, path, &writeError))) {
        // A full disk is named, with the file and the disk, as every other writer names it.
        platform::setError(error,
            platform::isDiskFullError(writeError)
                ? writeError
                : jxdocxwriter::docxError(
                    QStringLiteral("Could not create Docx file."), writeError.localizedDescription()));
        return false;
    }
    return true;
}

// Prepares everything the parts are made from. The later steps work on the text that
// splitOutNotesText returns, not on attributedString, and the sections are checked on it before it
// is cut into paragraph runs.
void JXDocxWriter::buildParagraphRunsAndTextRelationships()
{
    platform::MutableAttributedString text = splitOutNotesText();
    checkSectionInfoForText(text);
    paragraphRuns = paragraphRunsForText(text);
    buildHeaderAndFooterRunsIfNecessary();
}

// Joins the part number and the target with the control character U+001F. The same address used in
// the body and in a footnote gives two keys and so two records, because each part has a
// relationships file of its own and resolves identifiers only there.
QString JXDocxWriter::relationshipKey(int part, const QString& target)
{
    return QString::number(part) + QChar(0x1F) + target;
}

// The extra prefix keeps an image apart from a link whose text equals the image's file name in the
// same part.
QString JXDocxWriter::imageRelationshipKey(int part, const QString& fileName)
{
    return QStringLiteral("media") + QChar(0x1F) + relationshipKey(part, fileName);
}

// One counter serves all the parts, so no number is handed out twice. The numbers that key the
// header and footer maps are written in the same rId form and must not repeat one from here.
QString JXDocxWriter::nextRelationshipIdentifier()
{
    return QStringLiteral("rId%1").arg(nextRelID++);
}

// Finds the identifier to write into the markup. The key is first tried as a link of the part
// being written, then as it stands, which finds fixed keys such as JXRelStyles. Nothing is
// returned when neither is recorded, so the caller has to handle a link without a relationship.
std::optional<QString> JXDocxWriter::relIDForRelationshipObject(const QString& key) const
{
    // Links are kept per part; the fixed parts under their own keys.
    auto it = relationshipIDs.constFind(relationshipKey(currentNoteAnchorType, key));
    if (it == relationshipIDs.constEnd())
        it = relationshipIDs.constFind(key);
    return it == relationshipIDs.constEnd() ? std::nullopt : std::optional<QString>(it->identifier);
}

// Records an external link for the part being written. URLs and strings are accepted, and a link
// of any other type is passed over. A URL is taken fully percent-encoded, while a string is used
// unchanged.
void JXDocxWriter::addLinkToRelationships(const QVariant& link)
{
    QString text;
    if (link.metaType() == QMetaType::fromType<QUrl>())
        text = link.toUrl().toString(QUrl::FullyEncoded);
    else if (link.metaType() == QMetaType::fromType<QString>())
        text = link.toString();
    else
        return;
    // Links of this scheme are not external targets and get no relationship. An empty one is
    // dropped too, as relationshipsPart would leave it out anyway.
    if (text.isEmpty() || text.startsWith(QLatin1String("bkmklink://")))
        return;
    // One record per link and part: every use of a link in a part shares its relationship.
    const QString key = relationshipKey(currentNoteAnchorType, text);
    // A second insert would replace the record and its number, and markup that already used the
    // first identifier would point to nothing.
    if (!relationshipIDs.contains(key))
        relationshipIDs.insert(key, {nextRelationshipIdentifier(), 5, text, currentNoteAnchorType});
}

// Declares the fixed parts, all under part 0, so that they land in the relationships of
// document.xml. It is meant to run once, after the note lists are filled: a second run would give
// the parts new numbers.
void JXDocxWriter::updateRelationshipIDs()
{
    relationshipIDs.insert(JXRelFontTable, {nextRelationshipIdentifier(), 7, {}, 0});
    relationshipIDs.insert(JXRelSettings, {nextRelationshipIdentifier(), 8, {}, 0});
    if (!footnotes.isEmpty())
        relationshipIDs.insert(JXRelFootnotes, {nextRelationshipIdentifier(), 1, {}, 0});
    if (!endnotes.isEmpty())
        relationshipIDs.insert(JXRelEndnotes, {nextRelationshipIdentifier(), 2, {}, 0});
    if (!comments.isEmpty())
        relationshipIDs.insert(JXRelComments, {nextRelationshipIdentifier(), 3, {}, 0});
    // This is decided before the styles part is built, so hasStylesFile has to agree with whether
    // stylesPartGeneratingStyleIDs then returns a part; otherwise the relationship would name a
    // file that is not in the package.
    if (hasStylesFile())
        relationshipIDs.insert(JXRelStyles, {nextRelationshipIdentifier(), 6, {}, 0});
    // The numbering joins once its part is written: only lists with a definition are declared.
}

// Writes document.xml as start tags, one paragraph or table at a time, and end tags, so no element
// tree of the whole body is ever built. With a deflater set the finished pieces leave through it
// and only the remainder is returned.
QByteArray JXDocxWriter::documentPartData()
{
    // The styles are written by now, and with them everything a run's properties depend on.
    m_recentRunProperties.clear();
    m_recentParagraphProperties.clear();
    // The tree writer without the direct paragraphs is the reference, and works out every set anew.
    m_cachesRunProperties = m_writesParagraphsDirectly;
    const JXDocxElement root = JXDocxElement::partRoot("w:document",
        {"wpc", "mo", "mc", "mv", "o", "r", "m", "v", "wp14", "wp", "w10", "w", "w14", "w15", "wpg", "wpi", "wne",
            "wps"},
        QStringLiteral("w14 w15 wp14"));
    const JXDocxElement body("w:body");
    QByteArray out;
    // Handed over to the deflater in pieces of about this size, each buffer filled again once deflated.
    constexpr qsizetype piece = qsizetype(1) << 20;
    // One mebibyte plus an eighth makes 1,179,648 bytes. The surplus is there because a piece is
    // handed over only after the paragraph that carries it past the mark, so the buffer seldom has
    // to grow.
    if (m_documentPartDeflater) {
        out.reserve(piece + piece / 8);
    } else {
        // This is only an estimate to avoid repeated reallocation: 100,000 characters of text
        // reserve 301,024 bytes, and the buffer still grows if the markup needs more.
        qsizetype textLength = 0;
        for (const JXDocxParagraphRunInfo& info : std::as_const(paragraphRuns))
            for (const JXDocxRunInfo& run : info.runs)
                textLength += run.string.size();
        // Markup around the text takes about as much again as the text.
        out.reserve(1024 + textLength * 3);
    }
    JXDocxElement::appendDeclaration(out);
    root.appendStartTag(out);
    body.appendStartTag(out);
    // Bookmarks and comment ranges can stay open from one paragraph to the next, so their state
    // lives in members and has to start clean for the body.
    m_openBookmarkName.reset();
    m_openBookmarkID = -1;
    m_openCommentID.reset();
    for (const JXDocxParagraphRunInfo& info : std::as_const(paragraphRuns)) {
        // Plain paragraphs are written straight to the bytes, and the rest go through an element.
        // When appendPlainParagraphXML declines it must have added nothing to the buffer, since
        // the paragraph is then written in full by the other way.
        if (!m_writesParagraphsDirectly || !appendPlainParagraphXML(info, out))
            paragraphOrTableElementForParagraphRunInfo_runType(info, 0).appendXML(out);
        // Checked between paragraphs, so a piece can exceed the mark. The loop does not empty the
        // buffer itself but relies on appendPiece to leave it ready for refilling; bytes left in
        // it would be written twice. Room is reserved again only if the buffer came back smaller.
        if (m_documentPartDeflater && out.size() >= piece) {
            m_documentPartDeflater->appendPiece(out);
            if (out.capacity() < piece + piece / 8)
                out.reserve(piece + piece / 8);
        }
    }
    // Used merely as a container: its children are written out and its own tags are not, as the
    // body's start tag is already in the buffer. Ranges still open are closed first, because the
    // section properties have to be the last child of the body.
    JXDocxElement end("w:body");
    closeOpenCommentRange(end);
    closeOpenBookmark(end);
    end.append(sectionElementForSectionInfo(lastSectionInfo.value_or(QVariantMap())));
    for (const JXDocxElement& element : end.children())
        element.appendXML(out);
    body.appendEndTag(out);
    root.appendEndTag(out);
    return out;
}

// Lists the relationships of one part, 0 for the body and 1 to 3 for the notes, by picking the
// records with that number. For the body the header and footer files are added from their own
// maps, so packageParts must have named them before.
QByteArray JXDocxWriter::relationshipsPart(int noteType) const
{
    JXDocxElement root("Relationships");
    root.attribute("xmlns", jxdocxwriter::packageRelationshipsNamespace);
    // In the order given out, so that the part reads as the relationships were made.
    QList<const JXDocxRelationship*> records;
    for (const JXDocxRelationship& record : relationshipIDs)
        if (record.noteType == noteType)
            records.append(&record);
    // The three letters of "rId" are cut off and the rest compared as a number; compared as text,
    // rId10 would come before rId2.
    std::sort(records.begin(), records.end(), [](const JXDocxRelationship* a, const JXDocxRelationship* b) {
        return a->identifier.mid(3).toLongLong() < b->identifier.mid(3).toLongLong();
    });
    for (const JXDocxRelationship* record : std::as_const(records)) {
        // A record with an unknown type has no URI, and an image or link without a target would
        // point nowhere, so both are left out.
        if (record->type < 1 || record->type > 9
            || ((record->type == 4 || record->type == 5) && record->target.isEmpty()))
            continue;
        JXDocxElement relationship("Relationship");
        relationship.attribute("Id", record->identifier)
            .attribute("Type", jxdocxwriter::relationshipTypeURI(record->type))
            .attribute("Target",
                record->type == 4       ? QStringLiteral("media/") + record->target
                    : record->type == 5 ? record->target
                                        : jxdocxwriter::fixedTarget(record->type));
        // Without this mode a reader would take the address for the name of a part inside the
        // package.
        if (record->type == 5)
            relationship.attribute("TargetMode", QStringLiteral("External"));
        root.append(relationship);
    }
    // Headers and footers are referred to from the sections of the body, so a note part is
    // complete at this point.
    if (noteType != 0)
        return root.documentData();
    for (const bool isHeader : {true, false}) {
        const QMap<qint64, QString>& names = isHeader ? headerFileNamesByRelID : footerFileNamesByRelID;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            JXDocxElement relationship("Relationship");
            relationship.attribute("Id", QStringLiteral("rId%1").arg(it.key()))
                .attribute("Type",
                    jxdocxwriter::relationshipTypeBase
                        + (isHeader ? QStringLiteral("header") : QStringLiteral("footer")))
                .attribute("Target", it.value());
            root.append(relationship);
        }
    }
    return root.documentData();
}

// The entry point of the package, from which a reader finds the body and the two property parts.
// Identifiers count within one relationships file, so rId1 to rId3 here do not clash with those
// from nextRelationshipIdentifier. The targets are relative to the root of the archive.
QByteArray JXDocxWriter::rootRelationshipsPart() const
{
    JXDocxElement root("Relationships");
    root.attribute("xmlns", jxdocxwriter::packageRelationshipsNamespace);
    const struct {
        const char* identifier;
        QString type;
        const char* target;
    } relationships[] = {
        {"rId1", jxdocxwriter::relationshipTypeBase + QStringLiteral("officeDocument"), "word/document.xml"},
        {"rId2",
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
            "docProps/core.xml"},
        {"rId3", jxdocxwriter::relationshipTypeBase + QStringLiteral("extended-properties"), "docProps/app.xml"},
    };
    for (const auto& entry : relationships) {
        JXDocxElement relationship("Relationship");
        relationship.attribute("Id", QLatin1String(entry.identifier))
            .attribute("Type", entry.type)
            .attribute("Target", QLatin1String(entry.target));
        root.append(relationship);
    }
    return root.documentData();
}

// Declares the type of each part, either by file extension or by name. It relies on the image
// names, header names, notes, styles flag and numbering record being final, so it must be called
// after all of those parts are built.
QByteArray JXDocxWriter::contentTypesPart() const
{
    JXDocxElement root("Types");
    root.attribute("xmlns", QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const auto addDefault = [&root](const QString& extension, const QString& type) {
        JXDocxElement element("Default");
        element.attribute("Extension", extension).attribute("ContentType", type);
        root.append(element);
    };
    const auto addOverride = [&root](const QString& part, const QString& type) {
        JXDocxElement element("Override");
        element.attribute("PartName", part).attribute("ContentType", type);
        root.append(element);
    };
    addDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    addDefault(QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    // Starts with the two extensions declared above, since an extension may have only one default
    // entry.
    QStringList extensions {QStringLiteral("xml"), QStringLiteral("rels")};
    for (const QString& name : imageNames) {
        // Lowered so that "A.PNG" and "b.png" share one entry and match the table of types. The
        // spellings jpg and jpeg remain two extensions and get an entry each.
        const QString extension = QFileInfo(name).suffix().toLower();
        if (extensions.contains(extension))
            continue;
        // Noted before the type is looked up, so an extension without a known type is passed over
        // quickly the next time as well.
        extensions.append(extension);
        if (const QString type = jxdocxwriter::mimeTypeForImageExtension(extension); !type.isEmpty())
            addDefault(extension, type);
    }
    const QString wordprocessing = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    // Overrides are needed because the default for xml would give these parts the general type
    // application/xml, by which a reader cannot tell their roles.
    addOverride(QStringLiteral("/word/document.xml"), wordprocessing + QStringLiteral("document.main+xml"));
    addOverride(QStringLiteral("/word/fontTable.xml"), wordprocessing + QStringLiteral("fontTable+xml"));
    addOverride(QStringLiteral("/word/settings.xml"), wordprocessing + QStringLiteral("settings+xml"));
    addOverride(QStringLiteral("/docProps/core.xml"),
        QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    addOverride(QStringLiteral("/docProps/app.xml"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    for (const QString& name : headerFileNamesByRelID)
        addOverride(QStringLiteral("/word/") + name, wordprocessing + QStringLiteral("header+xml"));
    for (const QString& name : footerFileNamesByRelID)
        addOverride(QStringLiteral("/word/") + name, wordprocessing + QStringLiteral("footer+xml"));
    // The same tests decide in packageParts whether a note part is written and in
    // updateRelationshipIDs whether it is related, so the three have to change together.
    if (!footnotes.isEmpty())
        addOverride(QStringLiteral("/word/footnotes.xml"), wordprocessing + QStringLiteral("footnotes+xml"));
    if (!endnotes.isEmpty())
        addOverride(QStringLiteral("/word/endnotes.xml"), wordprocessing + QStringLiteral("endnotes+xml"));
    if (!comments.isEmpty())
        addOverride(QStringLiteral("/word/comments.xml"), wordprocessing + QStringLiteral("comments+xml"));
    // This goes by the part really having been written, so no type is declared for a missing file.
    if (m_stylesPartWritten)
        addOverride(QStringLiteral("/word/styles.xml"), wordprocessing + QStringLiteral("styles+xml"));
    if (relationshipIDs.contains(JXRelNumbering))
        addOverride(QStringLiteral("/word/numbering.xml"), wordprocessing + QStringLiteral("numbering+xml"));
    return root.documentData();
}

// Depends on the document attributes alone, so it can be built at any time. Manager and company
// are left out when they are missing or empty.
QByteArray JXDocxWriter::appPropertiesPart() const
{
    JXDocxElement root("Properties");
    root.attribute("xmlns", QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"))
        .attribute("xmlns:vt", QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"));
    root.append(JXDocxElement("Application", QStringLiteral("Plumener")));
    if (const std::optional<QString> manager
        = jxdocxwriter::textAttribute(documentAttributes, QStringLiteral("NSManagerDocumentAttribute")))
        root.append(JXDocxElement("Manager", *manager));
    if (const std::optional<QString> company
        = jxdocxwriter::textAttribute(documentAttributes, platform::CompanyDocumentAttribute))
        root.append(JXDocxElement("Company", *company));
    return root.documentData();
}

// Writes the title, author, dates and similar properties from the document attributes. Each
// element appears only if its attribute holds something, so a document without attributes gives a
// root with no children.
QByteArray JXDocxWriter::corePropertiesPart() const
{
    JXDocxElement root("cp:coreProperties");
    root.attribute(
            "xmlns:cp", QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"))
        .attribute("xmlns:dc", QStringLiteral("http://purl.org/dc/elements/1.1/"))
        .attribute("xmlns:dcterms", QStringLiteral("http://purl.org/dc/terms/"))
        .attribute("xmlns:xsi", QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    const auto addText = [&](const QByteArray& name, const QString& key) {
        if (const std::optional<QString> text = jxdocxwriter::textAttribute(documentAttributes, key))
            root.append(JXDocxElement(name, *text));
    };
    const auto addDate = [&](const QByteArray& name, const QString& key) {
        // A missing key or a value that is not a date converts to an invalid date, and the element
        // is then left out.
        const QDateTime date = documentAttributes.value(key).toDateTime();
        if (!date.isValid())
            return;
        JXDocxElement element(name, jxdocxwriter::w3cDate(date));
        // The package standard requires this type on the created and modified dates; the xsi and
        // dcterms prefixes it uses are declared on the root above.
        element.attribute("xsi:type", QStringLiteral("dcterms:W3CDTF"));
        root.append(element);
    };
    addText("dc:title", platform::TitleDocumentAttribute);
    addText("dc:subject", platform::SubjectDocumentAttribute);
    addText("dc:creator", platform::AuthorDocumentAttribute);
    const QVariant keywords = documentAttributes.value(platform::KeywordsDocumentAttribute);
    // Keywords may be one string, used as it is, or a list, joined so that "sea" and "storm"
    // become "sea, storm". No keywords give an empty string and no element.
    const QString joined = keywords.metaType() == QMetaType::fromType<QString>() ? keywords.toString()
                                                                                 : keywords.toStringList().join(u", ");
    if (!joined.isEmpty())
        root.append(JXDocxElement("cp:keywords", JXStringUtilities::validXMLString(joined)));
    addText("dc:description", platform::CommentDocumentAttribute);
    addDate("dcterms:created", platform::CreationTimeDocumentAttribute);
    addDate("dcterms:modified", platform::ModificationTimeDocumentAttribute);
    addText("cp:category", QStringLiteral("NSCategoryDocumentAttribute"));
    return root.documentData();
}

// Built from the document attributes and the facing pages option alone. The children follow the
// sequence the schema fixes, so a new setting has to be put in its proper place rather than at the
// end.
QByteArray JXDocxWriter::settingsPart() const
{
    JXDocxElement root = JXDocxElement::partRoot(
        "w:settings", {"mc", "o", "r", "m", "v", "w", "w10", "w14", "w15", "sl"}, QStringLiteral("w14 w15"));
    const QVariant viewMode = documentAttributes.value(platform::ViewModeDocumentAttribute);
    JXDocxElement view("w:view");
    // Only an explicit 0 selects the normal view. The validity test matters because a missing
    // attribute also converts to 0 and would otherwise do the same.
    view.attribute(
        "w:val", viewMode.isValid() && viewMode.toInt() == 0 ? QStringLiteral("normal") : QStringLiteral("print"));
    root.append(view);
    if (const QVariant zoom = documentAttributes.value(platform::ViewZoomDocumentAttribute); zoom.isValid()) {
        JXDocxElement element("w:zoom");
        // The percentage has to be a whole number, so 124.6 becomes 125.
        element.attribute("w:percent", qint64(std::round(zoom.toDouble())));
        root.append(element);
    }
    // The schema's order: mirrored margins before the tab stop, odd and even headers after it.
    if (hasFacingPages)
        root.append(JXDocxElement("w:mirrorMargins"));
    const QVariant tabInterval = documentAttributes.value(platform::DefaultTabIntervalDocumentAttribute);
    JXDocxElement tabStop("w:defaultTabStop");
    // Points are turned into twentieths of a point: 36 points give 720, which is also the value
    // used when no interval is given. The conversion cuts off fractions, so 35.99 points give 719.
    tabStop.attribute("w:val", tabInterval.isValid() ? qint64(tabInterval.toDouble() * 20) : qint64(720));
    root.append(tabStop);
    // A missing factor reads as 0 and leaves hyphenation off. Only whether the factor is above 0
    // counts; its size is not written.
    if (documentAttributes.value(platform::HyphenationFactorDocumentAttribute).toDouble() > 0)
        root.append(JXDocxElement("w:autoHyphenation"));
    // Without this setting Word uses the default header and footer on even pages too and ignores
    // separate ones for them.
    if (hasFacingPages)
        root.append(JXDocxElement("w:evenAndOddHeaders"));
    JXDocxElement compat("w:compat");
    // Word opens a document that states no compatibility mode as one from an old release, with the
    // matching limits on layout and features.
    for (const auto& [name, value] :
        {std::pair {"compatibilityMode", "15"}, std::pair {"enableOpenTypeFeatures", "1"}}) {
        JXDocxElement setting("w:compatSetting");
        setting.attribute("w:name", QLatin1String(name))
            .attribute("w:uri", QStringLiteral("http://schemas.microsoft.com/office/word"))
            .attribute("w:val", QLatin1String(value));
        compat.append(setting);
    }
    root.append(compat);
    return root.documentData();
}

// Lists the fonts by the name used in the package. Several fonts can share that name, for example
// when they differ only in size; the first one met makes the entry, and its classification is the
// one written.
QByteArray JXDocxWriter::fontTablePart()
{
    JXDocxElement root = JXDocxElement::partRoot("w:fonts", {"mc", "r", "w", "w14", "w15"}, QStringLiteral("w14 w15"));
    QStringList written;
    for (const QFont& font : fonts) {
        const QString name = factsForFont(font).packageName;
        if (written.contains(name))
            continue;
        written.append(name);
        JXDocxElement element("w:font");
        element.attribute("w:name", JXStringUtilities::validXMLString(name));
        // Left out when the font yields no such classification. When present it has to come before
        // the other three properties, as the schema orders them.
        if (const std::optional<QString> panose = panose1HexStringForFont(font)) {
            JXDocxElement panoseElement("w:panose1");
            panoseElement.attribute("w:val", *panose);
            element.append(panoseElement);
        }
        // These values are the same for every font and do not depend on its real character set,
        // family or pitch.
        for (const auto& [child, value] :
            {std::pair {"w:charset", "00"}, std::pair {"w:family", "auto"}, std::pair {"w:pitch", "default"}}) {
            JXDocxElement property(child);
            property.attribute("w:val", QLatin1String(value));
            element.append(property);
        }
        root.append(element);
    }
    return root.documentData();
}
