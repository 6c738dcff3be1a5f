// The sections of a compile format file: what reading stores for missing, older and odd content, and what
// writing leaves out or keeps.
#include "CompileFormatTestSupport.h"

#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QUrl>
#include <functional>

using namespace compileformattest;

namespace {

QVariantMap readSections(const QString& sections)
{
    // A refused file becomes an empty map. Callers can tell it from a file that was read, because
    // a read format holds at least its identifier.
    const std::optional<QVariantMap> read = readFormatData(formatFileWithSections(sections));
    return read.value_or(QVariantMap());
}

} // namespace

TEST_F(CompileFormatTest, ARootWithOnlyAnIdentifierTakesTheReadDefaultsAndElseTheEmptyFormat)
{
    const std::optional<QVariantMap> read = readFormatData("<CompileFormat ID=\"ONLY\"/>");
    ASSERT_TRUE(read);

    // Every key a section reader stores takes its read default; a missing PostProcessing section stores
    // nothing; everything else comes from the empty format options.
    QVariantMap expected = PLMCompileDraftHelper::emptyCompileFormatOptions();
    // The expected map is built in layers, and each insert replaces the value of the layer before.
    // An option without a read default keeps what the empty format gives it, so this loop has to
    // run before the explicit values below.
    for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::formatOptions()) {
        const QVariant readDefault = option.readDefault();
        if (readDefault.isValid() && !option.place.startsWith(QLatin1String("PostProcessing")))
            expected.insert(option.key, readDefault);
    }
    expected.insert(PLMCompileFormatIdentifier, QStringLiteral("ONLY"));
    expected.insert(PLMCompileFormatName, QStringLiteral("Untitled Format"));
    expected.insert(
        PLMCompileFormatMultiMarkdownMetaData, QVariantList {PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder()});
    // The two default separator records differ only in their identifier. Each is complete even
    // though the file has no separator element, with one read default for each entry of the
    // separator table.
    for (const auto& [key, identifier] :
        {std::pair {PLMCompileFormatFolderDefaultSeparatorSettings, "DEFAULT_FOLDER_SEPARATOR"},
            std::pair {PLMCompileFormatTextDefaultSeparatorSettings, "DEFAULT_TEXT_SEPARATOR"}}) {
        QVariantMap record {{PLMSectionLayoutIdentifier, QString::fromLatin1(identifier)}};
        for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::separatorOptions())
            record.insert(option.key, option.readDefault());
        expected.insert(key, record);
    }
    EXPECT_TRUE(optionsEqual(expected, *read));

    // The values the reader gives, spelled out.
    const QVariantMap folder = read->value(PLMCompileFormatFolderDefaultSeparatorSettings).toMap();
    // The expected map above comes from the same table, so a wrong default in the table could
    // agree with itself. These literals pin the values independently: 1 for both separator types,
    // 600.0 for the table image width, -1 for the first regular page.
    EXPECT_EQ(folder.value(PLMSeparatorBeforeSectionType), QVariant(qint64(1)));
    EXPECT_EQ(folder.value(PLMSeparatorBetweenSectionsType), QVariant(qint64(1)));
    EXPECT_EQ(read->value(PLMCompileFormatTableImagesMaxWidth), QVariant(600.0));
    EXPECT_EQ(read->value(PLMCompileFormatFootnotesAvoidWidowsAndOrphans), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatAllowFootnotesToSplitAcrossPages), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatKeepFootnotesAtBottomOfPage), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatFirstPageForRegularHeaderAndFooter), QVariant(qint64(-1)));
    EXPECT_EQ(read->value(PLMCompileFormatPrintInfo).value<platform::PrintInfo>().scalingFactor(), 1.0);
    EXPECT_EQ(read->value(PLMCompileFormatScreenplayMoreText), QVariant(QString("")));
    EXPECT_EQ(read->value(PLMCompileFormatPostProcessOption), QVariant(qint64(0)));
    // A missing style identifier stays absent from the map and is not stored as an empty string.
    EXPECT_FALSE(read->contains(PLMCompileFormatPageTitleStyleID));
}

