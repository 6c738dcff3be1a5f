// What a compile hands to the writer of its type beside the text: the document attributes (metadata, page
// settings, document type and the writer's own settings, DOCX settings included) and the options of the
// extended RTF writer (notes, columns, page kinds with their header and footer lines).
#include "PLMCompileWriterAttributes.h"

#include "app/compile/PLMCompileHeadersAndFooters.h"
#include "app/compile/PLMCompilePageSettings.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileStyles.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextAlignment.h"

#include <QFont>

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/DocumentAttributes.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QDateTime>

using platform::AttributedString;

namespace plmcompilewriterattributes {

// A stored value, or the fallback when the option is absent.
QVariant storedOr(const QVariantMap& options, const QString& key, const QVariant& fallback)
{
    // A stored false or 0 is a real choice and is kept; only an absent or null value gives way to
    // the fallback.
    const QVariant value = options.value(key);
    return value.isValid() && !value.isNull() ? value : fallback;
}

// Repacks the typed table as a plain variant map, so that it can itself be the value of a document
// attribute.
QVariantMap docxStyleTable(const JXDocxStyleTable& table)
{
    QVariantMap map;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Holds keys, not texts: left, center and right name format options to read, stringKey and
// alignmentKey name the writer options to fill, and condition names the format option that
// switches the page kind on.
struct PageKindLine {
    QString left, center, right;
    QString stringKey, alignmentKey;
    QString condition; // empty: always
};

// Header and footer rows come in pairs that share a condition, and the regular pair has none.
// RTFAttributesForCompileFileType_text works through this table, so a row added here reaches the
// RTF options by itself; the DOCX settings store their lines one by one and need their own change.
const QList<PageKindLine>& pageKindLines()
{
    static const QList<PageKindLine> lines {
        {PLMCompileFormatLeftHeaderString, PLMCompileFormatCenterHeaderString, PLMCompileFormatRightHeaderString,
            JXRTFHeaderString, JXRTFHeaderAlignment, {}},
        {PLMCompileFormatLeftFooterString, PLMCompileFormatCenterFooterString, PLMCompileFormatRightFooterString,
            JXRTFFooterString, JXRTFFooterAlignment, {}},
        {PLMCompileFormatFirstPageLeftHeaderString, PLMCompileFormatFirstPageCenterHeaderString,
            PLMCompileFormatFirstPageRightHeaderString, JXRTFFirstPageHeaderString, JXRTFFirstPageHeaderAlignment,
            PLMCompileFormatDifferentFirstPageHeaderAndFooter},
        {PLMCompileFormatFirstPageLeftFooterString, PLMCompileFormatFirstPageCenterFooterString,
            PLMCompileFormatFirstPageRightFooterString, JXRTFFirstPageFooterString, JXRTFFirstPageFooterAlignment,
            PLMCompileFormatDifferentFirstPageHeaderAndFooter},
        {PLMCompileFormatAlternateLeftHeaderString, PLMCompileFormatAlternateCenterHeaderString,
            PLMCompileFormatAlternateRightHeaderString, JXRTFAlternateHeaderString, JXRTFAlternateHeaderAlignment,
            PLMCompileFormatDifferentAlternatePageHeaderAndFooter},
        {PLMCompileFormatAlternateLeftFooterString, PLMCompileFormatAlternateCenterFooterString,
            PLMCompileFormatAlternateRightFooterString, JXRTFAlternateFooterString, JXRTFAlternateFooterAlignment,
            PLMCompileFormatDifferentAlternatePageHeaderAndFooter},
        {PLMCompileFormatNewPageLeftHeaderString, PLMCompileFormatNewPageCenterHeaderString,
            PLMCompileFormatNewPageRightHeaderString, JXRTFNewPageHeaderString, JXRTFNewPageHeaderAlignment,
            PLMCompileFormatDifferentNewPageHeaderAndFooter},
        {PLMCompileFormatNewPageLeftFooterString, PLMCompileFormatNewPageCenterFooterString,
            PLMCompileFormatNewPageRightFooterString, JXRTFNewPageFooterString, JXRTFNewPageFooterAlignment,
            PLMCompileFormatDifferentNewPageHeaderAndFooter},
        {PLMCompileFormatBackMatterLeftHeaderString, PLMCompileFormatBackMatterCenterHeaderString,
            PLMCompileFormatBackMatterRightHeaderString, JXRTFBackPagesHeaderString, JXRTFBackPagesHeaderAlignment,
            PLMCompileFormatDifferentBackMatterHeaderAndFooter},
        {PLMCompileFormatBackMatterLeftFooterString, PLMCompileFormatBackMatterCenterFooterString,
            PLMCompileFormatBackMatterRightFooterString, JXRTFBackPagesFooterString, JXRTFBackPagesFooterAlignment,
            PLMCompileFormatDifferentBackMatterHeaderAndFooter},
    };
    return lines;
}

} // namespace plmcompilewriterattributes

// The methods below call the hooks without testing whether they are set, so they have to be usable
// from the start.
PLMCompileWriterAttributes::PLMCompileWriterAttributes(const QVariantMap& formatCompileOptions,
    const QVariantMap& projectCompileOptions, const quint64& compileFileType, PLMProjectPort* const& mainDocument,
    PLMCompileHeadersAndFooters& headersAndFooters, PLMCompilePlaceholders& placeholders,
    PLMCompileStyles& compileStyles, Hooks hooks)
    : m_formatCompileOptions(formatCompileOptions)
    , m_projectCompileOptions(projectCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(mainDocument)
    , m_headersAndFooters(headersAndFooters)
    , m_placeholders(placeholders)
    , m_compileStyles(compileStyles)
    , m_hooks(std::move(hooks))
{
}

QString PLMCompileWriterAttributes::convertersPageURL()
{
    return PLMPreferenceFolders::converterDownloadPageURL();
}

// No value means that the type takes no document attributes at all, which differs from an empty
// map. The map is filled from the general to the particular, and since insert overwrites, the
// later value wins where two steps use the same key: page settings, then metadata, then the
// settings of the type.
std::optional<QVariantMap> PLMCompileWriterAttributes::documentAttributesForCompileFileType_text(
    quint64 type, const AttributedString& text)
{
    if (type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::FinalDraftFCF
        || m_hooks.isStandardPrintOrPDFFormat(type, m_formatCompileOptions) || isMultiMarkdownOutputType(type))
        return std::nullopt;
    const QVariantMap& format = m_formatCompileOptions;
    const QVariantMap& project = m_projectCompileOptions;
    const bool web = type == PLMCompileOutputType::HTML || type == PLMCompileOutputType::WebArchive;
    QVariantMap attributes;
    // The web types get neither hyphenation nor page settings, as their text is not laid out on
    // fixed pages.
    if (format.value(PLMCompileFormatUseHyphenation).toBool() && !web)
        attributes.insert(platform::HyphenationFactorDocumentAttribute, 0.9);
    if (!web) {
        const QVariantMap page = PLMCompilePageSettings::pageSettingsInPointsForFormatCompileOptions_mainDocument(
            m_formatCompileOptions, m_mainDocument);
        for (auto it = page.cbegin(); it != page.cend(); ++it)
            attributes.insert(it.key(), it.value());
    }
    // The emptiness test looks at the raw value, before placeholders are filled in. An absent
    // option therefore leaves no key behind, while a value whose placeholders come out empty is
    // still stored.
    const auto storeReplaced = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            attributes.insert(key, m_placeholders.stringByReplacingVariablesInString(value));
    };
    storeReplaced(platform::TitleDocumentAttribute, m_placeholders.metaDataProjectTitle());
    storeReplaced(platform::AuthorDocumentAttribute, m_placeholders.metaDataAuthorName());
    const QStringList subjects = project.value(PLMCompileProjectDocumentSubjects).toStringList();
    if (!subjects.isEmpty())
        storeReplaced(platform::SubjectDocumentAttribute, subjects.join(QStringLiteral(", ")));
    storeReplaced(platform::CompanyDocumentAttribute, project.value(PLMCompileProjectDocumentCompany).toString());
    storeReplaced(platform::CopyrightDocumentAttribute, project.value(PLMCompileProjectDocumentCopyright).toString());
    // Unlike the other metadata, keywords are passed on as a list and without replacing
    // placeholders in them.
    const QStringList keywords = project.value(PLMCompileProjectDocumentKeywords).toStringList();
    if (!keywords.isEmpty())
        attributes.insert(platform::KeywordsDocumentAttribute, keywords);
    storeReplaced(platform::CommentDocumentAttribute, project.value(PLMCompileProjectDocumentComments).toString());
    const QDateTime placeholderNow = m_hooks.placeholderNow();
    // A valid time from the hook goes before the clock. It is taken once, so that the creation and
    // modification dates are the same instant.
    const QDateTime now = placeholderNow.isValid() ? placeholderNow : QDateTime::currentDateTime();
    attributes.insert(platform::CreationTimeDocumentAttribute, now);
    attributes.insert(platform::ModificationTimeDocumentAttribute, now);
    attributes.insert(platform::ViewModeDocumentAttribute, web ? 0 : 1);

    // Settles the document type and adds what only that type's writer needs. A type without a case
    // gets no document type and keeps just the general attributes.
    switch (compileOutputTypeFromCode(type)) {
    case PLMCompileOutputType::RTF:
        attributes.insert(platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType);
        break;
    case PLMCompileOutputType::RTFD:
        attributes.insert(platform::DocumentTypeDocumentAttribute, platform::RTFDTextDocumentType);
        break;
    case PLMCompileOutputType::DOCX:
        // Of the types handled here, only DOCX gets its notes, columns and header lines as
        // document attributes; the RTF writer receives the same choices through
        // RTFAttributesForCompileFileType_text.
        addDocxSettingsToDocumentAttributes_text(attributes, text);
        attributes.insert(platform::DocumentTypeDocumentAttribute, platform::OfficeOpenXMLTextDocumentType);
        break;
    case PLMCompileOutputType::DOC:
        attributes.insert(platform::DocumentTypeDocumentAttribute, platform::DocFormatTextDocumentType);
        // The key is added only when the user default is on, so its absence means off.
        if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF")))
            attributes.insert(JXSaveDOCAsDisguisedRTFDocumentAttribute, true);
        break;
    case PLMCompileOutputType::ODT:
        attributes.insert(platform::DocumentTypeDocumentAttribute, platform::OpenDocumentTextDocumentType);
        break;
    case PLMCompileOutputType::HTML:
    case PLMCompileOutputType::WebArchive: {
        // The defaults from the preferences go in before the document type and the widths, so that
        // a default under the same key cannot override what the compile decides.
        const QVariantMap html = PLMPreferences::defaultHTMLAttributes();
        for (auto it = html.cbegin(); it != html.cend(); ++it)
            attributes.insert(it.key(), it.value());
        if (type == PLMCompileOutputType::HTML) {
            attributes.insert(platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType);
            // The width is handed on only when the centred table is switched on as well; a width
            // left in the format without it has no effect.
            const QVariant width = format.value(PLMCompileFormatHTMLBodyTableWidth);
            if (format.value(PLMCompileFormatHTMLUseCenteredBodyTable).toBool() && width.isValid() && !width.isNull())
                attributes.insert(JXAttributedStringHTMLAdditions::JXHTMLCenteredBodyTableWidthAttribute, width);
            // An absent option reads as 0 and, like a negative width, leaves the key out.
            const qint64 imageWidth = format.value(PLMCompileFormatHTMLFullPageImageWidth).toLongLong();
            if (imageWidth > 0)
                attributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImageFullPageWidth, imageWidth);
        } else {
            attributes.insert(platform::DocumentTypeDocumentAttribute, platform::WebArchiveTextDocumentType);
        }
        break;
    }
    default:
        break;
    }
    attributes.insert(JXAsposeConvertersDownloadURLDocumentAttribute, convertersPageURL());
    return attributes;
}

