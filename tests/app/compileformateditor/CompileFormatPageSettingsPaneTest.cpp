// The format editor's page settings pane on the fixture novel: paper and margin descriptions, the unit switch,
// the header and footer rows and the page preview.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatPDFPane.h"
#include "app/compileformateditor/PLMCompileFormatPageSettingsPane.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/controls/PLMColorWell.h"
#include "framework/text/JXFontChoosingView.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/UndoManager.h"
#include "tests/support/ExternalTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using Pane = PLMCompileFormatPageSettingsPane;

namespace {

// Identifies the format that SetUp writes and assigns to type 1, and that editor() opens.
const QString PageFormat = QStringLiteral("P-PAGES");

// The values count in the given unit and are not converted here. The expected texts below show the
// unit tags in use: 0 is centimetres, 1 inches and 3 points.
QVariantMap marginOptions(double top, double bottom, double left, double right, qint64 units)
{
    return {{PLMCompileFormatPageTopMargin, top}, {PLMCompileFormatPageBottomMargin, bottom},
        {PLMCompileFormatPageLeftMargin, left}, {PLMCompileFormatPageRightMargin, right},
        {PLMCompileFormatPageMarginUnits, units}};
}

// The paper is always 612 x 792 points, which at 72 points to the inch is 8.5 x 11 inches. Only
// its name and the unit of the description vary.
QVariantMap paperOptions(const QString& name, qint64 units)
{
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(612, 792));
    info.setPaperName(name);
    return {{PLMCompileFormatPrintInfo, QVariant::fromValue(info)}, {PLMCompileFormatUsesDefaultPaperSize, false},
        {PLMCompileFormatPageMarginUnits, units}};
}

// The test sets the locale it checks against and puts the previous one back.
struct PageLocaleScope {
    // The member below is initialised before this body runs, so it captures the old default before
    // the new one is set.
    explicit PageLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~PageLocaleScope() { QLocale::setDefault(previous); }
    // A default-constructed QLocale is a copy of the current default locale. Scopes can be nested:
    // they are destroyed in reverse order, so a German scope opened inside an English one first
    // restores English, then the English one restores what was there before.
    QLocale previous;
};

} // namespace