// Reading: the value one key takes from a file holding the sections.
TEST_F(CompileFormatTest, SectionsReadTheirMissingOlderAndOddContent)
{
    // The template puts a case's text inside the Footnotes element. With an empty argument the
    // element is still there but has no children, which is not the same input as leaving out the
    // whole section.
    const QString footnotes = QStringLiteral("<FootnotesAndComments><Footnotes>%1</Footnotes></FootnotesAndComments>");
    // Missing and unreadable content are different cases. ConvertToImages without MaxWidth gives
    // 600.0, while MaxWidth "wide" gives 0.0. Unknown names fall back to a fixed value, as with
    // "Dotted", which reads as 0, and a colour with two components, "0 1", reads as blue. Known
    // names match in other letter cases, so "CENTER" gives 3.
    const struct {
        // Each text is one or more complete sections, which are wrapped into a format file before
        // reading. The styles case holds three styles, of which only the first survives: one of
        // the others has an empty name and the last has none.
        QString sections;
        // Only this key is compared, so a case says nothing about what else its sections change.
        // Where one input affects two keys, as the empty Columns element does with 2 columns and a
        // gap of 360 twips (18 points), it appears twice.
        QString key;
        // An invalid QVariant stands for a key that reading leaves unset, as for the empty
        // PageTitleStyleID element.
        QVariant expected;
    } cases[] = {
        // SupportedTypes: duplicates once, unknown text as print.
        {"<SupportedTypes><Type>rtf</Type><Type>RTF</Type><Type>bogus</Type><Type/></SupportedTypes>",
            PLMCompileFormatSupportedFileTypes, fileTypes({2, 0})},
        // Styles: a character style has no paragraph prefix.
        {"<Styles><Style Name=\"Code\" ID=\"C1\" Type=\"char\" FontChange=\"SIZE\"><ParaPrefix>x</ParaPrefix></Style>"
         "<Style Name=\"\" ID=\"C2\"/><Style ID=\"C3\"/></Styles>",
            PLMCompileFormatStyles,
            QVariantList {QVariantMap {{PLMCompileFormatStyleName, QStringLiteral("Code")},
                {PLMCompileFormatStyleIdentifier, QStringLiteral("C1")}, {PLMCompileFormatStyleType, qint64(1)},
                {PLMCompileFormatStyleAffectsFont, false}, {PLMCompileFormatStyleAffectsFontSize, true},
                {PLMCompileFormatStyleAttributes, QVariant::fromValue(platform::Attributes())},
                {PLMCompileFormatStyleRemoveFirstParagraphHeadIndent, false},
                {PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs, false},
                {PLMCompileFormatStyleRemoveNextParagraphHeadIndent, false}, {PLMCompileFormatStyleDeleteText, false},
                {PLMCompileFormatStyleTreatAsRawMarkup, false}, {PLMCompileFormatStyleMatchRightIndentWithLeft, false},
                {PLMCompileFormatStylePrefixString, QString("")}, {PLMCompileFormatStyleSuffixString, QString("")},
                {PLMCompileFormatStyleParagraphPrefixString, QString("")},
                {PLMCompileFormatStyleParagraphSuffixString, QString("")},
                {PLMCompileFormatStyleCSSClassName, QString("")}, {PLMCompileFormatStyleOverrideName, QString("")}}}},
        // Layout and Transformations.
        {"<Layout><Scriptwriting/></Layout>", PLMCompileFormatScreenplayContdText, QString("")},
        {"<Layout><BlankLineSeparator State=\"ON\">#</BlankLineSeparator></Layout>",
            PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages, true},
        {"<Transformations><PlainTextConversion>script+MARGIN</PlainTextConversion></Transformations>",
            PLMCompileFormatPlainTextConversionType, qint64(3)},
        {"<Transformations><PlainTextConversion>Stanzas</PlainTextConversion></Transformations>",
            PLMCompileFormatPlainTextConversionType, qint64(0)},
        {"<Transformations/>", PLMCompileFormatOutlineIndentWidth, 0.0},
        {"<Transformations/>", PLMCompileFormatAddIndentPerOutlineLevel, false},
        {"<Tables><ConvertToImages>Yes</ConvertToImages></Tables>", PLMCompileFormatTableImagesMaxWidth, 600.0},
        {"<Tables><ConvertToImages MaxWidth=\"wide\">Yes</ConvertToImages></Tables>",
            PLMCompileFormatTableImagesMaxWidth, 0.0},
        // FootnotesAndComments.
        {footnotes.arg("<DividerStyle>CENTER</DividerStyle>"), PLMCompileFormatFootnoteSeparatorStyle, qint64(3)},
        {footnotes.arg("<DividerStyle>Dotted</DividerStyle>"), PLMCompileFormatFootnoteSeparatorStyle, qint64(0)},
        {footnotes.arg("<EndnoteStyle>upper-roman</EndnoteStyle>"), PLMCompileFormatEndnotesStyle, qint64(4)},
        {footnotes.arg("<PageRestart>Yes</PageRestart>"), PLMCompileFormatRTFFootnotesRestartOption, qint64(1)},
        {footnotes.arg("<PageRestart>Yes</PageRestart><Numbering>bysection</Numbering>"),
            PLMCompileFormatRTFFootnotesRestartOption, qint64(2)},
        {footnotes.arg(""), PLMCompileFormatFootnotesAvoidWidowsAndOrphans, true},
        {footnotes.arg("<KeepAtBottomOfPage>No</KeepAtBottomOfPage>"), PLMCompileFormatKeepFootnotesAtBottomOfPage,
            false},
        {footnotes.arg("<FootnotesStyleID>S1</FootnotesStyleID>"), PLMCompileFormatFootnotesStyleIdentifier,
            QStringLiteral("S1")},
        // PageSettings.
        {"<PageSettings><Margins Units=\"picas\"/></PageSettings>", PLMCompileFormatPageMarginUnits, qint64(2)},
        {"<PageSettings><Margins/></PageSettings>", PLMCompileFormatPageHeaderAndFooterRespectPrintableArea, true},
        {"<PageSettings><Margins RespectPrinterBounds=\"No\"/></PageSettings>",
            PLMCompileFormatPageHeaderAndFooterRespectPrintableArea, false},
        {"<PageSettings><Margins><Top>2.5</Top><Left>x</Left></Margins></PageSettings>", PLMCompileFormatPageTopMargin,
            2.5},
        {"<PageSettings><Margins><Left>x</Left></Margins></PageSettings>", PLMCompileFormatPageLeftMargin, 0.0},
        // PrintPDF.
        {"<PrintPDF><ConvertPDFToPDFX3>Yes</ConvertPDFToPDFX3></PrintPDF>", PLMCompileFormatPDFConvertToGenericPDFX1a,
            true},
        {"<PrintPDF><ConvertPDFToPDFX1a>No</ConvertPDFToPDFX1a><ConvertPDFToPDFX3>Yes</ConvertPDFToPDFX3></PrintPDF>",
            PLMCompileFormatPDFConvertToGenericPDFX1a, false},
        {"<PrintPDF><InternalLinkColor>0 1</InternalLinkColor></PrintPDF>", PLMCompileFormatPDFInternalLinkColor,
            QColor(Qt::blue)},
        // RTF, HTML, PlainText.
        {"<RTF><Columns/></RTF>", PLMCompileFormatRTFNumberOfColumns, qint64(2)},
        {"<RTF><Columns/></RTF>", PLMCompileFormatRTFSpaceBetweenColumnsInTwips, qint64(360)},
        {"<RTF><Columns Location=\"AFTERFRONTMATTER\"/></RTF>", PLMCompileFormatRTFColumnsStartLocation, qint64(2)},
        {"<HTML><UseCenteredBodyTable>Yes</UseCenteredBodyTable></HTML>", PLMCompileFormatHTMLBodyTableWidth,
            qint64(600)},
        {"<PlainText><Extension/></PlainText>", PLMCompileFormatPlainTextExtension, QString("")},
        // MMD and post-processing.
        {"<MMD><LaTeXDocumentClass>tufte book</LaTeXDocumentClass></MMD>", PLMCompileFormatMMDLaTeXDocumentClass,
            qint64(5)},
        {"<MMD><LaTeXDocumentClass>Tufte-Book</LaTeXDocumentClass></MMD>", PLMCompileFormatMMDLaTeXDocumentClass,
            qint64(3)},
        {"<MMD><PageTitleStyleID/></MMD>", PLMCompileFormatPageTitleStyleID, QVariant()},
        {"<MMD><CommandLineCustom Enabled=\"Yes\" Type=\"Script\"><Script>run</Script></CommandLineCustom></MMD>",
            PLMCompileFormatPostProcessScript, QStringLiteral("run")},
        {"<MMD><CommandLineCustom Enabled=\"Yes\"/></MMD><PostProcessing Enabled=\"No\"/>",
            PLMCompileFormatUsesPostProcessing, false},
        {"<PostProcessing/>", PLMCompileFormatPostProcessOption, qint64(1)},
        {"<PostProcessing Type=\"script\"/>", PLMCompileFormatPostProcessOption, qint64(0)},
        {"<PostProcessing PostProcess=\"Yes\"/>", PLMCompileFormatUsesPostProcessing, true},
        // EBookSettings.
        {"<EBookSettings><CSS Source=\"aPPendCUSTOM\"/></EBookSettings>", PLMCompileFormatEBookCSSSource, qint64(2)},
        {"<EBookSettings/>", PLMCompileFormatEBookCreateCSSStylesForDirectFormatting, true},
        {"<EBookSettings/>", PLMCompileFormatEPubVersion, qint64(2)},
        {"<EBookSettings/>", PLMCompileFormatKindleBulletsCSSStyle, qint64(1)},
        {"<EBookSettings><TablesAndLists><KindleListStyle>Chicago</KindleListStyle></TablesAndLists></EBookSettings>",
            PLMCompileFormatKindleNumberedListCSSStyle, qint64(5)},
        {"<EBookSettings><TablesAndLists><TableStyle>Zebra</TableStyle></TablesAndLists></EBookSettings>",
            PLMCompileFormatEBookTableCSSStyle, qint64(0)},
        {"<EBookSettings><ScriptSettings>p {}</ScriptSettings></EBookSettings>", PLMCompileFormatEBookScriptCSS,
            QStringLiteral("p {}")},
    };
    // Several cases fix which form wins when an older and a newer one meet. PageRestart alone
    // gives restart option 1, but with Numbering "bysection" beside it the result is 2.
    // ConvertPDFToPDFX3 counts as PDF/X-1a only while ConvertPDFToPDFX1a is missing, so No and Yes
    // together give false. In the same way a PostProcessing section that is off overrides an
    // enabled CommandLineCustom.
    for (const auto& [sections, key, expected] : cases) {
        const QVariantMap read = readSections(sections);
        // Without this guard a refused file would give an empty map, and a case that expects an
        // unset key would then pass for the wrong reason.
        ASSERT_FALSE(read.isEmpty()) << sections.toStdString();
        // The single value is wrapped in a map on both sides so that it goes through the same
        // comparison as whole dictionaries.
        EXPECT_TRUE(optionsEqual({{key, expected}}, {{key, read.value(key)}})) << sections.toStdString();
    }
}

