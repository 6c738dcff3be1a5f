// Bringing a user's older e-book format up to date when it is read: the supported types, the base
// formatting chosen from the layouts, the indent rules, the MultiMarkdown styles, and the one rewrite of the
// file (never in the program's folder, never over a file the user may not change).
#include "CompileFormatTestSupport.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "support/ExternalTool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

using namespace compileformattest;
using platform::Attributes;

namespace {

// The paragraph style is set even for an indent of 0, but the style identifier is added only when
// one is given. A layout without a style therefore lacks the key altogether instead of holding an
// empty value.
Attributes textAttributes(const QFont& font, double firstLineIndent = 0, const QString& paragraphStyleID = {})
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLineIndent);
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    if (!paragraphStyleID.isEmpty())
        attributes.insert(JXParagraphStyleIDAttributeName, paragraphStyleID);
    return attributes;
}

// Starts from a blank layout and includes its text, which makes it count for the update. The
// identifier is the name in upper case, so two layouts in one test need names that differ in more
// than case.
QVariantMap textLayout(const QString& name, const Attributes& text, qint64 headIndentsOverride = 0)
{
    QVariantMap layout = PLMCompileDraftHelper::blankSectionLayout();
    layout.insert(PLMSectionLayoutName, name);
    layout.insert(PLMSectionLayoutIdentifier, name.toUpper());
    layout.insert(PLMIncludeText, true);
    layout.insert(PLMTextAttributes, QVariant::fromValue(text));
    layout.insert(PLMSectionLayoutHeadIndentsOverrideType, headIndentsOverride);
    return layout;
}

// The options after the update of a legacy e-book format with these layouts and styles (no file is written).
QVariantMap updatedLegacyOptions(const QVariantList& layouts, const QVariantList& styles = {})
{
    QVariantMap options = PLMCompileDraftHelper::emptyCompileFormatOptions();
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    options.insert(PLMCompileFormatStyles, styles);
    PLMCompileFormatDataManager manager;
    // Set by hand because no file is read here. With the flag on, the update treats the options as
    // coming from an older e-book format.
    manager.setLegacyEbookFormat(true);
    // The options are changed in place, and the caller gets the changed map. The address points
    // into a folder that does not exist, so the update has no file there to rewrite.
    manager.modernizeEbookOptionsIfNecessary_atURL(
        options, QUrl::fromLocalFile(QStringLiteral("/nonexistent/x.plmformat")));
    return options;
}

// A missing step in this chain gives a default value and no error: without base attributes, the
// size returned is that of a default QFont.
double baseFontSize(const QVariantMap& options)
{
    return options.value(PLMCompileFormatEBookBaseAttributes)
        .value<Attributes>()
        .value(platform::FontAttributeName)
        .value<QFont>()
        .pointSizeF();
}

QDateTime modificationTime(const QString& path)
{
    // A new QFileInfo for each call, so the time comes from the disk and not from an earlier look
    // at the file.
    return QFileInfo(path).lastModified();
}

void setModificationTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // Changing the time needs an open file, and ReadWrite opens it without cutting its content. A
    // failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

