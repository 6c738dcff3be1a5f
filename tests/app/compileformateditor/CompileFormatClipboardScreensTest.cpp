// Copying between the format editors of two projects on a display: a section layout copied with the keyboard
// in one project's editor goes through the X clipboard into a layout of the other project's editor, which keeps
// its own name, identifier and CSS class, and whose Undo restores it without touching the first project.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "platform/foundation/UndoManager.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableView>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// Two projects each get a format file and a format editor, so two layout lists and two undo
// managers are live in one process. The copy and the paste are key presses on a focused layouts
// table, and the clipboard is the only link between the editors. Layouts are read back as maps
// before the paste, after it and after the undo, and compared with copies taken earlier. The
// format files are written during set-up, before a compile window opens on them.
const QString FirstFormat = QStringLiteral("P-FIRST");
const QString SecondFormat = QStringLiteral("P-SECOND");

// Starts from the shared layout map and then replaces two of its values, since insert overwrites
// an existing key. The test later expects the identifier to serve as the layout's name too, so
// "L-TWO" is checked under both keys.
QVariantMap layout(const QString& identifier, const QString& prefix, const QString& cssClass)
{
    QVariantMap values = compiletest::sectionLayout(identifier, true, true, 1, 1);
    values.insert(PLMTitlePrefixString, prefix);
    values.insert(PLMSectionLayoutCSSClassName, cssClass);
    return values;
}

} // namespace

class CompileFormatClipboardScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        second = std::make_unique<compiletest::NovelProject>(pathFor(QStringLiteral("Second.plum")));
        writeFormat(projectFormats() + QStringLiteral("/First.plmformat"), FirstFormat, QStringLiteral("First"),
            types({2}), {layout(QStringLiteral("L-PART"), QStringLiteral("Part <$n>: "), QStringLiteral("part"))});
        // The target format has two layouts so that a paste into the wrong row shows: row 0 has an
        // empty prefix that must stay empty, while row 1 starts with "Chapter ", which differs
        // from the copied prefix.
        writeFormat(projectFormats(*second) + QStringLiteral("/Second.plmformat"), SecondFormat,
            QStringLiteral("Second"), types({2}),
            {layout(QStringLiteral("L-ONE"), {}, QStringLiteral("one")),
                layout(QStringLiteral("L-TWO"), QStringLiteral("Chapter "), QStringLiteral("two"))});
        writeSettings(2, {{2, FirstFormat}});
    }

    // The project's compile window shown with the format editor on the format's layouts.
    PLMCompileFormatEditorController& showEditor(PLMMainDocument& project, const QString& format)
    {
        // The sheet controller is dereferenced unchecked on the next line, so the window is
        // brought up first.
        project.orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *project.compileDraftSheetController();
        compilesheettest::showFormatEditor(sheet, QSize(1000, 700), format, 2);
        // A cast to a reference throws std::bad_cast for a controller of another type, so the test
        // cannot carry on with the wrong editor.
        auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
        EXPECT_TRUE(editor.selectPane(QStringLiteral("SECTIONLAYOUTS")));
        return editor;
    }

    // The layouts table of the editor, its window active and the table focused, with the row selected.
    static QTableView* focusLayoutsRow(PLMCompileFormatEditorController& editor, int row)
    {
        PLMCompileFormatSectionLayoutsPane& layouts = editor.sectionLayoutsPane();
        QTableView* table = layouts.tableView();
        QWidget* window = table->window();
        window->activateWindow();
        window->raise();
        // Activation is up to the window manager and arrives later. Without the wait, hasFocus()
        // below could still be false, because a widget has the focus only while its window is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        layouts.selectRows({row});
        table->setFocus(Qt::OtherFocusReason);
        QTest::qWait(50);
        EXPECT_TRUE(table->hasFocus());
        return table;
    }

    // Owned by the fixture, so it outlives the document that the test opens from it, which is a
    // local of the test body.
    std::unique_ptr<compiletest::NovelProject> second;
};

TEST_F(CompileFormatClipboardScreens, ALayoutCopiedInOneProjectPastesIntoAnotherAndUndoRestoresIt)
{
    REQUIRE_DISPLAY_RUN();
    openSheet();
    PLMCompileFormatEditorController& first = showEditor(*document, FirstFormat);
    const QVariantMap source = first.sectionLayoutsPane().sectionLayouts().at(0).toMap();
    ASSERT_EQ(source.value(PLMTitlePrefixString).toString(), QStringLiteral("Part <$n>: "));
    // Emptying the clipboard first means the format found on it below can only come from this key
    // press.
    QApplication::clipboard()->clear();
    QTest::keyClick(focusLayoutsRow(first, 0), Qt::Key_C, Qt::ControlModifier);
    QTest::qWait(100);
    const QMimeData* onClipboard = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(onClipboard && onClipboard->hasFormat(PLMCompileFormatSectionLayoutsPane::SectionLayoutPasteboardType));

    std::shared_ptr<PLMMainDocument> other = openProject(*second);
    ASSERT_TRUE(other);
    PLMCompileFormatEditorController& target = showEditor(*other, SecondFormat);
    // Were both calls to give the same editor, the paste would stay inside one project and prove
    // nothing about the clipboard.
    ASSERT_NE(&target, &first);
    const QVariantMap before = target.sectionLayoutsPane().sectionLayouts().at(1).toMap();
    QTest::keyClick(focusLayoutsRow(target, 1), Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(100);
    const QVariantMap pasted = target.sectionLayoutsPane().sectionLayouts().at(1).toMap();
    // Only the content moves: the prefix goes from "Chapter " to "Part <$n>: ", while name,
    // identifier and class stay L-TWO, L-TWO and "two", not the source's L-PART and "part".
    EXPECT_EQ(pasted.value(PLMTitlePrefixString).toString(), QStringLiteral("Part <$n>: "));
    EXPECT_EQ(pasted.value(PLMSectionLayoutName).toString(), QStringLiteral("L-TWO"));
    EXPECT_EQ(pasted.value(PLMSectionLayoutIdentifier).toString(), QStringLiteral("L-TWO"));
    EXPECT_EQ(pasted.value(PLMSectionLayoutCSSClassName).toString(), QStringLiteral("two"));
    EXPECT_EQ(
        target.sectionLayoutsPane().sectionLayouts().at(0).toMap().value(PLMTitlePrefixString).toString(), QString());
    EXPECT_TRUE(target.view()->window()->grab().toImage().save(
        testtools::screenshotPath(QStringLiteral("format-clipboard-pasted.png"))));

    // Undo is the second project's: it restores the target, and the first project's editor stays as it was.
    ASSERT_TRUE(target.undoManager().canUndo());
    EXPECT_FALSE(first.undoManager().canUndo());
    target.undoManager().undo();
    // Whole maps are compared, so the undo has to bring back every value of the layout, not just
    // the prefix.
    EXPECT_EQ(target.sectionLayoutsPane().sectionLayouts().at(1).toMap(), before);
    EXPECT_EQ(first.sectionLayoutsPane().sectionLayouts().at(0).toMap(), source);
    EXPECT_TRUE(target.view()->window()->grab().toImage().save(
        testtools::screenshotPath(QStringLiteral("format-clipboard-undone.png"))));
}