TEST_F(CompileFormatTest, MetadataRowsHoldExactlyOneProjectMetadataRow)
{
    // The placeholder row marks where the project's own metadata goes among the rows. Reading
    // appends one when the file has none, and otherwise keeps the first at its place and drops the
    // rest: placeholder, Title, placeholder, placeholder becomes placeholder, Title.
    const QVariantMap placeholder = PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder();
    const QVariantMap title {
        {PLMMetaDataRowKeyKey, QStringLiteral("Title")}, {PLMMetaDataRowDataKey, QStringLiteral("T")}};
    // The attribute is in lower case here although the writer produces "Yes", so the reader has to
    // accept both.
    const QString holder = QStringLiteral("<Value IsProjectMetaDataPlaceholder=\"yes\"/>");
    const struct {
        QString metaData;
        QVariantList expected;
    } cases[] = {
        {"", {placeholder}},
        {"<MetaData><Value Key=\"Title\">T</Value></MetaData>", {title, placeholder}},
        {"<MetaData>" + holder + "<Value Key=\"Title\">T</Value>" + holder + holder + "</MetaData>",
            {placeholder, title}},
    };
    for (const auto& [metaData, expected] : cases)
        EXPECT_TRUE(optionsEqual({{"rows", expected}},
            {{"rows", readSections("<MMD>" + metaData + "</MMD>").value(PLMCompileFormatMultiMarkdownMetaData)}}))
            << metaData.toStdString();
}

