// The Import commands in the project window: where imported items go by the selection, the file types the
// panel offers, and an import run with its progress panel and Stop.
#include "WindowTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "support/DisplayRun.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// The tests run the importFiles command against a real project window while the modal parts answer
// from code. SetUp swaps the presenters for file panels and alerts. A shown panel is handed to the
// test's panelChooses, which sets URLs and returns the modal response. The command then carries on
// with the import inside the same call, and a progress observer on the import controller watches
// the run and can press Stop from within it. TearDown puts the earlier presenters back.
class ImportCommandsWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The tests cast the project's import controller to PLMImportPanelsController, so it has
        // to be installed before a project asks for one. TearDown clears the maker again.
        PLMImportPanelsController::install();
        // The lambda captures this fixture, so the presenter it replaces is kept and must be put
        // back before the fixture goes away.
        m_previousPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            shownPanel = &panel;
            // A test that sets no panelChooses gets Cancel, so no panel ever waits for a user.
            if (panelChooses)
                return panelChooses(panel);
            return qint64(platform::ModalResponseCancel);
        });
        // Alerts are answered with a default response at once, and their informative text is kept
        // in the order shown.
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alertTexts << alert.informativeText;
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        // Both presenters go back before the base class tears the window down, because from then
        // on nothing may call into this fixture's lambdas.
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::Alert::setPresenter(m_previousAlerts);
        ProjectWindowTest::TearDown();
        setImportControllerMaker(nullptr);
    }
    // Gives the parent's title and the index at which an import would insert now. A null parent
    // reads as "(top)", and the start value -2 matches no expected place, so an index left unset
    // fails the comparison.
    std::pair<QString, qsizetype> importPlace()
    {
        PLMBinderDocumentPointer parent;
        qsizetype index = -2;
        document->getImportParent_andIndex(&parent, &index);
        return {parent ? parent->title() : QStringLiteral("(top)"), index};
    }

    // Set by the presenter and not owned. Once the command has returned, use it only as a sign
    // that a panel was shown.
    platform::SavePanel* shownPanel = nullptr;
    // The tests' lambdas capture locals by reference, so this may be called only while the test
    // body is running.
    std::function<qint64(platform::SavePanel&)> panelChooses;
    QStringList alertTexts;

private:
    platform::SavePanel::Presenter m_previousPresenter;
    platform::Alert::Presenter m_previousAlerts;
};