TEST(CompileFormatPageSettingsDescriptions, MarginsArePlainOrArrowedInTheLocale)
{
    const PageLocaleScope english {QLocale(QLocale::English, QLocale::UnitedStates)};
    // Four equal margins are written once, with the unit sign and no arrows.
    EXPECT_EQ(Pane::marginsDescription(marginOptions(1, 1, 1, 1, 1)), QStringLiteral("1\u2033"));
    // One margin that differs is enough to list all four, in the order top, bottom, left, right,
    // each behind its arrow.
    EXPECT_EQ(Pane::marginsDescription(marginOptions(1, 1, 1.25, 1, 1)),
        QStringLiteral("\u21911\u2033, \u21931\u2033, \u21901.25\u2033, \u21921\u2033"));
    // At most three decimals are shown, so 0.3333 becomes 0.333, while a whole number such as 12
    // gets none.
    EXPECT_EQ(Pane::marginsDescription(marginOptions(0.3333, 0.3333, 0.3333, 0.3333, 0)), QStringLiteral("0.333cm"));
    EXPECT_EQ(Pane::marginsDescription(marginOptions(12, 12, 12, 12, 3)), QStringLiteral("12pt"));
    // From here the decimal sign is a comma. The English scope is still alive and takes over again
    // when this one ends.
    const PageLocaleScope german {QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_EQ(Pane::marginsDescription(marginOptions(0.3333, 0.3333, 0.3333, 0.3333, 0)), QStringLiteral("0,333cm"));
    EXPECT_EQ(Pane::parseLength(QStringLiteral("2,5 cm"), 0), 2.5);
    // In German the period groups thousands, yet a number typed with it has to be read as 2.5 and
    // not as 25 or as an error.
    EXPECT_EQ(Pane::parseLength(QStringLiteral("2.5"), 0), 2.5);
    // A negative length and a text without a number both give no value, so the caller can tell bad
    // input from a length.
    EXPECT_FALSE(Pane::parseLength(QStringLiteral("-1"), 0));
    EXPECT_FALSE(Pane::parseLength(QStringLiteral("wide"), 0));
}

TEST(CompileFormatPageSettingsDescriptions, PaperIsNamedOrMeasured)
{
    const PageLocaleScope english {QLocale(QLocale::English, QLocale::UnitedStates)};
    // No name, a name over 25 characters and a UUID give the size; a short name is the description.
    for (const QString& name : {QString(), QStringLiteral("A very long custom paper name"),
             QStringLiteral("1B4E28BA-2FA1-11D2-883F-B9A761BDE3FB")}) {
        // 612 / 72 is 8.5 and 792 / 72 is 11.
        EXPECT_EQ(Pane::pageSizeDescription(paperOptions(name, 1)), QStringLiteral("8.5\u2033 x 11\u2033"))
            << name.toStdString();
        // The same paper in centimetres: 8.5 x 2.54 is 21.59 and 11 x 2.54 is 27.94.
        EXPECT_EQ(Pane::pageSizeDescription(paperOptions(name, 0)), QStringLiteral("21.59cm x 27.94cm"))
            << name.toStdString();
    }
    // Nine characters are short enough to be shown as they are, and the size is then left out.
    EXPECT_EQ(Pane::pageSizeDescription(paperOptions(QStringLiteral("US Letter"), 1)), QStringLiteral("US Letter"));
}

TEST(CompileFormatPageSettingsDescriptions, SwitchingUnitsKeepsEachMarginsLength)
{
    // The margins differ from each other, so a conversion that copied one value to the others
    // would be noticed. The header margin is added because it has to be converted along with the
    // page margins.
    QVariantMap options = marginOptions(1, 0.5, 1.25, 1, 1);
    options.insert(PLMCompileFormatPageHeaderMargin, 0.5);
    // The map is changed in place, from the first unit to the second. Inches become centimetres by
    // the factor 2.54, so 0.5 gives 1.27 and 1.25 gives 3.175.
    Pane::convertMargins(options, 1, 0);
    EXPECT_DOUBLE_EQ(options.value(PLMCompileFormatPageTopMargin).toDouble(), 2.54);
    EXPECT_DOUBLE_EQ(options.value(PLMCompileFormatPageBottomMargin).toDouble(), 1.27);
    EXPECT_DOUBLE_EQ(options.value(PLMCompileFormatPageLeftMargin).toDouble(), 3.175);
    EXPECT_DOUBLE_EQ(options.value(PLMCompileFormatPageHeaderMargin).toDouble(), 1.27);
    // Starts from the values just converted: 2.54 cm is one inch and so 72 points. Chaining the
    // two steps shows that the length survives more than one switch.
    Pane::convertMargins(options, 0, 3);
    EXPECT_DOUBLE_EQ(options.value(PLMCompileFormatPageTopMargin).toDouble(), 72);
}

// Puts one format with a single section layout into the project and opens the editor on it when a
// test asks for it. Tests change options through the editor and read them back from the pane, or
// the other way round.
class CompileFormatPageSettingsPane : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // The editor is installed here, before a test opens the sheet that leads to it.
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Pages.plmformat"), PageFormat, QStringLiteral("Pages"),
            types({1, 2, 9}), {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        // Makes the format the chosen one for type 1, the same type that editor() passes when it
        // opens the format.
        writeSettings(1, {{1, PageFormat}});
    }

    // Tests hold on to the returned reference while paneFor() calls this again. They rely on both
    // calls reaching the same editor, since options set through the one must show in the pane of
    // the other.
    PLMCompileFormatEditorController& editor() { return compilesheettest::formatEditorOn(openSheet(), PageFormat, 1); }
    // The type is set before the pane is selected because the list of panes depends on the type. A
    // failed selection is only an EXPECT, as ASSERT cannot be used in a function that returns a
    // value; a pane of another class makes the reference cast throw, which fails the test.
    Pane& paneFor(quint64 type)
    {
        PLMCompileFormatEditorController& shown = editor();
        shown.setSelectedFileType(type);
        EXPECT_TRUE(shown.selectPane(QStringLiteral("PAGESETTINGS"))) << type;
        return dynamic_cast<Pane&>(*shown.pane(QStringLiteral("PAGESETTINGS")));
    }
    // Reads the rows the pane lists at this moment, top to bottom, so rows hidden by a flag are
    // absent.
    static QStringList titles(const Pane& pane)
    {
        QStringList list;
        for (const QVariant& row : pane.currentHeaderFooterList())
            list << row.toMap().value(QStringLiteral("title")).toString();
        return list;
    }
};

