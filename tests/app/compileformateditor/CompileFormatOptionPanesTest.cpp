// The format editor's document option panes on the fixture novel: title links, the e-book style sheets,
// transformations, replacements, statistics, tables and the e-book tables and lists preview.

#include "FormatEditorTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformateditor/PLMCompileFormatCSSPane.h"
#include "app/compileformateditor/PLMCompileFormatEbookTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatStatisticsPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformateditor/PLMCompileFormatTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatTitleLinksPane.h"
#include "app/compileformateditor/PLMCompileFormatTransformationsPane.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "framework/conversion/JXCSSHelper.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "tests/support/ExternalTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using Group = PLMCompileFormatTransformationsPane::Group;

namespace {

// SetUp() writes the format under this identifier, ties it to file type 2 in the settings, and
// editor() opens the editor on it. The three uses have to agree, so they share one constant.
const QString OptionsFormat = QStringLiteral("P-OPTIONS");

// An unreadable file gives the same empty string as an empty one, so a missing file shows up in
// the callers as a failed text comparison and not as an error of its own.
QString textOfFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Takes the identifiers from viewList() at the time of the call. The list depends on the options
// and the file type, so a test has to call this again after a change instead of keeping the
// result.
QStringList listedPanes(const PLMCompileFormatEditorController& editor)
{
    QStringList identifiers;
    for (const PLMCompileFormatOutputTypes::Pane& each : editor.viewList())
        identifiers << each.identifier;
    return identifiers;
}

} // namespace

// Fixture that writes a format file and matching settings before a test, and then works on the
// real editor opened from the sheet. Tests take a reference to the editor first and call
// shownPane() later, which calls editor() again. They rely on both calls giving the same editor,
// since options set through the first reference are expected in the pane.
class CompileFormatOptionPanes : public CompileSheetTest {
protected:
    void SetUp() override
    {
        // GoogleTest does not chain overridden SetUp() methods, so the base class has to be called
        // by hand, and it goes first because the steps below build on it.
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        // The type list holds the file types the tests below switch to. Two layouts are written
        // because the tests need a row 0 and a row 1: one is edited or copied while the other is
        // the target.
        writeFormat(projectFormats() + QStringLiteral("/Options.plmformat"), OptionsFormat, QStringLiteral("Options"),
            types({1, 2, 7, 8, 10, 11, 12, 13}),
            {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1),
                compiletest::sectionLayout(QStringLiteral("L-B"), true, true, 1, 1)});
        // File type 2 is tied to the format here, and editor() opens with type 2 as well. Change
        // both together.
        writeSettings(2, {{2, OptionsFormat}});
    }

    PLMCompileFormatEditorController& editor()
    {
        return compilesheettest::formatEditorOn(openSheet(), OptionsFormat, 2);
    }
    // Switches the type before it selects the pane, because the type helps decide which panes are
    // offered. The cast is to a reference, so an identifier that belongs to another pane class
    // throws std::bad_cast instead of handing back a wrong object.
    template <typename Pane> Pane& shownPane(const QString& identifier, quint64 type)
    {
        PLMCompileFormatEditorController& shown = editor();
        shown.setSelectedFileType(type);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(shown.selectPane(identifier)) << identifier.toStdString() << " " << type;
        return dynamic_cast<Pane&>(*shown.pane(identifier));
    }
};

// The pane list has to follow the prefix while it is being typed, with no commit in between. The
// field goes from empty to "C", "Ch", "C" and back to empty, and the pane is listed exactly while
// the text is not empty.
TEST_F(CompileFormatOptionPanes, TitleLinksAreListedWhileALayoutHasATitlePrefix)
{
    PLMCompileFormatEditorController& shown = editor();
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    EXPECT_FALSE(listedPanes(shown).contains(QStringLiteral("TITLELINKS")));
    shown.sectionLayoutsPane().selectRows({1});
    shown.sectionLayoutsPane().setSelectedSectionLayoutTab(1);
    // The field is looked up by its object name, so renaming it in the pane makes the next line
    // end the test.
    auto* prefix = shown.view()->findChild<QLineEdit*>(QStringLiteral("titlePrefixField"));
    ASSERT_TRUE(prefix);
    QTest::keyClicks(prefix, QStringLiteral("C"));
    EXPECT_TRUE(listedPanes(shown).contains(QStringLiteral("TITLELINKS")));
    QTest::keyClicks(prefix, QStringLiteral("h"));
    QTest::keyClick(prefix, Qt::Key_Backspace);
    EXPECT_TRUE(listedPanes(shown).contains(QStringLiteral("TITLELINKS")));
    // This Backspace removes the last character. The one before it left "C", which still counts as
    // a prefix.
    QTest::keyClick(prefix, Qt::Key_Backspace);
    EXPECT_FALSE(listedPanes(shown).contains(QStringLiteral("TITLELINKS")));
}

