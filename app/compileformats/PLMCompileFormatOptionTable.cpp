/*
 * Ties each compile format option key to the place of its value in an XML-style document, the form
 * in which the value is written there and the default to read for it. Small helper functions build
 * the entries of four tables: the whole format, section layouts, separators and styles. Each table
 * is built the first time its accessor is called and stays constant afterwards, which is what lets
 * option() keep an index of pointers into all four. Some entries record only which kind of default
 * they have, and readDefault() makes the font, color or print settings when it is called.
 */
#include "PLMCompileFormatOptionTable.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Exception.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QFont>
#include <QHash>

namespace compileformatoptiontable {

using Form = PLMCompileFormatValueForm;
using Kind = PLMCompileFormatReadDefault;
using Names = PLMCompileFormatNameTable;

// Each helper below ends in this function, so the layout of an entry is decided in one place. An
// entry carries its path both whole and cut into steps: "SeparatorSettings/Font/@Override" becomes
// SeparatorSettings, Font and @Override, where the leading @ marks an attribute and the other
// steps are elements. A caller that gives no default gets an invalid QVariant under Kind::Value,
// as the two Form::Record entries of the format table do.
PLMCompileFormatOption entry(const QString& key, Form form, const char* place, QVariant readDefault = {},
    Kind kind = Kind::Value, Names names = Names::None)
{
    // Copies the characters, so the caller's buffer only has to live until this call returns.
    // headerAndFooterStrings() depends on that, because it passes the data of a local byte array.
    const QString path = QString::fromLatin1(place);
    // The values are matched by position, so their order here has to agree with
    // PLMCompileFormatOption. The path is needed twice, whole and for the split, and is therefore
    // copied, while the default is used once and can be moved. SkipEmptyParts means that a leading
    // or doubled slash would add no empty step to the split list, though it would remain in the
    // whole path.
    return {key, form, path, std::move(readDefault), kind, names, path.split(QLatin1Char('/'), Qt::SkipEmptyParts)};
}

// The default is false unless the caller passes true, as the entry for
// "Formatting/PreserveUncommonAlignment" does. It is stored as a bool, which is also the type that
// valueTypeForForm() gives for Form::Boolean.
PLMCompileFormatOption flag(const QString& key, const char* place, bool readDefault = false)
{
    return entry(key, Form::Boolean, place, readDefault);
}

// Differs from flag() in the form alone: the value is still a bool to its users, but the entry
// says that the document writes it in the on/off form. There is no parameter for the default
// because these options all start as false.
PLMCompileFormatOption onOff(const QString& key, const char* place)
{
    return entry(key, Form::OnOff, place, false);
}

// The qint64 parameter widens plain literals such as -1 or 600 before they are wrapped in a
// QVariant. Passed straight to entry() they would be stored as int, and the default would no
// longer have the qint64 type that valueTypeForForm() reports for this form.
PLMCompileFormatOption integer(const QString& key, const char* place, qint64 readDefault)
{
    return entry(key, Form::Integer, place, readDefault);
}

// Callers pass whole numbers such as 0 and 600, and the double parameter converts them first.
// Without it the QVariant would hold an int where Form::Real promises a double.
PLMCompileFormatOption real(const QString& key, const char* place, double readDefault)
{
    return entry(key, Form::Real, place, readDefault);
}

// The default is a QString and not an invalid QVariant, so a reader gets a string even when
// nothing was found. An option that must stay absent needs entry() with Kind::NotStored instead,
// as PLMCompileFormatEBookScriptCSS has, although it uses the same form.
PLMCompileFormatOption cdata(const QString& key, const char* place)
{
    return entry(key, Form::CDATAText, place, QString(""));
}

// Same string type and default as cdata(), so users of the value see no difference between the
// two. Only the form separates them, and it has to match how the text is written at that place.
PLMCompileFormatOption plain(const QString& key, const char* place)
{
    return entry(key, Form::PlainText, place, QString(""));
}

// Has no default at all: Kind::NotStored makes readDefault() return an invalid QVariant, so a
// missing identifier can be told apart from one that is present but empty. "PlainText/Extension"
// is also Form::RawText but has a string default, which is why it does not use this helper.
PLMCompileFormatOption identifier(const QString& key, const char* place)
{
    return entry(key, Form::RawText, place, {}, Kind::NotStored);
}

// The document holds a name, while the value and its default are numbers; names tells which name
// table links the two. The default is thus the number and not its spelling, for example 3 for
// "MMD/LaTeXDocumentClass". Kind::Value is spelled out only because the names parameter comes
// after it.
PLMCompileFormatOption named(const QString& key, const char* place, Names names, qint64 readDefault)
{
    return entry(key, Form::ValueName, place, readDefault, Kind::Value, names);
}

// Takes a kind in place of a font, so that no font is created while the tables are being built.
// The kinds passed are UserFont, SystemFont12 and NotStored, and readDefault() turns the first two
// into a font on request.
PLMCompileFormatOption font(const QString& key, const char* place, Kind kind)
{
    return entry(key, Form::Font, place, {}, kind);
}

// platform::Attributes is not a type QVariant has a constructor for, so it has to be wrapped with
// fromValue(). The default is a default-constructed set, which keeps its type equal to the one
// valueTypeForForm() names for Form::TextAttributes.
PLMCompileFormatOption attributes(const QString& key, const char* place)
{
    return entry(key, Form::TextAttributes, place, QVariant::fromValue(platform::Attributes()));
}

// A missing list reads as an empty QVariantList, so callers can loop over the default without a
// special case. The entry describes the list as one value and says nothing about the fields of its
// records.
PLMCompileFormatOption records(const QString& key, const char* place)
{
    return entry(key, Form::Records, place, QVariantList());
}

// Produces 30 entries from 5 page kinds, header or footer, and 3 positions. In each row of kinds
// the first column goes into the key and the other two into the place, which is needed because the
// words differ: "Alternate" in a key goes with "RectoHeader" or "RectoFooter" in a path. The keys
// are put together from text and not taken from the key constants, so the compiler cannot notice a
// spelling that drifts away from them; option() would then throw for the constant.
QList<PLMCompileFormatOption> headerAndFooterStrings()
{
    // The key is "PLMCompileFormat" + page kind + position + "Header"/"Footer" + "String".
    static const char* const kinds[][3] = {{"", "StandardHeader", "StandardFooter"},
        {"FirstPage", "FirstPagesHeader", "FirstPagesFooter"}, {"Alternate", "RectoHeader", "RectoFooter"},
        {"NewPage", "NewSectionHeader", "NewSectionFooter"}, {"BackMatter", "BackMatterHeader", "BackMatterFooter"}};
    // These words are used in the key and as the last step of the path, so changing one changes
    // both.
    static const char* const positions[] = {"Left", "Center", "Right"};
    QList<PLMCompileFormatOption> options;
    for (const auto& kind : kinds) {
        // 0 stands for the header and 1 for the footer. The same number picks the word in the key
        // and, with 1 added to skip the key column, the path column of the row.
        for (int headerOrFooter = 0; headerOrFooter < 2; ++headerOrFooter) {
            for (const char* position : positions) {
                // For the row "FirstPage", the position "Left" and the header this gives
                // "PLMCompileFormatFirstPageLeftHeaderString". The row for standard pages has an
                // empty first column, so its key is just "PLMCompileFormatLeftHeaderString".
                const QString key = QStringLiteral("PLMCompileFormat%1%2%3String")
                                        .arg(QLatin1String(kind[0]), QLatin1String(position),
                                            headerOrFooter == 0 ? QLatin1String("Header") : QLatin1String("Footer"));
                // For the same "FirstPage" row and "Left" position, the header takes column 1 and
                // gives "PageSettings/HeadersAndFooters/FirstPagesHeader/Left", and the footer
                // takes column 2 and gives "PageSettings/HeadersAndFooters/FirstPagesFooter/Left".
                const QByteArray place
                    = QByteArray("PageSettings/HeadersAndFooters/") + kind[1 + headerOrFooter] + "/" + position;
                // The pointer from constData() is valid only while the byte array lives, that is,
                // until the end of this pass of the loop. entry() has made its own QString by
                // then.
                options.append(entry(key, Form::CDATAText, place.constData(), QString("")));
            }
        }
    }
    return options;
}

// Builds the table for the format as a whole, with paths that start below the root element.
// Options that look alike can have different defaults, so check the helper used before copying a
// line: the @Override attribute of the footnotes font reads as false when absent, whereas that of
// the separators font is Kind::NotStored and reads as no value. In the same way
// "RTF/Columns/@Number" falls back to 2, but "RTF/Columns/@TwipsBetween" has no fallback.
QList<PLMCompileFormatOption> makeFormatOptions()
{
    // The order of the entries does not matter to option(), which looks keys up in a hash, but
    // keysUnder() walks the list and returns its keys in this order. An element and its attributes
    // are separate entries with separate keys, for example "Layout/DocumentPrefix" for a text and
    // "Layout/DocumentSuffix/@BeforeBackMatter" for a flag attached to another one.
    QList<PLMCompileFormatOption> t;
    // The root element.
    t << entry(PLMCompileFormatName, Form::PlainText, "@Name", {}, Kind::NotStored)
      << entry(PLMCompileFormatIdentifier, Form::RawText, "@ID", {}, Kind::NotStored)
      << entry(PLMCompileFormatSupportedFileTypes, Form::FileTypes, "SupportedTypes", QVariantList())
      << records(PLMCompileFormatSectionLayouts, "SectionLayouts");
    // FormattingOptions.
    t << flag(PLMCompileFormatIncludesPlaceholderTitles, "FormattingOptions/IncludePlaceholderTitles")
      << flag(PLMCompileFormatOmitTitlePrefixAndSuffixForPlaceholderTitles,
             "FormattingOptions/PlaceholderTitlesOmitPrefixAndSuffix")
      << flag(PLMCompileFormatNotesBeforeText, "FormattingOptions/NotesBeforeText")
      << flag(PLMCompileFormatIncludesSubtitles, "FormattingOptions/IncludeSubtitles");
    // SeparatorSettings.
    t << flag(PLMCompileFormatCustomSeparatorsRespectIndents, "SeparatorSettings/@RespectIndents")
      << entry(PLMCompileFormatFolderDefaultSeparatorSettings, Form::Record, "SeparatorSettings/FolderSeparators")
      << entry(PLMCompileFormatTextDefaultSeparatorSettings, Form::Record, "SeparatorSettings/TextSeparators")
      << font(PLMCompileFormatSeparatorsFont, "SeparatorSettings/Font", Kind::NotStored)
      << entry(PLMCompileFormatOverrideSeparatorsFont, Form::Boolean, "SeparatorSettings/Font/@Override", {},
             Kind::NotStored);
    // The whole list of styles is one option here. The fields of a single style are described by
    // makeStyleOptions(), whose paths do not repeat the "Styles" step.
    t << records(PLMCompileFormatStyles, "Styles");
    // TitleLinks.
    t << flag(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix, "TitleLinks/UpdateLinksWithPrefixAndSuffix")
      << flag(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks, "TitleLinks/UpdateLinksWithPrefixAndSuffix/@PrefixOnly")
      << flag(PLMCompileFormatInlineLinksExcludeTitleSuffix, "TitleLinks/UpdateLinksWithPrefixAndSuffix/@ExcludeSuffix")
      << cdata(PLMCompileFormatInlinePrefixSeparator, "TitleLinks/PrefixSeparator")
      << flag(PLMCompileFormatOverridePrefixSeparatorInInlineLinks, "TitleLinks/PrefixSeparator/@Override")
      << flag(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, "TitleLinks/PrefixSeparator/@NewlinesOnly")
      << cdata(PLMCompileFormatInlineLinksSuffixOpeningMarker, "TitleLinks/SuffixMarkers/Open")
      << cdata(PLMCompileFormatInlineLinksSuffixClosingMarker, "TitleLinks/SuffixMarkers/Close");
    // Layout (format-wide).
    t << flag(PLMCompileFormatUseHyphenation, "Layout/Hyphenate")
      << flag(PLMCompileFormatAvoidWidowsAndOrphans, "Layout/WidowAndOrphanControl")
      << cdata(PLMCompileFormatDocumentPrefixString, "Layout/DocumentPrefix")
      << cdata(PLMCompileFormatDocumentSuffixString, "Layout/DocumentSuffix")
      << flag(PLMCompileFormatInsertDocumentSuffixBeforeBackMatter, "Layout/DocumentSuffix/@BeforeBackMatter")
      << cdata(PLMCompileFormatAlternativeBlankLineSeparator, "Layout/BlankLineSeparator")
      << onOff(PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages, "Layout/BlankLineSeparator/@State")
      << flag(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, "Layout/Scriptwriting/PFAsDualDialogue")
      << flag(PLMCompileFormatScreenplayFixScriptElementsAcrossPages, "Layout/Scriptwriting/MoreAndContd/@Enabled")
      << cdata(PLMCompileFormatScreenplayMoreText, "Layout/Scriptwriting/MoreAndContd/MoreText")
      << cdata(PLMCompileFormatScreenplayContdText, "Layout/Scriptwriting/MoreAndContd/ContdText")
      << plain(PLMCompileFormatScreenplayCharacterElementName, "Layout/Scriptwriting/Elements/Character")
      << plain(PLMCompileFormatScreenplayDialogueElementName, "Layout/Scriptwriting/Elements/Dialogue")
      << plain(PLMCompileFormatScreenplayParentheticalElementName, "Layout/Scriptwriting/Elements/Parenthetical")
      << flag(PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine,
             "Layout/Scriptwriting/Elements/CharacterAndDialogueOnSameLine")
      << flag(PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages, "Layout/Scriptwriting/AvoidSplitSentences");
    // Transformations.
    t << flag(PLMCompileFormatRemoveSmartPunctuation, "Transformations/RemoveSmartPunctuation")
      << named(PLMCompileFormatPlainTextConversionType, "Transformations/PlainTextConversion",
             Names::PlainTextConversionType, 0)
      << onOff(PLMCompileFormatConvertSpacingToPlainText, "Transformations/PlainTextConversion/@State")
      << flag(PLMCompileFormatConvertItalicsToUnderline, "Transformations/ConvertItalicsToUnderline")
      << flag(PLMCompileFormatConvertUnderlineToItalics, "Transformations/ConvertUnderlineToItalics")
      << flag(PLMCompileFormatUnderlineHTMLAndPrintedLinks, "Transformations/UnderlineHyperlinks")
      << flag(PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas, "Transformations/SuperscriptPlainOrdinals")
      << real(PLMCompileFormatOutlineIndentWidth, "Transformations/OutlineIndent", 0)
      << onOff(PLMCompileFormatAddIndentPerOutlineLevel, "Transformations/OutlineIndent/@State");
    // Section layouts, separators and styles each have a table for their fields, but replacements
    // do not. This entry only says where the list is and that it reads as empty when missing.
    t << records(PLMCompileFormatReplacements, "Replacements");
    // Statistics.
    t << flag(PLMCompileFormatStatisticsExcludeFrontMatter, "Statistics/ExcludeFrontMatter")
      << flag(PLMCompileFormatStatisticsExcludeBackMatter, "Statistics/ExcludeBackMatter")
      << flag(PLMCompileFormatStatisticsCountAllText, "Statistics/CountAllText")
      << flag(PLMCompileFormatStatisticsCountMainText, "Statistics/CountMainText")
      << flag(PLMCompileFormatStatisticsCountNotesText, "Statistics/CountNotes")
      << flag(PLMCompileFormatStatisticsCountSynopsesText, "Statistics/CountSynopses")
      << flag(PLMCompileFormatStatisticsCharacterCountExcludesWhitespace, "Statistics/SpacesExcludeWhitespace")
      << flag(PLMCompileFormatIncludeFootnotesInStatistics, "Statistics/IncludeFootnotes")
      << flag(PLMCompileFormatIncludeAnnotationsInStatistics, "Statistics/IncludeAnnotations");
    // Tables.
    t << flag(PLMCompileFormatStitchTablesTogether, "Tables/StitchTables")
      << flag(PLMCompileFormatRestrictWidthOfStitchedTables, "Tables/StitchTables/@RestrictWidth")
      << flag(PLMCompileFormatInsertBlankRowBetweenStitchedTables, "Tables/StitchTables/@BlankRowBetween")
      << flag(PLMCompileFormatConvertTablesToImages, "Tables/ConvertToImages")
      << real(PLMCompileFormatTableImagesMaxWidth, "Tables/ConvertToImages/@MaxWidth", 600);
    // FootnotesAndComments: Footnotes.
    t << font(PLMCompileFormatFootnotesFont, "FootnotesAndComments/Footnotes/Font", Kind::UserFont)
      << flag(PLMCompileFormatOverrideFootnotesFont, "FootnotesAndComments/Footnotes/Font/@Override")
      << flag(PLMCompileFormatIndentFootnotesToMatchText, "FootnotesAndComments/Footnotes/IndentMatchesText")
      << flag(PLMCompileFormatFootnotesUseSingleLineSpacing,
             "FootnotesAndComments/Footnotes/FootnotesUseSingleLineSpacing")
      << flag(PLMCompileFormatEndnotesUseSingleLineSpacing,
             "FootnotesAndComments/Footnotes/EndnotesUseSingleLineSpacing")
      << named(PLMCompileFormatFootnoteSeparatorStyle, "FootnotesAndComments/Footnotes/DividerStyle",
             Names::FootnoteDividerStyle, 0)
      << named(PLMCompileFormatFootnotesStyle, "FootnotesAndComments/Footnotes/FootnoteStyle", Names::FootnoteStyle, 0)
      << named(PLMCompileFormatEndnotesStyle, "FootnotesAndComments/Footnotes/EndnoteStyle", Names::FootnoteStyle, 0)
      << flag(PLMCompileFormatReduceEbookFootnoteMarkerFontSize, "FootnotesAndComments/Footnotes/ReduceMarkerSize")
      << flag(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle, "FootnotesAndComments/Footnotes/UsePeriodSpaceStyle")
      << named(PLMCompileFormatRTFFootnotesRestartOption, "FootnotesAndComments/Footnotes/Numbering",
             Names::FootnoteRestartOption, 0)
      << flag(PLMCompileFormatFootnotesRestartAfterPageBreaks, "FootnotesAndComments/Footnotes/SectionRestart")
      << flag(PLMCompileFormatEndnotesHaveSeparator, "FootnotesAndComments/Footnotes/Separator")
      << named(PLMCompileFormatEndnotesPlacementType, "FootnotesAndComments/Footnotes/EndnotesArrangement/Placement",
             Names::EndnotesPlacement, 0)
      << flag(PLMCompileFormatGroupEndnotesByChapter,
             "FootnotesAndComments/Footnotes/EndnotesArrangement/SectionGrouping/@Group")
      << flag(PLMCompileFormatGroupedEndnotesCenterTitles,
             "FootnotesAndComments/Footnotes/EndnotesArrangement/SectionGrouping/@CenterTitles")
      << font(PLMCompileFormatGroupedEndnotesTitleFont,
             "FootnotesAndComments/Footnotes/EndnotesArrangement/SectionGrouping/Font", Kind::UserFont)
      << identifier(PLMCompileFormatFootnotesStyleIdentifier, "FootnotesAndComments/Footnotes/FootnotesStyleID")
      << identifier(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier,
             "FootnotesAndComments/Footnotes/SectionSubheadingsStyleID")
      << flag(PLMCompileFormatFootnotesAvoidWidowsAndOrphans, "FootnotesAndComments/Footnotes/AvoidWidowsAndOrphans",
             true)
      << flag(PLMCompileFormatAllowFootnotesToSplitAcrossPages, "FootnotesAndComments/Footnotes/CanSplitAcrossPages",
             true)
      << flag(PLMCompileFormatKeepFootnotesAtBottomOfPage, "FootnotesAndComments/Footnotes/KeepAtBottomOfPage", true)
      << flag(PLMCompileFormatCenterSingleLineFootnotes, "FootnotesAndComments/Footnotes/CenterSingleLineFootnotes")
      << flag(PLMCompileFormatPlainTextUseInlineFootnotes,
             "FootnotesAndComments/Footnotes/InlinePlainText/@FootnotesInline")
      << cdata(PLMCompileFormatFootnoteOpeningMarker, "FootnotesAndComments/Footnotes/InlinePlainText/FootnotePrefix")
      << cdata(PLMCompileFormatFootnoteClosingMarker, "FootnotesAndComments/Footnotes/InlinePlainText/FootnoteSuffix")
      << cdata(PLMCompileFormatFootnoteParagraphPrefix,
             "FootnotesAndComments/Footnotes/InlinePlainText/FootnoteParaPrefix")
      << cdata(PLMCompileFormatFootnoteParagraphSuffix,
             "FootnotesAndComments/Footnotes/InlinePlainText/FootnoteParaSuffix");
    // FootnotesAndComments: Comments.
    t << named(PLMCompileFormatAnnotationsRTFConversionType, "FootnotesAndComments/Comments/AnnotationsRTFType",
        Names::AnnotationsConversionType, 0)
      << flag(PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText,
             "FootnotesAndComments/Comments/ConvertMMDAnnotationsToHTML")
      << cdata(PLMCompileFormatInlineAnnotationOpeningMarker, "FootnotesAndComments/Comments/AnnotationPrefix")
      << cdata(PLMCompileFormatInlineAnnotationClosingMarker, "FootnotesAndComments/Comments/AnnotationSuffix")
      << plain(PLMCompileFormatCommentFormatString, "FootnotesAndComments/Comments/CommentFormatString")
      << flag(PLMCompileFormatUsesCommentFormatString, "FootnotesAndComments/Comments/CommentFormatString/@Use");
    // PageSettings.
    t << flag(PLMCompileFormatUseProjectPageSetup, "PageSettings/@UseProjectSettings")
      << flag(PLMCompileFormatUsesDefaultPaperSize, "PageSettings/@UseDefaultPaperSize")
      << entry(PLMCompileFormatPrintInfo, Form::PrintSettings, "PageSettings/PrintSettings", {},
             Kind::DefaultPrintSettings)
      << named(PLMCompileFormatPageMarginUnits, "PageSettings/Margins/@Units", Names::MeasurementUnits, 0)
      << flag(PLMCompileFormatPageHeaderAndFooterRespectPrintableArea, "PageSettings/Margins/@RespectPrinterBounds",
             true)
      << real(PLMCompileFormatPageTopMargin, "PageSettings/Margins/Top", 0)
      << real(PLMCompileFormatPageBottomMargin, "PageSettings/Margins/Bottom", 0)
      << real(PLMCompileFormatPageLeftMargin, "PageSettings/Margins/Left", 0)
      << real(PLMCompileFormatPageRightMargin, "PageSettings/Margins/Right", 0)
      << real(PLMCompileFormatPageHeaderMargin, "PageSettings/Margins/HeaderMargin", 0)
      << real(PLMCompileFormatPageFooterMargin, "PageSettings/Margins/FooterMargin", 0)
      << flag(PLMCompileFormatUsesVerticalHeadersAndFooters, "PageSettings/HeadersAndFooters/@Vertical")
      << flag(PLMCompileFormatDrawsHeaderDividers, "PageSettings/HeadersAndFooters/@HeaderDivider")
      << flag(PLMCompileFormatDrawsFooterDividers, "PageSettings/HeadersAndFooters/@FooterDivider")
      << font(PLMCompileFormatHeaderFont, "PageSettings/HeadersAndFooters/HeaderFont", Kind::UserFont)
      << font(PLMCompileFormatFooterFont, "PageSettings/HeadersAndFooters/FooterFont", Kind::UserFont)
      << flag(PLMCompileFormatDifferentFirstPageHeaderAndFooter, "PageSettings/HeadersAndFooters/DifferentFirstPages")
      << flag(PLMCompileFormatDifferentAlternatePageHeaderAndFooter,
             "PageSettings/HeadersAndFooters/DifferentAlternatingPages")
      << flag(PLMCompileFormatDifferentNewPageHeaderAndFooter, "PageSettings/HeadersAndFooters/DifferentNewPages")
      << flag(PLMCompileFormatDifferentBackMatterHeaderAndFooter, "PageSettings/HeadersAndFooters/DifferentBackMatter")
      << flag(PLMCompileFormatCountFirstPages, "PageSettings/HeadersAndFooters/CountFirstPages")
      << flag(PLMCompileFormatCountFirstScriptPage, "PageSettings/HeadersAndFooters/CountFirstScriptPage")
      << integer(
             PLMCompileFormatFirstPageForRegularHeaderAndFooter, "PageSettings/HeadersAndFooters/FirstRegularPage", -1)
      << flag(PLMCompileFormatNoHeaderOrFooterOnSinglePages, "PageSettings/HeadersAndFooters/OmitFromSinglePages")
      << flag(PLMCompileFormatNoHeaderOrFooterOnBlankPages, "PageSettings/HeadersAndFooters/OmitFromBlankPages");
    // Given another list, the operator appends its entries one by one. Their paths begin with
    // "PageSettings/HeadersAndFooters/", so keysUnder("PageSettings") returns them too, after the
    // page options added above.
    t << headerAndFooterStrings();
    // PrintPDF.
    t << flag(PLMCompileFormatOptimizesForPrintOnDemand, "PrintPDF/OptimizeForPrintOnDemand")
      << flag(PLMCompileFormatColorPrintedHyperlinks, "PrintPDF/ColorHyperlinks")
      << flag(PLMCompileFormatPDFExportGeneratesOutline, "PrintPDF/GeneratePDFOutline")
      << flag(PLMCompileFormatPDFUnderlineInternalLinks, "PrintPDF/PDFUnderlineInternalLinks")
      << flag(PLMCompileFormatPDFExportColorInternalLinks, "PrintPDF/PDFColorInternalLinks")
      << entry(PLMCompileFormatPDFInternalLinkColor, Form::Color, "PrintPDF/InternalLinkColor", {}, Kind::BlueColor)
      << flag(PLMCompileFormatPDFConvertToGenericPDFX1a, "PrintPDF/ConvertPDFToPDFX1a");
    // RTF.
    t << flag(PLMCompileFormatRTFIncludesStyles, "RTF/IncludeStyles")
      << flag(PLMCompileFormatRTFUseColumns, "RTF/Columns/@HasColumns")
      << named(PLMCompileFormatRTFColumnsStartLocation, "RTF/Columns/@Location", Names::ColumnStartLocation, 0)
      << integer(PLMCompileFormatRTFNumberOfColumns, "RTF/Columns/@Number", 2)
      << entry(PLMCompileFormatRTFSpaceBetweenColumnsInTwips, Form::Integer, "RTF/Columns/@TwipsBetween", {},
             Kind::NotStored)
      << flag(PLMCompileFormatRTFFlattenFootnotesAndComments, "RTF/FlattenFootnotesAndComments")
      << flag(PLMCompileFormatRTFStripTables, "RTF/StripTables")
      << flag(PLMCompileFormatRTFUsesCocoaStyleListIndents, "RTF/UseCocoaListIndents")
      << flag(PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline, "RTF/FormatHyperlinks")
      << flag(PLMCompileFormatRTFIncludeScriptElementsAsStyles, "RTF/AddScriptElementStyles");
    // ScriptFormats.
    t << flag(PLMCompileFormatFDXBreakDialogueAndActionAtSentences, "ScriptFormats/BreakDialogueAndActionAtSentences")
      << flag(PLMCompileFormatFDXIncludeRevisionColors, "ScriptFormats/IncludeRevisionColors")
      << font(PLMCompileFormatFDXSummaryFont, "ScriptFormats/SummaryFont", Kind::SystemFont12)
      << font(PLMCompileFormatFDXScriptNoteFont, "ScriptFormats/ScriptNoteFont", Kind::SystemFont12);
    // HTML.
    t << flag(PLMCompileFormatHTMLUseCenteredBodyTable, "HTML/UseCenteredBodyTable")
      << integer(PLMCompileFormatHTMLBodyTableWidth, "HTML/UseCenteredBodyTable/@Width", 600)
      << integer(PLMCompileFormatHTMLFullPageImageWidth, "HTML/FullPageImageWidth", 0);
    // PlainText.
    t << cdata(PLMCompileFormatPlainTextImageReplacementString, "PlainText/ImageString")
      << flag(PLMCompileFormatPlainTextExportImages, "PlainText/ExportImages")
      << cdata(PLMCompileFormatPlainTextExternalLinkPrefixString, "PlainText/ExternalLinkPrefix")
      << cdata(PLMCompileFormatPlainTextExternalLinkSuffixString, "PlainText/ExternalLinkSuffix")
      << cdata(PLMCompileFormatPlainTextInternalLinkPrefixString, "PlainText/InternalLinkPrefix")
      << cdata(PLMCompileFormatPlainTextInternalLinkSuffixString, "PlainText/InternalLinkSuffix")
      << cdata(PLMCompileFormatPlainTextItalicsPrefixString, "PlainText/ItalicPrefix")
      << cdata(PLMCompileFormatPlainTextItalicsSuffixString, "PlainText/ItalicSuffix")
      << flag(PLMCompileFormatPlainTextMakeXMLFriendly, "PlainText/XMLFriendly")
      << entry(PLMCompileFormatPlainTextExtension, Form::RawText, "PlainText/Extension", QString(""));
    // MMD.
    t << records(PLMCompileFormatMultiMarkdownMetaData, "MMD/MetaData")
      << identifier(PLMCompileFormatMMDBlockQuoteStyleID, "MMD/BlockQuoteStyleID")
      << identifier(PLMCompileFormatMMDCodeBlockStyleID, "MMD/CodeBlockStyleID")
      << identifier(PLMCompileFormatMMDCodeSpanStyleID, "MMD/CodeSpanID")
      << identifier(PLMCompileFormatMMDCaptionStyleID, "MMD/CaptionStyleID")
      << identifier(PLMCompileFormatPageTitleStyleID, "MMD/PageTitleStyleID")
      << flag(PLMCompileFormatMMDAddClosingHashesToTitles, "MMD/AddClosingHashesToTitles")
      << flag(PLMCompileFormatMMDUsesHTMLMarkdownCompatibility, "MMD/HTMLMarkdownCompatible")
      << named(PLMCompileFormatMMDLaTeXDocumentClass, "MMD/LaTeXDocumentClass", Names::LatexClass, 3)
      << cdata(PLMCompileFormatMMDLaTeXHeaderString, "MMD/LaTeXHeader")
      << cdata(PLMCompileFormatMMDLaTeXBeginDocumentString, "MMD/LaTeXBeginDocument")
      << cdata(PLMCompileFormatMMDLaTeXFooterString, "MMD/LaTeXFooter")
      << flag(PLMCompileFormatMMDUsesPandocSyntax, "MMD/UsePandocSyntax");
    // EBookSettings.
    t << attributes(PLMCompileFormatEBookBaseAttributes, "EBookSettings/BaseFormat")
      << cdata(PLMCompileFormatEBookCustomCSS, "EBookSettings/CSS")
      << named(PLMCompileFormatEBookCSSSource, "EBookSettings/CSS/@Source", Names::CSSSource, 0)
      << flag(PLMCompileFormatEBookCreateCSSStylesForDirectFormatting, "EBookSettings/CSSStylesFromDirectFormatting",
             true)
      << plain(PLMCompileFormatEBookEndnotesTitle, "EBookSettings/EndnotesTitle")
      << flag(PLMCompileFormatEBookEmbedEquationsAsMathML, "EBookSettings/EquationsAsMathML")
      << flag(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements, "EBookSettings/HeadIndents/FlattenNew")
      << flag(PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph, "EBookSettings/HeadIndents/FlattenFirst")
      << flag(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, "EBookSettings/HeadIndents/FlattenAfterHeadings")
      << flag(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators, "EBookSettings/HeadIndents/FlattenAfterSeparators")
      << flag(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines, "EBookSettings/HeadIndents/FlattenAfterBlankLines")
      << named(PLMCompileFormatEBookTableCSSStyle, "EBookSettings/TablesAndLists/TableStyle", Names::EBookTableStyle, 0)
      << named(PLMCompileFormatEPubNumberedListCSSStyle, "EBookSettings/TablesAndLists/EpubListStyle",
             Names::EPubNumberedListStyle, 1)
      << named(PLMCompileFormatKindleNumberedListCSSStyle, "EBookSettings/TablesAndLists/KindleListStyle",
             Names::KindleNumberedListStyle, 1)
      << named(PLMCompileFormatEPubBulletsCSSStyle, "EBookSettings/TablesAndLists/EpubBulletStyle",
             Names::EPubBulletsStyle, 1)
      << named(PLMCompileFormatKindleBulletsCSSStyle, "EBookSettings/TablesAndLists/KindleBulletStyle",
             Names::KindleBulletsStyle, 1)
      << entry(PLMCompileFormatEBookScriptCSS, Form::CDATAText, "EBookSettings/ScriptSettings", {}, Kind::NotStored)
      << flag(PLMCompileFormatEBookContainsScriptFormatting, "EBookSettings/ScriptSettings/@HasScriptFormatting")
      << integer(PLMCompileFormatEPubVersion, "EBookSettings/PandocSettings/Version", 2);
    // PostProcessing (a missing section stores nothing; the defaults below apply inside a present one).
    t << flag(PLMCompileFormatUsesPostProcessing, "PostProcessing/@Enabled")
      << named(PLMCompileFormatPostProcessOption, "PostProcessing/@Type", Names::PostProcessType, 1)
      << flag(PLMCompileFormatPostProcessDeleteTextFileAfter, "PostProcessing/@DeleteFile")
      << flag(PLMCompileFormatPostProcessDeleteSupportingFilesAfter, "PostProcessing/@DeleteSupportingFiles")
      << plain(PLMCompileFormatPostProcessShellLine, "PostProcessing/Shell")
      << cdata(PLMCompileFormatPostProcessScript, "PostProcessing/Script")
      << plain(PLMCompileFormatPostProcessPath, "PostProcessing/Path")
      << plain(PLMCompileFormatPostProcessArguments, "PostProcessing/Args")
      << plain(PLMCompileFormatPostProcessEnvironment, "PostProcessing/Env");
    // Later code keeps pointers to the entries of the finished list, so additions belong in this
    // function and not in code that runs after it returns.
    return t;
}

// The paths are relative to a separator settings element and so lack the "SeparatorSettings" step.
// For that reason these keys can be found with option() but are not covered by keysUnder(), which
// searches the format table alone.
QList<PLMCompileFormatOption> makeSeparatorOptions()
{
    QList<PLMCompileFormatOption> t;
    // Each of the three separators uses one element for two or more options: the element's content
    // is the custom string, and its @Type attribute is the number that selects the separator. The
    // three types all default to 1, and "AfterOverride/@Use" defaults to false, so a missing
    // override element reads as not in use.
    t << flag(PLMSeparatorUseDefaultSettings, "@UseDefault") << cdata(PLMSeparatorBeforeSectionCustomString, "Before")
      << named(PLMSeparatorBeforeSectionType, "Before/@Type", Names::SeparatorType, 1)
      << cdata(PLMSeparatorBetweenSectionsCustomString, "Between")
      << named(PLMSeparatorBetweenSectionsType, "Between/@Type", Names::SeparatorType, 1)
      << cdata(PLMSeparatorAfterOverideCustomString, "AfterOverride")
      << flag(PLMSeparatorOverrideAfter, "AfterOverride/@Use")
      << named(PLMSeparatorAfterOverrideSectionType, "AfterOverride/@Type", Names::SeparatorType, 1);
    return t;
}

// Paths are relative to one section layout, which is why "@Name" and "@ID" occur here as well as
// in the format and style tables. A path therefore identifies an option only together with its
// table, while the key is what the shared index relies on.
QList<PLMCompileFormatOption> makeSectionLayoutOptions()
{
    QList<PLMCompileFormatOption> t;
    // For the three Form::InvertedBoolean entries the bool given is the default of the key, since
    // readDefault() returns it as it stands and inverts nothing.
    // PLMMMDPlacesTitlePrefixInsideHashes thus reads as true when "Titles/Prefix/@HashesInside" is
    // absent, and PLMUppercaseFirstWordsIgnoresPageBreaks as false. The two rich text defaults are
    // wrapped with fromValue() for the same reason as in attributes().
    t << entry(PLMSectionLayoutName, Form::PlainText, "@Name", {}, Kind::NotStored)
      << entry(PLMSectionLayoutIdentifier, Form::RawText, "@ID", {}, Kind::NotStored)
      << flag(PLMIncludeTitles, "Include/@Titles") << flag(PLMIncludeMetaData, "Include/@MetaData")
      << flag(PLMIncludeSynopses, "Include/@Synopses") << flag(PLMIncludeNotes, "Include/@Notes")
      << flag(PLMIncludeText, "Include/@Text") << flag(PLMIncludeInRTFBookmarks, "RTFBookmark")
      << integer(PLMPagePadding, "PagePadding", 0) << plain(PLMBlankLineSeparatorString, "BlankLineSeparator")
      << flag(PLMBlankLineSeparatorSkipsBlankLinesWithStyles, "BlankLineSeparator/@SkipStyles", true)
      << integer(PLMMainTextWordsToUppercaseInNewSections, "UppercasedFirstWords", 0)
      << flag(PLMMainTextUppercaseFirstWordsUseSmallCaps, "UppercasedFirstWords/@SmallCaps")
      << entry(PLMUppercaseFirstWordsIgnoresPageBreaks, Form::InvertedBoolean,
             "UppercasedFirstWords/@AfterPageBreaksOnly", false)
      << flag(PLMSectionLayoutAddFirstLetterCSSStyle, "AddFirstLetterCSSStyle")
      << named(PLMTitleCase, "Titles/TitleCase", Names::TitleCase, 0)
      << flag(PLMPlaceTitleAsRunInHead, "Titles/RunInHead") << integer(PLMMMDNumberOfHashes, "Titles/MMDHashCount", -1)
      << cdata(PLMTitlePrefixString, "Titles/Prefix")
      << named(PLMTitlePrefixCase, "Titles/Prefix/@Case", Names::TitleCase, 0)
      << entry(PLMMMDPlacesTitlePrefixInsideHashes, Form::InvertedBoolean, "Titles/Prefix/@HashesInside", true)
      << cdata(PLMTitleSuffixString, "Titles/Suffix")
      << named(PLMTitleSuffixCase, "Titles/Suffix/@Case", Names::TitleCase, 0)
      << entry(PLMMMDPlacesTitleSuffixInsideHashes, Form::InvertedBoolean, "Titles/Suffix/@HashesInside", true)
      << flag(PLMSectionUsesRectoVersoControl, "RectoVersoControl/SectionControl")
      << named(PLMSectionRectoVersoSetting, "RectoVersoControl/SectionControl/@Type", Names::RectoVerso, 0)
      << flag(PLMNextSectionUsesRectoVersoControl, "RectoVersoControl/NextSectionControl")
      << named(PLMNextSectionRectoVersoSetting, "RectoVersoControl/NextSectionControl/@Type", Names::RectoVerso, 0)
      << plain(PLMSectionLayoutCSSClassName, "CSSClassName") << flag(PLMSectionLayoutHideInEBooks, "HideInEBooks")
      << flag(PLMSectionLayoutHideEntryInEBookToC, "HideInToC")
      << entry(PLMSectionLayoutPrefixText, Form::RichText, "Prefix", QVariant::fromValue(platform::AttributedString()))
      << flag(PLMSectionLayoutPlacePrefixAfterTitle, "Prefix/@AfterTitle")
      << entry(PLMSectionLayoutSuffixText, Form::RichText, "Suffix", QVariant::fromValue(platform::AttributedString()))
      << flag(PLMSectionLayoutPlaceSuffixAfterSubdocuments, "Suffix/@AfterSubdocs")
      << flag(PLMSectionLayoutOverridesTextAndNotesFormatting, "Formatting/@Override")
      << flag(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, "Formatting/@EbooksUseBaseFormatting", true)
      << named(PLMSectionLayoutHeadIndentsOverrideType, "Formatting/@FlattenIndents", Names::HeadIndentsOverride, 0)
      << attributes(PLMTitleAttributes, "Formatting/Title")
      << attributes(PLMTitlePrefixAttributes, "Formatting/TitlePrefix")
      << attributes(PLMTitleSuffixAttributes, "Formatting/TitleSuffix")
      << attributes(PLMMetaDataAttributes, "Formatting/MetaData")
      << attributes(PLMSynopsisAttributes, "Formatting/Synopsis") << attributes(PLMNotesAttributes, "Formatting/Notes")
      << attributes(PLMTextAttributes, "Formatting/Text") << attributes(PLMSubtitlesAttributes, "Formatting/Subtitles")
      << flag(PLMSectionLayoutOverridePreserveUncommonAlignment, "Formatting/PreserveUncommonAlignment", true)
      << flag(PLMSectionLayoutOverridePreserveTabsAndIndents, "Formatting/PreserveTabsAndIndents");
    return t;
}

// Describes the fields of one style, again with relative paths. This is the table where two keys
// have the same place, so code that goes from a path to an option cannot assume a single match.
QList<PLMCompileFormatOption> makeStyleOptions()
{
    QList<PLMCompileFormatOption> t;
    // The name and identifier have no default, so a style without them yields invalid values and
    // not made-up ones. The type falls back to 0, and every flag in this table falls back to
    // false.
    t << entry(PLMCompileFormatStyleName, Form::PlainText, "@Name", {}, Kind::NotStored)
      << entry(PLMCompileFormatStyleIdentifier, Form::RawText, "@ID", {}, Kind::NotStored)
      << named(PLMCompileFormatStyleType, "@Type", Names::StyleType, 0)
      // Both font flags share the attribute `FontChange` ("Face+Size", "Face" or "Size").
      << flag(PLMCompileFormatStyleAffectsFont, "@FontChange")
      << flag(PLMCompileFormatStyleAffectsFontSize, "@FontChange")
      << attributes(PLMCompileFormatStyleAttributes, "Format")
      << flag(PLMCompileFormatStyleRemoveFirstParagraphHeadIndent, "RemoveFirstIndent")
      << flag(PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs, "RemoveFirstIndent/@SingleParasOnly")
      << flag(PLMCompileFormatStyleRemoveNextParagraphHeadIndent, "RemoveNextIndent")
      << flag(PLMCompileFormatStyleDeleteText, "DeleteText") << flag(PLMCompileFormatStyleTreatAsRawMarkup, "RawMarkup")
      << flag(PLMCompileFormatStyleMatchRightIndentWithLeft, "MatchRightIndent")
      << cdata(PLMCompileFormatStylePrefixString, "Prefix") << cdata(PLMCompileFormatStyleSuffixString, "Suffix")
      << cdata(PLMCompileFormatStyleParagraphPrefixString, "ParaPrefix")
      << cdata(PLMCompileFormatStyleParagraphSuffixString, "ParaSuffix")
      << plain(PLMCompileFormatStyleCSSClassName, "CSSClassName")
      << plain(PLMCompileFormatStyleOverrideName, "OverrideName");
    return t;
}

// Gathers the entries of all four tables into one lookup by key. The hash holds pointers and no
// copies, which works because the lists are constant statics whose elements never move. It also
// calls the accessors and not the make functions, since a list returned by one of those would be
// gone when this function ends and leave the pointers dangling. Calling option() from here would
// start the same static again while it is still being initialized.
QHash<QString, const PLMCompileFormatOption*> makeIndex()
{
    QHash<QString, const PLMCompileFormatOption*> index;
    // A key present in two tables would end up pointing at the entry of the later one, because
    // insert() replaces an existing value. Keys therefore need to be unique across all four tables
    // and not just within their own.
    for (const QList<PLMCompileFormatOption>* table :
        {&PLMCompileFormatOptionTable::formatOptions(), &PLMCompileFormatOptionTable::sectionLayoutOptions(),
            &PLMCompileFormatOptionTable::separatorOptions(), &PLMCompileFormatOptionTable::styleOptions()}) {
        // The loop variable has to be a reference: its address is stored, and a copy would cease
        // to exist after each pass.
        for (const PLMCompileFormatOption& option : *table)
            index.insert(option.key, &option);
    }
    return index;
}

} // namespace compileformatoptiontable

