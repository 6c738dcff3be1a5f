// Steps of a writer's first hour in the project window: the screenplay import panel's file types, a Fountain
// file imported through the menu with an element per paragraph, and File > Close Project.
#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/find/JXFindPanel.h"
#include "framework/find/JXFindTextField.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

// Answers the application's file panels and alerts from code, so that no test waits on a modal
// dialog. A test puts its answer in panelChooses before it runs a command that opens a panel.
class FirstDayCommandsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMImportPanelsController::install();
        // setPresenter hands back the presenter it replaces, which TearDown needs. Open panels
        // reach this lambda too, as a SavePanel&. While panelChooses is empty the answer is
        // Cancel, so a panel no test prepared for ends at once.
        m_previousPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            return panelChooses ? panelChooses(panel) : qint64(platform::ModalResponseCancel);
        });
        // Alerts are not shown: each gets a value-initialised Response.
        m_previousAlerts
            = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response {}; });
    }
    void TearDown() override
    {
        // The presenters go back before the base closes the project. A panel opened during that
        // closing would otherwise call a panelChooses whose captured references point at locals of
        // a test body that has already returned.
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::Alert::setPresenter(m_previousAlerts);
        ProjectWindowTest::TearDown();
        setImportControllerMaker(nullptr);
    }
    // Looks through the direct entries of one menu, not its submenus, and returns the first whose
    // action name matches, or null. Callers assert on the result. The menu name must exist, since
    // its menu is dereferenced at once.
    static platform::MenuItem* mainMenuItem(const QString& menuName, const QString& action)
    {
        // Static because the returned item belongs to this menu: with a plain local the pointer
        // would dangle as soon as the function returned.
        static PLMMainMenu menu;
        for (QAction* entry : menu.menu(menuName)->actions()) {
            // The cast gives null for an entry that is not a MenuItem, which skips it.
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->actionName().name() == action)
                return item;
        }
        return nullptr;
    }
    // Shows the item in the main editor and gives its text view the keyboard focus; text is that view.
    void focusTextOf(const QString& uuid, platform::TextView** text)
    {
        // The view goes out through a pointer because ASSERT_TRUE needs a function returning void.
        // A failed assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        PLMDocumentViewController* pane = controller->mainDocumentViewController();
        pane->setBinderDocuments({item(uuid)});
        ASSERT_TRUE(waitUntil([&] { return pane->inspectedTextView() != nullptr; }));
        *text = pane->inspectedTextView();
        (*text)->setFocus();
        // Goes on only once the application itself reports the focus, as the commands and key
        // clicks that follow depend on it.
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == *text; }));
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // The name may hold a subfolder, which must exist already: opening a QFile creates no
        // folders.
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, since the function returns a value. The file is flushed and
        // closed when the QFile goes out of scope, so the caller gets the path of a complete file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::function<qint64(platform::SavePanel&)> panelChooses;

private:
    platform::SavePanel::Presenter m_previousPresenter;
    platform::Alert::Presenter m_previousAlerts;
};

TEST_F(FirstDayCommandsTest, TheScreenplayImportPanelListsFountainTextAndFinalDraftFiles)
{
    const QString scripts = folder.filePath(QStringLiteral("Scripts"));
    ASSERT_TRUE(QDir().mkpath(scripts));
    // The picture is the counter-example: it must stay out of the list. One byte of content is
    // enough, as the test compares names only.
    for (const char* name : {"Pilot.fountain", "Draft.txt", "Rewrite.fdx", "Cover.png"})
        writeFile(QStringLiteral("Scripts/") + QString::fromLatin1(name), "x");
    openWindow();
    selectInBinder({QStringLiteral("Chapter")});
    QStringList listed;
    panelChooses = [&](platform::SavePanel& panel) {
        // Set before the dialog is made, so that the dialog opens in the folder with the four
        // files.
        panel.directoryURL = QUrl::fromLocalFile(scripts);
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        dialog->show();
        // This is the object name inside Qt's own file dialog, so the lookup depends on Qt drawing
        // the dialog instead of the system.
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        EXPECT_TRUE(list);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing list is recorded
        // by the EXPECT and the panel is cancelled here.
        if (!list)
            return qint64(platform::ModalResponseCancel);
        // Qt's file system model fills in the background. The wait is for at least three rows, not
        // exactly three, so a list with a file too many also ends it and then fails the comparison
        // below.
        waitUntil([&] { return list->model()->rowCount(list->rootIndex()) >= 3; });
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
        // Cancelled, so nothing is imported: the list was all the test wanted.
        return qint64(platform::ModalResponseCancel);
    };
    platform::MenuItem* entry = mainMenuItem(QStringLiteral("importMenu"), QStringLiteral("importPlainTextScreenplay"));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->performAction());
    // Sorted so that the order in the dialog doesn't matter. If the panel never came up the list
    // is empty, and the comparison fails as well.
    listed.sort();
    EXPECT_EQ(listed,
        (QStringList {QStringLiteral("Draft.txt"), QStringLiteral("Pilot.fountain"), QStringLiteral("Rewrite.fdx")}));
}