// Follows a margin through field, format and description, first in inches and then after the
// switch to centimetres.
TEST_F(CompileFormatPageSettingsPane, TheUnitsPopUpConvertsTheMarginsAndFieldsTakeLocaleNumbers)
{
    const PageLocaleScope english {QLocale(QLocale::English, QLocale::UnitedStates)};
    PLMCompileFormatEditorController& shown = editor();
    Pane& pane = paneFor(1);
    auto* units = qobject_cast<QComboBox*>(pane.control(PLMCompileFormatPageMarginUnits));
    QLineEdit* left = pane.marginField(PLMCompileFormatPageLeftMargin);
    ASSERT_TRUE(units && left);
    EXPECT_EQ(pane.shownMarginsDescription(), QStringLiteral("1\u2033"));
    left->setText(QStringLiteral("1.25"));
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand to
    // make the pane take the value.
    left->editingFinished();
    EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(PLMCompileFormatPageLeftMargin).toDouble(), 1.25);
    // The user may type a bare number; once it is stored, the field rewrites it with the unit
    // sign.
    EXPECT_EQ(left->text(), QStringLiteral("1.25\u2033"));
    EXPECT_EQ(pane.shownMarginsDescription(),
        QStringLiteral("\u21911\u2033, \u21931\u2033, \u21901.25\u2033, \u21921\u2033"));
    // A negative margin is refused and the field shows the stored one again.
    left->setText(QStringLiteral("-2"));
    left->editingFinished();
    EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(PLMCompileFormatPageLeftMargin).toDouble(), 1.25);
    EXPECT_EQ(left->text(), QStringLiteral("1.25\u2033"));

    units->setCurrentIndex(units->findData(0));
    // QComboBox emits activated only for a choice made by the user. Without this line the index
    // would change but the pane would not convert the margins.
    units->activated(units->currentIndex());
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatPageMarginUnits).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(PLMCompileFormatPageTopMargin).toDouble(), 2.54);
    // 1.25 x 2.54 is 3.175: the edited margin is converted from its stored value, like the
    // untouched ones.
    EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(PLMCompileFormatPageLeftMargin).toDouble(), 3.175);
    EXPECT_EQ(left->text(), QStringLiteral("3.175cm"));
    EXPECT_EQ(
        pane.shownMarginsDescription(), QStringLiteral("\u21912.54cm, \u21932.54cm, \u21903.175cm, \u21922.54cm"));
}