void PLMCompileWriterAttributes::addDocxSettingsToDocumentAttributes_text(
    QVariantMap& attributes, const AttributedString& text)
{
    using plmcompilewriterattributes::storedOr;
    const QVariantMap& format = m_formatCompileOptions;
    const QVariantMap& project = m_projectCompileOptions;
    // The style dictionaries are turned into style objects and then sorted into separate paragraph
    // and character tables. Tables that come out empty are left out, as is everything here when
    // the text has no styles.
    if (format.value(PLMCompileFormatRTFIncludesStyles).toBool()) {
        if (const std::optional<QVariantList> styles = m_compileStyles.rtfStylesForCompiledText(text);
            styles && !styles->isEmpty()) {
            JXStyleList list;
            for (const QVariant& values : *styles)
                list.append(JXStyle::create(values.toMap()));
            JXDocxStyleTable paragraphStyles;
            JXDocxStyleTable characterStyles;
            JXStylesManager::getDocxParagraphStyles_characterStyles_fromStyles(
                &paragraphStyles, &characterStyles, list);
            if (!paragraphStyles.isEmpty())
                attributes.insert(JXDocxParagraphStyles, plmcompilewriterattributes::docxStyleTable(paragraphStyles));
            if (!characterStyles.isEmpty())
                attributes.insert(JXDocxCharacterStyles, plmcompilewriterattributes::docxStyleTable(characterStyles));
        }
    }
    // The fallbacks 0 and 3 are the same as in RTFAttributesForCompileFileType_text. Change them
    // in both places, or a format that stores no numbering style would number its notes
    // differently in DOCX and RTF.
    attributes.insert(JXDocxFootnoteNumberingType, storedOr(format, PLMCompileFormatFootnotesStyle, quint64(0)));
    attributes.insert(JXDocxEndnoteNumberingType, storedOr(format, PLMCompileFormatEndnotesStyle, quint64(3)));
    attributes.insert(JXDocxFootnotesUsePeriodMarkerStyle,
        storedOr(format, PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle, false));
    if (format.value(PLMCompileFormatIndentFootnotesToMatchText).toBool())
        attributes.insert(JXDocxIndentFootnotesToMatchText, true);
    // An absent restart option reads as 0, so this key is present in any case.
    attributes.insert(
        JXDocxFootnoteNumberingRestartType, format.value(PLMCompileFormatRTFFootnotesRestartOption).toLongLong());
    attributes.insert(JXDocxLinkedFootnotesUseDefaultParagraphStyle, true);
    attributes.insert(
        JXDocxColorsAndUnderlinesLinks, format.value(PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline).toBool());
    if (format.value(PLMCompileFormatRTFUseColumns).toBool()) {
        attributes.insert(JXDocxNumberOfColumns, storedOr(format, PLMCompileFormatRTFNumberOfColumns, qint64(2)));
        // The format stores the gap in twips, of which 20 make a point, and this attribute is
        // given in points: the fallback of 360 becomes 18.0. The RTF option takes the twips
        // unchanged.
        const qint64 twips = storedOr(format, PLMCompileFormatRTFSpaceBetweenColumnsInTwips, qint64(360)).toLongLong();
        attributes.insert(JXDocxColumnSpacing, double(twips) / 20.0);
    }
    // The main document may be null, in which case the layout counts as horizontal.
    if (m_mainDocument
        && PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().usesVerticalTextLayout())
        attributes.insert(JXDocxLayoutOrientationVertical, true);
    attributes.insert(JXDocxAvoidWidowsAndOrphans, storedOr(format, PLMCompileFormatAvoidWidowsAndOrphans, false));
    // Judged by m_compileFileType, because this method is not passed a type. For other formats the
    // two margin keys stay out, rather than being stored as 0.
    if (m_hooks.isAdvancedCustomDocxFormat(m_compileFileType)) {
        double header = 0;
        double footer = 0;
        PLMCompilePageSettings::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
            &header, &footer, format, m_compileFileType);
        attributes.insert(JXDocxHeaderMargin, header);
        attributes.insert(JXDocxFooterMargin, footer);
    }
    const bool firstPages = format.value(PLMCompileFormatDifferentFirstPageHeaderAndFooter).toBool();
    const bool newPages = format.value(PLMCompileFormatDifferentNewPageHeaderAndFooter).toBool();
    const bool facingPages = format.value(PLMCompileFormatDifferentAlternatePageHeaderAndFooter).toBool();
    const bool backPages = format.value(PLMCompileFormatDifferentBackMatterHeaderAndFooter).toBool();
    attributes.insert(JXDocxHasDifferentFirstPages, firstPages);
    // The option to count first pages matters only while first pages differ. With that switched
    // off the value is fixed at 1; with it on, an absent option reads as false and gives 0.
    attributes.insert(
        JXDocxCountFirstPages, firstPages ? qint64(format.value(PLMCompileFormatCountFirstPages).toBool() ? 1 : 0) : 1);
    // Only a stored 2 keeps this flag out. An absent option reads as 0 and therefore sets it,
    // provided that first pages differ.
    if (firstPages && format.value(PLMCompileFormatFirstPageForRegularHeaderAndFooter).toLongLong() != 2)
        attributes.insert(JXDocxStartRegularHeaderAndFooterAfterFrontMatter, true);
    // These flags are stored even when false, whereas the RTF options for new pages and back pages
    // are added only when true. Code that reads both maps cannot test for the key alone.
    attributes.insert(JXDocxHasDifferentNewPages, newPages);
    attributes.insert(JXDocxHasFacingPages, facingPages);
    attributes.insert(JXDocxHasDifferentBackPages, backPages);
    if (format.value(PLMCompileFormatNoHeaderOrFooterOnSinglePages).toBool())
        attributes.insert(JXDocxNoHeaderOrFooterOnSinglePageSections, true);
    if (project.value(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses).toBool())
        attributes.insert(JXDocxConvertMarkdownInSectionTitles, true);
    // Lines travel as attributed strings, so that their formatting goes with them. An empty line
    // leaves no key.
    const auto storeLine = [&](const QString& key, const AttributedString& line) {
        if (!line.isEmpty())
            attributes.insert(key, QVariant::fromValue(line));
    };
    storeLine(JXDocxHeaderText, m_headersAndFooters.attributedHeaderString());
    storeLine(JXDocxFooterText, m_headersAndFooters.attributedFooterString());
    // The regular lines above are stored without a condition, but the lines of a page kind only
    // while that kind is switched on. Text left in the format for a kind that is now off thus does
    // not reach the writer.
    if (firstPages) {
        storeLine(JXDocxFirstPagesHeaderText, m_headersAndFooters.attributedFirstPageHeaderString());
        storeLine(JXDocxFirstPagesFooterText, m_headersAndFooters.attributedFirstPageFooterString());
    }
    // The lines that the format calls alternate are the ones for recto pages here.
    if (facingPages) {
        storeLine(JXDocxRectoHeaderText, m_headersAndFooters.attributedAlternateHeaderString());
        storeLine(JXDocxRectoFooterText, m_headersAndFooters.attributedAlternateFooterString());
    }
    if (newPages) {
        storeLine(JXDocxNewPagesHeaderText, m_headersAndFooters.attributedNewPagesHeaderString());
        storeLine(JXDocxNewPagesFooterText, m_headersAndFooters.attributedNewPagesFooterString());
    }
    if (backPages) {
        storeLine(JXDocxBackPagesHeaderText, m_headersAndFooters.attributedBackMatterHeaderString());
        storeLine(JXDocxBackPagesFooterText, m_headersAndFooters.attributedBackMatterFooterString());
    }
}