// A hand-written Fountain file: a title page, two scenes, a cue with a parenthetical and dialogue, and a
// transition. Each comes in as a paragraph of its own, the transition set to the right.
TEST_F(FirstDayCommandsTest, AFountainFileImportedThroughTheMenuKeepsItsElements)
{
    // Blank lines part the elements. The cue, the parenthetical and the speech follow each other
    // without one, which is what makes them a single dialogue block in Fountain.
    const QString path = writeFile(QStringLiteral("Harbour.fountain"),
        "Title: The Harbour\nAuthor: A. Writer\n\n"
        "INT. HARBOUR OFFICE - DAWN\n\n"
        "The ferry leaves without them.\n\n"
        "MARY\n(quietly)\nIt's going without us.\n\n"
        "CUT TO:\n\n"
        "EXT. PIER - DAY\n\n"
        "Gulls circle the empty pier.\n");
    openWindow();
    // File > Import > Files... and File > Import > Plain Text Screenplay... (which hands a Fountain file on).
    for (const platform::CommandId& action :
        {platform::CommandId {u"importFiles"}, platform::CommandId {u"importPlainTextScreenplay"}}) {
        // Names the command in a failure message, since both passes run the same checks.
        SCOPED_TRACE(action.name().toStdString());
        selectInBinder({QStringLiteral("Chapter")});
        // Answers with the file and OK without building a dialog.
        panelChooses = [&](platform::SavePanel& panel) {
            panel.setURLs({QUrl::fromLocalFile(path)});
            return qint64(platform::ModalResponseOK);
        };
        document->runCommand(action, nullptr);
        // The imported document is expected at the end of the selected Chapter, so on the second
        // pass the last child is the newer import.
        const PLMBinderDocumentPointer made = item(QStringLiteral("Chapter"))->binderChildren().last();
        ASSERT_TRUE(made);
        // The title is the file name without its extension, not "The Harbour" from the title page.
        EXPECT_EQ(made->title(), QStringLiteral("Harbour"));
        EXPECT_EQ(made->textMode(), 1u);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made);
        ASSERT_TRUE(storage);
        QStringList paragraphs = storage->string().split(QLatin1Char('\n'));
        // Drops the empty strings that blank lines leave after the split, so spacing between
        // elements is not compared. Eight paragraphs remain, and the first is the scene heading:
        // the title page must not turn up in the text.
        paragraphs.removeAll(QString());
        EXPECT_EQ(paragraphs,
            (QStringList {QStringLiteral("INT. HARBOUR OFFICE - DAWN"),
                QStringLiteral("The ferry leaves without them."), QStringLiteral("MARY"), QStringLiteral("(quietly)"),
                QStringLiteral("It's going without us."), QStringLiteral("CUT TO:"), QStringLiteral("EXT. PIER - DAY"),
                QStringLiteral("Gulls circle the empty pier.")}));
        const qsizetype transition = storage->string().indexOf(QStringLiteral("CUT TO:"));
        // indexOf gives -1 for missing text, which must not be used as an attribute position
        // below.
        ASSERT_GE(transition, 0);
        const auto style = storage->attribute(platform::ParagraphStyleAttributeName, transition, nullptr);
        // Checked first because value() on a variant of another type returns a default style, and
        // the alignment check would then fail for a misleading reason.
        ASSERT_TRUE(style.canConvert<platform::ParagraphStyle>());
        EXPECT_EQ(style.value<platform::ParagraphStyle>().alignment(), platform::TextAlignment::Right);
        const qsizetype cue = storage->string().indexOf(QStringLiteral("MARY"));
        const qsizetype speech = storage->string().indexOf(QStringLiteral("It's going"));
        // Only a difference between the two indents is required, so the measures of the screenplay
        // format can change without breaking this test.
        EXPECT_NE(storage->attribute(platform::ParagraphStyleAttributeName, cue, nullptr)
                      .value<platform::ParagraphStyle>()
                      .headIndent(),
            storage->attribute(platform::ParagraphStyleAttributeName, speech, nullptr)
                .value<platform::ParagraphStyle>()
                .headIndent())
            << "the cue and its dialogue are set apart";
    }
}

TEST_F(FirstDayCommandsTest, CloseProjectClosesTheProjectWindow)
{
    openWindow();
    platform::MenuItem* entry = mainMenuItem(QStringLiteral("fileMenu"), QStringLiteral("closePlumenerProject"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+W")));
    // A QPointer turns null when the widget is deleted. The wait can therefore accept a window
    // that is destroyed or merely hidden, where a raw pointer might dangle.
    QPointer<QWidget> window = controller->window();
    EXPECT_TRUE(entry->validate());
    ASSERT_TRUE(entry->performAction());
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }));
}

