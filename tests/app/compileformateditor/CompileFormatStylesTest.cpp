// The format editor's styles pane on the fixture novel: where new and project styles go, unique names per kind,
// the sample of each kind of style, and style formatting pushed into the layouts that use the styles.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformateditor/PLMCompileStylesTextView.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// SetUp writes the format file under this identifier and the settings point to it, and editor()
// opens the format by it, so the three have to agree.
const QString StylesFormat = QStringLiteral("P-STYLES");

// Builds one row of the pane's list with a 12 point font and both font flags on. Without an
// identifier the row takes its name in capitals, so "Quote" gets "QUOTE"; two rows of one name in
// different kinds would then share an identifier unless the caller passes one.
QVariantMap style(const QString& name, qint64 type, const QString& identifier = {})
{
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(12);
    return {{PLMCompileFormatStyleName, name}, {PLMCompileFormatStyleType, type},
        {PLMCompileFormatStyleIdentifier, identifier.isEmpty() ? name.toUpper() : identifier},
        {PLMCompileFormatStyleAffectsFont, true}, {PLMCompileFormatStyleAffectsFontSize, true},
        {PLMCompileFormatStyleAttributes,
            QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}})}};
}

// The font size flag is off here but on in style(), so a row that was added from a project style
// can be told from one made by the tests. No attributes are given, only the flags.
JXStyleRef projectStyle(const QString& uuid, const QString& name, qint64 type)
{
    return JXStyle::create({{JXStyleUUIDKey, uuid}, {JXStyleNameKey, name}, {JXStyleTypeKey, type},
        {JXStyleAffectsFontKey, true}, {JXStyleAffectsFontSizeKey, false}});
}

} // namespace

// Sets up a project with one format whose two section layouts differ only in their link to a
// style, then opens the format editor on it when a test first asks for it. Tests replace the
// pane's list with setStyles, act on the selected row and read the list back through names() and
// named(). SetUp has to run before the editor opens, because the editor is opened on the format
// and settings that it writes.
class CompileFormatStyles : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // The format file below carries fonts as package RTF, which the program's codec writes; in a test
        // run it is otherwise installed only once the first project document exists.
        JXPackageRTFCodec::ensureInstalled();
        PLMCompileFormatEditorController::install();
        // Both layouts start with the same 12 point title font. Only this one names the style
        // HEADING in its title attributes, so a font that reaches it and not the plain layout must
        // have travelled along that link.
        QVariantMap styled = compiletest::sectionLayout(QStringLiteral("L-STYLED"), true, true, 1, 1);
        QFont old(QStringLiteral("Serif"));
        old.setPointSizeF(12);
        styled.insert(PLMTitleAttributes,
            QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(old)},
                {JXParagraphStyleIDAttributeName, QStringLiteral("HEADING")}}));
        QVariantMap plain = compiletest::sectionLayout(QStringLiteral("L-PLAIN"), true, true, 1, 1);
        plain.insert(PLMTitleAttributes,
            QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(old)}}));
        writeFormat(projectFormats() + QStringLiteral("/Styles.plmformat"), StylesFormat, QStringLiteral("Styles"),
            types({2, 7, 11}), {styled, plain});
        // The format is chosen for file type 2, the same type that editor() asks for.
        writeSettings(2, {{2, StylesFormat}});
        // The tests hand this manager its styles through setStyles, so nothing from the disk may
        // mix with them.
        projectStyles.setReadsStylesFromDisk(false);
    }
    void TearDown() override
    {
        // Some tests install a handler that captures a local counter by reference. A failed ASSERT
        // leaves such a test before it puts the previous handler back, so the handler is cleared
        // here, or a later beep would write to a counter that is gone.
        platform::setBeepHandler(nullptr);
        CompileSheetTest::TearDown();
    }

    // Can be called repeatedly in a test. The project styles and the styles pane are set only when
    // the call has opened the editor, so a later call leaves the pane that a test has switched to
    // as it is. The manager is handed over before the pane is selected, so that the pane comes up
    // with it in place.
    PLMCompileFormatEditorController& editor()
    {
        bool opened = false;
        PLMCompileFormatEditorController& shown
            = compilesheettest::formatEditorOn(openSheet(), StylesFormat, 2, &opened);
        if (opened) {
            shown.setProjectStylesManager(&projectStyles);
            shown.selectPane(QStringLiteral("STYLES"));
        }
        return shown;
    }
    PLMCompileFormatStylesPane& pane() { return editor().stylesPane(); }
    // Keeps the order of the table, which the tests compare as well as the names.
    QStringList names()
    {
        QStringList list;
        for (const QVariant& each : pane().styles())
            list << each.toMap().value(PLMCompileFormatStyleName).toString();
        return list;
    }
    // Gives the first row of that name, whatever its kind. For an unknown name the map is empty
    // and its values read as 0, false or an empty string, so a test that expects such a value
    // should also show that the row exists.
    QVariantMap named(const QString& name)
    {
        for (const QVariant& each : pane().styles()) {
            if (each.toMap().value(PLMCompileFormatStyleName).toString() == name)
                return each.toMap();
        }
        return {};
    }
    // Relies on addNewStyle leaving the new row selected, so it has to follow that call before the
    // selection moves. A failed ASSERT ends only this helper and not the test that called it.
    void nameNewStyle(const QString& name)
    {
        const int row = pane().selectedRow();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(pane().renameStyle(row, name));
    }

    // The editor receives the address of this object, so it is a member of the fixture and not a
    // local of a test: it has to outlive the editor's use of it, TearDown included.
    JXStylesManager projectStyles;
};

