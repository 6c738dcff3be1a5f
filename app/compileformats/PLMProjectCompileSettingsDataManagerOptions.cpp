/*
 * Translates the compile options held in m_projectCompileOptions into two XML trees, and fills a
 * map given by the caller from such trees. Tables pair an element name with a map key, and one
 * table drives both the writer and the reader of its group, so the two directions cannot drift
 * apart for plain flags and texts. Settings with attributes, nesting or a condition of their own
 * are coded by hand on both sides and have to be changed in pairs. The small helpers accept a null
 * element as an absent one, so the readers walk through missing branches without checking and end
 * at their fallback values.
 */
#include "PLMProjectCompileSettingsDataManager.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"

// The `Options` and `MetaData` elements of the project compile settings. A flag element is written "Yes" only
// when true, a text only when not empty, a list only when not empty; reading sets every key, a missing element
// giving its fixed value.

using platform::XMLElement;

namespace projectcompilesettingsoptions {

// The flags written as child elements "Yes" when true, by element name.
struct FlagElement {
    const char* element;
    // Held by reference, so building a table does not read the key's text. A QString copied here
    // could be taken before a key defined in another translation unit had been constructed.
    const QString& key;
};

// Entry order is the order of the children in the written file; reading goes by name and does not
// depend on it. The table ends here because ResampleImages, which has attributes, is written
// between this group and cleanUpFlags.
const FlagElement leadingFlags[]
    = {{"RemoveFootnotes", PLMCompileProjectRemoveFootnotes}, {"RemoveComments", PLMCompileProjectRemoveComments},
        {"RemoveAnnotations", PLMCompileProjectRemoveInlineAnnotations},
        {"InlineFootnotesAsEndnotes", PLMCompileProjectExportInlineFootnotesAsEndnotes},
        {"LinkedFootnotesAsEndnotes", PLMCompileProjectExportLinkedFootnotesAsEndnotes}};
// Written after ResampleImages and before ConvertRichTextToMMD, both of which are handled by hand.
const FlagElement cleanUpFlags[] = {{"DeleteStruckThroughText", PLMCompileProjectDeleteStruckThroughText},
    {"RemoveHighlights", PLMCompileProjectRemoveHighlighting}, {"RemoveTextColor", PLMCompileProjectRemoveTextColor},
    {"RemoveHyperlinks", PLMCompileProjectRemoveAllHyperlinks},
    {"RemoveTrailingWhitespace", PLMCompileProjectRemoveTrailingWhitespace}};
// Direct children of Options, like the two tables above. ConvertRichTextToMMD belongs to the same
// subject but is not listed, because it can carry a DoNotEscape attribute that a plain flag has no
// room for.
const FlagElement multiMarkdownFlags[]
    = {{"ConvertTablesAndListToMMD", PLMCompileProjectConvertTablesAndListsToMultiMarkdown},
        {"ConvertLinksToMMD", PLMCompileProjectConvertLinksToMultiMarkdown},
        {"ConvertMMDToRichTextInTitlesAndSynopses", PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses},
        {"ConvertMMDToRichTextInNotesAndText", PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText},
        {"TreatPFAsRawMarkup", PLMCompileProjectTreatPreserveFormatAsRawMarkup}};
// These go inside a Links element, so the reader must pass that element and not Options itself.
const FlagElement linkFlags[]
    = {{"ConvertDocumentLinksToExternal", PLMCompileProjectConvertDocumentLinksToExternalLinks},
        {"InsertBackLinks", PLMCompileProjectInsertOpenInPlumenerLinks},
        {"PlainTextBackLinks", PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs},
        {"ConvertDocumentLinksToHTML", PLMCompileProjectHTMLConvertPlumenerLinks}};
// A table of one entry still goes through writeFlags and readFlags, so a further PrintPDF flag
// needs only a new row here.
const FlagElement printFlags[] = {{"AddPrinterMarks", PLMCompileProjectAddPrintMarks}};
// Children of Scriptwriting. The element names leave out the format that the keys mention, so an
// element has to be matched to its key through this table and not by similar spelling.
const FlagElement scriptFlags[] = {{"FirstPageIsTitle", PLMCompileProjectFDXFirstPageIsTitle},
    {"IncludeTitles", PLMCompileProjectFDXIncludeDocumentTitles},
    {"FountainHeadersUseBinderIndents", PLMCompileProjectFountainHeadersUseBinderIndents},
    {"IncludeSynopses", PLMCompileProjectFDXIncludeDocumentSynopses},
    {"FootnotesAsScriptNotes", PLMCompileProjectFDXIncludeFootnotesAsScriptNotes},
    {"CommentsAsScriptNotes", PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes}};
const FlagElement mmdFlags[] = {{"ShowLogs", PLMCompileProjectMultiMarkdownShowPDFLog}};
// Direct children of Ebook, written ahead of its Cover and TOC elements.
const FlagElement ebookFlags[] = {{"StartAfterFrontMatter", PLMCompileProjectEBookStartsAfterFrontMatter},
    {"PopUpFootnotes", PLMCompileProjectEBookUsePopUpFootnotes}, {"IncludeXPGT", PLMCompileProjectEBookIncludeXPGT},
    {"OptimizeEpub3ForKindle", PLMCompileProjectOptimizeEpub3ForKindleConversion},
    {"OmitEpub3Landmarks", PLMCompileProjectOmitEpub3Landmarks},
    {"SaveKindleLog", PLMCompileProjectEBookSaveKindleGenLog},
    {"SaveKindleSourceFiles", PLMCompileProjectEBookSaveKindleSourceFiles},
    {"SaveEpubSourceFiles", PLMCompileProjectEBookSaveEPUBSourceFiles}};

// The texts of `MetaData` before and after its lists, by element name.
struct TextElement {
    const char* element;
    // A reference for the same reason as in FlagElement: the key is looked at only when the table
    // is used.
    const QString& key;
};

// A null parent gives a null child, which lets calls be chained: child(child(pdf, "Compression"),
// "ImageScale") is simply null when either level is missing.
XMLElement child(const XMLElement& element, const char* name)
{
    return element.isNull() ? XMLElement()
                            : JXXMLElementAdditions::firstChildElementWithName(element, QString::fromLatin1(name));
}

// A null element yields an empty string that is not a null QString, so a text missing from the
// file is stored in the map as "" and isNull() is false for it.
QString text(const XMLElement& element)
{
    return element.isNull() ? QString("") : PLMXMLElementReading::text(element);
}

// Keeps "no value" apart from a value, which lets each caller choose its own fallback through
// value_or or a test. A null element counts as having no attributes.
std::optional<QString> attribute(const XMLElement& element, const char* name)
{
    if (element.isNull())
        return std::nullopt;
    return PLMXMLElementReading::attribute(element, QString::fromLatin1(name));
}

bool yesAttribute(const XMLElement& element, const char* name)
{
    // A missing attribute reaches the parser as an empty string, so missing and empty attributes
    // get the same answer.
    return JXBoolFromXMLStringValue(attribute(element, name).value_or(QString()));
}

bool yesElement(const XMLElement& element, const char* name)
{
    return JXBoolFromXMLStringValue(text(child(element, name)));
}

void setAttribute(XMLElement& element, const char* name, const QString& value)
{
    JXXMLElementAdditions::addAttributeWithName_stringValue(element, QString::fromLatin1(name), value);
}

// Returns the new child so that callers can go on to set attributes on it. They do this after it
// has been added to the parent, so the returned XMLElement has to refer to the element in the tree
// and not to a detached copy.
XMLElement addText(XMLElement& parent, const char* name, const QString& value)
{
    return JXXMLElementAdditions::addChildElementWithName_stringValue(parent, QString::fromLatin1(name), value);
}

void addIfNotEmpty(XMLElement& parent, const char* name, const QString& value)
{
    // Only a string of length zero is left out; one made of spaces is still written.
    if (!value.isEmpty())
        addText(parent, name, value);
}

void addChildIfNotEmpty(XMLElement& parent, const XMLElement& element)
{
    // Looks at child elements only. A group that carries nothing but attributes or text would be
    // dropped here, so this suits containers such as Links or PDF, whose content is all in
    // children, but not the HTML element of the table of contents.
    if (!element.isNull() && !element.childElements().isEmpty())
        parent.addChild(element);
}

// Taking the table as a reference to an array lets the compiler deduce N, so rows can be added
// without a separate count to keep up to date.
template <size_t N> void writeFlags(XMLElement& parent, const QVariantMap& options, const FlagElement (&flags)[N])
{
    for (const FlagElement& flag : flags) {
        // A key missing from the map gives an invalid QVariant, whose toBool() is false, so an
        // unset flag and a false one both leave no element.
        if (options.value(flag.key).toBool())
            addText(parent, flag.element, JXXMLStringValueFromBool(true));
    }
}

// Inserts every key of the table even when the parent is null. A map that already held true for a
// flag is therefore overwritten and does not keep the old value when the element is absent.
template <size_t N> void readFlags(const XMLElement& parent, QVariantMap& options, const FlagElement (&flags)[N])
{
    for (const FlagElement& flag : flags)
        options.insert(flag.key, yesElement(parent, flag.element));
}

// A number written as an attribute when above 0.
void setPositiveInteger(XMLElement& element, const char* name, qint64 value)
{
    // Zero and negative numbers leave no attribute, so on reading they turn into whatever the
    // reader uses for a missing one. A resampling DPI of 0, for instance, comes back as 72.
    if (value > 0)
        setAttribute(element, name, JXXMLStringValueFromInteger(value));
}

// The absent value stands in only for a missing attribute or a null element. An attribute that is
// there goes to the parser whatever it contains.
qint64 integerAttribute(const XMLElement& element, const char* name, qint64 absent)
{
    const std::optional<QString> value = attribute(element, name);
    return value ? JXIntegerFromXMLStringValue(*value) : absent;
}

// The cover choices "None", "FrontMatter" or a binder item's UUID, as `Source` and text.
bool coverIsChosen(const QString& cover)
{
    // "FrontMatter" counts as chosen just as a UUID does. An empty string, which a map without the
    // key also gives, means the same as "None".
    return !cover.isEmpty() && cover != QLatin1String("None");
}

// Call this only after coverIsChosen has returned true: any string other than "FrontMatter" is
// written as a binder UUID, and that would include "None".
void setCover(XMLElement& element, const QString& cover)
{
    if (cover == QLatin1String("FrontMatter")) {
        setAttribute(element, "Source", QStringLiteral("FrontMatter"));
        return;
    }
    setAttribute(element, "Source", QStringLiteral("Binder"));
    element.setStringValue(cover);
}

// A UUID is kept as stored even when it names no binder item any more: such a cover resolves to no cover,
// where taking it for the front matter would put the book's first front-matter picture on its cover.
QString coverFromElement(const XMLElement& element)
{
    // The result is one of three forms: "None", "FrontMatter" or a UUID. A PDF Cover element that
    // exists only for its bleed attributes has neither Source nor text, and so falls through to
    // "None" at the end.
    if (element.isNull())
        return QStringLiteral("None");
    // The comparison ignores case. Every other Source, and a missing one, means that the element's
    // text is the UUID.
    if (attribute(element, "Source").value_or(QString()).toLower() == QLatin1String("frontmatter"))
        return QStringLiteral("FrontMatter");
    const QString uuid = text(element);
    return uuid.isEmpty() ? QStringLiteral("None") : uuid;
}

// Bleed units: 0 centimetres, 1 inches, 2 picas, 3 points. Picas have no name of their own in the file.
constexpr double pointsPerPica = 12;

// Keeps file order and duplicates but skips entries without text, so a Keywords list holding "a",
// an empty entry and "a" is read as "a", "a".
QStringList textsOfChildren(const XMLElement& element, const char* name)
{
    QStringList texts;
    if (element.isNull())
        return texts;
    for (const XMLElement& entry : element.elementsForName(QString::fromLatin1(name))) {
        const QString value = text(entry);
        if (!value.isEmpty())
            texts.append(value);
    }
    return texts;
}

void addTextsAsChildren(XMLElement& parent, const char* listName, const char* name, const QStringList& texts)
{
    // Returning early keeps an empty list element out of the file; the reader gives an empty list
    // for a missing one.
    if (texts.isEmpty())
        return;
    XMLElement list = XMLElement::create(QString::fromLatin1(listName));
    for (const QString& value : texts)
        addText(list, name, value);
    parent.addChild(list);
}

// Authors or contributors, with their sorting names and roles from the shared details dictionary.
void addPeople(
    XMLElement& parent, const char* listName, const char* name, const QStringList& people, const QVariantMap& details)
{
    if (people.isEmpty())
        return;
    XMLElement list = XMLElement::create(QString::fromLatin1(listName));
    for (const QString& person : people) {
        XMLElement element = addText(list, name, person);
        // Details are looked up by the person's name alone. Someone who is both an author and a
        // contributor therefore gets the same FileAs and Role in both lists, and a person without
        // an entry gives an empty map and no attributes.
        const QVariantMap detail = details.value(person).toMap();
        const QString fileAs = detail.value(PLMAuthorDetailsFileAsKey).toString();
        const QString role = detail.value(PLMAuthorDetailsRoleKey).toString();
        if (!fileAs.isEmpty())
            setAttribute(element, "FileAs", fileAs);
        if (!role.isEmpty())
            setAttribute(element, "Role", role);
    }
    parent.addChild(list);
}

// Adds to details without clearing it, because the authors and the contributors are read in turn
// into one map. When a name is in both lists, the later element replaces the earlier entry only if
// it has a FileAs or a Role; without either, it leaves the entry alone.
QStringList readPeople(const XMLElement& list, const char* name, QVariantMap& details)
{
    QStringList people;
    if (list.isNull())
        return people;
    for (const XMLElement& element : list.elementsForName(QString::fromLatin1(name))) {
        const QString person = text(element);
        if (person.isEmpty())
            continue;
        people.append(person);
        const QString fileAs = attribute(element, "FileAs").value_or(QString(""));
        const QString role = attribute(element, "Role").value_or(QString(""));
        // Both keys are stored as soon as one of them has text, the other as an empty string.
        // People with neither get no entry at all.
        if (!fileAs.isEmpty() || !role.isEmpty())
            details.insert(person, QVariantMap {{PLMAuthorDetailsFileAsKey, fileAs}, {PLMAuthorDetailsRoleKey, role}});
    }
    return people;
}

// The MetaData texts are split into several tables because lists and flags are written between
// them. Moving a row to another table changes its place in the file but not how it is read.
const TextElement leadingTexts[] = {{"ProjectTitle", PLMCompileProjectDocumentTitle},
    {"ProjectAbbreviatedTitle", PLMCompileProjectDocumentAbbreviatedTitle}};
const TextElement nameTexts[]
    = {{"Surname", PLMCompileProjectDocumentSurname}, {"Forename", PLMCompileProjectDocumentForename}};
const TextElement companyTexts[]
    = {{"Company", PLMCompileProjectDocumentCompany}, {"Copyright", PLMCompileProjectDocumentCopyright}};
const TextElement commentTexts[] = {{"Comments", PLMCompileProjectDocumentComments}};
const TextElement ebookTexts[] = {{"EbookDescription", PLMCompileProjectEBookDescription},
    {"EbookPublisher", PLMCompileProjectEBookPublisher}, {"EbookRights", PLMCompileProjectEBookRights},
    {"EbookDate", PLMCompileProjectEBookDate}, {"EbookLanguage", PLMCompileProjectEBookLanguage}};
const FlagElement customIdentifierFlag[] = {{"UseCustomEbookIdentifier", PLMCompileProjectEBookUseCustomIdentifier}};
// Kept apart from ebookTexts so that UseCustomEbookIdentifier is written just ahead of the
// identifiers.
const TextElement identifierTexts[] = {{"EpubIdentifier", PLMCompileProjectEBookEPUBUniqueIdentifier},
    {"MobiIdentifier", PLMCompileProjectEBookKindleUniqueIdentifier},
    {"GeneratedEbookIdentifier", PLMCompileProjectEBookGeneratedIdentifier}};
const FlagElement versionFlag[] = {{"UseEbookVersion", PLMCompileProjectEBookUseAppleBooksVersion}};

// Values go through toString(), so a missing key gives an empty text and no element.
template <size_t N> void writeTexts(XMLElement& parent, const QVariantMap& options, const TextElement (&texts)[N])
{
    for (const TextElement& entry : texts)
        addIfNotEmpty(parent, entry.element, options.value(entry.key).toString());
}

// Sets every key of the table, with "" for a missing element, so no text from an earlier read
// stays behind in the map.
template <size_t N> void readTexts(const XMLElement& parent, QVariantMap& options, const TextElement (&texts)[N])
{
    for (const TextElement& entry : texts)
        options.insert(entry.key, text(child(parent, entry.element)));
}

} // namespace projectcompilesettingsoptions