// Reads the same file twice. The first reading updates the options and rewrites the file; the
// second must find nothing left to do, or the file would be rewritten each time it is opened.
TEST_F(CompileFormatTest, AUsersOlderEbookFormatGetsTheModernTypesAndIsRewrittenOnce)
{
    const QByteArray original = readBytes(dataPath("LegacyEbookFormat.plmformat"));
    // The test works on a copy in its own folder, because reading is expected to change the file
    // and the sample data must stay as it is.
    const QString path = writeFile(QStringLiteral("Old E-Book.plmformat"), original);
    const QUrl url = QUrl::fromLocalFile(path);

    PLMCompileFormatDataManager manager;
    ASSERT_TRUE(manager.readFromURL(url));
    // The manager still reports the format as legacy after the update: the flag tells what was
    // read, not what the file holds now.
    EXPECT_TRUE(manager.isLegacyEbookFormat());
    EXPECT_FALSE(manager.containsModernEbookFormat());
    // The older types 12 and 14 keep their place and 11 and 13 follow. Lists are compared in
    // order, so a different sequence would fail.
    EXPECT_EQ(manager.formatCompileOptions().value(PLMCompileFormatSupportedFileTypes),
        QVariant(fileTypes({12, 14, 11, 13})));
    // Read after readFromURL has returned, which shows that the rewrite is part of reading and
    // needs no separate save.
    const QByteArray rewritten = readBytes(path);
    EXPECT_NE(rewritten, original);
    EXPECT_TRUE(rewritten.contains("<Type>epub3</Type>"));
    // The rewrite has to leave this section and the Glossary setting in the file, not just the
    // parts the update deals with.
    EXPECT_TRUE(rewritten.contains("<FutureSection Version=\"9\">"));
    EXPECT_TRUE(rewritten.contains("<Setting Name=\"Glossary\">On</Setting>"));

    // The rewritten file is up to date: reading it again changes nothing.
    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // The old date makes a second rewrite visible even if it wrote the very same bytes, since
    // writing would move the time to the present. Whole seconds keep the comparison free of
    // rounding by the file system.
    setModificationTime(path, past);
    PLMCompileFormatDataManager second;
    ASSERT_TRUE(second.readFromURL(url));
    EXPECT_FALSE(second.isLegacyEbookFormat());
    EXPECT_TRUE(second.containsModernEbookFormat());
    EXPECT_EQ(modificationTime(path), past);
    EXPECT_EQ(readBytes(path), rewritten);
    // Compares the options updated in memory with those read back from the rewritten file, so a
    // value that was changed but not saved would show up here.
    EXPECT_TRUE(optionsEqual(manager.formatCompileOptions(), second.formatCompileOptions()));
}

// The two halves differ in what happens in memory. A format in the program's folder is left as it
// is, while a user's read-only format is updated for use but not written back.
TEST_F(CompileFormatTest, FormatsInTheProgramsFolderOrReadOnlyAreNeverRewritten)
{
    const QByteArray original = readBytes(dataPath("LegacyEbookFormat.plmformat"));

    // A folder beside the test program counts as the program's own place. It is created with a
    // unique name and removed again when this object goes out of scope.
    QTemporaryDir programFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/CompileFormats-XXXXXX"));
    ASSERT_TRUE(programFolder.isValid());
    const QString builtIn = programFolder.filePath(QStringLiteral("Old E-Book.plmformat"));
    QFile file(builtIn);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    // Closing writes out what is still buffered. Without it the manager could read an incomplete
    // file.
    file.close();
    PLMCompileFormatDataManager manager;
    ASSERT_TRUE(manager.readFromURL(QUrl::fromLocalFile(builtIn)));
    EXPECT_TRUE(manager.isBuiltInFormat());
    EXPECT_FALSE(manager.isLegacyEbookFormat());
    // Still the two types of the file: for a built-in format not even the options in memory are
    // brought up to date.
    EXPECT_EQ(manager.formatCompileOptions().value(PLMCompileFormatSupportedFileTypes), QVariant(fileTypes({12, 14})));
    EXPECT_EQ(readBytes(builtIn), original);

    const QString readOnly = writeFile(QStringLiteral("Shared.plmformat"), original);
    // Takes the write permission from everyone, the owner included, before the manager sees the
    // file.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    PLMCompileFormatDataManager user;
    ASSERT_TRUE(user.readFromURL(QUrl::fromLocalFile(readOnly)));
    EXPECT_FALSE(user.isBuiltInFormat());
    // All four types are there although the file could not be changed, so the user can work with
    // the updated format while the bytes on disk stay the same.
    EXPECT_EQ(
        user.formatCompileOptions().value(PLMCompileFormatSupportedFileTypes), QVariant(fileTypes({12, 14, 11, 13})));
    EXPECT_EQ(readBytes(readOnly), original);
}