// Rows come and go with the flags, but the texts behind them belong to the format and must outlive
// a hidden row.
TEST_F(CompileFormatPageSettingsPane, RowsFollowTheFlagsAndKeepHiddenTexts)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.setOption(PLMCompileFormatDifferentFirstPageHeaderAndFooter, true);
    shown.setOption(PLMCompileFormatFirstPageLeftHeaderString, QStringLiteral("Opening"));
    Pane& pane = paneFor(1);
    // Called once for the flags set so far. The flag changes further down have to reach the rows
    // without another call.
    pane.setUpHeaderAndFooterBindings();
    EXPECT_EQ(titles(pane), (QStringList {QStringLiteral("First Pages"), QStringLiteral("Main Body")}));
    // Facing pages: the row is listed and the side margins become inside and outside.
    shown.setOption(PLMCompileFormatDifferentAlternatePageHeaderAndFooter, true);
    EXPECT_EQ(titles(pane),
        (QStringList {QStringLiteral("First Pages"), QStringLiteral("Main Body"), QStringLiteral("Facing Pages")}));
    // They sit in the margins popover, which carries the header and footer margins only where those are used.
    pane.showMarginsPopover();
    QWidget* margins = pane.marginsPopoverView();
    ASSERT_TRUE(margins);
    // The view the pane hands out must be the one inside the popover, or the checks below would
    // look at widgets the user never sees.
    EXPECT_EQ(shown.helpPopover(QStringLiteral("margins"))->contentView(), margins);
    EXPECT_EQ(margins->findChild<QLabel*>(QStringLiteral("leftMarginLabel"))->text(), QStringLiteral("Inside:"));
    EXPECT_EQ(margins->findChild<QLabel*>(QStringLiteral("rightMarginLabel"))->text(), QStringLiteral("Outside:"));
    // isHidden() reports whether the widget itself was hidden, whatever the state of its parents,
    // so the result does not depend on a window being on screen.
    EXPECT_FALSE(pane.marginField(PLMCompileFormatPageHeaderMargin)->isHidden());
    shown.helpPopover(QStringLiteral("margins"))->close();
    // Type 2 has headers and footers but no margins of their own for them, so only those two
    // fields disappear and the page margins stay.
    shown.setSelectedFileType(2);
    pane.showMarginsPopover();
    EXPECT_TRUE(pane.marginField(PLMCompileFormatPageHeaderMargin)->isHidden());
    EXPECT_TRUE(pane.marginField(PLMCompileFormatPageFooterMargin)->isHidden());
    EXPECT_FALSE(pane.marginField(PLMCompileFormatPageTopMargin)->isHidden());
    shown.helpPopover(QStringLiteral("margins"))->close();
    // Back to type 1 for the table, so that the edit and the rows below are those of the type the
    // test began with.
    shown.setSelectedFileType(1);
    // An edit in the table reaches the full list; switching the first pages off keeps their text in the format.
    QTableWidget* table = pane.headerAndFooterTableView();
    ASSERT_TRUE(table);
    // Row 1 is Main Body only because First Pages is listed above it, and column 5 is the centre
    // footer. The pane must translate the visible row into the right entry of its full list; the
    // saved centre footer key below proves it did.
    table->item(1, 5)->setText(QStringLiteral("- <$p> -"));
    shown.setOption(PLMCompileFormatDifferentFirstPageHeaderAndFooter, false);
    EXPECT_EQ(titles(pane), (QStringList {QStringLiteral("Main Body"), QStringLiteral("Facing Pages")}));
    ASSERT_TRUE(shown.saveCompileFormat());
    // Reads the format back from disk, so the checks cover what was written and not what the
    // editor still holds in memory. If the file cannot be read, the empty map makes them fail
    // without a crash.
    const QVariantMap saved = PLMCompileFormatDataManager::compileFormatOptionsFromURL(
        QUrl::fromLocalFile(projectFormats() + QStringLiteral("/Pages.plmformat")))
                                  .value_or(QVariantMap());
    EXPECT_EQ(saved.value(PLMCompileFormatFirstPageLeftHeaderString).toString(), QStringLiteral("Opening"));
    EXPECT_EQ(saved.value(PLMCompileFormatCenterFooterString).toString(), QStringLiteral("- <$p> -"));
}