// Much of this mirrors addDocxSettingsToDocumentAttributes_text with other keys, so a change to a
// shared option usually belongs in both. The differences are deliberate to keep in mind: columns
// are spaced in twips, header and footer lines are plain strings with a separate alignment, and
// fonts are handed over on their own.
QVariantMap PLMCompileWriterAttributes::RTFAttributesForCompileFileType_text(quint64 type, const AttributedString& text)
{
    using plmcompilewriterattributes::storedOr;
    const QVariantMap& format = m_formatCompileOptions;
    const QVariantMap& project = m_projectCompileOptions;
    QVariantMap options;
    // Decided once from the type and the format, as it both adds the two converter options here
    // and holds back the list indents further down.
    const bool throughConverters = m_hooks.compileFileTypeUsesAsposeConverters(type, format);
    if (throughConverters) {
        options.insert(JXRTFUseMSWordOptions, true);
        options.insert(JXRTFForAsposeConversion, true);
    }
    if (format.value(PLMCompileFormatRTFIncludesStyles).toBool())
        if (const std::optional<QVariantList> styles = m_compileStyles.rtfStylesForCompiledText(text);
            styles && !styles->isEmpty())
            options.insert(JXRTFStyles, *styles);
    // Whether notes become endnotes is a choice of the project, while their numbering and markers
    // below come from the format.
    options.insert(
        JXRTFInlineFootnotesAsEndnotes, storedOr(project, PLMCompileProjectExportInlineFootnotesAsEndnotes, false));
    options.insert(
        JXRTFLinkedFootnotesAsEndnotes, storedOr(project, PLMCompileProjectExportLinkedFootnotesAsEndnotes, false));
    options.insert(JXRTFFootnoteStyle, storedOr(format, PLMCompileFormatFootnotesStyle, qint64(0)));
    options.insert(JXRTFEndnoteStyle, storedOr(format, PLMCompileFormatEndnotesStyle, qint64(3)));
    options.insert(
        JXRTFFootnotesUsePeriodMarkerStyle, storedOr(format, PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle, false));
    if (format.value(PLMCompileFormatIndentFootnotesToMatchText).toBool())
        options.insert(JXRTFIndentFootnotesToMatchText, true);
    options.insert(
        JXRTFFootnoteNumberingRestartType, format.value(PLMCompileFormatRTFFootnotesRestartOption).toLongLong());
    // A conversion type of 3 gives 1 and any other gives 0, stored as a number rather than a
    // boolean.
    options.insert(JXRTFLinkedCommentsFootnotesAsEndnotes,
        qint64(m_hooks.commentConversionTypeForCompileFileType(type, format) == 3 ? 1 : 0));
    // With columns switched off both keys are left out, even if the format still holds a number of
    // columns.
    if (format.value(PLMCompileFormatRTFUseColumns).toBool()) {
        options.insert(JXRTFNumberOfColumns, storedOr(format, PLMCompileFormatRTFNumberOfColumns, qint64(2)));
        options.insert(
            JXRTFColumnSpacingInTwips, storedOr(format, PLMCompileFormatRTFSpaceBetweenColumnsInTwips, qint64(360)));
    }
    if (m_mainDocument
        && PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().usesVerticalTextLayout())
        options.insert(JXRTFLayoutOrientationVertical, true);
    // Left out for output that goes through the converters, whatever the format says.
    if (!throughConverters && format.value(PLMCompileFormatRTFUsesCocoaStyleListIndents).toBool())
        options.insert(JXRTFUseCocoaStyleListIndents, true);
    if (format.value(PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline).toBool())
        options.insert(JXRTFEnsureHyperlinksHaveColorAndUnderline, true);
    options.insert(JXRTFAvoidWidowsAndOrphans, storedOr(format, PLMCompileFormatAvoidWidowsAndOrphans, false));
    const bool firstPages = format.value(PLMCompileFormatDifferentFirstPageHeaderAndFooter).toBool();
    options.insert(JXRTFDifferentFirstPages, firstPages);
    options.insert(
        JXRTFCountFirstPages, firstPages ? qint64(format.value(PLMCompileFormatCountFirstPages).toBool() ? 1 : 0) : 1);
    if (firstPages && format.value(PLMCompileFormatFirstPageForRegularHeaderAndFooter).toLongLong() != 2)
        options.insert(JXRTFStartRegularHeaderAndFooterAfterFrontMatter, true);
    // Added only when true, unlike the facing-pages option below, which is stored either way.
    if (format.value(PLMCompileFormatDifferentNewPageHeaderAndFooter).toBool())
        options.insert(JXRTFDifferentNewPages, true);
    options.insert(JXRTFHasFacingPages, format.value(PLMCompileFormatDifferentAlternatePageHeaderAndFooter).toBool());
    if (format.value(PLMCompileFormatDifferentBackMatterHeaderAndFooter).toBool())
        options.insert(JXRTFDifferentBackPages, true);
    if (format.value(PLMCompileFormatNoHeaderOrFooterOnSinglePages).toBool())
        options.insert(JXRTFNoHeaderOrFooterOnSinglePages, true);

    // A footer font alone serves the header too, and the other way round.
    const bool hasHeaderFont = format.value(PLMCompileFormatHeaderFont).canConvert<QFont>();
    // With only a footer font set, the header takes the footer's font; with only a header font
    // set, the footer takes the header's; with both set, each keeps its own. With neither, both
    // keys stay out. The stored values are only tested here, and the fonts themselves come from
    // m_headersAndFooters.
    const bool hasFooterFont = format.value(PLMCompileFormatFooterFont).canConvert<QFont>();
    if (hasHeaderFont || hasFooterFont) {
        const QFont header = hasHeaderFont ? m_headersAndFooters.headerFont() : m_headersAndFooters.footerFont();
        const QFont footer = hasFooterFont ? m_headersAndFooters.footerFont() : header;
        options.insert(JXRTFHeaderFont, QVariant::fromValue(header));
        options.insert(JXRTFFooterFont, QVariant::fromValue(footer));
    }
    if (project.value(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses).toBool())
        options.insert(JXRTFConvertMarkdownInSectionTitles, true);

    // A row whose page kind is switched off is passed over, so its texts may stay in the format
    // without showing up in the output.
    for (const auto& line : plmcompilewriterattributes::pageKindLines()) {
        if (!line.condition.isEmpty() && !format.value(line.condition).toBool())
            continue;
        // Set afresh for each row, so that the alignment of one line cannot carry over to the
        // next. The call joins the left, center and right texts into one string and reports the
        // alignment through the pointer.
        platform::TextAlignment alignment = platform::TextAlignment::Left;
        const QString string
            = m_headersAndFooters
                  .headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
                      format.value(line.left).toString(), format.value(line.center).toString(),
                      format.value(line.right).toString(), true, &alignment, nullptr);
        // The alignment is stored only together with its string, so a line without text leaves
        // neither key.
        if (string.isEmpty())
            continue;
        options.insert(line.stringKey, string);
        options.insert(line.alignmentKey, int(alignment));
    }
    return options;
}
