// Escape in the format editor with one of its pop-ups open (a pop-up list, a pull-down menu, a popover, a
// completion list) closes only the pop-up: the editor stays with its edits, and a second Escape cancels it.
// The keys go through the window as typed keys do, on a display under a window manager: the keyboard's
// window after a pop-up closes is the desktop's to give back, which the offscreen platform does not do.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMPlainTextTagCompletion.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/Popover.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using compilesheettest::CompileSheetTest;

namespace compileformateditorescapetest {

// One test walks a table of pop-ups: it opens each in a new editing session, waits for it, sends
// Escape to the compile window and checks that only the pop-up went, then sends Escape again to
// end the session. Text typed into the name field beforehand shows that the same edits survived
// the first key. Another test does the single-Escape part for pop-ups of the compile window
// itself. Both need a display, so a plain test launches them in a display run when the current run
// has none.
const QString ProjectFormat = QStringLiteral("P-NOVEL");

// Opens one pop-up of the shown editor and answers whether it is open now.
struct PopUpCase {
    const char* name;
    // ASSERT macros inside these functions return from the function only, not from the test. A
    // failed one leaves its pop-up closed, and the wait for isOpen that follows then stops the
    // test.
    std::function<void(PLMCompileFormatEditorController&)> open;
    std::function<bool(PLMCompileFormatEditorController&)> isOpen;
};

// Ignores the editor, because Qt tracks the active popup for the whole application. It therefore
// cannot tell one popup from another, and a popup left over from an earlier case would count as
// open. Popovers are asked through isShown() instead.
bool aPopupIsOpen(PLMCompileFormatEditorController&)
{
    return QApplication::activePopupWidget() != nullptr;
}

// A pull-down button of the editor's view (the styles pull-down of a format bar).
QToolButton* pullDownButton(PLMCompileFormatEditorController& editor)
{
    // The search covers all descendants and the first match wins, so the caller selects the pane
    // it wants before asking. Only InstantPopup buttons count, those whose click opens the menu
    // directly.
    for (QToolButton* button : editor.view()->findChildren<QToolButton*>()) {
        if (button->menu() && button->popupMode() == QToolButton::InstantPopup)
            return button;
    }
    return nullptr;
}

// A plain-text view of a pane that completes placeholder tags, with its pane shown.
QPlainTextEdit* completingTextView(PLMCompileFormatEditorController& editor)
{
    // Selects pane after pane and stops at the first match, which leaves that pane selected for
    // the caller. A completion object is a child of the text view it serves, hence the cast of its
    // parent; a parent of another class gives null and is passed over. The visibility check drops
    // views of panes that are not showing.
    for (const PLMCompileFormatOutputTypes::Pane& pane : editor.viewList()) {
        editor.selectPane(pane.identifier);
        for (PLMPlainTextTagCompletion* completion : editor.view()->findChildren<PLMPlainTextTagCompletion*>()) {
            auto* view = qobject_cast<QPlainTextEdit*>(completion->parent());
            if (view && view->isVisible())
                return view;
        }
    }
    return nullptr;
}

} // namespace compileformateditorescapetest

namespace cfee = compileformateditorescapetest;

class CompileFormatEditorEscape : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        // The last case switches the editor from type 2 to type 7, and both are among the types
        // given to the format here.
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), cfee::ProjectFormat, QStringLiteral("Novel"),
            compilesheettest::types({1, 2, 4, 7}),
            {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(2, {{2, cfee::ProjectFormat}});
    }

    // Starts a new editing session on the open sheet, so m_sheet must be set first. The reference
    // belongs to that session: the test does not use it after the Escape that cancels the editor.
    PLMCompileFormatEditorController& editProjectFormat()
    {
        PLMCompileDraftSheetController& sheet = *m_sheet;
        sheet.selectFormatWithIdentifier_fileType(cfee::ProjectFormat, 2);
        sheet.editFormat();
        EXPECT_TRUE(sheet.showingFormatEditor());
        return dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    }
    // Sending to the native window takes Qt's normal key route, where an open popup receives keys
    // ahead of the window. The widget overload would hand the key straight to the named widget and
    // bypass that choice. The window has to be shown already, as windowHandle() is null before a
    // native window exists.
    void escape() { QTest::keyClick(m_sheet->window()->windowHandle(), Qt::Key_Escape); }

    // Not owned, and null until a test opens the sheet.
    PLMCompileDraftSheetController* m_sheet = nullptr;
};