// The two flags would add rows for type 1. For type 9 they must have no effect, and its single row
// gets a title of its own.
TEST_F(CompileFormatPageSettingsPane, FinalDraftShowsOneRowAndItsOwnTab)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.setOption(PLMCompileFormatDifferentFirstPageHeaderAndFooter, true);
    shown.setOption(PLMCompileFormatDifferentBackMatterHeaderAndFooter, true);
    Pane& pane = paneFor(9);
    pane.setUpHeaderAndFooterBindings();
    EXPECT_EQ(titles(pane), QStringList {QStringLiteral("Header & Footer")});
    QTabWidget* tabs = pane.headerAndFooterTabView();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("FDX"));
    // The options tab has to be taken out for this type, not just moved behind the first place, so
    // every remaining tab is checked.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_NE(tabs->widget(i)->objectName(), QStringLiteral("OPTIONS"));
    // The tab widget fetched above is used again after the switch, so the pane has to change its
    // tabs in place. Creating a new widget would leave this pointer behind.
    paneFor(1);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("OPTIONS"));
}

TEST_F(CompileFormatPageSettingsPane, ThePreviewHasAPagePerKindAndOpensOnTheSelectedRow)
{
    PLMCompileFormatEditorController& shown = editor();
    // Turns on every extra kind of page, which gives the longest list of rows and previews, and
    // the dividers that are checked at the end.
    for (const QString& key :
        {PLMCompileFormatDifferentFirstPageHeaderAndFooter, PLMCompileFormatDifferentAlternatePageHeaderAndFooter,
            PLMCompileFormatDifferentBackMatterHeaderAndFooter, PLMCompileFormatDrawsHeaderDividers})
        shown.setOption(key, true);
    shown.setOption(PLMCompileFormatFirstPageForRegularHeaderAndFooter, 1);
    Pane& pane = paneFor(1);
    QTabWidget* tabs = pane.headerAndFooterTabView();
    // Looks the tab up by its object name, because its index depends on which tabs the type has.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == u"TEXT")
            tabs->setCurrentIndex(i);
    }
    // The rows are First Pages, Main Body, Facing Pages and Back Matter, which makes row 2 the
    // facing pages.
    ASSERT_EQ(titles(pane).size(), 4);
    pane.headerAndFooterTableView()->selectRow(2); // facing pages
    pane.showPageLayoutPreviewPopover();
    ASSERT_EQ(pane.pageLayoutPreviews().size(), 4);
    QStringList descriptions;
    for (const QVariant& each : pane.pageLayoutPreviews())
        descriptions << each.toMap().value(QStringLiteral("description")).toString();
    // With facing pages on, the preview calls the main body recto and the facing pages verso. The
    // order stays that of the rows.
    EXPECT_EQ(descriptions,
        (QStringList {QStringLiteral("First Pages"), QStringLiteral("Recto Pages"), QStringLiteral("Verso Pages"),
            QStringLiteral("Back Matter")}));
    JXPrintInfoPreviewView* view = pane.printInfoPreviewView();
    ASSERT_TRUE(view);
    // Pages count from 1 here, so page 3 is the third preview, the verso one. Only its inside and
    // outside margins change sides; page 2 is recto and keeps them.
    EXPECT_TRUE(pane.printInfoPreviewView_pageShouldReverseMargins(*view, 3));
    EXPECT_FALSE(pane.printInfoPreviewView_pageShouldReverseMargins(*view, 2));
    // Row 2 counted from 0 is page 3 counted from 1.
    EXPECT_EQ(view->currentPage(), 3u);
    EXPECT_TRUE(view->drawsDividersForHeaders());
    shown.helpPopover(QStringLiteral("pageLayoutPreview"))->close();
    // Other types draw no rules.
    paneFor(2);
    // The view kept from the first opening is checked again, so the preview must be reused and
    // updated and not built anew. The divider option itself is still on; only the type has
    // changed.
    pane.showPageLayoutPreviewPopover();
    EXPECT_FALSE(view->drawsDividersForHeaders());
    shown.helpPopover(QStringLiteral("pageLayoutPreview"))->close();
}