// Works out the default from readDefaultKind and looks at readDefaultValue only for Kind::Value.
// An invalid result is a normal outcome, so callers have to check isValid() before they convert
// it.
QVariant PLMCompileFormatOption::readDefault() const
{
    // There is no default label, which lets the compiler warn when a new kind is added to the
    // enumeration but not handled here.
    switch (readDefaultKind) {
    case PLMCompileFormatReadDefault::Value:
        // Can still be invalid, namely for an entry built without a default, such as
        // "SeparatorSettings/FolderSeparators".
        return readDefaultValue;
    case PLMCompileFormatReadDefault::NotStored:
        // An invalid QVariant means that there is no value, which differs from a valid one holding
        // false, 0 or an empty list.
        return {};
    case PLMCompileFormatReadDefault::UserFont:
        // Asked for at each call and not kept in the table, so the result is whatever FontManager
        // returns at that moment.
        return platform::FontManager::userFont();
    case PLMCompileFormatReadDefault::SystemFont12:
        return platform::FontManager::systemFont(12);
    case PLMCompileFormatReadDefault::BlueColor:
        return QColor(Qt::blue);
    case PLMCompileFormatReadDefault::DefaultPrintSettings:
        // Built anew for every call, so a caller that changes its copy does not affect the next
        // default.
        return PLMCompileFormatOptionTable::defaultPrintSettings();
    }
    // Reached only if readDefaultKind holds a number that is not one of the enumerators; such an
    // entry is treated as having no default.
    return {};
}