TEST_F(CompileFormatEditorEscape, OneEscapeClosesOnlyThePopUpAndASecondCancelsTheEditorOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    using cfee::PopUpCase;
    // A null popover counts as closed, so the check can run before one has been created.
    const auto popoverShown = [](platform::Popover* popover) { return popover && popover->isShown(); };
    const PopUpCase cases[] = {
        {"the type pop-up", [](PLMCompileFormatEditorController& editor) { editor.fileTypePopUp()->showPopup(); },
            cfee::aPopupIsOpen},
        {"the typeface pop-up of the layout sample's format bar",
            [](PLMCompileFormatEditorController& editor) {
                editor.selectPane(QStringLiteral("SECTIONLAYOUTS"));
                QComboBox* typefaces = editor.sectionLayoutsPane().formatBarController()->typefaceListPopUp();
                ASSERT_TRUE(typefaces);
                typefaces->showPopup();
            },
            cfee::aPopupIsOpen},
        {"a pull-down menu",
            [](PLMCompileFormatEditorController& editor) {
                editor.selectPane(QStringLiteral("SECTIONLAYOUTS"));
                QToolButton* button = cfee::pullDownButton(editor);
                ASSERT_TRUE(button);
                // popup() returns at once, whereas exec() would block here until the menu closed
                // and the Escape would never be sent. It takes screen coordinates, hence the
                // mapping of the button's lower left corner.
                button->menu()->popup(button->mapToGlobal(button->rect().bottomLeft()));
            },
            cfee::aPopupIsOpen},
        {"the allowed types popover", [](PLMCompileFormatEditorController& editor) { editor.showFileTypesPopover(); },
            [popoverShown](
                PLMCompileFormatEditorController& editor) { return popoverShown(editor.fileTypesPopover()); }},
        {"the section layout options popover",
            [](PLMCompileFormatEditorController& editor) {
                editor.selectPane(QStringLiteral("SECTIONLAYOUTS"));
                editor.sectionLayoutsPane().showSectionLayoutOptionsPopover();
            },
            [popoverShown](PLMCompileFormatEditorController& editor) {
                return popoverShown(editor.sectionLayoutsPane().sectionLayoutOptionsPopover());
            }},
        {"the placeholder completion list of a text",
            [](PLMCompileFormatEditorController& editor) {
                QPlainTextEdit* view = cfee::completingTextView(editor);
                ASSERT_TRUE(view) << "a pane completes placeholders";
                view->setFocus(Qt::OtherFocusReason);
                view->setPlainText(QStringLiteral("Intro\n<$syn"));
                // setPlainText leaves the cursor at the start of the text, so it is moved behind
                // the unfinished tag "<$syn" before completions are asked for.
                view->moveCursor(QTextCursor::End);
                ASSERT_TRUE(view->findChild<PLMPlainTextTagCompletion*>()->offerCompletions(false));
            },
            cfee::aPopupIsOpen},
        {"the placeholder completion list of a field",
            [](PLMCompileFormatEditorController& editor) {
                // The type comes first, and the assertion on selectPane then confirms that the
                // PLAINTEXT pane can be selected for it.
                editor.setSelectedFileType(7);
                ASSERT_TRUE(editor.selectPane(QStringLiteral("PLAINTEXT")));
                auto* field = qobject_cast<QLineEdit*>(
                    dynamic_cast<PLMCompileFormatOptionsPane&>(*editor.pane(QStringLiteral("PLAINTEXT")))
                        .control(PLMCompileFormatPlainTextImageReplacementString));
                ASSERT_TRUE(field);
                field->setFocus(Qt::OtherFocusReason);
                field->setText(QStringLiteral("[<$ti"));
                // The cursor goes to position 5, directly after "[<$ti", so the unfinished tag
                // ends where completion starts.
                field->setCursorPosition(int(field->text().size()));
                // This completion object is looked up from the window and takes the field as an
                // argument, unlike the one for text views, which is found under its view.
                auto* completion = editor.view()->window()->findChild<PLMCompileSheetFieldCompletion*>();
                ASSERT_TRUE(completion);
                ASSERT_TRUE(completion->offerCompletions(*field, false));
            },
            cfee::aPopupIsOpen},
    };
    m_sheet = &openSheet();
    QWidget* window = m_sheet->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const PopUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        PLMCompileFormatEditorController& editor = editProjectFormat();
        // An unsaved change made before the pop-up opens: an editor that was cancelled or reloaded
        // by the first Escape would not show this text.
        editor.nameField()->setText(QStringLiteral("Edited Name"));
        c.open(editor);
        ASSERT_TRUE(testtools::waitFor([&] { return c.isOpen(editor); }, 5000));

        escape();
        // Closing may take a few turns of the event loop. The wait also ensures that the second
        // Escape is not spent on a pop-up that is still closing.
        EXPECT_TRUE(testtools::waitFor([&] { return !c.isOpen(editor); }, 5000)) << "the pop-up closed";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(m_sheet->showingFormatEditor()) << "the editor stays";
        EXPECT_TRUE(window->isVisible()) << "the compile window stays";
        EXPECT_EQ(editor.nameField()->text(), QStringLiteral("Edited Name")) << "with its edits";

        escape();
        EXPECT_FALSE(m_sheet->showingFormatEditor()) << "a second Escape cancels the editor";
        EXPECT_TRUE(window->isVisible());
        // Closes whatever a failed case left open, nested popups included, as aPopupIsOpen would
        // otherwise be true at once for the next case.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

TEST(CompileFormatEditorEscapeDisplayRun, UnderAWindowManager)
{
    // The skip keeps a display run from launching another. The filter below has a dot right after
    // the fixture's name, so it does not match this test's own suite either.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatEditorEscape.*"), {}, screen));
}

// The compile window's own pop-ups (it cancels on Escape as a dialog does): one Escape closes only the pop-up.
TEST_F(CompileFormatEditorEscape, OneEscapeClosesOnlyAPopUpOfTheCompileWindowOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    m_sheet = &openSheet();
    QWidget* window = m_sheet->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The functions capture this and read m_sheet when called, so they work on the sheet opened
    // again by the loop if the window had closed.
    const std::function<void()> openers[] = {
        [this] { m_sheet->fileTypePopUp()->showPopup(); },
        [this] {
            auto* add = m_sheet->basicCompileView()->findChild<QToolButton*>(QStringLiteral("addFormatButton"));
            add->menu()->popup(add->mapToGlobal(add->rect().bottomLeft()));
        },
    };
    for (const auto& open : openers) {
        open();
        ASSERT_TRUE(testtools::waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        escape();
        EXPECT_TRUE(testtools::waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        EXPECT_TRUE(window->isVisible()) << "the compile window stays";
        if (!window->isVisible())
            m_sheet = &openSheet();
        // The window is made active again before the next opener runs, since closing a popup can
        // leave the keyboard elsewhere.
        window->activateWindow();
    }
}