// The three panes work through the same base class, which finds a control by the option key it
// edits. One check box for each pane is enough to show that the connection runs both ways.
TEST_F(CompileFormatPageSettingsPane, PDFCompatibilityAndScriptPanesEditTheirKeys)
{
    PLMCompileFormatEditorController& shown = editor();
    struct Case {
        quint64 type;
        const char* pane;
        QString key;
    };
    const Case cases[] = {{1, "PDF", PLMCompileFormatPDFConvertToGenericPDFX1a},
        {2, "RTF", PLMCompileFormatRTFFlattenFootnotesAndComments},
        {9, "SCRIPTSETTINGS", PLMCompileFormatFDXIncludeRevisionColors}};
    for (const Case& each : cases) {
        // The type comes first: each of these panes is listed for its own type, and selecting it
        // under one of the other two would fail.
        shown.setSelectedFileType(each.type);
        const QString identifier = QString::fromLatin1(each.pane);
        ASSERT_TRUE(shown.selectPane(identifier)) << each.pane;
        auto& pane = dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(identifier));
        auto* box = qobject_cast<QCheckBox*>(pane.control(each.key));
        ASSERT_TRUE(box) << each.pane;
        // Reads the current value instead of assuming a default, so the test holds whatever the
        // format starts with.
        const bool before = shown.formatCompileOptions().value(each.key).toBool();
        EXPECT_EQ(box->isChecked(), before) << each.pane;
        // A click goes the same way as the user's, so the option must flip because the pane
        // handled it.
        box->click();
        EXPECT_EQ(shown.formatCompileOptions().value(each.key).toBool(), !before) << each.pane;
    }
}

// Goes all the way from the editor through the saved format and the compile run to the finished
// PDF, and measures the result with two external tools.
TEST_F(CompileFormatPageSettingsPane, AFormatSavedWithA5AndTwoCentimetresCompilesToSuchAPDF)
{
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdftotext");
    PLMCompileFormatEditorController& shown = editor();
    paneFor(1);
    platform::PrintInfo a5;
    // A5 is 148 x 210 mm: 148 / 25.4 x 72 is 419.5276 points and 210 / 25.4 x 72 is 595.2756.
    a5.setPaperSize(QSizeF(419.5276, 595.2756));
    a5.setPaperName(QStringLiteral("A5"));
    shown.setOption(PLMCompileFormatPrintInfo, QVariant::fromValue(a5));
    // The project's page setup and the default paper size are both switched off, so that the paper
    // set above is the one compiled.
    shown.setOption(PLMCompileFormatUseProjectPageSetup, false);
    shown.setOption(PLMCompileFormatUsesDefaultPaperSize, false);
    // Unit 0 is centimetres, so the 2.0 given to each margin below means 2 cm.
    shown.setOption(PLMCompileFormatPageMarginUnits, 0);
    for (const QString& key : {PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin,
             PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin})
        shown.setOption(key, 2.0);
    ASSERT_TRUE(shown.saveCompileFormat());
    PLMCompileDraftSheetController& sheet = openSheet();
    // Saving has to close the editor and return to the sheet, as the compile below is started from
    // there.
    ASSERT_FALSE(sheet.showingFormatEditor());
    sheet.chooseFileType(1);
    const QString pdf = QDir(pathFor(QStringLiteral("a5"))).filePath(QStringLiteral("Book.pdf"));
    // The folder is created before the run, which writes the PDF into it.
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    // Takes the place of the user's answer in the save panel.
    savePanelChoice = pdf;
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    const QString info = QString::fromUtf8(testtools::runTool(QStringLiteral("pdfinfo"), {pdf}).standardOutput);
    // The PDF writer gives the page box in whole points, so A5 reads as 420 x 595.
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();
    // With -bbox the tool lists every word with its box in points, and the dash sends the result
    // to standard output.
    const QString boxes = QString::fromUtf8(
        testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
            .standardOutput);
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    // Starts above any real coordinate, so the first word replaces it. Should no word be found,
    // the count below stops the test before this value is compared.
    double leftmost = 1e9;
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words)
        leftmost = std::min(leftmost, it.next().captured(1).toDouble());
    ASSERT_GT(words, 0) << boxes.toStdString();
    // 2 cm is 56.69 points.
    EXPECT_GE(leftmost, 56.0);
    // The range leaves room on both sides of 56.69 for rounding and for the space a letter keeps
    // before its ink. One inch would be 72 points, so a margin that fell back to it is still
    // caught.
    EXPECT_LT(leftmost, 58.5);
}