// Builds a detached Options tree; the caller has to place it in a document. Groups that can be
// empty go through addChildIfNotEmpty once they are filled, while Ebook, with its Cover and TOC,
// is always added. Each element written here has its counterpart in
// readOptionsElement_intoProjectCompileOptions.
XMLElement PLMProjectCompileSettingsDataManager::optionsProjectSettingsXMLElement() const
{
    using namespace projectcompilesettingsoptions;
    const QVariantMap& o = m_projectCompileOptions;
    // These three lambdas turn a missing key into false or 0, so the conditions below need no
    // separate contains() test.
    const auto flag = [&o](const QString& key) { return o.value(key).toBool(); };
    const auto number = [&o](const QString& key) { return o.value(key).toLongLong(); };
    const auto real = [&o](const QString& key) { return o.value(key).toDouble(); };
    XMLElement options = XMLElement::create(QStringLiteral("Options"));

    writeFlags(options, o, leadingFlags);
    // Written even when resampling is off, as long as one of the numbers is set, so that switching
    // it off does not lose them. With the flag false and a DPI of 150, the element holds the text
    // for false and DPI="150".
    if (flag(PLMCompileProjectResampleImages) || number(PLMCompileProjectImageResampleDPI) > 0
        || number(PLMCompileProjectImageResampleMaxSize) > 0) {
        XMLElement resample
            = addText(options, "ResampleImages", JXXMLStringValueFromBool(flag(PLMCompileProjectResampleImages)));
        setPositiveInteger(resample, "DPI", number(PLMCompileProjectImageResampleDPI));
        setPositiveInteger(resample, "MaxSize", number(PLMCompileProjectImageResampleMaxSize));
    }
    writeFlags(options, o, cleanUpFlags);
    const bool doNotEscape = flag(PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters);
    // Follows the same pattern: DoNotEscape is kept while the conversion itself is off, so the
    // element's text has to state the flag explicitly.
    if (flag(PLMCompileProjectConvertRichTextToMultiMarkdown) || doNotEscape) {
        XMLElement convert = addText(options, "ConvertRichTextToMMD",
            JXXMLStringValueFromBool(flag(PLMCompileProjectConvertRichTextToMultiMarkdown)));
        if (doNotEscape)
            setAttribute(convert, "DoNotEscape", JXXMLStringValueFromBool(true));
    }
    writeFlags(options, o, multiMarkdownFlags);
    // Here the number depends on the flag. With the flag off nothing is written, and reading gives
    // false and a DPI of 0.
    if (flag(PLMCompileProjectReduceImageWidthToPageWidth)) {
        XMLElement reduce = addText(options, "ReduceImageWidth", JXXMLStringValueFromBool(true));
        setPositiveInteger(reduce, "DPI", number(PLMCompileProjectPageWidthImageDPI));
    }
    if (flag(PLMCompileProjectSavePandocSourceFiles))
        addText(options, "SavePandocSourceFiles", JXXMLStringValueFromBool(true));
    XMLElement links = XMLElement::create(QStringLiteral("Links"));
    writeFlags(links, o, linkFlags);
    addChildIfNotEmpty(options, links);
    XMLElement print = XMLElement::create(QStringLiteral("PrintPDF"));
    writeFlags(print, o, printFlags);
    addChildIfNotEmpty(options, print);

    XMLElement pdf = XMLElement::create(QStringLiteral("PDF"));
    qint64 bleedUnits = number(PLMCompileProjectPDFCoverBleedUnits);
    double bleed = real(PLMCompileProjectPDFCoverBleedAmount);
    // Works on local copies, so the options in memory stay in picas. An amount of 1.5 with unit 2
    // is written as 18 with unit 3, and a later read gives points.
    if (bleedUnits == 2) {
        bleedUnits = 3;
        bleed *= pointsPerPica;
    }
    const QString pdfCover = o.value(PLMCompileProjectPDFCoverBinderDocumentUUID).toString();
    const bool usesBleed = flag(PLMCompileProjectPDFCoverUsesBleed);
    // Cover is left out only when the unit is points and there is no bleed, no chosen cover and no
    // amount. A map without the unit key counts as 0, centimetres, and so does write the element.
    if (bleedUnits != 3 || usesBleed || coverIsChosen(pdfCover) || bleed > 0) {
        XMLElement cover = XMLElement::create(QStringLiteral("Cover"));
        if (coverIsChosen(pdfCover))
            setCover(cover, pdfCover);
        if (usesBleed)
            setAttribute(cover, "UseBleed", JXXMLStringValueFromBool(true));
        if (bleed > 0)
            setAttribute(cover, "Bleed", JXXMLStringValueFromDouble(bleed));
        // Written whenever Cover is, because the reader takes a missing unit as points and would
        // otherwise misread centimetres and inches.
        setAttribute(cover, "BleedUnits",
            bleedUnits == 0       ? QStringLiteral("cm")
                : bleedUnits == 1 ? QStringLiteral("in")
                                  : QStringLiteral("pt"));
        pdf.addChild(cover);
    }
    const bool reduce = flag(PLMCompileProjectPDFReduceFileSize);
    const qint64 compressionType = number(PLMCompileProjectPDFImageResolutionCompressionType);
    const qint64 resolution = number(PLMCompileProjectPDFImageResolution);
    const double scale = real(PLMCompileProjectPDFImageScale);
    const double quality = real(PLMCompileProjectPDFImageCompressionQuality);
    const qint64 maxSize = number(PLMCompileProjectPDFImageMaxSize);
    // Any single compression setting is enough to write the element, so the numbers survive while
    // file size reduction is off. That is also why Enabled is written with false as well as true.
    if (reduce || compressionType != 0 || resolution > 0 || scale > 0 || quality > 0 || maxSize > 0) {
        XMLElement compression = XMLElement::create(QStringLiteral("Compression"));
        setAttribute(compression, "Enabled", JXXMLStringValueFromBool(reduce));
        // The number is stored as a word, and any value other than 1 or 2 becomes "None". The
        // reader maps the same words back, so a new type has to be added on both sides.
        addText(compression, "ImageResolutionCompressionType",
            compressionType == 2       ? QStringLiteral("Scale")
                : compressionType == 1 ? QStringLiteral("Set")
                                       : QStringLiteral("None"));
        if (resolution > 0)
            addText(compression, "ImageResolution", JXXMLStringValueFromInteger(resolution));
        if (scale > 0)
            addText(compression, "ImageScale", JXXMLStringValueFromDouble(scale));
        if (quality > 0)
            addText(compression, "CompressionQuality", JXXMLStringValueFromDouble(quality));
        if (maxSize > 0)
            addText(compression, "MaxImageSize", JXXMLStringValueFromInteger(maxSize));
        pdf.addChild(compression);
    }
    // Done last because the test looks for children: Cover and Compression must already be in
    // place, or the whole PDF element would be dropped.
    addChildIfNotEmpty(options, pdf);

    XMLElement script = XMLElement::create(QStringLiteral("Scriptwriting"));
    writeFlags(script, o, scriptFlags);
    addChildIfNotEmpty(options, script);
    XMLElement mmd = XMLElement::create(QStringLiteral("MMD"));
    writeFlags(mmd, o, mmdFlags);
    addChildIfNotEmpty(options, mmd);

    XMLElement ebook = XMLElement::create(QStringLiteral("Ebook"));
    writeFlags(ebook, o, ebookFlags);
    XMLElement cover = XMLElement::create(QStringLiteral("Cover"));
    const QString ebookCover = o.value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString();
    if (coverIsChosen(ebookCover)) {
        // The cover choice sits in a child of its own, unlike the PDF one, which is put on Cover
        // directly. The ebook Cover already holds other children, so its own text is not used for
        // the UUID.
        XMLElement image = XMLElement::create(QStringLiteral("ImageDocument"));
        setCover(image, ebookCover);
        cover.addChild(image);
    }
    if (flag(PLMCompileProjectEBookIncludeHTMLCover))
        addText(cover, "AddHTMLCover", JXXMLStringValueFromBool(true));
    addIfNotEmpty(cover, "Title", o.value(PLMCompileProjectEBookCoverTitle).toString());
    // Added even when there is no SVG code, which means Cover always has a child and the two sizes
    // always have a place. CDATA lets the markup stand in the file without escaping each angle
    // bracket.
    XMLElement svg = JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
        cover, QStringLiteral("SVG"), o.value(PLMCompileProjectEBookCoverSVGCode).toString());
    setAttribute(svg, "Width", JXXMLStringValueFromInteger(number(PLMCompileProjectEBookCoverSVGViewBoxWidth)));
    setAttribute(svg, "Height", JXXMLStringValueFromInteger(number(PLMCompileProjectEBookCoverSVGViewBoxHeight)));
    ebook.addChild(cover);
    XMLElement toc = XMLElement::create(QStringLiteral("TOC"));
    if (flag(PLMCompileProjectEBookUseFlatTOC))
        setAttribute(toc, "FlatNCX", JXXMLStringValueFromBool(true));
    // Tests for the key and not for a positive value, so a depth of 0 is written too. Only a map
    // without the key leaves the attribute out, and that reads back as 3.
    if (o.contains(PLMCompileProjectPandocToCDepth))
        setAttribute(toc, "PandocDepth", JXXMLStringValueFromInteger(number(PLMCompileProjectPandocToCDepth)));
    XMLElement html = XMLElement::create(QStringLiteral("HTML"));
    if (flag(PLMCompileProjectEBookGenerateHTMLToC))
        setAttribute(html, "Generate", JXXMLStringValueFromBool(true));
    if (flag(PLMCompileProjectEBookCenterHTMLToC))
        setAttribute(html, "Center", JXXMLStringValueFromBool(true));
    if (flag(PLMCompileProjectEBookBoldTopLevelToCItems))
        setAttribute(html, "BoldTopLevel", JXXMLStringValueFromBool(true));
    addIfNotEmpty(html, "Title", o.value(PLMCompileProjectEBookHTMLToCTitle).toString());
    // Added unconditionally: its settings are attributes and Title is optional, so
    // addChildIfNotEmpty would discard an HTML element that has only Generate or Center.
    toc.addChild(html);
    ebook.addChild(toc);
    options.addChild(ebook);
    return options;
}