TEST_F(CompileFormatStyles, NewAndProjectStylesGoToTheirPlaces)
{
    PLMCompileFormatStylesPane& styles = pane();
    styles.setStyles(
        QVariantList {style(QStringLiteral("A"), 2), style(QStringLiteral("B"), 2), style(QStringLiteral("C"), 1)});
    // A new character style goes after C, a new paragraph style after B.
    styles.selectRow(-1);
    // The argument is not the type that the row stores: 2 makes a character style, stored as type
    // 1, and 0 makes a paragraph style, stored as type 2. The type checks below hold both pairs.
    styles.addNewStyle(2);
    EXPECT_EQ(styles.selectedRow(), 3);
    nameNewStyle(QStringLiteral("D"));
    styles.selectRow(-1);
    styles.addNewStyle(0);
    // The table is A, B, C, D by now. The last paragraph style is B in row 1, so the new one takes
    // row 2 and pushes C and D to rows 3 and 4.
    EXPECT_EQ(styles.selectedRow(), 2);
    nameNewStyle(QStringLiteral("P"));
    EXPECT_EQ(names(), (QStringList {"A", "B", "P", "C", "D"}));
    EXPECT_EQ(named(QStringLiteral("P")).value(PLMCompileFormatStyleType).toLongLong(), 2);
    EXPECT_EQ(named(QStringLiteral("D")).value(PLMCompileFormatStyleType).toLongLong(), 1);
    EXPECT_TRUE(named(QStringLiteral("P")).value(PLMCompileFormatStyleAffectsFont).toBool());

    projectStyles.setStyles({projectStyle(QStringLiteral("U-BQ"), QStringLiteral("Block Quote"), 2),
        projectStyle(QStringLiteral("U-Z"), QStringLiteral("Zeta"), 0),
        projectStyle(QStringLiteral("U-E"), QString(), 2)});
    styles.updateStylesAddMenu();
    struct Case {
        QVariantList table;
        QString project;
        QStringList expected;
    };
    // Paragraph styles, types 2 and 0 alike, stand before the character styles, and an added style
    // goes in by name within its own kind. Block Quote lands between Attribution and Code Block,
    // while Zeta comes after Code Block but still ahead of Emphasis. The last two cases cover a
    // table with no paragraph style and an empty one.
    const QList<Case> cases {
        {{style("Attribution", 2), style("Code Block", 2), style("Emphasis", 1)}, QStringLiteral("U-BQ"),
            {"Attribution", "Block Quote", "Code Block", "Emphasis"}},
        {{style("Attribution", 2), style("Code Block", 2), style("Emphasis", 1)}, QStringLiteral("U-Z"),
            {"Attribution", "Code Block", "Zeta", "Emphasis"}},
        {{style("Attribution", 2), style("Code Block", 2)}, QStringLiteral("U-Z"),
            {"Attribution", "Code Block", "Zeta"}},
        {{style("Emphasis", 1), style("Strong", 1)}, QStringLiteral("U-BQ"), {"Block Quote", "Emphasis", "Strong"}},
        {{}, QStringLiteral("U-Z"), {"Zeta"}},
    };
    for (const Case& each : cases) {
        // Replacing the whole table makes the cases independent. Without it the second and later
        // adds of U-Z would meet a Zeta that is already there and be refused.
        styles.setStyles(each.table);
        EXPECT_TRUE(styles.addProjectStyle(each.project));
        EXPECT_EQ(names(), each.expected) << each.project.toStdString();
    }
    // The added style takes the project style's formatting flags and a new identifier of its own.
    const QVariantMap zeta = named(QStringLiteral("Zeta"));
    EXPECT_EQ(zeta.value(PLMCompileFormatStyleType).toLongLong(), 0);
    EXPECT_FALSE(zeta.value(PLMCompileFormatStyleAffectsFontSize).toBool());
    EXPECT_NE(zeta.value(PLMCompileFormatStyleIdentifier).toString(), QStringLiteral("U-Z"));
    // The add menu lists the project's styles under their headings.
    QStringList titles;
    // Headings are actions of the menu too, so their texts are gathered together with the names of
    // the styles.
    for (QAction* action : styles.addStyleMenu()->actions())
        titles << action->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Override Project Paragraph Style")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Block Quote")));
}