TEST_F(CompileFormatOptionPanes, ThePrefixOnlyOptionFollowsTheTypeAndTheEngine)
{
    PLMCompileFormatEditorController& shown = editor();
    // toList() and toMap() return copies. The changed map therefore has to go back into the list,
    // and the list back into the format, before the editor sees the prefix. Without a prefix in
    // some layout the title links pane is not listed and shownPane() would fail below.
    QVariantList layouts = shown.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    QVariantMap first = layouts.at(0).toMap();
    first.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n>: "));
    layouts[0] = first;
    shown.setOption(PLMCompileFormatSectionLayouts, layouts);
    // One combination of file type and the two options that matter, with the expected state of the
    // prefix-only box. For example, type 2 with links off is enabled when notes are flattened and
    // disabled when they are not.
    struct Case {
        quint64 type;
        bool updateLinks;
        bool flattenNotes;
        bool prefixOnlyEnabled;
    };
    // ePub 2 always; PDF and RTF with flattened notes because the engine groups endnotes by chapter for them;
    // otherwise the update-links option decides.
    const Case cases[]
        = {{12, false, false, true}, {1, false, false, true}, {2, false, true, true}, {2, false, false, false},
            {2, true, false, true}, {7, false, false, false}, {7, true, false, true}, {11, false, false, false}};
    // A pass sets the three options afresh, so no case inherits a value from the one before it.
    // Prefix-only is put back to off because, when it is on, it switches off the other state that
    // is checked at the end of the pass.
    for (const Case& each : cases) {
        shown.setOption(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix, each.updateLinks);
        shown.setOption(PLMCompileFormatRTFFlattenFootnotesAndComments, each.flattenNotes);
        shown.setOption(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks, false);
        auto& pane = shownPane<PLMCompileFormatTitleLinksPane>(QStringLiteral("TITLELINKS"), each.type);
        // Neighbouring cases can share a type and differ in their options alone, as the three for
        // type 2 do, so selecting the pane again is not relied on to refresh the controls.
        pane.updatePrefixAndSuffixOptionsEnabled();
        EXPECT_EQ(
            shown.uiStateInfo().value(QStringLiteral("allowsTitlePrefixOnlyOption")).toBool(), each.prefixOnlyEnabled)
            << each.type << " " << each.updateLinks << " " << each.flattenNotes;
        EXPECT_EQ(pane.control(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks)->isEnabled(), each.prefixOnlyEnabled);
        // While prefix-only is off, the remaining options are allowed under the same condition as
        // the prefix-only box itself, so both states are compared with the same expected value.
        EXPECT_EQ(shown.uiStateInfo().value(QStringLiteral("allowsAllPrefixAndSuffixOptions")).toBool(),
            each.prefixOnlyEnabled);
    }
    // Prefix only switches the remaining options off, at once.
    auto& pane = shownPane<PLMCompileFormatTitleLinksPane>(QStringLiteral("TITLELINKS"), 12);
    // The last pass left the option off, so this click turns it on. Type 12 is used because it
    // enables the box whatever the other two options say, as the first case shows.
    static_cast<QCheckBox*>(pane.control(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks))->click();
    EXPECT_TRUE(shown.formatCompileOptions().value(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks).toBool());
    // The box has to stay enabled while it is ticked, or the user could not turn it off again.
    EXPECT_TRUE(pane.control(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks)->isEnabled());
    EXPECT_FALSE(pane.control(PLMCompileFormatInlinePrefixSeparator)->isEnabled());
    EXPECT_FALSE(shown.uiStateInfo().value(QStringLiteral("allowsAllPrefixAndSuffixOptions")).toBool());
}

// Checks what the pane hands to the style sheet maker, not the text of the sheet. A recording
// maker collects the helpers, the ePub and Kindle helpers are compared with the options set, and
// the real generator runs once at the end.
TEST_F(CompileFormatOptionPanes, TheGeneratedStyleSheetGetsTheFormatsSettings)
{
    PLMCompileFormatEditorController& shown = editor();
    // The four styles cover the cases of the rule filter: one whose text is deleted and one
    // treated as raw markup, which are both left out, one with a CSS class name and one without.
    QVariantMap deleted {{PLMCompileFormatStyleName, QStringLiteral("Gone")}, {PLMCompileFormatStyleType, 2},
        {PLMCompileFormatStyleIdentifier, QStringLiteral("S-GONE")}, {PLMCompileFormatStyleDeleteText, true}};
    QVariantMap raw {{PLMCompileFormatStyleName, QStringLiteral("Raw")}, {PLMCompileFormatStyleType, 2},
        {PLMCompileFormatStyleIdentifier, QStringLiteral("S-RAW")}, {PLMCompileFormatStyleTreatAsRawMarkup, true}};
    QVariantMap code {{PLMCompileFormatStyleName, QStringLiteral("Code")}, {PLMCompileFormatStyleType, 2},
        {PLMCompileFormatStyleIdentifier, QStringLiteral("S-CODE")}, {PLMCompileFormatStyleCSSClassName, "code"}};
    QVariantMap quote {{PLMCompileFormatStyleName, QStringLiteral("Quote")}, {PLMCompileFormatStyleType, 2},
        {PLMCompileFormatStyleIdentifier, QStringLiteral("S-QUOTE")}};
    shown.stylesPane().setStyles(QVariantList {deleted, raw, code, quote});
    // One style is given two roles on purpose. The helper can store one block type per style, so
    // the result tells which role is tested first.
    shown.setOption(PLMCompileFormatMMDCaptionStyleID, QStringLiteral("S-CODE"));
    shown.setOption(PLMCompileFormatMMDCodeBlockStyleID, QStringLiteral("S-CODE"));
    shown.setOption(PLMCompileFormatMMDBlockQuoteStyleID, QStringLiteral("S-QUOTE"));
    // No style with this identifier exists in the list above. It is still expected among the
    // styles that keep their indents, so the notes style is passed on without a lookup in the
    // styles.
    shown.setOption(PLMCompileFormatFootnotesStyleIdentifier, QStringLiteral("S-NOTES"));
    // The four list styles have four different values, 3 and 2 for ePub and 5 and 4 for Kindle, so
    // a mix-up between the formats or between numbers and bullets makes a check fail.
    shown.setOption(PLMCompileFormatEPubNumberedListCSSStyle, 3);
    shown.setOption(PLMCompileFormatEPubBulletsCSSStyle, 2);
    shown.setOption(PLMCompileFormatKindleNumberedListCSSStyle, 5);
    shown.setOption(PLMCompileFormatKindleBulletsCSSStyle, 4);
    shown.setOption(PLMCompileFormatUseHyphenation, true);
    shown.setOption(PLMCompileFormatDocumentSuffixString, QStringLiteral("The End"));

    // The recording maker holds a reference to this local list, so it must not stay in the pane
    // after the test ends. It is replaced by a maker without captures before then.
    QList<JXCSSHelper> made;
    auto& pane = shownPane<PLMCompileFormatCSSPane>(QStringLiteral("CSS"), 11);
    pane.setStylesheetMaker([&made](const JXCSSHelper& helper) {
        made << helper;
        return QStringLiteral("/* sheet %1 */").arg(made.size());
    });
    // The pane was first shown with its former maker. Selecting it again has to produce a sheet
    // through the new one, which the next line confirms.
    ASSERT_TRUE(shown.selectPane(QStringLiteral("CSS")));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(pane.ebookDefaultCSSTextView()->toPlainText(), QStringLiteral("/* sheet %1 */").arg(made.size()));
    EXPECT_TRUE(pane.ebookDefaultCSSTextView()->isReadOnly());
    // This refers to an element of the list. Switching to type 13 below appends to the list and
    // may move its storage, so the reference must not be used after that point.
    const JXCSSHelper& epub = made.last();
    EXPECT_EQ(epub.outputType(), 1);
    EXPECT_EQ(epub.numberedListStyle(), 3);
    EXPECT_EQ(epub.bulletsStyle(), 2);
    EXPECT_TRUE(epub.usesHyphenation());
    EXPECT_TRUE(epub.includesDocumentSuffixStyle());
    EXPECT_TRUE(epub.includesFootnotes());
    // The order counts in this comparison: block quote, caption, code block, notes. S-CODE appears
    // twice because it fills two of the roles, and duplicates are not removed.
    EXPECT_EQ(epub.stylesToIgnoreHeadIndentRemoval(), (QStringList {"S-QUOTE", "S-CODE", "S-CODE", "S-NOTES"}));
    // The deleted and raw-markup styles get no rule; caption is tested before code block.
    QMap<QString, qint64> blockTypes;
    // The map is keyed by style identifier and QMap sorts its keys, so the check of keys() below
    // does not depend on the order in which the helper lists the styles.
    for (const QVariant& each : epub.styles())
        blockTypes.insert(
            each.toMap().value(JXStyleUUIDKey).toString(), each.toMap().value(JXStyleCSSBlockTypeKey).toLongLong());
    EXPECT_EQ(blockTypes.keys(), (QStringList {"S-CODE", "S-QUOTE"}));
    EXPECT_EQ(blockTypes.value(QStringLiteral("S-CODE")), 2);
    EXPECT_EQ(blockTypes.value(QStringLiteral("S-QUOTE")), 1);

    // The returned reference is dropped because it is the same pane object as before. The call is
    // needed for the type change, which has to make a new sheet from the Kindle options.
    shownPane<PLMCompileFormatCSSPane>(QStringLiteral("CSS"), 13);
    const JXCSSHelper& kindle = made.last();
    EXPECT_EQ(kindle.outputType(), JXCSSHelper::KindleOutputType);
    EXPECT_EQ(kindle.numberedListStyle(), 5);
    EXPECT_EQ(kindle.bulletsStyle(), 4);

    // The real generator writes the sheet of the same settings.
    pane.setStylesheetMaker([](const JXCSSHelper& helper) { return helper.cssString(); });
    pane.updateDefaultEbookStylesheet();
    EXPECT_FALSE(pane.ebookDefaultCSSTextView()->toPlainText().isEmpty());
}