// Writes only to the map passed in and leaves m_projectCompileOptions alone. A null element is
// allowed and sets every key here to its fallback; keys that belong to other elements stay as they
// are in the map.
void PLMProjectCompileSettingsDataManager::readOptionsElement_intoProjectCompileOptions(
    const XMLElement& element, QVariantMap& options) const
{
    using namespace projectcompilesettingsoptions;
    readFlags(element, options, leadingFlags);
    const XMLElement resample = child(element, "ResampleImages");
    options.insert(PLMCompileProjectResampleImages, JXBoolFromXMLStringValue(text(resample)));
    const qint64 dpi = integerAttribute(resample, "DPI", 0);
    // Covers a missing attribute as well as a stored 0 or negative number. The qint64 keeps both
    // branches, and so the stored variant, of one type.
    options.insert(PLMCompileProjectImageResampleDPI, dpi > 0 ? dpi : qint64(72));
    options.insert(PLMCompileProjectImageResampleMaxSize, integerAttribute(resample, "MaxSize", 0));
    readFlags(element, options, cleanUpFlags);
    const XMLElement convert = child(element, "ConvertRichTextToMMD");
    options.insert(PLMCompileProjectConvertRichTextToMultiMarkdown, JXBoolFromXMLStringValue(text(convert)));
    options.insert(
        PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters, yesAttribute(convert, "DoNotEscape"));
    readFlags(element, options, multiMarkdownFlags);
    const XMLElement reduce = child(element, "ReduceImageWidth");
    options.insert(PLMCompileProjectReduceImageWidthToPageWidth, JXBoolFromXMLStringValue(text(reduce)));
    options.insert(PLMCompileProjectPageWidthImageDPI, integerAttribute(reduce, "DPI", 0));
    options.insert(PLMCompileProjectSavePandocSourceFiles, yesElement(element, "SavePandocSourceFiles"));
    // When Links is missing, child() returns null and readFlags still inserts every link flag.
    readFlags(child(element, "Links"), options, linkFlags);
    readFlags(child(element, "PrintPDF"), options, printFlags);

    const XMLElement pdf = child(element, "PDF");
    const XMLElement cover = child(pdf, "Cover");
    options.insert(PLMCompileProjectPDFCoverBinderDocumentUUID, coverFromElement(cover));
    options.insert(PLMCompileProjectPDFCoverUsesBleed, yesAttribute(cover, "UseBleed"));
    const std::optional<QString> bleed = attribute(cover, "Bleed");
    const double amount = bleed ? JXDoubleFromXMLStringValue(*bleed) : 0;
    // An amount that is missing, 0 or negative becomes 9. Without any Cover element the unit below
    // falls back to points, which makes the default a bleed of 9 points.
    options.insert(PLMCompileProjectPDFCoverBleedAmount, amount > 0 ? amount : 9.0);
    const QString units = attribute(cover, "BleedUnits").value_or(QString()).toLower();
    // Unit 2 is never produced, since the writer has already turned picas into points. Unknown
    // words and a missing attribute both count as points.
    options.insert(PLMCompileProjectPDFCoverBleedUnits,
        qint64(units == QLatin1String("cm")    ? 0
                : units == QLatin1String("in") ? 1
                                               : 3));
    const XMLElement compression = child(pdf, "Compression");
    options.insert(PLMCompileProjectPDFReduceFileSize, yesAttribute(compression, "Enabled"));
    const QString type = text(child(compression, "ImageResolutionCompressionType")).toLower();
    // Compared in lower case, so "Scale" and "scale" both give 2. A missing element gives an empty
    // text and with it 0.
    options.insert(PLMCompileProjectPDFImageResolutionCompressionType,
        qint64(type == QLatin1String("scale")  ? 2
                : type == QLatin1String("set") ? 1
                                               : 0));
    const qint64 resolution = JXIntegerFromXMLStringValue(text(child(compression, "ImageResolution")));
    // A resolution below 1 is replaced by 300, whereas scale, quality and maximum size are stored
    // just as parsed.
    options.insert(PLMCompileProjectPDFImageResolution, resolution < 1 ? qint64(300) : resolution);
    options.insert(PLMCompileProjectPDFImageScale, JXDoubleFromXMLStringValue(text(child(compression, "ImageScale"))));
    options.insert(PLMCompileProjectPDFImageCompressionQuality,
        JXDoubleFromXMLStringValue(text(child(compression, "CompressionQuality"))));
    options.insert(
        PLMCompileProjectPDFImageMaxSize, JXIntegerFromXMLStringValue(text(child(compression, "MaxImageSize"))));

    readFlags(child(element, "Scriptwriting"), options, scriptFlags);
    readFlags(child(element, "MMD"), options, mmdFlags);

    const XMLElement ebook = child(element, "Ebook");
    readFlags(ebook, options, ebookFlags);
    const XMLElement ebookCover = child(ebook, "Cover");
    // With no ImageDocument the result is "None", the same form that the PDF cover uses.
    options.insert(PLMCompileProjectEBookCoverBinderDocumentUUID, coverFromElement(child(ebookCover, "ImageDocument")));
    options.insert(PLMCompileProjectEBookIncludeHTMLCover, yesElement(ebookCover, "AddHTMLCover"));
    options.insert(PLMCompileProjectEBookCoverTitle, text(child(ebookCover, "Title")));
    const XMLElement svg = child(ebookCover, "SVG");
    options.insert(PLMCompileProjectEBookCoverSVGCode, text(svg));
    // 600 and 800 apply only where the attributes are missing. The writer always stores both
    // numbers, so a size it has written, 0 included, is returned unchanged.
    options.insert(PLMCompileProjectEBookCoverSVGViewBoxWidth, integerAttribute(svg, "Width", 600));
    options.insert(PLMCompileProjectEBookCoverSVGViewBoxHeight, integerAttribute(svg, "Height", 800));
    const XMLElement toc = child(ebook, "TOC");
    options.insert(PLMCompileProjectEBookUseFlatTOC, yesAttribute(toc, "FlatNCX"));
    options.insert(PLMCompileProjectPandocToCDepth, integerAttribute(toc, "PandocDepth", 3));
    const XMLElement html = child(toc, "HTML");
    options.insert(PLMCompileProjectEBookGenerateHTMLToC, yesAttribute(html, "Generate"));
    options.insert(PLMCompileProjectEBookCenterHTMLToC, yesAttribute(html, "Center"));
    options.insert(PLMCompileProjectEBookBoldTopLevelToCItems, yesAttribute(html, "BoldTopLevel"));
    options.insert(PLMCompileProjectEBookHTMLToCTitle, text(child(html, "Title")));
}