// Writing: the text a changed option gives in the file, and what it leaves out.
TEST_F(CompileFormatTest, SectionsWriteOnlyWhatTheirOptionsAsk)
{
    using Change = std::function<void(QVariantMap&)>;
    // Each case edits a copy of the Default options and then looks for pieces of text in the
    // written file. Values outside a known range are written as a valid name, so numbering style 9
    // becomes Arabic and LaTeX class 8 becomes Memoir, while a header margin of -2.0 leaves its
    // element out.
    const struct {
        const char* name;
        Change change;
        // These are plain substrings and not parsed elements, so spacing, attribute order and
        // letter case all count.
        QStringList present;
        // Some entries stop before the closing bracket, such as "<CSS Source", so that they match
        // whatever value or attributes would follow.
        QStringList absent;
    } cases[] = {
        {"Default", [](QVariantMap&) {},
            {"<StandardHeader/>", "<Extension/>", "<AvoidWidowsAndOrphans>Yes</AvoidWidowsAndOrphans>",
                "<FirstRegularPage>-1</FirstRegularPage>", "<TableStyle>Basic</TableStyle>",
                "<Value IsProjectMetaDataPlaceholder=\"Yes\"/>", "<PostProcessing Enabled=\"No\" Type=\"Script\"/>",
                "<ScriptSettings"},
            {"<CSS Source", "<HeaderMargin>", "<FullPageImageWidth>0", "<Replacements", "<Styles"}},
        {"negative header margin", [](QVariantMap& o) { o.insert(PLMCompileFormatPageHeaderMargin, -2.0); }, {},
            {"<HeaderMargin>"}},
        {"no first regular page", [](QVariantMap& o) { o.remove(PLMCompileFormatFirstPageForRegularHeaderAndFooter); },
            {"<FirstRegularPage>0</FirstRegularPage>"}, {}},
        {"numbering style out of range", [](QVariantMap& o) { o.insert(PLMCompileFormatFootnotesStyle, qint64(9)); },
            {"<FootnoteStyle>Arabic</FootnoteStyle>"}, {}},
        {"recto-verso setting 5",
            [](QVariantMap& o) {
                // The list and the map taken from the QVariant are copies. The changed layout must
                // be put back into the list, and the list back into the options, or the change
                // would be lost.
                QVariantList layouts = o.value(PLMCompileFormatSectionLayouts).toList();
                QVariantMap layout = layouts.first().toMap();
                // Setting 5 is expressed as a SectionControl of type Verso with the text "No", and
                // no element for the next section goes with it.
                layout.insert(PLMSectionRectoVersoSetting, qint64(5));
                layouts.replace(0, layout);
                o.insert(PLMCompileFormatSectionLayouts, layouts);
            },
            {"<SectionControl Type=\"Verso\">No</SectionControl>"}, {"<NextSectionControl"}},
        {"script formats off",
            [](QVariantMap& o) {
                // Both flags are switched off and both fonts removed, so nothing is left to store
                // and the ScriptFormats element must be missing, not written empty.
                o.insert(PLMCompileFormatFDXBreakDialogueAndActionAtSentences, false);
                o.insert(PLMCompileFormatFDXIncludeRevisionColors, false);
                o.remove(PLMCompileFormatFDXSummaryFont);
                o.remove(PLMCompileFormatFDXScriptNoteFont);
            },
            {}, {"<ScriptFormats"}},
        {"latex class out of range", [](QVariantMap& o) { o.insert(PLMCompileFormatMMDLaTeXDocumentClass, qint64(8)); },
            {"<LaTeXDocumentClass>Memoir</LaTeXDocumentClass>"}, {}},
    };
    for (const auto& [name, change, present, absent] : cases) {
        // The options are built afresh for each case, so that one change cannot leak into the
        // next.
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        change(options);
        const QByteArray data = formatFileData(options);
        for (const QString& text : present)
            EXPECT_TRUE(data.contains(text.toUtf8())) << name << ": " << text.toStdString();
        for (const QString& text : absent)
            EXPECT_FALSE(data.contains(text.toUtf8())) << name << ": " << text.toStdString();
    }
}