// Depends on the form alone, so it gives an answer even where readDefault() returns an invalid
// value. For a Kind::NotStored integer it still reports qint64.
QMetaType PLMCompileFormatOption::valueType() const
{
    return PLMCompileFormatOptionTable::valueTypeForForm(form);
}

namespace PLMCompileFormatOptionTable {

// Returns a reference to the one shared list, which remains valid until the program shuts down.
const QList<PLMCompileFormatOption>& formatOptions()
{
    // A static local is initialized once, on the first call, and C++ makes other threads wait
    // until that is done. Building the list this late also means that the key constants are not
    // read by this code during program start.
    static const QList<PLMCompileFormatOption> table = compileformatoptiontable::makeFormatOptions();
    return table;
}

// Built separately from the format table, so asking for one does not create the other.
const QList<PLMCompileFormatOption>& sectionLayoutOptions()
{
    static const QList<PLMCompileFormatOption> table = compileformatoptiontable::makeSectionLayoutOptions();
    return table;
}

// The order of the returned list is that of makeSeparatorOptions(), and the list cannot be changed
// through the const reference.
const QList<PLMCompileFormatOption>& separatorOptions()
{
    static const QList<PLMCompileFormatOption> table = compileformatoptiontable::makeSeparatorOptions();
    return table;
}

// Holds two entries with the path "@FontChange", so a loop over this list meets that attribute
// twice, once for each key.
const QList<PLMCompileFormatOption>& styleOptions()
{
    static const QList<PLMCompileFormatOption> table = compileformatoptiontable::makeStyleOptions();
    return table;
}

// Finds an option by key in any of the four tables and throws if there is none, so a returned
// reference always points at a real entry. Callers may keep the reference, as the entry lives in a
// static table. The result does not say which table it came from, which matters because three of
// them use relative paths.
const PLMCompileFormatOption& option(const QString& key)
{
    // The first call builds the index and, through it, whichever of the four tables do not exist
    // yet. The tables are complete before the index is, and statics are destroyed in reverse
    // order, so the index goes away before the entries it points to.
    static const QHash<QString, const PLMCompileFormatOption*> index = compileformatoptiontable::makeIndex();
    // For an unknown key value() returns a default-constructed pointer, which is null, and adds
    // nothing to the hash.
    const PLMCompileFormatOption* found = index.value(key);
    // An unknown key is reported as an error and not answered with an empty entry, so a misspelled
    // key shows up at the first lookup with its name in the message.
    if (!found)
        throw platform::Exception(
            QStringLiteral("NSInvalidArgumentException"), QStringLiteral("No compile format option named %1").arg(key));
    return *found;
}

// Lists the keys of the format table that lie below a path, at any depth and in table order. The
// option at the path itself is left out: "Tables/StitchTables" returns the keys for @RestrictWidth
// and @BlankRowBetween but not PLMCompileFormatStitchTablesTogether, whereas "Tables" returns all
// three and the two image options.
QStringList keysUnder(const QString& path)
{
    QStringList keys;
    // The added slash makes the match end at a whole step, so "Layout" cannot match a longer name
    // that merely begins with it. It also means that the argument must not end in a slash, and
    // that an empty path becomes "/" and matches nothing, as no place in the table starts with
    // one.
    const QString prefix = path + QLatin1Char('/');
    for (const PLMCompileFormatOption& option : formatOptions()) {
        if (option.place.startsWith(prefix))
            keys.append(option.key);
    }
    // Empty when no option lies below the path; unlike option(), an unknown path raises no error.
    return keys;
}

// Used by readDefault() for Kind::DefaultPrintSettings and can also be called directly. The
// QVariant holds a platform::PrintInfo, the type valueTypeForForm() gives for Form::PrintSettings.
QVariant defaultPrintSettings()
{
    // Only the paper name is set here; every other setting keeps what the PrintInfo constructor
    // gives it.
    platform::PrintInfo printInfo;
    printInfo.setPaperName(QStringLiteral("Letter"));
    return QVariant::fromValue(printInfo);
}

// Gives the type a value has in memory, which several written forms can share. The defaults passed
// to the helpers have to agree with this mapping, so a change to one case also calls for a look at
// the helper that uses the form.
QMetaType valueTypeForForm(PLMCompileFormatValueForm form)
{
    using Form = PLMCompileFormatValueForm;
    // As in readDefault(), leaving out a default label allows a compiler warning when a new form
    // is not handled.
    switch (form) {
    case Form::Boolean:
    case Form::InvertedBoolean:
    case Form::OnOff:
        // How a boolean is written, inverted or as on/off, is a matter for the document alone; all
        // three forms are a plain bool in memory.
        return QMetaType::fromType<bool>();
    case Form::Integer:
    case Form::ValueName:
        // A named value is kept as its number, so it has the same type as an integer and named()
        // must supply a numeric default.
        return QMetaType::fromType<qint64>();
    case Form::Real:
        return QMetaType::fromType<double>();
    case Form::PlainText:
    case Form::RawText:
    case Form::CDATAText:
        // The three text forms differ in how they are written and not in what they hold.
        return QMetaType::fromType<QString>();
    case Form::Font:
        return QMetaType::fromType<QFont>();
    case Form::TextAttributes:
        return QMetaType::fromType<platform::Attributes>();
    case Form::RichText:
        return QMetaType::fromType<platform::AttributedString>();
    case Form::Color:
        return QMetaType::fromType<QColor>();
    case Form::PrintSettings:
        return QMetaType::fromType<platform::PrintInfo>();
    case Form::FileTypes:
    case Form::Records:
        // File types share the list type with records, and both start from an empty list in the
        // tables.
        return QMetaType::fromType<QVariantList>();
    case Form::Record:
        // One record is a map and a list of records is a QVariantList, so the two forms cannot
        // stand in for each other.
        return QMetaType::fromType<QVariantMap>();
    }
    // An invalid QMetaType is the answer for a number outside the enumeration, so isValid() on the
    // result shows whether the form was known.
    return {};
}

} // namespace PLMCompileFormatOptionTable