// Each row gives layouts in a certain order and the font size that shows which of them was chosen.
// The sizes within a row differ wherever the choice is in question, so the size alone identifies
// the winner.
TEST_F(CompileFormatTest, TheEbookBaseFormattingIsTakenFromTheLayoutNearestToPlainTwelvePointText)
{
    // 11 and 13 are both one point away from 12. Pairs of them are ties on size, which lets the
    // rows below test the other rules one at a time.
    const QFont proportional11 = platform::FontManager::userFont(11);
    const QFont proportional13 = platform::FontManager::userFont(13);
    const QFont fixed11 = platform::FontManager::userFixedPitchFont(11);
    // What the font manager returns depends on the fonts installed. Unless one font is
    // proportional and the other fixed pitch, the row about pitch would prove nothing.
    if (platform::FontManager::isFixedPitch(proportional11) || !platform::FontManager::isFixedPitch(fixed11))
        SKIP_OR_FAIL_IN_CI() << "no proportional and fixed-pitch user fonts";
    const QFont proportional12 = platform::FontManager::userFont(12);
    const QFont proportional14 = platform::FontManager::userFont(14);
    const QFont proportional20 = platform::FontManager::userFont(20);

    // At 12 points this layout would win if it counted. The last row expects 20, the size of the
    // only layout that includes its text.
    QVariantMap withoutText = textLayout("Heading", textAttributes(proportional12));
    withoutText.insert(PLMIncludeText, false);
    // Position decides only when nothing else does: 11 before 13 gives 11, but an indent of 18 on
    // the second layout, or a fixed-pitch first one, turns the choice to 13. The name "Section
    // Text" beats closeness, since 20 wins over a 12 on either side.
    const struct {
        const char* name;
        QVariantList layouts;
        double expectedSize;
    } cases[] = {
        {"equally far: the first stays",
            {textLayout("A", textAttributes(proportional11)), textLayout("B", textAttributes(proportional13))}, 11},
        {"equally far: a first-line indent wins",
            {textLayout("A", textAttributes(proportional11)), textLayout("B", textAttributes(proportional13, 18))}, 13},
        {"equally far: proportional over fixed pitch",
            {textLayout("A", textAttributes(fixed11)), textLayout("B", textAttributes(proportional13))}, 13},
        {"nearer to 12, in this order",
            {textLayout("A", textAttributes(proportional12)), textLayout("B", textAttributes(proportional14))}, 12},
        {"nearer to 12, in the other order",
            {textLayout("A", textAttributes(proportional14)), textLayout("B", textAttributes(proportional12))}, 12},
        {"plain \"Section Text\" wins",
            {textLayout("Body", textAttributes(proportional12)),
                textLayout("Section Text", textAttributes(proportional20)),
                textLayout("Later", textAttributes(proportional12))},
            20},
        {"a layout without text is no candidate", {withoutText, textLayout("Body", textAttributes(proportional20))},
            20},
    };
    for (const auto& [name, layouts, expectedSize] : cases) {
        const QVariantMap options = updatedLegacyOptions(layouts);
        EXPECT_EQ(baseFontSize(options), expectedSize) << name;
        // Each layout must hold an explicit false. A missing entry would be an invalid QVariant,
        // which does not equal QVariant(false), so leaving the choice out fails too.
        for (const QVariant& layout : options.value(PLMCompileFormatSectionLayouts).toList())
            EXPECT_EQ(layout.toMap().value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting), QVariant(false))
                << name;
    }

    // The base formatting keeps no style identifiers.
    const QVariantMap styled
        = updatedLegacyOptions({textLayout("Body", textAttributes(proportional12, 0, "STYLE-ID"))});
    // The layout's font is taken over but its paragraph style identifier is not, so the base
    // formatting is not tied to one of the format's styles.
    const Attributes base = styled.value(PLMCompileFormatEBookBaseAttributes).value<Attributes>();
    EXPECT_FALSE(base.contains(JXParagraphStyleIDAttributeName));
    EXPECT_TRUE(base.contains(platform::FontAttributeName));
}

// The rules belong to the format as a whole, so they are gathered over all layouts that include
// text. Override values 1 and 2 together switch on three of the four rules, and a single 3
// switches on all four.
TEST_F(CompileFormatTest, LegacyUpdateSetsTheIndentRulesFromTheLayoutsWithText)
{
    const QFont font = platform::FontManager::userFont(12);
    // The value 3 would turn on all four rules, as the second row shows. With the text excluded,
    // all four must stay off.
    QVariantMap titlesOnly = textLayout("Titles", textAttributes(font), 3);
    titlesOnly.insert(PLMIncludeText, false);
    const struct {
        const char* name;
        QVariantList layouts;
        bool otherElements, headings, separators, blankLines;
    } cases[] = {
        {"first paragraph and empty lines",
            {textLayout("A", textAttributes(font), 1), textLayout("B", textAttributes(font), 2)}, false, true, true,
            true},
        {"after other elements", {textLayout("A", textAttributes(font), 3)}, true, true, true, true},
        {"a layout without text counts for nothing", {titlesOnly}, false, false, false, false},
    };
    for (const auto& [name, layouts, otherElements, headings, separators, blankLines] : cases) {
        // toBool() reads a missing entry as false, so these checks accept a rule that is switched
        // off as well as one that was not set.
        const QVariantMap options = updatedLegacyOptions(layouts);
        EXPECT_EQ(options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements).toBool(), otherElements)
            << name;
        EXPECT_EQ(options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings).toBool(), headings) << name;
        EXPECT_EQ(options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators).toBool(), separators) << name;
        EXPECT_EQ(options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool(), blankLines) << name;
    }
}