TEST_F(CompileFormatPageSettingsPane, FontChoosersAndTheLinkColourWellEditTheirKeys)
{
    PLMCompileFormatEditorController& shown = editor();
    // An empty enablingKey marks a font without a switch; its chooser is then not tested for being
    // enabled.
    struct Case {
        const char* pane;
        quint64 type;
        QString key;
        QString enablingKey;
    };
    const QList<Case> cases {{"PAGESETTINGS", 1, PLMCompileFormatHeaderFont, {}},
        {"PAGESETTINGS", 1, PLMCompileFormatFooterFont, {}},
        {"FOOTNOTES", 1, PLMCompileFormatFootnotesFont, PLMCompileFormatOverrideFootnotesFont},
        {"FOOTNOTES", 1, PLMCompileFormatGroupedEndnotesTitleFont, PLMCompileFormatGroupEndnotesByChapter},
        {"FOOTNOTES", 7, PLMCompileFormatFootnotesFont, PLMCompileFormatOverrideFootnotesFont},
        {"SCRIPTSETTINGS", 9, PLMCompileFormatFDXSummaryFont, {}},
        {"SCRIPTSETTINGS", 9, PLMCompileFormatFDXScriptNoteFont, {}}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.pane) + " " + c.key.toStdString();
        shown.setSelectedFileType(c.type);
        ASSERT_TRUE(shown.selectPane(QString::fromLatin1(c.pane))) << name;
        // Choosers carry their option key as object name. Those not visible within the current
        // page are skipped, since a pane may hold one that does not apply to the selected type.
        QList<JXFontChoosingView*> choosers;
        for (JXFontChoosingView* each :
            shown.paneTabView()->currentWidget()->findChildren<JXFontChoosingView*>(c.key)) {
            if (each->isVisibleTo(shown.paneTabView()->currentWidget()))
                choosers << each;
        }
        ASSERT_FALSE(choosers.isEmpty()) << name;
        JXFontChoosingView* chooser = choosers.first();
        if (!c.enablingKey.isEmpty()) {
            // Switched off first and on last, so both directions are seen and the chooser is
            // enabled for the change of font that follows.
            shown.setOption(c.enablingKey, false);
            EXPECT_FALSE(chooser->isEnabled()) << name;
            shown.setOption(c.enablingKey, true);
            EXPECT_TRUE(chooser->isEnabled()) << name;
        }
        // The format's font shows; the user's choice is stored and undone.
        QFont stored(QStringLiteral("Serif"));
        stored.setPointSizeF(11);
        shown.setOption(c.key, stored);
        EXPECT_DOUBLE_EQ(chooser->font().pointSizeF(), 11) << name;
        // Drops the undo steps left by the options set above, so the single undo below can only
        // revert the choice made in the chooser.
        shown.undoManager().removeAllActions();
        // Acts as the user's choice: the function receives a font and returns the changed one.
        // Going from 11 to 17 points makes the stored and the undone value easy to tell apart.
        chooser->changeAttributes([](const QFont& font) {
            QFont larger = font;
            larger.setPointSizeF(17);
            return larger;
        });
        EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(c.key).value<QFont>().pointSizeF(), 17) << name;
        ASSERT_TRUE(shown.undoManager().canUndo()) << name;
        shown.undoManager().undo();
        EXPECT_DOUBLE_EQ(shown.formatCompileOptions().value(c.key).value<QFont>().pointSizeF(), 11) << name;
        // Undo has to reach the chooser as well as the format, or the pane would go on showing 17
        // points.
        EXPECT_DOUBLE_EQ(chooser->font().pointSizeF(), 11) << name;
    }

    // The colour of links inside a PDF: shown, picked and stored, enabled only while such links are coloured.
    shown.setSelectedFileType(1);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("PDF")));
    auto& pdf = dynamic_cast<PLMCompileFormatPDFPane&>(*shown.pane(QStringLiteral("PDF")));
    auto* well = dynamic_cast<PLMColorWell*>(pdf.control(PLMCompileFormatPDFInternalLinkColor));
    ASSERT_TRUE(well);
    // An invalid variant means that no colour is stored; the well then shows the default colour.
    shown.setOption(PLMCompileFormatPDFInternalLinkColor, QVariant());
    EXPECT_EQ(well->color(), PLMCompileFormatPDFPane::defaultInternalLinkColor());
    shown.setOption(PLMCompileFormatPDFExportColorInternalLinks, false);
    EXPECT_FALSE(well->isEnabled());
    shown.setOption(PLMCompileFormatPDFExportColorInternalLinks, true);
    EXPECT_TRUE(well->isEnabled());
    // Picks a colour through the pane and checks the format; the last two lines go the other way,
    // from the format to the well.
    pdf.changeInternalLinkColor(QColor(Qt::red));
    EXPECT_EQ(
        shown.formatCompileOptions().value(PLMCompileFormatPDFInternalLinkColor).value<QColor>(), QColor(Qt::red));
    shown.setOption(PLMCompileFormatPDFInternalLinkColor, QColor(Qt::blue));
    EXPECT_EQ(well->color(), QColor(Qt::blue));
}