// Round trips that lost an option before: PDF/X-1a with every other print option off, and the
// newlines-only flag of an empty inline prefix separator.
TEST_F(CompileFormatTest, OptionsThatUsedToBeLostSurviveARoundTrip)
{
    // The options start from the Default format and then lose the other print settings, so that
    // PDF/X-1a is the only thing left that can cause a PrintPDF section to be written.
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    for (const QString& key : {PLMCompileFormatOptimizesForPrintOnDemand, PLMCompileFormatColorPrintedHyperlinks,
             PLMCompileFormatPDFExportGeneratesOutline, PLMCompileFormatPDFUnderlineInternalLinks,
             PLMCompileFormatPDFExportColorInternalLinks})
        options.insert(key, false);
    // The colour is removed and not set to a value, so the file holds no colour element. The last
    // check of this test expects the reader to supply blue in its place.
    options.remove(PLMCompileFormatPDFInternalLinkColor);
    options.insert(PLMCompileFormatPDFConvertToGenericPDFX1a, true);
    // An empty separator has no text to write, so the newlines-only flag has to be enough to get
    // the element into the file.
    options.insert(PLMCompileFormatInlinePrefixSeparator, QString(""));
    options.insert(PLMCompileFormatOverridePrefixSeparatorInInlineLinks, false);
    options.insert(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, true);

    const QByteArray data = formatFileData(options);
    // The text runs from the opening to the closing tag of the section, so it also shows that no
    // other print option was written between them.
    EXPECT_TRUE(data.contains("<PrintPDF>\n        <ConvertPDFToPDFX1a>Yes</ConvertPDFToPDFX1a>\n    </PrintPDF>"));
    // The element is self-closing: the flag travels as an attribute and the empty separator as the
    // lack of content.
    EXPECT_TRUE(data.contains("<PrefixSeparator NewlinesOnly=\"Yes\"/>"));
    const std::optional<QVariantMap> read = readFormatData(data);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(PLMCompileFormatPDFConvertToGenericPDFX1a), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatPDFInternalLinkColor), QVariant(QColor(Qt::blue)));
}