TEST_F(CompileFormatStyles, NamesAreUniquePerKindIgnoringCase)
{
    PLMCompileFormatStylesPane& styles = pane();
    styles.setStyles(QVariantList {
        style(QStringLiteral("Quote"), 2), style(QStringLiteral("Title"), 2), style(QStringLiteral("Strong"), 1)});
    // The alert counts below run on from here: one after the refused rename, still one after the
    // empty name, two after the refused project style.
    alerts.clear();
    // A paragraph style may share a character style's name, not another paragraph style's in any case.
    EXPECT_TRUE(styles.renameStyle(1, QStringLiteral("Strong")));
    EXPECT_TRUE(alerts.isEmpty());
    // Row 1 is a paragraph style named Strong by now, and "quote" differs from the paragraph style
    // in row 0 only in case.
    EXPECT_FALSE(styles.renameStyle(1, QStringLiteral("quote")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Styles must have unique names."));
    EXPECT_EQ(alerts.first().text, QStringLiteral("Please enter a name that is not already in use by another style."));
    // An empty name is refused without an alert, and the row keeps the name Strong.
    EXPECT_FALSE(styles.renameStyle(1, QString()));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(names(), (QStringList {"Quote", "Strong", "Strong"}));

    // One project style added twice would give the compile two overrides: the second add is refused.
    projectStyles.setStyles({projectStyle(QStringLiteral("U-Q"), QStringLiteral("QUOTE"), 2),
        projectStyle(QStringLiteral("U-S"), QStringLiteral("Emphasis"), 1)});
    // The project style is named QUOTE and is a paragraph style, so it clashes with Quote in row 0
    // although its identifier is a different one.
    EXPECT_FALSE(styles.addProjectStyle(QStringLiteral("U-Q")));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.last().title, QStringLiteral("Styles must have unique names."));
    EXPECT_EQ(alerts.last().text, QStringLiteral("Please enter a name that is not already in use by another style."));
    EXPECT_TRUE(styles.addProjectStyle(QStringLiteral("U-S")));
    // The first add put Emphasis into the table, so the same call now fails on the name.
    EXPECT_FALSE(styles.addProjectStyle(QStringLiteral("U-S")));
    EXPECT_EQ(names().count(QStringLiteral("Emphasis")), 1);
}

TEST_F(CompileFormatStyles, TheSampleShowsEachKindOfStyle)
{
    PLMCompileFormatStylesPane& styles = pane();
    QVariantMap deleted = style(QStringLiteral("Gone"), 2);
    deleted.insert(PLMCompileFormatStyleDeleteText, true);
    QVariantMap raw = style(QStringLiteral("Raw"), 2);
    raw.insert(PLMCompileFormatStyleTreatAsRawMarkup, true);
    // The rows are 0 for the plain paragraph style, 1 for the deleting one, 2 for raw markup and 3
    // for the character style; the selections below go by these numbers.
    styles.setStyles(QVariantList {style(QStringLiteral("Para"), 2), deleted, raw, style(QStringLiteral("Char"), 1)});
    PLMCompileStylesTextView* sample = styles.stylesTextView();
    ASSERT_TRUE(sample);

    styles.selectRow(3);
    EXPECT_FALSE(sample->isRulerVisible());
    EXPECT_TRUE(sample->disablesParagraphFormatting());
    EXPECT_FALSE(sample->disablesCharacterFormatting());
    EXPECT_TRUE(styles.styleSettingsSupportFontOptions());
    platform::MenuItemState item;
    // Keeping with the next paragraph is a paragraph command, so it has to be off while the sample
    // shows a character style.
    EXPECT_FALSE(sample->commandEnabled(jxcommand::changeKeepWithNext, item));
    // Shown once, the character style carries the default paragraph style.
    EXPECT_TRUE(named(QStringLiteral("Char"))
                    .value(PLMCompileFormatStyleAttributes)
                    .value<platform::Attributes>()
                    .contains(platform::ParagraphStyleAttributeName));

    // For a paragraph style the settings are the reverse of those for the character style: the
    // ruler shows and paragraph formatting is open, but character formatting is closed.
    styles.selectRow(0);
    EXPECT_TRUE(sample->isRulerVisible());
    EXPECT_FALSE(sample->disablesParagraphFormatting());
    EXPECT_TRUE(sample->disablesCharacterFormatting());
    EXPECT_TRUE(sample->string().startsWith(QStringLiteral("Sample text so that you can see")));

    // A deleting style shows its message and keeps its attributes.
    const QVariant before = named(QStringLiteral("Gone")).value(PLMCompileFormatStyleAttributes);
    styles.selectRow(1);
    EXPECT_EQ(sample->string(), QStringLiteral("\nText of this style will be deleted."));
    EXPECT_FALSE(sample->isEditable());
    EXPECT_FALSE(styles.styleSettingsSupportFontOptions());
    EXPECT_EQ(named(QStringLiteral("Gone")).value(PLMCompileFormatStyleAttributes).value<platform::Attributes>(),
        before.value<platform::Attributes>());

    // Raw markup means something in plain text, nothing in RTF: there the style shows (and keeps) its formatting.
    styles.selectRow(2);
    EXPECT_TRUE(sample->string().startsWith(QStringLiteral("Sample text")));
    editor().setSelectedFileType(7);
    // Going by way of another row makes the selection of row 2 a real change, so the sample is
    // filled anew for file type 7.
    styles.selectRow(1);
    styles.selectRow(2);
    EXPECT_EQ(sample->string(), QStringLiteral("\nText of this style will be treated as raw markup."));
    styles.selectRow(-1);
    EXPECT_EQ(sample->string(), QStringLiteral("\nNo Selection"));
}

TEST_F(CompileFormatStyles, AStylesNewFontReachesTheLayoutsThatCarryIt)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatStylesPane& styles = pane();
    // The identifier is spelled out because the test hangs on it: it is the one that the first
    // layout's title attributes name.
    styles.setStyles(QVariantList {style(QStringLiteral("Heading"), 2, QStringLiteral("HEADING"))});
    styles.selectRow(0);
    QFont bigger(QStringLiteral("Sans"));
    bigger.setPointSizeF(30);
    // Starting from the sample's present attributes leaves the font as the only difference.
    platform::Attributes changed = styles.stylesTextView()->attributes();
    changed.insert(platform::FontAttributeName, QVariant::fromValue(bigger));
    styles.stylesTextView()->setAttributes(changed);
    EXPECT_TRUE(styles.stylesDidChange());
    // The change waits in the pane until another pane is selected; that step writes the styles
    // into the format and updates the layouts. The options therefore have to be read after it, and
    // the pane reports no change from then on.
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    EXPECT_FALSE(styles.stylesDidChange());
    const QVariantList layouts = shown.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    ASSERT_EQ(layouts.size(), 2);
    // Rows follow the order in which SetUp wrote the layouts: 0 is the one linked to HEADING, 1
    // the plain one.
    const auto titleFont = [&](int row) {
        return layouts.at(row)
            .toMap()
            .value(PLMTitleAttributes)
            .value<platform::Attributes>()
            .value(platform::FontAttributeName)
            .value<QFont>();
    };
    // The linked title goes from 12 to 30 points, while the unlinked one stays at 12 although it
    // began with the same font.
    EXPECT_EQ(titleFont(0).pointSizeF(), 30);
    EXPECT_EQ(titleFont(1).pointSizeF(), 12);
    // The working list went into the format, without its display key.
    const QVariantList stored = shown.formatCompileOptions().value(PLMCompileFormatStyles).toList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_FALSE(stored.first().toMap().contains(QStringLiteral("isParaStyle")));
    // The editor's styles manager lists the format's styles for the samples' style menus.
    ASSERT_TRUE(shown.stylesManager().styleWithID(QStringLiteral("HEADING")));
}

