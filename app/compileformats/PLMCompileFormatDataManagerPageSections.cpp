/*
 * Converts three groups of compile options (footnotes and comments, page settings, print PDF) to
 * XML elements and back. The writing methods run a Writer over the option values, and the order of
 * their calls becomes the order of the child elements. The reading methods let Reader::readSection
 * fill the caller's map from the option table and afterwards replace the few values that need more
 * than a lookup, so those replacements have to stay behind the readSection call. Writing takes its
 * values from m_options; reading puts its results in the map passed in.
 */
#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileFormatElementCoding.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/FontManager.h"

#include <QFont>

using platform::XMLElement;
using Writer = PLMCompileFormatElementWriter;
using Reader = PLMCompileFormatElementReader;

namespace compileformatpagesections {

const QStringList& printPDFFlags()
{
    // Built on the first call and shared by later ones; the order of the keys here is the order in
    // which printPDFXMLElement writes them.
    static const QStringList keys {PLMCompileFormatOptimizesForPrintOnDemand, PLMCompileFormatColorPrintedHyperlinks,
        PLMCompileFormatPDFExportGeneratesOutline, PLMCompileFormatPDFUnderlineInternalLinks,
        PLMCompileFormatPDFExportColorInternalLinks};
    return keys;
}

} // namespace compileformatpagesections

XMLElement PLMCompileFormatDataManager::footnotesAndCommentsXMLElement() const
{
    const QString section = QStringLiteral("FootnotesAndComments");
    // The footnotes font is always written: the user font when the key has no value.
    QVariantMap values = m_options;
    // The default goes into a local copy, so building the XML leaves m_options as it was. The
    // writer keeps a reference to this copy, which therefore has to live until the element is
    // finished.
    if (!values.contains(PLMCompileFormatFootnotesFont))
        values.insert(PLMCompileFormatFootnotesFont, platform::FontManager::userFont());
    // The section name is passed twice: once as the name of the new element, once so that the
    // writer drops this first step from the places in the option table. Without the second
    // argument the section would be nested inside itself.
    Writer writer(values, section, section);
    writer.write(PLMCompileFormatFootnotesFont);
    writer.write(PLMCompileFormatOverrideFootnotesFont);
    // A flag that is off leaves nothing in the file, so reading gives it the read default from the
    // option table. A key written this way needs a default that counts as false, or else off would
    // come back as on.
    writer.writeIfTrue(PLMCompileFormatIndentFootnotesToMatchText);
    writer.writeIfTrue(PLMCompileFormatFootnotesUseSingleLineSpacing);
    writer.writeIfTrue(PLMCompileFormatEndnotesUseSingleLineSpacing);
    writer.write(PLMCompileFormatFootnoteSeparatorStyle);
    writer.write(PLMCompileFormatFootnotesStyle);
    writer.write(PLMCompileFormatEndnotesStyle);
    writer.writeIfTrue(PLMCompileFormatReduceEbookFootnoteMarkerFontSize);
    writer.writeIfTrue(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle);
    writer.write(PLMCompileFormatRTFFootnotesRestartOption);
    writer.writeIfTrue(PLMCompileFormatFootnotesRestartAfterPageBreaks);
    writer.writeIfTrue(PLMCompileFormatEndnotesHaveSeparator);
    writer.write(PLMCompileFormatEndnotesPlacementType);
    // Calling container() makes this path at once, even when no value ends up below it.
    writer.container(QStringLiteral("Footnotes/EndnotesArrangement/SectionGrouping"));
    writer.writeIfTrue(PLMCompileFormatGroupEndnotesByChapter);
    writer.writeIfTrue(PLMCompileFormatGroupedEndnotesCenterTitles);
    writer.write(PLMCompileFormatGroupedEndnotesTitleFont);
    // The has() test keeps a missing identifier out of the file; write() would turn a missing text
    // value into an empty place.
    writer.writeIf(PLMCompileFormatFootnotesStyleIdentifier, writer.has(PLMCompileFormatFootnotesStyleIdentifier));
    writer.writeIf(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier,
        writer.has(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier));
    writer.write(PLMCompileFormatFootnotesAvoidWidowsAndOrphans);
    writer.write(PLMCompileFormatAllowFootnotesToSplitAcrossPages);
    writer.write(PLMCompileFormatKeepFootnotesAtBottomOfPage);
    writer.write(PLMCompileFormatCenterSingleLineFootnotes);
    writer.container(QStringLiteral("Footnotes/InlinePlainText"));
    writer.writeIfTrue(PLMCompileFormatPlainTextUseInlineFootnotes);
    for (const QString& key : {PLMCompileFormatFootnoteOpeningMarker, PLMCompileFormatFootnoteClosingMarker,
             PLMCompileFormatFootnoteParagraphPrefix, PLMCompileFormatFootnoteParagraphSuffix})
        writer.writeIfNotEmpty(key);

    writer.write(PLMCompileFormatAnnotationsRTFConversionType);
    writer.writeIfTrue(PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText);
    writer.writeIfNotEmpty(PLMCompileFormatInlineAnnotationOpeningMarker);
    writer.writeIfNotEmpty(PLMCompileFormatInlineAnnotationClosingMarker);
    // The two comment values travel together. With the flag off but a non-empty format string both
    // are written, so the string survives being switched off; with the flag off and no string
    // neither is.
    if (writer.boolValue(PLMCompileFormatUsesCommentFormatString)
        || !writer.stringValue(PLMCompileFormatCommentFormatString).isEmpty()) {
        writer.write(PLMCompileFormatCommentFormatString);
        writer.write(PLMCompileFormatUsesCommentFormatString);
    }
    return writer.element();
}