TEST_F(CompileFormatTest, AnOlderFormatReadsIntoCompleteOptionsAndIsWrittenInTheCurrentForm)
{
    // The sample is copied first and read through its URL, so this test covers the path from a
    // file on disk, not just the parsing of bytes.
    const QString path = writeFile(QStringLiteral("Older.plmformat"), readBytes(dataPath("OlderFormat.plmformat")));
    const std::optional<QVariantMap> read
        = PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(path));
    ASSERT_TRUE(read);
    const QVariantMap empty = PLMCompileDraftHelper::emptyCompileFormatOptions();
    // Completeness means that the keys of the empty format are all present, whatever the older
    // file left out, so code that uses the options need not expect gaps in that set.
    for (const QString& key : empty.keys())
        EXPECT_TRUE(read->contains(key)) << key.toStdString();
    EXPECT_EQ(read->value(PLMCompileFormatName), QVariant(QStringLiteral("Manuscript (older)")));
    EXPECT_EQ(read->value(PLMCompileFormatRTFFootnotesRestartOption), QVariant(qint64(1)));
    EXPECT_EQ(read->value(PLMCompileFormatPDFConvertToGenericPDFX1a), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatUsesPostProcessing), QVariant(true));
    EXPECT_EQ(read->value(PLMCompileFormatPostProcessOption), QVariant(qint64(0)));
    EXPECT_EQ(read->value(PLMCompileFormatPostProcessScript), QVariant(QStringLiteral("pandoc \"<$inputfile>\"")));
    const QVariantList layouts = read->value(PLMCompileFormatSectionLayouts).toList();
    // The size is asserted first because at() must not be called with an index outside the list.
    ASSERT_EQ(layouts.size(), 2);
    const QVariantMap chapter = layouts.at(0).toMap();
    EXPECT_EQ(chapter.value(PLMMMDNumberOfHashes), QVariant(qint64(2)));
    EXPECT_EQ(chapter.value(PLMSectionLayoutName), QVariant(QStringLiteral("Untitled Layout")));
    // Only the characters of the prefix are compared; its attributes are not part of this check.
    EXPECT_EQ(chapter.value(PLMSectionLayoutPrefixText).value<platform::AttributedString>().string(),
        QStringLiteral("Chapter"));
    EXPECT_EQ(chapter.value(PLMUppercaseFirstWordsIgnoresPageBreaks), QVariant(true));
    EXPECT_EQ(chapter.value(PLMMMDPlacesTitlePrefixInsideHashes), QVariant(false));
    EXPECT_EQ(chapter.value(PLMSectionRectoVersoSetting), QVariant(qint64(1)));
    // The second layout takes the opposite value for some settings of the first: its name is empty
    // instead of "Untitled Layout", its hash count is -1 instead of 2, and its page break flag is
    // false instead of true.
    const QVariantMap scene = layouts.at(1).toMap();
    EXPECT_EQ(scene.value(PLMSectionLayoutName), QVariant(QString("")));
    EXPECT_EQ(scene.value(PLMMMDNumberOfHashes), QVariant(qint64(-1)));
    EXPECT_EQ(scene.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting), QVariant(true));
    EXPECT_EQ(scene.value(PLMSectionLayoutOverridePreserveUncommonAlignment), QVariant(true));
    EXPECT_EQ(scene.value(PLMBlankLineSeparatorSkipsBlankLinesWithStyles), QVariant(true));
    EXPECT_EQ(scene.value(PLMUppercaseFirstWordsIgnoresPageBreaks), QVariant(false));

    // Written in the current form, without the older names; after that first rewrite it reads and writes
    // unchanged (the empty layout name is not written and reads back as "Untitled Layout"; the plain prefix
    // is written as formatted text).
    const QByteArray written = formatFileData(*read);
    // The equals sign in "PostProcess=" limits the search to the attribute. Without it the text
    // would also match the PostProcessing element, which is part of the current form.
    for (const char* older : {"PageRestart", "ConvertPDFToPDFX3", "MMDHasCount", "CommandLineCustom", "PostProcess="})
        EXPECT_FALSE(written.contains(older)) << older;
    // This is the restart option 1 checked above, now written by name.
    EXPECT_TRUE(written.contains("<Numbering>ByPage</Numbering>"));
    const std::optional<QVariantMap> again = readFormatData(written);
    ASSERT_TRUE(again);
    const QVariantList layoutsAgain = again->value(PLMCompileFormatSectionLayouts).toList();
    EXPECT_EQ(layoutsAgain.at(1).toMap().value(PLMSectionLayoutName), QVariant(QStringLiteral("Untitled Layout")));
    EXPECT_EQ(layoutsAgain.at(0).toMap().value(PLMSectionLayoutPrefixText).value<platform::AttributedString>().string(),
        QStringLiteral("Chapter"));
    const QByteArray current = formatFileData(*again);
    const std::optional<QVariantMap> third = readFormatData(current);
    ASSERT_TRUE(third);
    // Equality is tested between the second and third reading, since the first differs from them
    // in the layout name.
    EXPECT_TRUE(optionsEqual(*again, *third));
    EXPECT_EQ(formatFileData(*third), current);
}