TEST_F(CompileFormatStyles, TheManagersDefaultAttributesFollowTheOutputType)
{
    PLMCompileFormatEditorController& shown = editor();
    QFont base(QStringLiteral("Serif"));
    base.setPointSizeF(17);
    const platform::Attributes ebookBase {{platform::FontAttributeName, QVariant::fromValue(base)}};
    // The option stays set for the rest of the test, so the second check also shows that file type
    // 2 takes the main document's defaults and not this 17 point font.
    shown.setOption(PLMCompileFormatEBookBaseAttributes, QVariant::fromValue(ebookBase));
    shown.setSelectedFileType(11);
    ASSERT_TRUE(shown.stylesManager().delegate());
    // The delegate is asked directly with no text view, so the answer can depend only on the
    // editor's state.
    EXPECT_EQ(
        shown.stylesManager().delegate()->defaultAttributesForStylesManager_textView(shown.stylesManager(), nullptr),
        std::optional<platform::Attributes>(ebookBase));
    shown.setSelectedFileType(2);
    EXPECT_EQ(
        shown.stylesManager().delegate()->defaultAttributesForStylesManager_textView(shown.stylesManager(), nullptr),
        std::optional<platform::Attributes>(
            PLMProjectPreferencesController::defaultTextAttributesForMainDocument(nullptr)));
}