// The default sheet moves between two parents. With a custom sheet in use it sits in the
// side-by-side holder next to the custom one, otherwise it fills the common holder alone.
TEST_F(CompileFormatOptionPanes, TheStyleSheetSourceArrangesTheSheets)
{
    PLMCompileFormatEditorController& shown = editor();
    auto& pane = shownPane<PLMCompileFormatCSSPane>(QStringLiteral("CSS"), 11);
    EXPECT_EQ(pane.ebookDefaultCSSHolder()->parentWidget(), pane.ebookCSSTextViewsHolder());
    EXPECT_FALSE(pane.showsCustomEbookStylesheet());
    // The order 1, 2, 0, 2 is deliberate. It goes from one side-by-side source to another, where
    // the arrangement must stay, then back to the single sheet, and then side by side again to
    // show that the move can be repeated.
    for (const auto& [source, beside] :
        {std::pair {1, true}, std::pair {2, true}, std::pair {0, false}, std::pair {2, true}}) {
        auto* popUp = static_cast<QComboBox*>(pane.control(PLMCompileFormatEBookCSSSource));
        // The entry is found by its stored value and not by its position, so the order of the
        // entries in the pop-up does not matter here.
        popUp->setCurrentIndex(popUp->findData(qint64(source)));
        // QComboBox emits activated() for a choice by the user and not for setCurrentIndex(), so
        // the signal is sent by hand to reach the pane's handler.
        Q_EMIT popUp->activated(popUp->currentIndex());
        EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEBookCSSSource).toLongLong(), source);
        EXPECT_EQ(pane.showsCustomEbookStylesheet(), beside) << source;
        EXPECT_EQ(pane.ebookDefaultCSSHolder()->parentWidget(),
            beside ? pane.ebookDefaultSideBySideCSSHolder() : pane.ebookCSSTextViewsHolder())
            << source;
        // Both sides are booleans: the custom sheet has to be in the common holder when the sheets
        // stand side by side, and must not be there otherwise.
        EXPECT_EQ(pane.ebookCustomCSSHolder()->parentWidget() == pane.ebookCSSTextViewsHolder(), beside) << source;
    }
    // Reset makes the screenplay sheet anew from the project's script elements, into the view being edited.
    shown.setOption(PLMCompileFormatEBookScriptCSS, QStringLiteral("p.action { }"));
    // The sheet just stored is a short text of the test's own, unlike the generated one, so the
    // comparisons after the reset hold only if the reset replaced it.
    pane.formatDidLoad();
    pane.scriptCSSTextView()->setFocus();
    pane.resetScriptCSS();
    const QString made = PLMEBookGenerator::sharedInstance().defaultScriptCSSStringForProjectWithCompileHelper(
        shown.compileDraftHelper());
    // Two empty strings would compare equal and prove nothing, so the expected sheet has to have
    // content first.
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEBookScriptCSS).toString(), made);
    EXPECT_EQ(pane.scriptCSSTextView()->toPlainText(), made);

    // The style sheet views are plain text in the fixed-pitch font, and the custom sheet is edited in place.
    EXPECT_TRUE(pane.ebookCustomCSSTextView()->font().fixedPitch()
        || QFontInfo(pane.ebookCustomCSSTextView()->font()).fixedPitch()
        || pane.ebookCustomCSSTextView()->font() == QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The text is expected in the format straight away. This differs from the replacements table,
    // whose rows are compared with the format after commitAllEditing().
    pane.ebookCustomCSSTextView()->setPlainText(QStringLiteral("p { margin: 0; }"));
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEBookCustomCSS).toString(),
        QStringLiteral("p { margin: 0; }"));
}