// Three updates in turn: suitable styles already exist, the page title style has to be made, and
// an identifier was chosen beforehand.
TEST_F(CompileFormatTest, LegacyUpdateAssignsTheMultiMarkdownStylesAndMakesAPageTitleStyle)
{
    // Builds a style from the three entries the search looks at. The identifiers are short and
    // distinct, so each result tells which of several styles with the same name was taken.
    auto style = [](const char* name, const char* identifier, qint64 type) {
        return QVariantMap {{PLMCompileFormatStyleName, QString::fromLatin1(name)},
            {PLMCompileFormatStyleIdentifier, QString::fromLatin1(identifier)}, {PLMCompileFormatStyleType, type}};
    };
    const QFont font = platform::FontManager::userFont(12);
    // The page title style takes its weight from the layouts' titles. The layout therefore has to
    // include titles and give them a bold font, or the check for bold below would have nothing to
    // follow.
    QVariantMap boldTitle = textLayout("Chapter", textAttributes(font));
    boldTitle.insert(PLMIncludeTitles, true);
    boldTitle.insert(PLMTitleAttributes,
        QVariant::fromValue(
            textAttributes(platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask))));

    // Found by name and kind; a code span must be a character style.
    QVariantMap found = updatedLegacyOptions({textLayout("Body", textAttributes(font))},
        {style("Block Quote", "Q", 2), style("Code Span", "S-PARA", 2), style("Code Span", "S", 1),
            style("Page Title", "P", 0), style("Caption", "C1", 0), style("Caption", "C2", 2)});
    EXPECT_EQ(found.value(PLMCompileFormatMMDBlockQuoteStyleID), QVariant(QStringLiteral("Q")));
    EXPECT_EQ(found.value(PLMCompileFormatMMDCodeSpanStyleID), QVariant(QStringLiteral("S")));
    EXPECT_EQ(found.value(PLMCompileFormatMMDCaptionStyleID), QVariant(QStringLiteral("C2")));
    EXPECT_EQ(found.value(PLMCompileFormatPageTitleStyleID), QVariant(QStringLiteral("P")));
    // No style called "Code Block" is in the list, so the entry must be absent and not merely
    // empty.
    EXPECT_FALSE(found.contains(PLMCompileFormatMMDCodeBlockStyleID));
    // Still the six styles passed in: an existing "Page Title" is used and no second one is added.
    EXPECT_EQ(found.value(PLMCompileFormatStyles).toList().size(), 6);

    // Without one, a centred "Page Title" style 1.2 times the base size, bold after bold titles, sorted in.
    const QVariantMap made = updatedLegacyOptions({boldTitle}, {style("block quote", "Q", 2), style("Zed", "Z", 2)});
    const QVariantList styles = made.value(PLMCompileFormatStyles).toList();
    // A fatal check, because styles.at(1) needs at least two entries to be valid.
    ASSERT_EQ(styles.size(), 3);
    const QVariantMap pageTitle = styles.at(1).toMap();
    EXPECT_EQ(pageTitle.value(PLMCompileFormatStyleName), QVariant(QStringLiteral("Page Title")));
    // The test does not know the new style's identifier beforehand. It checks that the format's
    // page title entry names the very style that was added.
    EXPECT_EQ(made.value(PLMCompileFormatPageTitleStyleID), pageTitle.value(PLMCompileFormatStyleIdentifier));
    EXPECT_EQ(pageTitle.value(PLMCompileFormatStyleCSSClassName), QVariant(QStringLiteral("page-title")));
    EXPECT_EQ(pageTitle.value(PLMCompileFormatStyleType), QVariant(qint64(0)));
    const Attributes attributes = pageTitle.value(PLMCompileFormatStyleAttributes).value<Attributes>();
    const QFont titleFont = attributes.value(platform::FontAttributeName).value<QFont>();
    // 1.2 times 12 is 14.4. Doubled that is 28.8, rounded 29, and halved again 14.5.
    EXPECT_DOUBLE_EQ(titleFont.pointSizeF(), 14.5); // 1.2 times 12, to the half point
    EXPECT_TRUE(platform::FontManager::traits(titleFont) & platform::BoldFontMask);
    const auto paragraph = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    EXPECT_EQ(paragraph.alignment(), platform::TextAlignment::Center);
    EXPECT_EQ(paragraph.lineHeightMultiple(), 1.5);
    EXPECT_EQ(paragraph.headerLevel(), 1);
    // Lower-case "block quote" is no block-quote style; MultiMarkdown identifiers already set stay.
    EXPECT_FALSE(made.contains(PLMCompileFormatMMDBlockQuoteStyleID));

    // "Block Quote" of type 2 would be matched, as in the first update above. Since the entry
    // already holds KEPT, the search must not replace it with NEW.
    QVariantMap options = PLMCompileDraftHelper::emptyCompileFormatOptions();
    options.insert(PLMCompileFormatStyles, QVariantList {style("Block Quote", "NEW", 2)});
    options.insert(PLMCompileFormatMMDBlockQuoteStyleID, QStringLiteral("KEPT"));
    PLMCompileFormatDataManager manager;
    manager.setLegacyEbookFormat(true);
    // An empty address is enough here, because only the options in memory are looked at.
    manager.modernizeEbookOptionsIfNecessary_atURL(options, QUrl());
    EXPECT_EQ(options.value(PLMCompileFormatMMDBlockQuoteStyleID), QVariant(QStringLiteral("KEPT")));
}

