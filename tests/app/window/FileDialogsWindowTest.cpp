// The real file dialogs of the project window, driven as a writer drives them: a Word file imported by its
// typed path and Return, by the Import button and by a double click in the list, and a text exported by a
// typed name; the program lives on after each.
#include "WindowTestSupport.h"

#include "app/exportpanels/PLMExportController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/docx/JXDocxParser.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SavePanel.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

// Swaps the presenters for save panels and alerts in SetUp and puts the former ones back in
// TearDown, since they are shared by the whole process. The helpers find the dialog among the
// top-level widgets and its parts by the object names Qt gives them, so they work with Qt's own
// widget dialog and not with a native one.
class FileDialogsWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMImportPanelsController::install();
        PLMExportController::install();
        // As the program does at launch.
        JXDocxParser::installAsDocxReader();
        // The real dialogs, not a test's presenter.
        m_previousPresenter = platform::SavePanel::setPresenter(nullptr);
        // Alerts are recorded instead of shown, so none can block the run; the texts are printed
        // when a step fails. The lambda holds this fixture, so it must not stay installed after
        // TearDown.
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alertTexts << alert.messageText + QStringLiteral(": ") + alert.informativeText;
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        // A dialog a failed step left open goes before the window.
        if (QFileDialog* dialog = shownFileDialog())
            dialog->reject();
        // Lets the events of the rejected dialog run while the window and the presenters are still
        // there.
        QTest::qWait(50);
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::Alert::setPresenter(m_previousAlerts);
        ProjectWindowTest::TearDown();
        setImportControllerMaker(nullptr);
        setExportControllerMaker(nullptr);
    }

    static QFileDialog* shownFileDialog()
    {
        // A closed dialog can stay in this list until its deferred deletion, so visibility decides
        // and not mere existence.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Chooses the item of the main menu's submenu as a click would.
    bool chooseMenuItem(const QString& menuName, const QString& action)
    {
        // Built at the first call, when the application object that widgets need exists, and kept
        // for the later calls.
        static PLMMainMenu menu;
        for (QAction* entry : menu.menu(menuName)->actions()) {
            // Matched by the name of the action, not by the visible title. Entries that are no
            // MenuItem give a null cast and are passed over, and submenus are not searched.
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->actionName().name() == action)
                return item->performAction();
        }
        return false;
    }

    // Opens the dialog through the menu; answers it shown, at the folder.
    QFileDialog* openDialog(const QString& menuName, const QString& action, const QString& at)
    {
        // The menu acts for the key window: the project window, as after a click into it.
        controller->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller->window()));
        // The focus must have arrived in the binder before the menu acts; a child of it holding
        // the focus counts too. If the command is refused, the message below names the class of
        // the widget that had the focus.
        binder().setFocus();
        EXPECT_TRUE(
            waitUntil([&] { return binder().hasFocus() || binder().isAncestorOf(QApplication::focusWidget()); }));
        EXPECT_TRUE(chooseMenuItem(menuName, action))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        // The menu command returns while the dialog is still open, so the steps can go on from
        // here. Null means that no dialog showed in time; the callers assert on it.
        if (!waitUntil([] { return shownFileDialog() != nullptr; }))
            return nullptr;
        QFileDialog* dialog = shownFileDialog();
        // An empty folder leaves the dialog where it opened, which is enough for a caller that
        // types an absolute path.
        if (!at.isEmpty())
            dialog->setDirectory(at);
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }

    // The assertions here leave just this helper: a caller goes on after a failure and notices it
    // by its own later checks.
    static void typeIntoNameField(QFileDialog& dialog, const QString& text)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(field);
        field->setFocus();
        // Typed as into the focused field: the dialog follows the typed path with its list's selection.
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        // Clears a name the dialog may have suggested, so that the typed text is the whole name.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // The completion list of the typed path is not what Return is meant for here.
        if (field->completer() && field->completer()->popup())
            field->completer()->popup()->hide();
        QTest::keyClick(field, Qt::Key_Return);
    }

    static QPushButton* acceptButton(QFileDialog& dialog)
    {
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!box)
            return nullptr;
        // Found by its standard role, which follows the accept mode, because the label can differ:
        // the import dialog's Open button reads "Import".
        QPushButton* button = box->button(
            dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        return button;
    }

    // Finds the row whose shown text equals the name, extension included; an invalid index means
    // it did not appear in time.
    static QModelIndex listedIndex(QFileDialog& dialog, const QString& name)
    {
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (!list)
            return {};
        QModelIndex found;
        // The file model reads a folder in the background, so a row may be missing at first; the
        // rows are counted anew at each try. Only those below the root index belong to the folder
        // on show, as the model holds the tree around it as well.
        waitUntil([&] {
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                if (index.data().toString() == name) {
                    found = index;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // The program has left the dialog behind it: gone, and its deferred deletions and the import done.
    static ::testing::AssertionResult dialogEndedAndProgramLives()
    {
        if (!waitUntil([] { return shownFileDialog() == nullptr; }))
            return ::testing::AssertionFailure() << "the dialog is still shown";
        // Gives work that starts after the dialog has closed time to run. A crash in it would end
        // the whole test run here, so reaching the success below is itself the check.
        QTest::qWait(300);
        // A deletion posted with deleteLater() waits for control to return to its event loop,
        // which a test body may not do in time; this call carries it out now, and the wait after
        // it lets the consequences run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(100);
        return ::testing::AssertionSuccess();
    }

    QStringList alertTexts;

private:
    platform::SavePanel::Presenter m_previousPresenter;
    platform::Alert::Presenter m_previousAlerts;
};

TEST_F(FileDialogsWindowTest, AWordFileImportedThreeWaysAndATextExported)
{
    REQUIRE_TOOL("pandoc");
    const QString incoming = folder.filePath(QStringLiteral("Incoming"));
    ASSERT_TRUE(QDir().mkpath(incoming));
    const QString markdown = folder.filePath(QStringLiteral("harbour.md"));
    {
        QFile file(markdown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The ferry left at dawn.\n\nGulls followed it out past the breakwater.\n");
    }
    // The same text goes into three files with different names, because an import is recognised by
    // the title it gets from its file: Typed.docx must turn up as "Typed".
    for (const QString& name : {QStringLiteral("Typed"), QStringLiteral("Button"), QStringLiteral("Clicked")}) {
        ASSERT_EQ(testtools::runTool(QStringLiteral("pandoc"),
                      {markdown, QStringLiteral("-o"), QStringLiteral("%1/%2.docx").arg(incoming, name)})
                      .exitCode,
            0);
    }
    openWindow();
    selectInBinder({QStringLiteral("Chapter")});
    // Reads the children anew at each call, so that a wait can see an import arrive.
    const auto chapterTitles = [this] { return titlesOf(item(QStringLiteral("Chapter"))->binderChildren()); };

    // Its path typed into the name field, then Return.
    {
        SCOPED_TRACE("typed path and Return");
        // No folder is needed, as the path typed next is absolute.
        QFileDialog* dialog = openDialog(QStringLiteral("importMenu"), QStringLiteral("importFiles"), {});
        ASSERT_TRUE(dialog);
        typeIntoNameField(*dialog, incoming + QStringLiteral("/Typed.docx"));
        ASSERT_TRUE(dialogEndedAndProgramLives());
        ASSERT_TRUE(waitUntil([&] { return chapterTitles().contains(QStringLiteral("Typed")); }))
            << chapterTitles().join(u',').toStdString() << alertTexts.join(u'\n').toStdString();
    }
    // Selected in the list, then the Import button.
    {
        SCOPED_TRACE("Import button");
        // Selected again before each import, so that the new text is looked for under the same
        // item whatever the import before it left selected.
        selectInBinder({QStringLiteral("Chapter")});
        QFileDialog* dialog = openDialog(QStringLiteral("importMenu"), QStringLiteral("importFiles"), incoming);
        ASSERT_TRUE(dialog);
        const QModelIndex index = listedIndex(*dialog, QStringLiteral("Button.docx"));
        ASSERT_TRUE(index.isValid());
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // Scrolled into view first: visualRect() answers in viewport coordinates, and a click on a
        // row outside the visible part would miss it. For the same reason the click goes to the
        // viewport and not to the list.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QPushButton* button = acceptButton(*dialog);
        ASSERT_TRUE(button);
        // The button follows the selection, so the click waits until it is enabled.
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }));
        EXPECT_EQ(button->text(), QStringLiteral("Import"));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(dialogEndedAndProgramLives());
        ASSERT_TRUE(waitUntil([&] { return chapterTitles().contains(QStringLiteral("Button")); }))
            << chapterTitles().join(u',').toStdString();
    }
    // A double click on it in the list.
    {
        SCOPED_TRACE("double click");
        selectInBinder({QStringLiteral("Chapter")});
        QFileDialog* dialog = openDialog(QStringLiteral("importMenu"), QStringLiteral("importFiles"), incoming);
        ASSERT_TRUE(dialog);
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_TRUE(list);
        const QModelIndex index = listedIndex(*dialog, QStringLiteral("Clicked.docx"));
        ASSERT_TRUE(index.isValid());
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        // A plain click selects the row before the double click opens it. The point is taken once
        // beforehand, so both land on the same place.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(dialogEndedAndProgramLives());
        ASSERT_TRUE(waitUntil([&] { return chapterTitles().contains(QStringLiteral("Clicked")); }))
            << chapterTitles().join(u',').toStdString();
    }
    // Checked after all three imports: "Typed" is expected as the sixth child (index 5), so the
    // order of the children matters here and not just their presence.
    const PLMBinderDocumentPointer typed = item(QStringLiteral("Chapter"))->binderChildren().at(5);
    EXPECT_EQ(typed->title(), QStringLiteral("Typed"));

    // A text exported as RTF by a name typed with another extension: it gets the type's extension.
    {
        SCOPED_TRACE("export");
        selectInBinder({QStringLiteral("s1")});
        const QString out = folder.filePath(QStringLiteral("Out"));
        ASSERT_TRUE(QDir().mkpath(out));
        QFileDialog* dialog = openDialog(QStringLiteral("exportMenu"), QStringLiteral("exportFiles"), out);
        ASSERT_TRUE(dialog);
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("exportFilesFormatPopUp"));
        ASSERT_TRUE(format);
        // The extension expected below rests on this default, as the test does not choose a format
        // itself.
        EXPECT_EQ(format->currentIndex(), 0) << "Rich Text Format (RTF) first";
        typeIntoNameField(*dialog, QStringLiteral("Scene One.pdf"));
        ASSERT_TRUE(dialogEndedAndProgramLives());
        // The extension is added and not exchanged: "Scene One.pdf" becomes "Scene One.pdf.rtf",
        // and no file may appear under the name as typed.
        const QString written = out + QStringLiteral("/Scene One.pdf.rtf");
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(written); }))
            << QDir(out).entryList(QDir::Files).join(u',').toStdString() << alertTexts.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/Scene One.pdf")));
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        // An RTF file opens with this group; the scene's own text shows that the selected item was
        // written and not an empty document.
        EXPECT_TRUE(rtf.startsWith("{\\rtf"));
        EXPECT_TRUE(rtf.contains("Scene 1."));

        // And by the Export button, a name of the type's own extension kept.
        selectInBinder({QStringLiteral("s2")});
        dialog = openDialog(QStringLiteral("exportMenu"), QStringLiteral("exportFiles"), out);
        ASSERT_TRUE(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(field);
        // The name already ends in the extension of the format, so nothing is added: the file is
        // "Scene Two.rtf", not "Scene Two.rtf.rtf".
        field->setText(QStringLiteral("Scene Two.rtf"));
        QPushButton* button = acceptButton(*dialog);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(dialogEndedAndProgramLives());
        EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(out + QStringLiteral("/Scene Two.rtf")); }))
            << QDir(out).entryList(QDir::Files).join(u',').toStdString();
    }
    // The window still answers.
    EXPECT_TRUE(controller->window()->isVisible());
    // Neither the dialogs nor the exports may move the selection made before the last one.
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("s2")});
}