TEST_F(CompileFormatStyles, AStylePastedIntoAnotherKeepsItsNameIdentifierClassAndKind)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatStylesPane& styles = shown.stylesPane();
    QFont big(QStringLiteral("Serif"));
    big.setPointSizeF(18);
    // The second style has no attributes and no font flag of its own, so the 18 points and the
    // flag found in it after the paste can only come from the first. The first has no CSS class
    // and another type, which would show if the paste carried too much.
    styles.setStyles(QVariantList {
        QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-1")},
            {PLMCompileFormatStyleName, QStringLiteral("Big")}, {PLMCompileFormatStyleType, 2},
            {PLMCompileFormatStyleAffectsFont, true},
            {PLMCompileFormatStyleAttributes,
                QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(big)}})}},
        QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-2")},
            {PLMCompileFormatStyleName, QStringLiteral("Plain")}, {PLMCompileFormatStyleType, 0},
            {PLMCompileFormatStyleCSSClassName, QStringLiteral("plain")}}});
    ASSERT_TRUE(shown.selectPane(QStringLiteral("STYLES")));
    styles.selectRow(0);
    // The copy goes into a local object and not the system clipboard, so other programs can't
    // disturb the test.
    QMimeData copied;
    ASSERT_TRUE(styles.copySelectedStyleToData(copied));
    styles.selectRow(1);
    ASSERT_TRUE(styles.pasteStyleFromData(&copied));
    const QVariantMap pasted = styles.styles().at(1).toMap();
    EXPECT_EQ(pasted.value(PLMCompileFormatStyleName).toString(), QStringLiteral("Plain"));
    EXPECT_EQ(pasted.value(PLMCompileFormatStyleIdentifier).toString(), QStringLiteral("S-2"));
    EXPECT_EQ(pasted.value(PLMCompileFormatStyleCSSClassName).toString(), QStringLiteral("plain"));
    EXPECT_EQ(pasted.value(PLMCompileFormatStyleType).toLongLong(), 0);
    EXPECT_TRUE(pasted.value(PLMCompileFormatStyleAffectsFont).toBool());
    const platform::Attributes attributes = pasted.value(PLMCompileFormatStyleAttributes).value<platform::Attributes>();
    EXPECT_DOUBLE_EQ(attributes.value(platform::FontAttributeName).value<QFont>().pointSizeF(), 18);
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    QMimeData bad;
    // The data has the right type but breaks off in the middle of a tag, so the paste is refused
    // for its content and not for want of the type.
    bad.setData(PLMCompileFormatStylesPane::StylePasteboardType, QByteArray("<Styles><Style"));
    EXPECT_FALSE(styles.pasteStyleFromData(&bad));
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(previous);
}