void PLMCompileFormatDataManager::readFootnotesAndCommentsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    const QString section = QStringLiteral("FootnotesAndComments");
    // Has to run before the check below, because it may store a default for the restart option,
    // which the insert then replaces.
    Reader::readSection(element, options, section);
    // Older files state only whether footnotes restart on every page.
    const XMLElement footnotes = JXXMLElementAdditions::firstChildElementWithName(element, QStringLiteral("Footnotes"));
    // The presence of `Numbering` decides, not its content: with it the value from readSection
    // stands, without it `PageRestart` is translated, true to 1 and anything else to 0.
    if (JXXMLElementAdditions::firstChildElementWithName(footnotes, QStringLiteral("Numbering")).isNull()) {
        const bool byPage = JXBoolFromXMLStringValue(
            JXXMLElementAdditions::stringValueOfFirstChildElementWithName(footnotes, QStringLiteral("PageRestart")));
        options.insert(PLMCompileFormatRTFFootnotesRestartOption, qint64(byPage ? 1 : 0));
    }
}

XMLElement PLMCompileFormatDataManager::pageSettingsXMLElement() const
{
    const QString section = QStringLiteral("PageSettings");
    Writer writer(m_options, section, section);
    writer.writeIfTrue(PLMCompileFormatUseProjectPageSetup);
    writer.writeIfTrue(PLMCompileFormatUsesDefaultPaperSize);
    writer.write(PLMCompileFormatPrintInfo);
    writer.write(PLMCompileFormatPageMarginUnits);
    writer.write(PLMCompileFormatPageHeaderAndFooterRespectPrintableArea);
    for (const QString& key : {PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin,
             PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin})
        writer.write(key);
    // Unlike the four page margins, which are written without a condition, these two are left out
    // unless they are above zero: 36 is written, 0 or a missing value is not.
    for (const QString& key : {PLMCompileFormatPageHeaderMargin, PLMCompileFormatPageFooterMargin})
        writer.writeIf(key, writer.realValue(key) > 0);
    writer.container(QStringLiteral("HeadersAndFooters"));
    for (const QString& key : {PLMCompileFormatUsesVerticalHeadersAndFooters, PLMCompileFormatDrawsHeaderDividers,
             PLMCompileFormatDrawsFooterDividers})
        writer.writeIfTrue(key);
    writer.write(PLMCompileFormatHeaderFont);
    writer.write(PLMCompileFormatFooterFont);
    for (const QString& key :
        {PLMCompileFormatDifferentFirstPageHeaderAndFooter, PLMCompileFormatDifferentAlternatePageHeaderAndFooter,
            PLMCompileFormatDifferentNewPageHeaderAndFooter, PLMCompileFormatDifferentBackMatterHeaderAndFooter,
            PLMCompileFormatCountFirstPages, PLMCompileFormatCountFirstScriptPage})
        writer.writeIfTrue(key);
    writer.write(PLMCompileFormatFirstPageForRegularHeaderAndFooter);
    writer.writeIfTrue(PLMCompileFormatNoHeaderOrFooterOnSinglePages);
    writer.writeIfTrue(PLMCompileFormatNoHeaderOrFooterOnBlankPages);
    // The ten containers are always written, each holding its non-empty texts.
    for (const char* name : {"StandardHeader", "StandardFooter", "FirstPagesHeader", "FirstPagesFooter", "RectoHeader",
             "RectoFooter", "NewSectionHeader", "NewSectionFooter", "BackMatterHeader", "BackMatterFooter"}) {
        // The path is relative to the section element, as container() expects, while keysUnder()
        // takes the full place from the table. For `RectoHeader` these are
        // `HeadersAndFooters/RectoHeader` and `PageSettings/HeadersAndFooters/RectoHeader`.
        const QString path = QStringLiteral("HeadersAndFooters/") + QLatin1String(name);
        writer.container(path);
        for (const QString& key : PLMCompileFormatOptionTable::keysUnder(section + QLatin1Char('/') + path))
            writer.writeIfNotEmpty(key);
    }
    return writer.element();
}