TEST_F(ImportCommandsWindowTest, ImportedItemsGoWhereTheSelectionSays)
{
    openWindow();
    // With nothing selected the import goes to the end of Research, so the expected index equals
    // the number of children there beforehand.
    const qsizetype researchCount = item(QStringLiteral("Research"))->childCount();
    struct Case {
        QStringList selection;
        bool siblings;
        std::pair<QString, qsizetype> place;
    };
    // An index is the position after the selected item, or the end of a selected folder. s2 is
    // child 1 of Chapter, which gives 2; Chapter holds five scenes, which gives 5; with siblings
    // preferred, Chapter is child 0 of Draft, which gives 1.
    const Case cases[] = {
        {{}, false, {QStringLiteral("Research"), researchCount}},
        {{QStringLiteral("s2")}, false, {QStringLiteral("Chapter"), 2}},
        {{QStringLiteral("Chapter")}, false, {QStringLiteral("Chapter"), 5}},
        {{QStringLiteral("Chapter")}, true, {QStringLiteral("Draft"), 1}},
        // A text with children is no folder: after it.
        {{QStringLiteral("Parent")}, false, {QStringLiteral("Draft"), 3}},
        {{QStringLiteral("Draft")}, true, {QStringLiteral("(top)"), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.join(QLatin1Char(',')).toStdString() + (c.siblings ? " siblings" : ""));
        setDefault(QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings"), c.siblings);
        // The selection of the previous case would otherwise remain, so the empty case has to
        // clear it explicitly.
        if (c.selection.isEmpty())
            binder().deselectAll();
        else
            selectInBinder(c.selection);
        EXPECT_EQ(importPlace(), c.place);
    }
}

TEST_F(ImportCommandsWindowTest, TheDraftOffersTextTypesOnlyAndTheRunShowsItsProgress)
{
    openWindow();
    const QString texts = folder.filePath(QStringLiteral("Incoming"));
    QDir().mkpath(texts);
    // Six texts, the picture below and the folder itself make the 8 entries that the count text
    // names later.
    for (int i = 0; i < 6; ++i) {
        QFile file(QStringLiteral("%1/part%2.txt").arg(texts).arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Words of a part.");
    }
    QFile picture(texts + QStringLiteral("/photo.png"));
    // The picture has no bytes. It is there to be turned down by the panel's filter and still be
    // counted when its folder is imported.
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();

    // s5 is the last scene of Chapter, so the imported folder is expected behind it, at index 5.
    selectInBinder({QStringLiteral("s5")});
    panelChooses = [&](platform::SavePanel& panel) {
        EXPECT_EQ(panel.title, QStringLiteral("Import"));
        EXPECT_TRUE(panel.shouldEnableURL);
        // EXPECT_TRUE does not end the test, so this guard keeps an empty callback from being
        // called.
        if (panel.shouldEnableURL) {
            EXPECT_TRUE(panel.shouldEnableURL(QUrl::fromLocalFile(texts + QStringLiteral("/part0.txt"))));
            EXPECT_FALSE(panel.shouldEnableURL(QUrl::fromLocalFile(texts + QStringLiteral("/photo.png"))));
            EXPECT_TRUE(panel.shouldEnableURL(QUrl::fromLocalFile(texts)));
        }
        panel.setURLs({QUrl::fromLocalFile(texts)});
        return qint64(platform::ModalResponseOK);
    };
    auto* importer
        = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
    ASSERT_TRUE(importer);
    bool panelShown = false;
    QString countText;
    int files = 0;
    // Runs inside runCommand, once for each announced entry. panelShown stays true once the panel
    // was seen, whatever later calls find.
    importer->setProgressObserver([&](const QString&) {
        panelShown = panelShown || (importer->importProgressPanel() && importer->importProgressPanel()->isVisible());
        if (++files == 4) {
            countText = importer->importCountText();
            // This folder is the screenshot directory from the environment and hides the fixture's
            // folder of the same name.
            if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
                importer->importProgressPanel()->grab().save(folder + QStringLiteral("/import-progress.png"));
            // The Stop button ends the run before its next file.
            importer->importProgressPanel()->findChild<QPushButton*>(QStringLiteral("stopImportButton"))->click();
        }
    });
    controller->window()->setFocus();
    // The checks that follow need the whole run to be over when this call returns.
    document->runCommand(platform::CommandId {u"importFiles"}, nullptr);
    ASSERT_TRUE(shownPanel);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(countText, QStringLiteral("Importing 4 of 8"));
    EXPECT_FALSE(importer->importProgressPanel()->isVisible());
    const PLMBinderDocumentPointer made = item(QStringLiteral("Chapter"))->binderChildAtIndex(5);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title(), QStringLiteral("Incoming"));
    // Three entries were made before Stop; the picture, when among them, went to Research.
    const PLMBinderDocumentPointer lastResearch = item(QStringLiteral("Research"))->binderChildren().last();
    // The place of the picture in the run is not assumed. If it was among the three, two texts are
    // in the folder and one item is in the media folder; if not, it is three and none.
    const qsizetype media
        = lastResearch->title().startsWith(QStringLiteral("Imported Media")) ? lastResearch->childCount() : 0;
    EXPECT_EQ(made->childCount() + media, 3);

    // From Research any file can be chosen.
    selectInBinder({QStringLiteral("Photo")});
    // An empty shouldEnableURL means that no type is filtered out. Cancel ends the command before
    // anything is imported.
    panelChooses = [&](platform::SavePanel& panel) {
        EXPECT_FALSE(panel.shouldEnableURL);
        return qint64(platform::ModalResponseCancel);
    };
    document->runCommand(platform::CommandId {u"importFiles"}, nullptr);
}

// On a display: File > Import > Files... of the real menu, the progress panel over the window, Stop, and the
// binder with what was made.
TEST_F(ImportCommandsWindowTest, FilesFromTheFileMenuWithProgressAndStopOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    PLMMainMenu menu;
    const QString incoming = folder.filePath(QStringLiteral("Harbour Notes"));
    QDir().mkpath(incoming);
    // Numbers are padded to two digits, "note 00.txt" to "note 39.txt". Forty files leave plenty
    // to do when Stop comes at the twelfth announcement.
    for (int i = 0; i < 40; ++i) {
        QFile file(QStringLiteral("%1/note %2.txt").arg(incoming).arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The ferry left at dawn.");
    }
    selectInBinder({QStringLiteral("Photo")});
    panelChooses = [&](platform::SavePanel& panel) {
        panel.setURLs({QUrl::fromLocalFile(incoming)});
        return qint64(platform::ModalResponseOK);
    };
    auto* importer
        = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
    ASSERT_TRUE(importer);
    int files = 0;
    importer->setProgressObserver([&](const QString&) {
        if (++files != 12)
            return;
        QDialog* panel = importer->importProgressPanel();
        // An ASSERT in this lambda leaves only the lambda. The run would then go on without Stop,
        // and the child count at the end would fail.
        ASSERT_TRUE(panel && panel->isVisible());
        // Lets the event loop paint the panel before the screen is grabbed; the import waits
        // meanwhile, since the observer has not returned.
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            testtools::screenshotPath(QStringLiteral("import-progress.png")));
        QPushButton* stop = panel->findChild<QPushButton*>(QStringLiteral("stopImportButton"));
        ASSERT_TRUE(stop);
        QTest::mouseClick(stop, Qt::LeftButton);
    });

    platform::MenuItem* files_ = nullptr;
    for (QAction* action : menu.menu(QStringLiteral("importMenu"))->actions()) {
        // The cast gives null for actions that are not platform menu items, and those are passed
        // over.
        if (auto* item = qobject_cast<platform::MenuItem*>(action);
            item && item->actionName() == platform::CommandId {u"importFiles"})
            files_ = item;
    }
    ASSERT_TRUE(files_);
    EXPECT_EQ(files_->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+I")));
    ASSERT_TRUE(files_->performAction());
    EXPECT_FALSE(importer->importProgressPanel()->isVisible());
    const PLMBinderDocumentPointer made = item(QStringLiteral("Research"))->binderChildren().last();
    EXPECT_EQ(made->title(), QStringLiteral("Harbour Notes"));
    // Stop at the twelfth announcement leaves eleven notes, just as the fourth left three in the
    // test above: the folder takes one of the entries.
    EXPECT_EQ(made->childCount(), 11);
    // Revealing a child makes the binder show the new folder's contents for the picture.
    controller->revealBinderDocumentsInBinder({made->binderChildAtIndex(0)});
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("import-done.png")));
}