// Save As over an existing project, chosen by its typed name, by a click and Save, and by a double click: the
// dialog lists the package as a document, asks to replace it, and after Replace the project is saved there in
// place of the old one; Cancel keeps the dialog open and both projects as they were.
TEST_F(FileDialogsWindowTest, SavingAsOverAnExistingProjectAsksToReplaceIt)
{
    openWindow();
    const QString places = folder.filePath(QStringLiteral("Places"));
    ASSERT_TRUE(QDir().mkpath(places));
    enum class Choice { Typed, Clicked, DoubleClicked };
    // The cases run in this order on one open document, and each Replace moves it: the first saves
    // to Target1.plum, which is then the source of the second. After the third the source is
    // Target3.plum, and it stays so for both Cancel cases.
    const struct {
        const char* name;
        Choice choice;
        bool replace;
    } cases[] = {
        {"typed, then Replace", Choice::Typed, true},
        {"clicked and Save, then Replace", Choice::Clicked, true},
        {"double-clicked, then Replace", Choice::DoubleClicked, true},
        {"typed, then Cancel", Choice::Typed, false},
        {"clicked and Save, then Cancel", Choice::Clicked, false},
    };
    // Reads the index file inside a package, which bears the package's base name: for Target1.plum
    // it is Target1.plum/Target1.plumx. A file that can't be opened gives an empty array, so a
    // check for contained text fails instead of crashing.
    const auto indexOf = [](const QString& package) {
        QFile file(package + QLatin1Char('/') + QFileInfo(package).completeBaseName() + QStringLiteral(".plumx"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh target for each case, so that no case meets what an earlier one left.
        const QString name = QStringLiteral("Target%1.plum").arg(++made);
        const QString target = places + QLatin1Char('/') + name;
        {
            // The existing project carries the title "Old Only" and the open one "Chapter". These
            // two markers tell later which project lies at a path, so both are checked before the
            // dialog opens.
            documenttest::ProjectBuilder old(target);
            old.add(old.draft, PLMBinderDocument::TextType, QStringLiteral("Old Only"), QStringLiteral("Old text."));
            old.write();
        }
        ASSERT_TRUE(indexOf(target).contains("Old Only"));
        const QString source = document->fileURL().toLocalFile();
        ASSERT_TRUE(indexOf(source).contains("Chapter"));
        QStringList asked;
        // Takes the place of the presenter from SetUp and is set anew in each pass, as it refers
        // to that pass's list and case. The first button stands for Replace, the second for
        // Cancel.
        platform::Alert::setPresenter([&](const platform::Alert& alert) {
            asked << alert.messageText;
            platform::Alert::Response response;
            response.code = c.replace ? platform::AlertFirstButtonReturn : platform::AlertSecondButtonReturn;
            return response;
        });
        // The dialog runs modally inside Save As: it is driven from the dialog's own event loop.
        bool drove = false;
        // Must be queued before saveDocumentAs() is called: that call returns only after the
        // dialog has ended, so steps placed after it would come too late.
        QTimer::singleShot(0, [&] {
            // A failed assertion leaves just this lambda, and a dialog still open would then keep
            // saveDocumentAs() from returning. The guard rejects it on each way out; in the Cancel
            // cases this is also what ends the dialog in the normal course.
            const auto leave = qScopeGuard([&] {
                drove = true;
                if (QFileDialog* open = shownFileDialog())
                    open->reject();
            });
            ASSERT_TRUE(waitUntil([] { return shownFileDialog() != nullptr; }));
            QFileDialog* dialog = shownFileDialog();
            dialog->setDirectory(places);
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            ASSERT_TRUE(dialog->iconProvider());
            // A package is a folder on disk; the icon provider has to call it a document for the
            // dialog to present it as one file.
            EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(target)), QStringLiteral("Document"));
            auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_TRUE(list);
            const QModelIndex index = listedIndex(*dialog, name);
            ASSERT_TRUE(index.isValid()) << "the project is not listed";
            switch (c.choice) {
            case Choice::Typed:
                typeIntoNameField(*dialog, name);
                break;
            case Choice::Clicked: {
                list->scrollTo(index);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(field);
                // The click reaches the name field through the selection; pressing Save before
                // that would act on the former name.
                ASSERT_TRUE(waitUntil([&] { return field->text() == name; })) << field->text().toStdString();
                QPushButton* button = acceptButton(*dialog);
                ASSERT_TRUE(button);
                ASSERT_TRUE(waitUntil([&] {
                    // The label may hold a mnemonic mark, so "&Save" and "Save" both pass.
                    return button->isEnabled() && button->text().remove(u'&') == QStringLiteral("Save");
                })) << button->text().toStdString();
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
            case Choice::DoubleClicked: {
                list->scrollTo(index);
                const QPoint centre = list->visualRect(index).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
                break;
            }
            }
            ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); })) << "not asked to replace the project";
            // Comparing the whole list also shows that the question came just once.
            EXPECT_EQ(asked, QStringList {QStringLiteral("“%1” already exists. Do you want to replace it?").arg(name)});
            if (c.replace) {
                EXPECT_TRUE(waitUntil([] { return shownFileDialog() == nullptr; })) << "the dialog stays";
            } else {
                // Declined: the dialog stays for another choice, at the same folder.
                QTest::qWait(100);
                // The same dialog object must still be open, not a new one. The folder is compared
                // because the target is itself a directory: a dialog that had entered it would
                // stand at Places/Target4.plum instead of Places.
                EXPECT_EQ(shownFileDialog(), dialog);
                EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(places).absolutePath());
            }
        });
        const bool saved = document->saveDocumentAs();
        // If Save As had returned without running an event loop, the lambda and all its checks
        // would have been skipped unnoticed; this flag makes that a failure.
        ASSERT_TRUE(drove);
        ASSERT_TRUE(dialogEndedAndProgramLives());
        const QByteArray there = indexOf(target);
        if (c.replace) {
            EXPECT_TRUE(saved) << alertTexts.join(u'\n').toStdString();
            // Compared as cleaned absolute paths, so that a trailing slash in the URL of a package
            // makes no difference.
            EXPECT_EQ(QDir(document->fileURL().toLocalFile()).absolutePath(), QDir(target).absolutePath());
            EXPECT_TRUE(there.contains("Chapter")) << "the project was not saved there";
            EXPECT_FALSE(there.contains("Old Only")) << "the old project is still there";
        } else {
            // After Cancel the call reports failure, the document keeps its old location, and the
            // target still holds its own marker and none of the open project.
            EXPECT_FALSE(saved);
            EXPECT_EQ(document->fileURL().toLocalFile(), source);
            EXPECT_TRUE(there.contains("Old Only")) << "the old project changed";
            EXPECT_FALSE(there.contains("Chapter"));
        }
        // Holds for both answers: saving elsewhere leaves the project it came from in place with
        // its contents.
        EXPECT_TRUE(indexOf(source).contains("Chapter")) << "the project saved from changed";
    }
}

// The same steps on an X display of their own (under CI on Xvfb), with the notes and the Find panel.
TEST(FileDialogsDisplayRun, TheDialogsOnADisplay)
{
    // Inside the display run there is no further run to start.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // The filter takes three patterns parted by colons. The first matches the tests of the fixture
    // above but not this one, whose suite has another name, so the inner run does not call itself.
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("FileDialogsWindowTest.*:NotesTakeTheKeyboardTest.*:"
                                                           "FirstDayCommandsTest.TheFindPanelsReplaceButtons*"),
        {}));
}