// Centring a paragraph of one text leaves the next new text with the project's default formatting: its
// typing attributes and, once typed into and saved, its stored text.
TEST_F(FirstDayCommandsTest, ANewTextAfterACentredParagraphElsewhereHasTheDefaultFormatting)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    platform::TextView* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(focusTextOf(QStringLiteral("s1"), &text));
    // Centred as the format bar centres: the paragraph and the typing attributes.
    text->setSelectedRange(platform::Range(0, 0));
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    // Changes the stored paragraph only. The typing attributes are a separate set, centred below.
    text->textStorage()->addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(centred), platform::Range(0, text->string().size()));
    // Read, changed and set back, so that the font and other typing attributes stay as they were.
    platform::Attributes typing = text->typingAttributes();
    typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(centred));
    text->setTypingAttributes(typing);

    const platform::TextAlignment defaultAlignment
        = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(document.get())
              .value(platform::ParagraphStyleAttributeName)
              .value<platform::ParagraphStyle>()
              .alignment();
    // If the default were centred too, formatting carried over from s1 could not be told from the
    // default.
    ASSERT_NE(defaultAlignment, platform::TextAlignment::Center);
    selectInBinder({QStringLiteral("s1")});
    platform::MenuItem* entry = mainMenuItem(QStringLiteral("projectMenu"), QStringLiteral("addNewTextItem"));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->performAction());
    PLMBinderDocumentPointer made;
    // The lambda assigns made at each poll, so after the wait it holds the new document. Excluding
    // s1 matters because the pane already shows it, with a text view, before the command takes
    // effect.
    ASSERT_TRUE(waitUntil([&] {
        made = pane->currentBinderDocument();
        return made && made != item(QStringLiteral("s1")) && pane->inspectedTextView();
    }));
    platform::TextView* fresh = pane->inspectedTextView();
    fresh->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == fresh; }));
    // Checked before typing, because typed characters take these attributes.
    EXPECT_EQ(fresh->typingAttributes()
                  .value(platform::ParagraphStyleAttributeName)
                  .value<platform::ParagraphStyle>()
                  .alignment(),
        defaultAlignment);
    // Sent as key events, so the text enters as a writer's would and is not put into the storage
    // directly.
    QTest::keyClicks(fresh, QStringLiteral("A fresh start"));
    ASSERT_EQ(fresh->string(), QStringLiteral("A fresh start"));
    ASSERT_TRUE(document->saveDocument(nullptr));
    QFile stored(document->filePathForBinderDocument(made));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << stored.fileName().toStdString();
    const QByteArray rtf = stored.readAll();
    EXPECT_TRUE(rtf.contains("A fresh start"));
    // \qc is the RTF control word for a centred paragraph. It may not occur anywhere in the saved
    // file.
    EXPECT_FALSE(rtf.contains("\\qc")) << rtf.toStdString();
}

// Edit > Find > Find... over an editable text: after Next found the find text, a replace text typed into the
// panel enables Replace, Replace All and Replace & Find, and Replace replaces.
TEST_F(FirstDayCommandsTest, TheFindPanelsReplaceButtonsWorkInAnEditableText)
{
    openWindow();
    platform::TextView* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(focusTextOf(QStringLiteral("s1"), &text));
    // With the insertion point at the start, Next is expected to find the first "Scene", at 0.
    text->setSelectedRange(platform::Range(0, 0));
    platform::MenuItem* find = nullptr;
    static PLMMainMenu menu;
    for (QAction* entry : menu.menu(QStringLiteral("findMenu"))->actions()) {
        // The action name alone does not settle the item, so the tag is compared too.
        if (auto* item = qobject_cast<platform::MenuItem*>(entry);
            item && item->actionName() == platform::CommandId {u"performCustomFindPanelAction"} && item->tag() == 1)
            find = item;
    }
    ASSERT_TRUE(find);
    ASSERT_TRUE(find->performAction());
    JXFindPanel& panel = JXFindPanel::sharedInstance();
    QWidget* window = panel.findPanel();
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    window->activateWindow();
    // The key clicks below need their field focused, and focus needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    panel.findTextField()->setFocus();
    // The panel is a shared instance, so its fields may still hold text from earlier use; they are
    // emptied before typing.
    panel.findTextField()->setStringValue(QString());
    QTest::keyClicks(panel.findTextField(), QStringLiteral("Scene"));
    QTest::mouseClick(panel.findNextButton(), Qt::LeftButton);
    // "Scene" has five characters, hence the range (0, 5). This selection is what Replace acts on.
    ASSERT_EQ(text->selectedRange(), platform::Range(0, 5));
    panel.replaceTextField()->setFocus();
    panel.replaceTextField()->setStringValue(QString());
    QTest::keyClicks(panel.replaceTextField(), QStringLiteral("Act"));
    EXPECT_TRUE(waitUntil([&] { return panel.replaceButton()->isEnabled(); }));
    EXPECT_TRUE(panel.replaceAllButton()->isEnabled());
    EXPECT_TRUE(panel.replaceAndFindButton()->isEnabled());
    QTest::mouseClick(panel.replaceButton(), Qt::LeftButton);
    // "Scene 1." loses the five selected characters and gains "Act"; the " 1." after them stays.
    EXPECT_EQ(text->string(), QStringLiteral("Act 1."));
    // The shared panel outlives this test, so it is hidden and not left open for the next one.
    window->hide();
}