TEST_F(CompileFormatTest, SectionLayoutsReadAndWriteTheirEdgeCases)
{
    // The layouts cover three situations: an empty name, a missing identifier, and a title prefix
    // flag switched off. The blank layout is the base for them all, so what differs is only what
    // is set here.
    QVariantMap nameless = PLMCompileDraftHelper::blankSectionLayout();
    nameless.insert(PLMSectionLayoutName, QString(""));
    nameless.insert(PLMSectionLayoutIdentifier, QStringLiteral("NAMELESS"));
    // This copy inherits the empty name too, so it needs an identifier of its own to be told apart
    // from the first.
    QVariantMap outsideHashes = nameless;
    outsideHashes.insert(PLMSectionLayoutIdentifier, QStringLiteral("OUTSIDE"));
    outsideHashes.insert(PLMMMDPlacesTitlePrefixInsideHashes, false);
    QVariantMap withoutIdentifier = PLMCompileDraftHelper::blankSectionLayout();
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // The layout without an identifier stands in the middle. It gets lost on the way through the
    // file, and the one after it must still arrive, now at index 1.
    options.insert(PLMCompileFormatSectionLayouts, QVariantList {nameless, withoutIdentifier, outsideHashes});

    const QByteArray data = formatFileData(options);
    EXPECT_TRUE(data.contains("<Layout ID=\"NAMELESS\">"));
    // The prefix has no text, yet its element is written because it carries the flag for placing
    // the title prefix inside the hashes.
    EXPECT_TRUE(data.contains("<Prefix HashesInside=\"Yes\"/>"));
    EXPECT_FALSE(data.contains("<MMDHashCount>"));
    const std::optional<QVariantMap> read = readFormatData(data);
    ASSERT_TRUE(read);
    const QVariantList layouts = read->value(PLMCompileFormatSectionLayouts).toList();
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_EQ(layouts.at(0).toMap().value(PLMSectionLayoutName), QVariant(QStringLiteral("Untitled Layout")));
    EXPECT_EQ(layouts.at(1).toMap().value(PLMMMDPlacesTitlePrefixInsideHashes), QVariant(false));

    // A hash count below zero is brought to -1, so -3 reads as -1. AfterPageBreaksOnly has the
    // opposite sense of the key it feeds: "Yes" stores false. RTF without any text gives an empty
    // attributed string, and an element called Section is accepted in place of Layout.
    const struct {
        QString layout;
        QString key;
        QVariant expected;
    } cases[] = {
        {"<Layout ID=\"A\"><Titles><MMDHashCount>-3</MMDHashCount></Titles></Layout>", PLMMMDNumberOfHashes,
            qint64(-1)},
        {"<Layout ID=\"A\"><UppercasedFirstWords AfterPageBreaksOnly=\"Yes\">2</UppercasedFirstWords></Layout>",
            PLMUppercaseFirstWordsIgnoresPageBreaks, false},
        {"<Layout ID=\"A\"><RectoVersoControl><NextSectionControl Type=\"VERSO\">Yes</NextSectionControl>"
         "</RectoVersoControl></Layout>",
            PLMNextSectionRectoVersoSetting, qint64(1)},
        {"<Layout ID=\"A\"><Suffix>{\\rtf1\\ansi }</Suffix></Layout>", PLMSectionLayoutSuffixText,
            QVariant::fromValue(platform::AttributedString())},
        {"<Layout ID=\"A\"><Formatting FlattenIndents=\"afterotherELEMENTS\"/></Layout>",
            PLMSectionLayoutHeadIndentsOverrideType, qint64(3)},
        {"<Layout ID=\"A\"><Formatting/></Layout>", PLMTitleAttributes, QVariant::fromValue(platform::Attributes())},
        {"<Layout ID=\"A\"/>", PLMSeparatorUseDefaultSettings, false},
        {"<Layout ID=\"A\"/>", PLMSeparatorBetweenSectionsType, qint64(1)},
        {"<Section ID=\"A\" Name=\"Any name\"/>", PLMSectionLayoutName, QStringLiteral("Any name")},
    };
    for (const auto& [layout, key, expected] : cases) {
        // Each case is followed by a Layout without an identifier, which reading must drop. That
        // is why exactly one layout is expected, and the size is asserted before first() is called
        // on the list.
        const QVariantList read = readSections("<SectionLayouts>" + layout + "<Layout/></SectionLayouts>")
                                      .value(PLMCompileFormatSectionLayouts)
                                      .toList();
        ASSERT_EQ(read.size(), 1) << layout.toStdString();
        EXPECT_TRUE(optionsEqual({{key, expected}}, {{key, read.first().toMap().value(key)}})) << layout.toStdString();
    }
}