// Tests the group table for the types first, through a static method that needs no editor, and
// then that the shown pane hides and shows its group views to match.
TEST_F(CompileFormatOptionPanes, TransformationGroupsFollowTheType)
{
    // One expected row of the group table. Type 8 comes twice because HTML styling matters there:
    // with it on, the group for underlined links drops out and the rest stay.
    struct Case {
        quint64 type;
        bool htmlStyling;
        QList<Group> groups;
    };
    // The lists are compared with their order, so a group that moves to another place fails the
    // test just as a missing one does.
    const QList<Case> cases {{7, false, {Group::AllFormats, Group::AddIndents, Group::PlainText}},
        {10, false, {Group::AllFormats, Group::AddIndents}},
        {8, false, {Group::AllFormats, Group::RichText, Group::UnderlineLinks, Group::AddIndents}},
        {8, true, {Group::AllFormats, Group::RichText, Group::AddIndents}},
        {11, false, {Group::AllFormats, Group::RichText}}, {13, false, {Group::AllFormats, Group::RichText}},
        {1, false, {Group::AllFormats, Group::RichText, Group::UnderlineLinks, Group::PrintPDF, Group::AddIndents}},
        {12, false, {Group::AllFormats, Group::RichText, Group::UnderlineLinks, Group::AddIndents}}};
    for (const Case& each : cases)
        EXPECT_EQ(PLMCompileFormatTransformationsPane::groupsForFileType(each.type, each.htmlStyling), each.groups)
            << each.type << " " << each.htmlStyling;
    // The pane shows the groups of the type it is listed for.
    auto& pane = shownPane<PLMCompileFormatTransformationsPane>(QStringLiteral("TRANSFORMATIONS"), 7);
    // isVisibleTo() tells whether the view would show if its parent did. That keeps the check
    // independent of whether the editor window is on the screen, which isVisible() would not.
    EXPECT_TRUE(pane.groupView(Group::PlainText)->isVisibleTo(pane.groupView(Group::PlainText)->parentWidget()));
    EXPECT_FALSE(pane.groupView(Group::RichText)->isVisibleTo(pane.groupView(Group::RichText)->parentWidget()));
    // Changes the type of the pane already held in the variable above, so the same group views are
    // checked for type 2.
    shownPane<PLMCompileFormatTransformationsPane>(QStringLiteral("TRANSFORMATIONS"), 2);
    EXPECT_FALSE(pane.groupView(Group::PlainText)->isVisibleTo(pane.groupView(Group::PlainText)->parentWidget()));
    EXPECT_TRUE(pane.groupView(Group::RichText)->isVisibleTo(pane.groupView(Group::RichText)->parentWidget()));

    // Italics to underlining and back exclude one another.
    PLMCompileFormatEditorController& shown = editor();
    auto* toUnderline = static_cast<QCheckBox*>(pane.control(PLMCompileFormatConvertItalicsToUnderline));
    auto* toItalics = static_cast<QCheckBox*>(pane.control(PLMCompileFormatConvertUnderlineToItalics));
    // Starts with underlining to italics on, so that the click on the opposite box has something
    // to switch off.
    toItalics->click();
    EXPECT_TRUE(toItalics->isChecked());
    toUnderline->click();
    EXPECT_TRUE(shown.formatCompileOptions().value(PLMCompileFormatConvertItalicsToUnderline).toBool());
    EXPECT_FALSE(shown.formatCompileOptions().value(PLMCompileFormatConvertUnderlineToItalics).toBool());
    EXPECT_FALSE(toItalics->isChecked());
    // Turning a box off must not bring its counterpart back, so both are expected to be off at the
    // end.
    toUnderline->click();
    EXPECT_FALSE(toUnderline->isChecked());
    EXPECT_FALSE(toItalics->isChecked());
}