TEST_F(CompileFormatPageSettingsPane, PrintAndPDFStartTheMainBodysHeadersOnAnyOfTheFirstTenPages)
{
    PLMCompileFormatEditorController& shown = editor();
    // Fetches the pane and its pop-up anew on each call, so the entries are those of the type
    // selected then. Without the pop-up the loop does not run and the empty list fails the
    // comparison.
    const auto entries = [&] {
        Pane& pane = dynamic_cast<Pane&>(*shown.pane(QStringLiteral("PAGESETTINGS")));
        auto* start = qobject_cast<QComboBox*>(pane.control(PLMCompileFormatFirstPageForRegularHeaderAndFooter));
        QList<qint64> tags;
        for (int i = 0; start && i < start->count(); ++i)
            tags << start->itemData(i).toLongLong();
        return tags;
    };
    paneFor(1);
    EXPECT_EQ(entries(), (QList<qint64> {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Stores a page that type 1 offers and type 2 does not.
    shown.setOption(PLMCompileFormatFirstPageForRegularHeaderAndFooter, qint64(5));
    Pane& rtf = paneFor(2);
    EXPECT_EQ(entries(), (QList<qint64> {-1, 1, 2}));
    // Rich text cannot show page 5, but the format keeps it.
    EXPECT_EQ(
        qobject_cast<QComboBox*>(rtf.control(PLMCompileFormatFirstPageForRegularHeaderAndFooter))->currentIndex(), -1);
    // Refilling the pop-up must not write back to the format, or just looking at type 2 would lose
    // the user's choice.
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatFirstPageForRegularHeaderAndFooter).toLongLong(), 5);
    paneFor(1);
    EXPECT_EQ(entries().size(), 11);
    // Back on type 1 the entry exists again and the kept 5 is selected. The pane fetched for type
    // 2 is used on purpose, as one pane serves both types.
    EXPECT_EQ(qobject_cast<QComboBox*>(rtf.control(PLMCompileFormatFirstPageForRegularHeaderAndFooter))->currentData(),
        QVariant(qint64(5)));
}