TEST_F(CompileFormatStyles, AStylesFontRulerOrWholeFormattingIsCopiedOnItsOwn)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatStylesPane& styles = shown.stylesPane();
    using Part = PLMCompileFormatStylesPane::FormattingPart;
    const auto fontOf = [](double size) {
        QFont font(QStringLiteral("Serif"));
        font.setPointSizeF(size);
        return QVariant::fromValue(font);
    };
    // The values are kept apart so that a result tells where it came from: the sizes are 18, 9 and
    // 12, only Big is centred and only Plain has a head indent of 36.
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    platform::ParagraphStyle indented;
    indented.setHeadIndent(36);
    styles.setStyles(
        QVariantList {QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-1")},
                          {PLMCompileFormatStyleName, QStringLiteral("Big")}, {PLMCompileFormatStyleType, 2},
                          {PLMCompileFormatStyleAffectsFont, true},
                          {PLMCompileFormatStyleAttributes,
                              QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, fontOf(18)},
                                  {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}})}},
            QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-2")},
                {PLMCompileFormatStyleName, QStringLiteral("Char")}, {PLMCompileFormatStyleType, 1},
                {PLMCompileFormatStyleAttributes,
                    QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, fontOf(9)}})}},
            QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-3")},
                {PLMCompileFormatStyleName, QStringLiteral("Plain")}, {PLMCompileFormatStyleType, 0},
                {PLMCompileFormatStyleAffectsFontSize, true},
                {PLMCompileFormatStyleAttributes,
                    QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, fontOf(12)},
                        {platform::ParagraphStyleAttributeName, QVariant::fromValue(indented)}})}}});
    ASSERT_TRUE(shown.selectPane(QStringLiteral("STYLES")));
    const auto attributesOfRow = [&](int row) {
        return styles.styles().at(row).toMap().value(PLMCompileFormatStyleAttributes).value<platform::Attributes>();
    };
    const auto paragraphOfRow = [&](int row) {
        return attributesOfRow(row).value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    };

    // A character style that touches neither font nor size offers neither Font nor Ruler; its menu says so.
    QGuiApplication::clipboard()->clear();
    styles.selectRow(1);
    // The row sets neither of the two font flags, which rules out Font, and it is a character
    // style, which rules out Ruler. Formatting as a whole remains possible.
    EXPECT_FALSE(styles.validateTableCommand(platform::CommandId {u"copyFont"}));
    EXPECT_FALSE(styles.validateTableCommand(platform::CommandId {u"pasteRuler"}));
    EXPECT_TRUE(styles.validateTableCommand(platform::CommandId {u"copyFormatting"}));
    std::unique_ptr<QMenu> menu = styles.stylesTableContextMenu();
    QStringList enabled;
    for (const QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isEnabled())
            enabled << item->objectName();
    }
    // Pasting formatting is on although the clipboard was just emptied, so its state here follows
    // from the selected style and not from what there is to paste.
    EXPECT_EQ(enabled, (QStringList {"copy", "copyFormatting", "pasteFormatting"}));

    // Font alone: Plain takes Big's size and keeps its indent.
    styles.selectRow(0);
    QMimeData font;
    ASSERT_TRUE(styles.copyFormattingToData(Part::Font, font));
    EXPECT_FALSE(font.hasFormat(PLMCompileFormatStylesPane::StyleRulerPasteboardType));
    styles.selectRow(2);
    // Plain has only the font size flag set, and that is enough for it to take a font.
    ASSERT_TRUE(styles.pasteFormattingFromData(Part::Font, &font));
    EXPECT_DOUBLE_EQ(attributesOfRow(2).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(paragraphOfRow(2).headIndent(), 36);
    EXPECT_EQ(styles.selectedRow(), 2);

    // The ruler alone: Plain is centred now and keeps its font.
    styles.selectRow(0);
    QMimeData ruler;
    ASSERT_TRUE(styles.copyFormattingToData(Part::Ruler, ruler));
    styles.selectRow(2);
    ASSERT_TRUE(styles.pasteFormattingFromData(Part::Ruler, &ruler));
    EXPECT_EQ(paragraphOfRow(2).alignment(), platform::TextAlignment::Center);
    // The 18 points are those pasted from Big just before, not Plain's first 12, so the steps of
    // this test build on one another.
    EXPECT_DOUBLE_EQ(attributesOfRow(2).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 18);

    // All of it: Plain takes the character style's 9 points; name, identifier and kind stay.
    styles.selectRow(1);
    QMimeData all;
    ASSERT_TRUE(styles.copyFormattingToData(Part::All, all));
    styles.selectRow(2);
    ASSERT_TRUE(styles.pasteFormattingFromData(Part::All, &all));
    EXPECT_DOUBLE_EQ(attributesOfRow(2).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 9);
    EXPECT_EQ(styles.styles().at(2).toMap().value(PLMCompileFormatStyleName).toString(), QStringLiteral("Plain"));
    EXPECT_EQ(styles.styles().at(2).toMap().value(PLMCompileFormatStyleType).toLongLong(), 0);

    // Failures beep and change nothing: a font onto the character style, a font under the ruler's type, a
    // payload that is not ours, and nothing selected.
    int beeps = 0;
    // Four calls below fail and each has to beep once, which makes the count of 4 at the end.
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    styles.selectRow(1);
    // This data was pasted into Plain without trouble above, so the refusal comes from the style
    // that would receive it.
    EXPECT_FALSE(styles.pasteFormattingFromData(Part::Font, &font));
    styles.selectRow(2);
    // Plain took a ruler above, so here it is the data that is at fault: a copy of the font
    // doesn't carry the ruler's type.
    EXPECT_FALSE(styles.pasteFormattingFromData(Part::Ruler, &font));
    QMimeData foreign;
    foreign.setData(PLMCompileFormatStylesPane::StyleFormattingPasteboardType, QByteArray("<Other><x/></Other>"));
    EXPECT_FALSE(styles.pasteFormattingFromData(Part::All, &foreign));
    styles.selectRow(-1);
    QMimeData none;
    EXPECT_FALSE(styles.copyFormattingToData(Part::All, none));
    EXPECT_EQ(beeps, 4);
    // Both rows are at 9 points, the character style from the start and Plain since the last
    // successful paste, so a refused paste that had still brought in Big's font would show as 18.
    EXPECT_DOUBLE_EQ(attributesOfRow(1).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 9);
    EXPECT_DOUBLE_EQ(attributesOfRow(2).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 9);
    platform::setBeepHandler(previous);
}