// Goes through where a new row lands, then which rows a check box changes with and without the
// Option key, and last that the rows reach the format. The later steps use the eight rows and the
// selection left by the earlier ones.
TEST_F(CompileFormatOptionPanes, ReplacementsInsertAndOptionClickSeveralRows)
{
    PLMCompileFormatEditorController& shown = editor();
    auto& pane = shownPane<PLMCompileFormatReplacementsPane>(QStringLiteral("REPLACEMENTS"), 2);
    QTableWidget* table = pane.replacementsTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 0);
    for (int row = 0; row < 6; ++row) {
        pane.insertReplacement();
        EXPECT_EQ(table->rowCount(), row + 1);
        // The text goes into the last row, so the rows read "find 0" to "find 5" from top to
        // bottom. The later checks on shifted rows rely on that numbering.
        table->item(table->rowCount() - 1, 1)->setText(QStringLiteral("find %1").arg(table->rowCount() - 1));
    }
    // With row 3 selected a new row becomes row 4, with no selection it goes to the end.
    table->selectRow(3);
    pane.insertReplacement();
    // A new row is stored as an empty map. Flags get a key when they are first set, which is why
    // the readers below treat a missing key as off.
    EXPECT_EQ(pane.replacements().at(4).toMap(), QVariantMap());
    EXPECT_EQ(table->currentRow(), 4);
    EXPECT_EQ(table->currentColumn(), 1);
    table->clearSelection();
    pane.insertReplacement();
    // Six rows from the loop, one inserted after row 3 and one at the end make eight.
    ASSERT_EQ(pane.replacements().size(), 8);
    EXPECT_EQ(pane.replacements().at(7).toMap(), QVariantMap());
    // The row inserted at index 4 pushed the former row 4 down by one, so "find 4" now stands at
    // index 5.
    EXPECT_EQ(pane.replacements().at(5).toMap().value(QStringLiteral("variable")).toString(), QStringLiteral("find 4"));

    // Reads one flag from the rows in order. A row without the key gives an invalid QVariant, and
    // its toBool() is false.
    const auto flags = [&](const QString& key) {
        QList<bool> list;
        for (const QVariant& each : pane.replacements())
            list << each.toMap().value(key).toBool();
        return list;
    };
    // The editor asks this replaceable function for the modifier keys, so the test can hold down
    // Option without real keyboard input.
    shown.modifierFlags = [] { return platform::ModifierFlag::Option; };
    // With rows 2 and 5 selected, the regular-expression box of row 5 sets rows 2 and 5 only.
    table->clearSelection();
    // The Select flag without Clear adds to the selection, so rows 2 and 5 are both selected after
    // the two calls.
    table->selectionModel()->select(
        table->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(
        table->model()->index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Setting the check state makes the table item report a change as a click on its box would.
    // Column 3 is the regular-expression flag, column 4 case sensitivity and column 5 whole words.
    table->item(5, 3)->setCheckState(Qt::Checked);
    EXPECT_EQ(flags(QStringLiteral("regEx")), (QList<bool> {false, false, true, false, false, true, false, false}));
    // The box of an unselected row sets every row.
    table->item(3, 4)->setCheckState(Qt::Checked);
    EXPECT_EQ(flags(QStringLiteral("caseSensitive")), QList<bool>(8, true));
    // The first column shows "ignore" inverted: ticking it sets "ignore" off in the chosen rows.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    // Row 0 is not selected, so its box acts on the whole table. Unticked in the first column
    // means ignored, hence eight times true.
    EXPECT_EQ(flags(QStringLiteral("ignore")), QList<bool>(8, true));
    table->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(flags(QStringLiteral("ignore")), QList<bool>(8, false));
    // Without the Option key only the clicked row changes.
    shown.modifierFlags = [] { return quint64(0); };
    // Row 1 is outside the selection, which is still rows 2 and 5. With Option held this would
    // have set all eight rows.
    table->item(1, 5)->setCheckState(Qt::Checked);
    EXPECT_EQ(
        flags(QStringLiteral("wholeWord")), (QList<bool> {false, true, false, false, false, false, false, false}));
    // The rows reach the format when editing is committed.
    shown.commitAllEditing();
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatReplacements).toList(), pane.replacements());
}

// Both panes have controls that depend on another option. The switches are operated through their
// widgets, and the test looks at the stored option or editor state as well as at the dependent
// control.
TEST_F(CompileFormatOptionPanes, StatisticsAndTableOptionsFollowTheirSwitches)
{
    PLMCompileFormatEditorController& shown = editor();
    auto& statistics = shownPane<PLMCompileFormatStatisticsPane>(QStringLiteral("STATISTICS"), 2);
    EXPECT_FALSE(statistics.control(PLMCompileFormatStatisticsCountNotesText)->isEnabled());
    // A radio button is looked up by its option key with a dash and its value, here the button
    // that stores 0.
    static_cast<QRadioButton*>(statistics.control(PLMCompileFormatStatisticsCountAllText + QStringLiteral("-0")))
        ->click();
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatStatisticsCountAllText).toLongLong(), 0);
    EXPECT_TRUE(statistics.control(PLMCompileFormatStatisticsCountNotesText)->isEnabled());

    auto& tables = shownPane<PLMCompileFormatTablesPane>(QStringLiteral("TABLES"), 2);
    static_cast<QCheckBox*>(tables.control(PLMCompileFormatRTFStripTables))->click();
    EXPECT_TRUE(shown.uiStateInfo().value(QStringLiteral("stripsTables")).toBool());
    EXPECT_FALSE(tables.control(PLMCompileFormatStitchTablesTogether)->isEnabled());
    // Stripping tables is an RTF option only.
    shownPane<PLMCompileFormatTablesPane>(QStringLiteral("TABLES"), 1);
    // The strip option is still ticked from the step with type 2. The type alone turns the state
    // off, and the stitching box becomes usable again without a change to the format.
    EXPECT_FALSE(shown.uiStateInfo().value(QStringLiteral("stripsTables")).toBool());
    EXPECT_TRUE(tables.control(PLMCompileFormatStitchTablesTogether)->isEnabled());
}