// Builds a detached MetaData tree. The calls alternate between tables and lists to give the
// elements a fixed order, and one details map supplies the sorting names and roles of both authors
// and contributors.
XMLElement PLMProjectCompileSettingsDataManager::metaDataSettingsXMLElement() const
{
    using namespace projectcompilesettingsoptions;
    const QVariantMap& o = m_projectCompileOptions;
    const QVariantMap details = o.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap();
    XMLElement metaData = XMLElement::create(QStringLiteral("MetaData"));
    writeTexts(metaData, o, leadingTexts);
    addPeople(metaData, "Authors", "Author", o.value(PLMCompileProjectDocumentAuthors).toStringList(), details);
    writeTexts(metaData, o, nameTexts);
    addTextsAsChildren(metaData, "Subjects", "Subject", o.value(PLMCompileProjectDocumentSubjects).toStringList());
    writeTexts(metaData, o, companyTexts);
    addTextsAsChildren(metaData, "Keywords", "Keyword", o.value(PLMCompileProjectDocumentKeywords).toStringList());
    writeTexts(metaData, o, commentTexts);
    addPeople(
        metaData, "Contributors", "Contributor", o.value(PLMCompileProjectEBookContributors).toStringList(), details);
    writeTexts(metaData, o, ebookTexts);
    writeFlags(metaData, o, customIdentifierFlag);
    writeTexts(metaData, o, identifierTexts);
    writeFlags(metaData, o, versionFlag);
    // The version is passed through validXMLString before the test for emptiness, so a text that
    // this call reduces to nothing leaves no element.
    addIfNotEmpty(metaData, "EbookVersion",
        JXStringUtilities::validXMLString(o.value(PLMCompileProjectEBookAppleBooksVersion).toString()));

    const QVariantList fountainRows = o.value(PLMCompileProjectFountainTitlePageMetaData).toList();
    if (!fountainRows.isEmpty()) {
        XMLElement list = XMLElement::create(QStringLiteral("FountainTitlePageMetaData"));
        // Rows are written in list order and not merged by key, so repeated keys survive. The key
        // goes into an attribute and the value into CDATA, where markup characters need no
        // escaping.
        for (const QVariant& value : fountainRows) {
            const QVariantMap row = value.toMap();
            XMLElement element = JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
                list, QStringLiteral("Value"), row.value(PLMFountainTitlePageRowValueKey).toString());
            setAttribute(element, "Key", row.value(PLMFountainTitlePageRowKeyKey).toString());
        }
        metaData.addChild(list);
    }
    const XMLElement mmdRows = multiMarkdownMetaDataXMLElementFromMetaData_name(
        o.value(PLMCompileProjectMultiMarkdownMetaData).toList(), QStringLiteral("MMDMetaData"));
    // The conversion can return a null element, which must not be added to the tree.
    if (!mmdRows.isNull())
        metaData.addChild(mmdRows);
    // Negative shifts are written too; only 0 is left out, as the reader starts from 0.
    if (const qint64 shift = o.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(); shift != 0)
        addText(metaData, "PandocShiftHeaderLevelsBy", JXXMLStringValueFromInteger(shift));
    // Level 1 is what the reader assumes when the element is missing, so only 2 and above need
    // storing. A 0 or negative level is therefore read back as 1.
    if (const qint64 level = o.value(PLMCompileProjectPandocEPubSplitAtChapterLevel).toLongLong(); level >= 2)
        addText(metaData, "PandocEpubChapterLevel", JXXMLStringValueFromInteger(level));
    return metaData;
}