TEST_F(CompileFormatStyles, TheSampleOffersHeaderLevelsForParagraphStylesInOlderHTMLOutputs)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatStylesPane& styles = shown.stylesPane();
    styles.setStyles(QVariantList {style(QStringLiteral("Para"), 2), style(QStringLiteral("Char"), 1)});
    ASSERT_TRUE(shown.selectPane(QStringLiteral("STYLES")));
    JXBaseTextView& sample = *styles.stylesTextView();
    EXPECT_EQ(styles.contextualMenuOnlyShowsFormattingOptionsForTextView(sample), std::optional<bool>(true));
    styles.selectRow(0);
    shown.setSelectedFileType(8);
    // The caller gets menu items that it has to delete itself, which happens below once their
    // titles, tags and targets have been read.
    QList<platform::MenuItem*> items = styles.customItemsForContextualMenuOfTextView_isTextTable(sample, false);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->title(), QStringLiteral("Header Level"));
    ASSERT_TRUE(items.first()->submenu());
    QStringList titles;
    QList<qint64> tags;
    for (const platform::MenuItem* item : items.first()->submenu()->items()) {
        titles << item->title();
        tags << item->tag();
        // The tag carries the level, 0 for body text and 1 to 6 for the headings, since the items
        // share one action. Each has the sample as its target, so the command reaches it directly.
        EXPECT_EQ(item->actionName(), jxcommand::changeHTMLHeaderLevel);
        EXPECT_EQ(item->target(), &sample);
    }
    EXPECT_EQ(titles,
        (QStringList {"Body Text", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5", "Heading 6"}));
    EXPECT_EQ(tags, (QList<qint64> {0, 1, 2, 3, 4, 5, 6}));
    qDeleteAll(items);
    // ePub 3 and character styles get none.
    shown.setSelectedFileType(11);
    EXPECT_TRUE(styles.customItemsForContextualMenuOfTextView_isTextTable(sample, false).isEmpty());
    // Back at type 8, where the menu appeared before, only the kind of style differs; in the check
    // above it was only the file type. Each condition is thus tried alone.
    shown.setSelectedFileType(8);
    styles.selectRow(1);
    EXPECT_TRUE(styles.customItemsForContextualMenuOfTextView_isTextTable(sample, false).isEmpty());
}
