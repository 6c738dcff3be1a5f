#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/OpenPanel.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::OpenPanel;
using platform::SavePanel;

class FilePanelTest : public TemporaryFolderTest { };

TEST_F(FilePanelTest, TheSaveDialogCarriesThePanelsSettingsAndAccessory)
{
    SavePanel panel;
    panel.title = QStringLiteral("Export");
    panel.prompt = QStringLiteral("Export Now");
    panel.message = QStringLiteral("Choose where the copy goes.");
    panel.allowedFileTypes = {QStringLiteral("rtf"), QStringLiteral("txt")};
    panel.allowsOtherFileTypes = true;
    panel.nameFieldStringValue = QStringLiteral("Chapter");
    panel.directoryURL = QUrl::fromLocalFile(folder());
    auto accessory = std::make_unique<QLabel>(QStringLiteral("Options"));
    panel.accessoryView = accessory.get();

    {
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), panel.title);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), panel.prompt);
        EXPECT_EQ(dialog->nameFilters(), (QStringList {"*.rtf *.txt", "All Files (*)"}));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("rtf"));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder()).canonicalPath());
        EXPECT_TRUE(dialog->isAncestorOf(accessory.get()));
        auto* message = dialog->findChild<QLabel*>("plmPanelMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), panel.message);

        // Accepting answers the chosen file with the default extension.
        dialog->selectFile(pathFor("Chapter"));
        EXPECT_EQ(panel.finishWithDialog(*dialog, QDialog::Accepted), platform::ModalResponseOK);
        EXPECT_EQ(QFileInfo(panel.URL().toLocalFile()).fileName(), QStringLiteral("Chapter.rtf"));
        EXPECT_EQ(panel.finishWithDialog(*dialog, QDialog::Rejected), platform::ModalResponseCancel);
        EXPECT_TRUE(panel.URL().isEmpty());
    }
    // The caller's accessory outlives the dialog.
    EXPECT_EQ(accessory->parent(), nullptr);
}

TEST_F(FilePanelTest, OpeningADocumentFolderChoosesItInsteadOfWalkingIn)
{
    ASSERT_TRUE(QDir().mkpath(pathFor("Novel.plum/Files")));
    ASSERT_TRUE(QDir().mkpath(pathFor("Plain")));
    writeFile(QStringLiteral("notes.txt"), "x");

    OpenPanel panel;
    panel.allowedFileTypes = {QStringLiteral("plum")};
    EXPECT_TRUE(panel.choosesFolderAsDocument(pathFor("Novel.plum")));
    EXPECT_FALSE(panel.choosesFolderAsDocument(pathFor("Plain")));
    EXPECT_FALSE(panel.choosesFolderAsDocument(pathFor("notes.txt")));

    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    std::optional<int> result;
    QObject::connect(dialog.get(), &QDialog::finished, [&](int code) { result = code; });
    dialog->show();

    // Walking into a plain folder is walking.
    dialog->setDirectory(pathFor("Plain"));
    Q_EMIT dialog->directoryEntered(pathFor("Plain"));
    EXPECT_FALSE(result.has_value());
    // Opening the project folder chooses it.
    dialog->setDirectory(pathFor("Novel.plum"));
    Q_EMIT dialog->directoryEntered(pathFor("Novel.plum"));
    ASSERT_EQ(result, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(panel.finishWithDialog(*dialog, *result), platform::ModalResponseOK);
    EXPECT_EQ(panel.URLs(), QList<QUrl> {QUrl::fromLocalFile(QFileInfo(pathFor("Novel.plum")).absoluteFilePath())});
}

// The Open button (or Return) on a selected package chooses it, as the double click does; on a plain
// folder it walks in. The list shows packages as documents.
TEST_F(FilePanelTest, OpeningASelectedPackageChoosesIt)
{
    ASSERT_TRUE(QDir().mkpath(pathFor("Novel.plum/Files")));
    ASSERT_TRUE(QDir().mkpath(pathFor("Plain")));
    OpenPanel panel;
    panel.allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("plumx")};
    panel.allowsMultipleSelection = true;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    ASSERT_TRUE(dialog->iconProvider());
    EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(pathFor("Novel.plum"))), QStringLiteral("Document"));
    EXPECT_NE(dialog->iconProvider()->type(QFileInfo(pathFor("Plain"))), QStringLiteral("Document"));
    std::optional<int> result;
    QObject::connect(dialog.get(), &QDialog::finished, [&](int code) { result = code; });
    dialog->show();

    dialog->selectFile(pathFor("Plain"));
    QMetaObject::invokeMethod(dialog.get(), "accept");
    EXPECT_FALSE(result.has_value()) << "a plain folder is walked into";
    EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()), QFileInfo(pathFor("Plain")));

    dialog->setDirectory(folder());
    dialog->selectFile(pathFor("Novel.plum"));
    QMetaObject::invokeMethod(dialog.get(), "accept");
    ASSERT_EQ(result, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(panel.finishWithDialog(*dialog, *result), platform::ModalResponseOK);
    EXPECT_EQ(panel.URLs(), QList<QUrl> {QUrl::fromLocalFile(QFileInfo(pathFor("Novel.plum")).absoluteFilePath())});
}

TEST_F(FilePanelTest, OpenPanelModesFollowWhatItMayChoose)
{
    struct Case {
        bool files;
        bool directories;
        bool multiple;
        QFileDialog::FileMode mode;
    };
    const Case cases[] = {
        {true, false, false, QFileDialog::ExistingFile},
        {true, false, true, QFileDialog::ExistingFiles},
        {false, true, false, QFileDialog::Directory},
    };
    for (const Case& c : cases) {
        OpenPanel panel;
        panel.canChooseFiles = c.files;
        panel.canChooseDirectories = c.directories;
        panel.allowsMultipleSelection = c.multiple;
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        EXPECT_EQ(dialog->fileMode(), c.mode);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Open"));
    }
}

TEST_F(FilePanelTest, TheDelegateHidesFilesItDoesNotEnable)
{
    writeFile(QStringLiteral("keep.txt"), "x");
    writeFile(QStringLiteral("skip.txt"), "x");
    ASSERT_TRUE(QDir().mkpath(pathFor("sub")));
    OpenPanel panel;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    panel.shouldEnableURL = [](const QUrl& url) { return !url.toLocalFile().endsWith("skip.txt"); };
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    dialog->show();
    auto* list = dialog->findChild<QAbstractItemView*>("listView");
    ASSERT_NE(list, nullptr);
    QStringList shown;
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()) >= 2, 3000);
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList {"keep.txt", "sub"}));
}