void PLMProjectCompileSettingsDataManager::readMetaDataElement_intoProjectCompileOptions(
    const XMLElement& element, QVariantMap& options) const
{
    using namespace projectcompilesettingsoptions;
    // Filled by both readPeople calls below, authors first, then contributors.
    QVariantMap details;
    readTexts(element, options, leadingTexts);
    options.insert(PLMCompileProjectDocumentAuthors, readPeople(child(element, "Authors"), "Author", details));
    readTexts(element, options, nameTexts);
    options.insert(PLMCompileProjectDocumentSubjects, textsOfChildren(child(element, "Subjects"), "Subject"));
    readTexts(element, options, companyTexts);
    options.insert(PLMCompileProjectDocumentKeywords, textsOfChildren(child(element, "Keywords"), "Keyword"));
    readTexts(element, options, commentTexts);
    options.insert(
        PLMCompileProjectEBookContributors, readPeople(child(element, "Contributors"), "Contributor", details));
    // Must come after both lists have been read: the map is copied into the variant, so an earlier
    // insert would lack the contributors' details.
    options.insert(PLMCompileProjectEBookAuthorAndContributorDetails, details);
    readTexts(element, options, ebookTexts);
    readFlags(element, options, customIdentifierFlag);
    readTexts(element, options, identifierTexts);
    readFlags(element, options, versionFlag);
    options.insert(PLMCompileProjectEBookAppleBooksVersion, text(child(element, "EbookVersion")));

    QVariantList fountainRows;
    if (const XMLElement list = child(element, "FountainTitlePageMetaData"); !list.isNull()) {
        // Rows with an empty key or value are kept here, unlike in textsOfChildren, so the number
        // and order of rows match the file.
        for (const XMLElement& value : list.elementsForName(QStringLiteral("Value")))
            fountainRows.append(QVariantMap {{PLMFountainTitlePageRowKeyKey, attribute(value, "Key").value_or("")},
                {PLMFountainTitlePageRowValueKey, text(value)}});
    }
    options.insert(PLMCompileProjectFountainTitlePageMetaData, fountainRows);
    options.insert(
        PLMCompileProjectMultiMarkdownMetaData, multiMarkdownMetaDataFromXMLElement(child(element, "MMDMetaData")));

    qint64 shift = 0;
    // PandocShiftHeaderLevelsBy wins when both elements are present. PandocHeaderLevel, which the
    // writer does not produce, names the level of the top heading and is converted to a shift:
    // level 1 gives 0, and level 3 gives 1 - 3 = -2.
    if (const XMLElement shiftElement = child(element, "PandocShiftHeaderLevelsBy"); !shiftElement.isNull())
        shift = JXIntegerFromXMLStringValue(text(shiftElement));
    else if (const XMLElement level = child(element, "PandocHeaderLevel"); !level.isNull())
        shift = 1 - JXIntegerFromXMLStringValue(text(level));
    options.insert(PLMCompileProjectPandocShiftHeaderLevelsBy, shift);
    const XMLElement chapter = child(element, "PandocEpubChapterLevel");
    // Only a missing element gives 1; a number in the file is stored as parsed.
    options.insert(PLMCompileProjectPandocEPubSplitAtChapterLevel,
        chapter.isNull() ? qint64(1) : JXIntegerFromXMLStringValue(text(chapter)));
}