void PLMCompileFormatDataManager::readPageSettingsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    const QString section = QStringLiteral("PageSettings");
    Reader::readSection(element, options, section);
    // A stored format never carries another scale.
    platform::PrintInfo printInfo = options.value(PLMCompileFormatPrintInfo).value<platform::PrintInfo>();
    // With no print info in the map, value() yields a default-constructed one, so the key is
    // present after this method in either case.
    printInfo.setScalingFactor(1.0);
    // The variant handed out a copy, so the changed print info has to be stored again to take
    // effect.
    options.insert(PLMCompileFormatPrintInfo, QVariant::fromValue(printInfo));
}

// Unlike the other two sections, this one can yield a null element, namely when none of its values
// needed writing.
XMLElement PLMCompileFormatDataManager::printPDFXMLElement() const
{
    Writer writer(m_options, QStringLiteral("PrintPDF"), QStringLiteral("PrintPDF"));
    bool anyFlag = false;
    for (const QString& key : compileformatpagesections::printPDFFlags()) {
        anyFlag = anyFlag || writer.boolValue(key);
        writer.writeIfTrue(key);
    }
    // Tested for presence, since a plain write could leave an empty place for a missing colour,
    // and that alone would keep the section from counting as empty. A stored colour is written
    // even with the flags off.
    writer.writeIf(PLMCompileFormatPDFInternalLinkColor, writer.has(PLMCompileFormatPDFInternalLinkColor));
    // Written whenever it is on: leaving the whole section out when the other options are off would turn
    // PDF/X-1a off on the next read.
    writer.writeIfTrue(PLMCompileFormatPDFConvertToGenericPDFX1a);
    return writer.elementIfNotEmpty();
}

void PLMCompileFormatDataManager::readPrintPDFElement_intoOptions(const XMLElement& element, QVariantMap& options) const
{
    // May store a default for the PDF/X option when its element is missing; the insert below then
    // replaces it with what the older name says. If both names occur, `ConvertPDFToPDFX1a` wins.
    Reader::readSection(element, options, QStringLiteral("PrintPDF"));
    // Older files name PDF/X conversion `ConvertPDFToPDFX3`.
    if (JXXMLElementAdditions::firstChildElementWithName(element, QStringLiteral("ConvertPDFToPDFX1a")).isNull())
        options.insert(PLMCompileFormatPDFConvertToGenericPDFX1a,
            JXBoolFromXMLStringValue(JXXMLElementAdditions::stringValueOfFirstChildElementWithName(
                element, QStringLiteral("ConvertPDFToPDFX3"))));
}