// Two files that both lack the e-book formatting choice of their layouts. The missing choice alone
// is no reason to write; a paragraph style in a layout's text is.
TEST_F(CompileFormatTest, AModernFormatIsRewrittenOnlyWhenALayoutTextCarriesAParagraphStyle)
{
    // This layout has neither text attributes nor the e-book choice, so there is no paragraph
    // style to protect.
    const QString plain = QStringLiteral("<Layout Name=\"Text\" ID=\"T\"><Include Text=\"Yes\"/></Layout>");
    const QByteArray modern = formatFileWithSections(
        "<SupportedTypes><Type>epub3</Type></SupportedTypes><SectionLayouts>" + plain + "</SectionLayouts>");
    const QString path = writeFile(QStringLiteral("Modern.plmformat"), modern);
    PLMCompileFormatDataManager manager;
    ASSERT_TRUE(manager.readFromURL(QUrl::fromLocalFile(path)));
    // The manager notices that the choice is missing, yet the file must stay the same byte for
    // byte. Noticing and rewriting are separate decisions.
    EXPECT_TRUE(manager.sectionLayoutsNeedEbookBaseFormatSettingUpdate());
    EXPECT_EQ(readBytes(path), modern);

    // A layout whose text uses a paragraph style keeps its own formatting in e-books from now on.
    QVariantMap styledLayout
        = textLayout("Styled", textAttributes(platform::FontManager::userFont(12), 0, "PARA-STYLE"));
    QVariantMap options = PLMCompileDraftHelper::emptyCompileFormatOptions();
    options.insert(PLMCompileFormatIdentifier, QStringLiteral("MODERN"));
    options.insert(PLMCompileFormatSupportedFileTypes, fileTypes({13}));
    options.insert(PLMCompileFormatSectionLayouts, QVariantList {styledLayout});
    // As an older version wrote it: without the layout's e-book formatting choice.
    QByteArray styled = formatFileData(options);
    // replace() does nothing if the text is not found, so this string must match what
    // formatFileData writes, leading space included. Otherwise the file would keep its "Yes" and
    // no longer look like an older one.
    styled.replace(" EbooksUseBaseFormatting=\"Yes\"", "");
    const QString styledPath = writeFile(QStringLiteral("Styled.plmformat"), styled);
    PLMCompileFormatDataManager second;
    ASSERT_TRUE(second.readFromURL(QUrl::fromLocalFile(styledPath)));
    // first() needs a list that is not empty. The format was written with exactly one layout, so
    // the first is the styled one.
    const QVariantMap layout
        = second.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList().first().toMap();
    // Both entries are needed for the layout to keep its look: it must not use the base
    // formatting, and it must count as overriding the formatting of text and notes.
    EXPECT_EQ(layout.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting), QVariant(false));
    EXPECT_EQ(layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting), QVariant(true));
    // The choice has to reach the file as an explicit "No". The next reading then finds the
    // attribute present and does not have to work it out again.
    EXPECT_TRUE(readBytes(styledPath).contains("EbooksUseBaseFormatting=\"No\""));
}