TEST_F(CompileFormatTest, ReplacementRowsKeepTheirFlagsAndTexts)
{
    // The variable contains "]]>", the sequence that ends a CDATA section and so cannot appear
    // inside one. The writer has to split it: "a]]" goes into one section and ">b" into the next.
    const QVariantMap row {{PLMReplacementVariableKey, QStringLiteral("a]]>b")},
        {PLMReplacementReplacementKey, QString("")}, {PLMReplacementIgnoreKey, false}, {PLMReplacementRegExKey, true},
        {PLMReplacementCaseSensitiveKey, false}, {PLMReplacementWholeWordKey, true}};
    const platform::XMLElement element
        = PLMProjectCompileSettingsDataManager::replacementsXMLElementFromReplacements_name({row}, "Replacements");
    // Flags that are false are left out, so only RegEx and WholeWord appear. The With element is
    // written even though the replacement is empty, which keeps a row that deletes its match.
    EXPECT_EQ(element.XMLString(platform::XMLNodeOption::PreserveCDATA),
        "<Replacements><Replacement RegEx=\"Yes\" WholeWord=\"Yes\"><Replace><![CDATA[a]]]]><![CDATA[>b]]></Replace>"
        "<With><![CDATA[]]></With></Replacement></Replacements>");
    // Reading has to join the two CDATA sections into "a]]>b" again and to restore the unwritten
    // flags as false, or the rows would not be equal.
    EXPECT_TRUE(optionsEqual({{"rows", QVariantList {row}}},
        {{"rows", PLMProjectCompileSettingsDataManager::replacementsFromXMLElement(element)}}));
    // No rows give a null element, not an empty one.
    EXPECT_TRUE(PLMProjectCompileSettingsDataManager::replacementsXMLElementFromReplacements_name({}, "R").isNull());
}