// Follows the preview from the option to the files in its temporary folder and on to the web view.
// The same pane and folder are kept through a change of table style and a switch to Kindle, until
// the folder is deleted at the end.
TEST_F(CompileFormatOptionPanes, TheTablesAndListsPreviewFollowsTheStyles)
{
    PLMCompileFormatEditorController& shown = editor();
    auto& pane = shownPane<PLMCompileFormatEbookTablesPane>(QStringLiteral("EBOOKTABLES"), 11);
    EXPECT_EQ(pane.ebookNumberedListPopUp()->count(), 5);
    EXPECT_EQ(pane.ebookBulletsPopUp()->count(), 5);
    ASSERT_TRUE(pane.ebookTablePreviewTempFolder());
    // A copy is kept because the path is compared later, to show that an update goes on using the
    // same folder.
    const QString folder = *pane.ebookTablePreviewTempFolder();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Preview.html")));
    EXPECT_EQ(textOfFile(folder + QStringLiteral("/style.css")), pane.previewStylesheet());
    // The page reads its style sheet from its own folder.
    auto* view = dynamic_cast<PLMStandInWebView*>(pane.ebookTableAndListWebView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(folder + QStringLiteral("/Preview.html")));
    // The view records the resources it declined to load, so the absence of the style sheet there
    // shows that the page was allowed to read it.
    EXPECT_FALSE(view->refusedResources().contains(QStringLiteral("style.css")));

    // A new table style rewrites the sheet in the same folder and reloads the page.
    const int loads = pane.previewLoadCount();
    auto* tableStyle = static_cast<QComboBox*>(pane.control(PLMCompileFormatEBookTableCSSStyle));
    tableStyle->setCurrentIndex(tableStyle->findData(qint64(3)));
    Q_EMIT tableStyle->activated(tableStyle->currentIndex());
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEBookTableCSSStyle).toLongLong(), 3);
    EXPECT_EQ(*pane.ebookTablePreviewTempFolder(), folder);
    // Just the start is compared: the rules for the table style come first in the sheet, and
    // whatever follows them is not part of this check.
    EXPECT_TRUE(textOfFile(folder + QStringLiteral("/style.css")).startsWith(JXCSSHelper::cssStringForTableStyle(3)));
    // One choice in the pop-up has to cause exactly one reload, so a second, needless load fails
    // here too.
    EXPECT_EQ(pane.previewLoadCount(), loads + 1);

    // Kindle offers three entries of each list and edits the Kindle keys; the ePub keys keep their values.
    shown.setOption(PLMCompileFormatEPubNumberedListCSSStyle, 4);
    shownPane<PLMCompileFormatEbookTablesPane>(QStringLiteral("EBOOKTABLES"), 13);
    EXPECT_EQ(pane.ebookNumberedListPopUp()->count(), 3);
    EXPECT_EQ(pane.ebookBulletsPopUp()->count(), 3);
    // Chosen by stored value again, since the shorter Kindle list puts entries at other positions.
    // The value 5 differs from the 4 set for ePub, so writing to the wrong key would show in the
    // checks below.
    pane.ebookNumberedListPopUp()->setCurrentIndex(pane.ebookNumberedListPopUp()->findData(qint64(5)));
    Q_EMIT pane.ebookNumberedListPopUp()->activated(pane.ebookNumberedListPopUp()->currentIndex());
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatKindleNumberedListCSSStyle).toLongLong(), 5);
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEPubNumberedListCSSStyle).toLongLong(), 4);

    // Files that cannot be written leave an empty preview, not the old page.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The pane still remembers the folder that was just removed. The update has to report failure
    // by its return value and clear the view, so the user does not take the old page for a current
    // one.
    EXPECT_FALSE(pane.updateEbookTableAndListPreview());
    EXPECT_TRUE(view->toPlainText().isEmpty());
}

// Uses an editor of its own in an inner block, not the fixture's, so that its destructor runs
// before the last check.
TEST_F(CompileFormatOptionPanes, ThePreviewFolderGoesWithTheEditor)
{
    QString folder;
    {
        PLMCompileFormatEditorController editor;
        editor.view();
        // The editor is set to type 11 from the start. That is enough to have the e-book tables
        // pane offered, so no type change is needed before it is selected.
        editor.setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
            PLMCompileDraftHelper::defaultCompileFormatOptions(), 11, 2, {}, {}, {});
        ASSERT_TRUE(editor.selectPane(QStringLiteral("EBOOKTABLES")));
        auto& pane = dynamic_cast<PLMCompileFormatEbookTablesPane&>(*editor.pane(QStringLiteral("EBOOKTABLES")));
        ASSERT_TRUE(pane.ebookTablePreviewTempFolder());
        // The path is copied out of the block because the pane that holds it is destroyed with the
        // editor.
        folder = *pane.ebookTablePreviewTempFolder();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/style.css")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Sends the same two rows through three ways in: as XML text, as a property list and as a dropped
// file. Afterwards come the inputs that have to be refused and the cleaning of a row with
// unsuitable keys.
TEST_F(CompileFormatOptionPanes, ReplacementRowsAreCopiedPastedAndDroppedAsTypedPayloads)
{
    REQUIRE_TOOL("xmllint");
    editor();
    auto& pane = shownPane<PLMCompileFormatReplacementsPane>(QStringLiteral("REPLACEMENTS"), 2);
    QTableWidget* table = pane.replacementsTableView();
    ASSERT_TRUE(table);
    for (const char* find : {"colour", "grey", "Mr."}) {
        pane.insertReplacement();
        table->item(table->rowCount() - 1, 1)->setText(QString::fromLatin1(find));
        table->item(table->rowCount() - 1, 2)->setText(QString::fromLatin1(find).toUpper());
    }
    // One flag is set on "grey", so the round trips carry a true value and not just text.
    table->item(1, 3)->setCheckState(Qt::Checked);
    const QVariantList original = pane.replacements();
    // A flag the table never set reads as off; the XML writes it out.
    const auto filled = [](const QVariantList& rows) {
        QVariantList all;
        for (const QVariant& row : rows) {
            // The row "Mr." has no flag keys, while its copy read from XML has four that are
            // false. Filling the missing ones with false on both sides makes the two comparable,
            // and a true flag such as the one on "grey" is kept.
            QVariantMap values = row.toMap();
            for (const char* flag : {"ignore", "regEx", "caseSensitive", "wholeWord"})
                values.insert(QString::fromLatin1(flag), values.value(QString::fromLatin1(flag)).toBool());
            all << values;
        }
        return all;
    };
    table->clearSelection();
    table->selectionModel()->select(
        table->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(
        table->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QMimeData copied;
    pane.copySelectionToData(copied);
    ASSERT_TRUE(copied.hasFormat(PLMCompileReplacementsCopyPasteType));
    // The text is well-formed XML and pastes back as the same rows.
    const QString xml = copied.text();
    ASSERT_TRUE(xml.startsWith(QStringLiteral("<Replacements")));
    // The process number in the name keeps test runs at the same time from writing to one
    // another's file.
    const QString xmlFile
        = QDir::temp().filePath(QStringLiteral("plm-replacements-%1.xml").arg(QCoreApplication::applicationPid()));
    {
        // The file object lives in its own block so that it is closed, and its content written
        // out, before the outside tool and the later drop read the file.
        QFile file(xmlFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
    }
    EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlFile}).exitCode, 0);
    // Carries the text alone. The copied data also holds the property list, so pasting that would
    // not show that the XML can be read back.
    QMimeData textOnly;
    textOnly.setText(xml);
    table->clearSelection();
    ASSERT_TRUE(pane.acceptPasteFromData(&textOnly));
    // Nothing is selected, so the two rows go to the end: three rows become five, with the pasted
    // ones at 3 and 4.
    ASSERT_EQ(pane.replacements().size(), 5);
    EXPECT_EQ(filled(pane.replacements().mid(3)), filled(original.mid(1, 2)));
    // The property list payload pastes after the selection.
    table->selectRow(0);
    // Row 0 is selected, so the rows land at 1 and 2 and the table grows to seven.
    ASSERT_TRUE(pane.acceptPasteFromData(&copied));
    EXPECT_EQ(filled(pane.replacements().mid(1, 2)), filled(original.mid(1, 2)));
    // A dropped file of rows goes in above the row it was dropped on.
    const qsizetype before = pane.replacements().size();
    ASSERT_TRUE(pane.acceptDropOfFiles({QUrl::fromLocalFile(xmlFile)}, 1));
    // The rows at 1 and 2 had these same values before the drop, so the size is what proves that
    // two more rows went in.
    ASSERT_EQ(pane.replacements().size(), before + 2);
    EXPECT_EQ(filled(pane.replacements().mid(1, 2)), filled(original.mid(1, 2)));
    EXPECT_EQ(pane.replacements().at(0), original.at(0));
    QFile::remove(xmlFile);
    // Anything else, or rows with keys and types the table does not take, gives a beep or is cleaned.
    int beeps = 0;
    // The former handler is kept and put back below. The new one refers to a local counter, so it
    // must not stay installed after the test.
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    QMimeData garbage;
    // The bytes begin like a binary property list but do not continue as one, so the refusal has
    // to come from parsing and not from a look at the header.
    garbage.setData(PLMCompileReplacementsCopyPasteType, QByteArray("bplist00garbage"));
    EXPECT_FALSE(pane.acceptPasteFromData(&garbage));
    QMimeData prose;
    prose.setText(QStringLiteral("just some words"));
    EXPECT_FALSE(pane.acceptPasteFromData(&prose));
    EXPECT_FALSE(pane.acceptDropOfFiles({QUrl::fromLocalFile(QStringLiteral("/nonexistent/file.xml"))}, 0));
    EXPECT_EQ(beeps, 3);
    platform::setBeepHandler(previous);
    // Two of the four values go: "script" is not a key of the table, and "replacement" holds a
    // list where text is expected. The row itself stays with what is left.
    const QVariantList cleaned = PLMCompileFormatReplacementsPane::sanitizedRows(
        {QVariantMap {{QStringLiteral("variable"), QStringLiteral("a")}, {QStringLiteral("regEx"), true},
            {QStringLiteral("script"), QStringLiteral("rm -rf")}, {QStringLiteral("replacement"), QVariantList {1}}}});
    EXPECT_EQ(cleaned,
        (QVariantList {
            QVariantMap {{QStringLiteral("variable"), QStringLiteral("a")}, {QStringLiteral("regEx"), true}}}));
}

// Pasting replaces the settings of the target layout but not what identifies it, and a single undo
// brings back the whole former layout.
TEST_F(CompileFormatOptionPanes, ALayoutPastedIntoAnotherKeepsItsNameAndUndoRestoresIt)
{
    PLMCompileFormatEditorController& shown = editor();
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    PLMCompileFormatSectionLayoutsPane& layouts = shown.sectionLayoutsPane();
    QVariantList list = layouts.sectionLayouts();
    ASSERT_GE(list.size(), 2);
    QVariantMap first = list.at(0).toMap();
    // The source gets a prefix that must travel and a class name that must not. Without such
    // values a paste that did nothing, or one that copied too much, could go unnoticed.
    first.insert(PLMTitlePrefixString, QStringLiteral("Part <$n>: "));
    first.insert(PLMSectionLayoutCSSClassName, QStringLiteral("part"));
    list[0] = first;
    layouts.setSectionLayouts(list);
    layouts.selectRows({0});
    QMimeData copied;
    ASSERT_TRUE(layouts.copySelectedSectionLayoutToData(copied));
    // The payload is the format file's own XML.
    const QByteArray payload = copied.data(PLMCompileFormatSectionLayoutsPane::SectionLayoutPasteboardType);
    EXPECT_FALSE(platform::XMLDocument::fromData(payload).isNull());
    // Taken before the paste, as the reference for the values that are kept, for the undo and for
    // the refused pastes at the end.
    const QVariantMap target = layouts.sectionLayouts().at(1).toMap();
    layouts.selectRows({1});
    ASSERT_TRUE(layouts.pasteSectionLayoutFromData(&copied));
    const QVariantMap pasted = layouts.sectionLayouts().at(1).toMap();
    EXPECT_EQ(pasted.value(PLMTitlePrefixString).toString(), QStringLiteral("Part <$n>: "));
    for (const QString& kept : {PLMSectionLayoutName, PLMSectionLayoutIdentifier, PLMSectionLayoutCSSClassName})
        EXPECT_EQ(pasted.value(kept), target.value(kept)) << kept.toStdString();
    shown.undoManager().undo();
    EXPECT_EQ(layouts.sectionLayouts().at(1).toMap(), target);
    // Anything but one layout in our XML beeps and changes nothing.
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    // Three kinds of bad payload: XML with an element that is not closed, the header of a binary
    // property list, and 2,097,152 bytes without any markup. One beep is expected for each, three
    // in total.
    for (const QByteArray& bad :
        {QByteArray("<SectionLayouts>"), QByteArray("bplist00"), QByteArray(2 * 1024 * 1024, 'x')}) {
        QMimeData data;
        data.setData(PLMCompileFormatSectionLayoutsPane::SectionLayoutPasteboardType, bad);
        EXPECT_FALSE(layouts.pasteSectionLayoutFromData(&data));
    }
    EXPECT_EQ(beeps, 3);
    platform::setBeepHandler(previous);
    EXPECT_EQ(layouts.sectionLayouts().at(1).toMap(), target);
}

// Drags between tables, within one table and from files share acceptDrop(). Its last argument
// tells a move within the table from a copy, and its row number names the row to insert above.
TEST_F(CompileFormatOptionPanes, ReplacementRowsDragOutMoveWithinTheTableAndDropFromOtherTables)
{
    editor();
    auto& pane = shownPane<PLMCompileFormatReplacementsPane>(QStringLiteral("REPLACEMENTS"), 2);
    // The rows have no flag keys and stay in memory or in a property list, so they can be compared
    // directly without filling in missing flags.
    const auto row = [](const char* find) {
        return QVariantMap {{QStringLiteral("variable"), QString::fromLatin1(find)},
            {QStringLiteral("replacement"), QString::fromLatin1(find).toUpper()}};
    };
    const auto finds = [&] {
        QStringList list;
        for (const QVariant& each : pane.replacements())
            list << each.toMap().value(QStringLiteral("variable")).toString();
        return list;
    };
    const auto selectedRows = [&] {
        QList<int> rows;
        for (const QModelIndex& index : pane.replacementsTableView()->selectionModel()->selectedRows())
            rows << index.row();
        // The selection model does not promise an order for the selected rows, so they are sorted
        // before they are compared.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    pane.setReplacements(QVariantList {row("a"), row("b"), row("c"), row("d")});

    // Rows go out as the property list every replacements table takes.
    QMimeData dragged;
    // Rows 0 and 2 are not neighbours. This checks that the gap between them is not taken along
    // and that their order is kept.
    ASSERT_TRUE(pane.writeRowsToData({0, 2}, dragged));
    // Read back with the compile sheet's own parser instead of this pane's, which shows that both
    // tables understand the same payload.
    const std::optional<QVariantList> payload
        = PLMCompileReplacementsPane::replacementRowsFromArchive(dragged.data(PLMCompileReplacementsExternalDragType));
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, (QVariantList {row("a"), row("c")}));
    EXPECT_TRUE(pane.canAcceptDrop(&dragged));

    // Within the table they move: dropped on row 4 ("d"), they go in above it.
    ASSERT_TRUE(pane.acceptDrop(&dragged, 3, true));
    // Taking "a" and "c" out leaves "b" and "d". Both stood above the target, so "d" is no longer
    // at 3 but at 1, and the rows go in there. The moved rows end up selected at 1 and 2.
    EXPECT_EQ(finds(), (QStringList {"b", "a", "c", "d"}));
    EXPECT_EQ(selectedRows(), (QList<int> {1, 2}));

    // From another table they are copied in above the row dropped on, and selected.
    QMimeData other;
    // The second row has nothing but a key the table does not take, to show what cleaning does to
    // a row that loses everything.
    other.setData(PLMCompileReplacementsExternalDragType,
        platform::writeBinaryPropertyList(QVariantList {row("x"), QVariantMap {{QStringLiteral("script"), 1}}}));
    ASSERT_TRUE(pane.acceptDrop(&other, 1, false));
    // The cleaned row is still inserted, as an empty one at index 2, so the drop adds two rows and
    // the table has six.
    EXPECT_EQ(finds(), (QStringList {"b", "x", "", "a", "c", "d"}));
    EXPECT_EQ(selectedRows(), (QList<int> {1, 2}));
    EXPECT_FALSE(pane.replacements().at(2).toMap().contains(QStringLiteral("script")));

    // A file in the compile window's line form drops in too; one without rows, or other content, is refused.
    QTemporaryDir folder;
    const QString lines = folder.filePath(QStringLiteral("rules.txt"));
    const QString empty = folder.filePath(QStringLiteral("notes.txt"));
    for (const auto& [path, text] : {std::pair {lines, QByteArray("0  |  colour  |  color  |  0  |  1  |  1\n")},
             std::pair {empty, QByteArray("nothing to replace here\n")}}) {
        // The file object ends with the pass, which closes the file before the pane reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(lines)});
    EXPECT_TRUE(pane.canAcceptDrop(&file));
    // Row -1 stands for a drop on no row in particular, and the new row goes to the end, where the
    // next line looks for it.
    ASSERT_TRUE(pane.acceptDrop(&file, -1, false));
    const QVariantMap dropped = pane.replacements().last().toMap();
    EXPECT_EQ(dropped.value(QStringLiteral("variable")).toString(), QStringLiteral("colour"));
    EXPECT_TRUE(dropped.value(QStringLiteral("wholeWord")).toBool());
    QMimeData nothing;
    nothing.setUrls({QUrl::fromLocalFile(empty)});
    // This drag looks like the accepted one, a single local text file, so the answer has to come
    // from reading the file and not from its name or type.
    EXPECT_FALSE(pane.canAcceptDrop(&nothing));
    QMimeData prose;
    prose.setText(QStringLiteral("colour"));
    EXPECT_FALSE(pane.canAcceptDrop(&prose));
    EXPECT_FALSE(pane.acceptDrop(&prose, 0, false));
    // Four rows at the start, two from the other table and one from the file make seven. The move
    // within the table and the refused drops add none.
    EXPECT_EQ(pane.replacements().size(), 7);
}
