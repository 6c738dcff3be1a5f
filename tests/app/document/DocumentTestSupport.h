#pragma once

// Shared support of the project document tests: fixture packages built with the project index writer and
// the item-text files, a recording alert presenter and save panel, and read-only folders.

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommandValidation.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/FileWriting.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyGuard.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace documenttest {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each file and folder below a folder with its bytes ("<folder>" for a folder), by its path inside it.
inline QMap<QString, QByteArray> folderTree(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator entries(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        tree.insert(
            QDir(folder).relativeFilePath(entry), QFileInfo(entry).isDir() ? QByteArray("<folder>") : readBytes(entry));
    }
    return tree;
}

inline QString lockPath(const QString& package)
{
    return QDir(package).filePath(QStringLiteral("Files/user.lock"));
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(platform::writeDataToFileAtomically(bytes, path)) << path.toStdString();
}

// A project package made the way the program stores one: the index through the index writer, each item's
// texts through the item-text files, the folders and the version file.
class ProjectBuilder {
public:
    explicit ProjectBuilder(QString packagePath)
        : path(std::move(packagePath))
    {
        draft = makeItem(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
        research = makeItem(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research"));
        trash = makeItem(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"));
    }

    static PLMBinderDocumentPointer makeItem(qint64 type, const QString& title)
    {
        const bool folder = type == PLMBinderDocument::FolderType || PLMBinderDocument::isRootTypeCode(type);
        PLMBinderDocumentPointer item = folder ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
        item->setType(type);
        item->setTitle(title);
        return item;
    }

    PLMBinderDocumentPointer add(const PLMBinderDocumentPointer& parent, qint64 type, const QString& title,
        const QString& text = {}, const QString& notes = {}, const QString& synopsis = {})
    {
        PLMBinderDocumentPointer item = makeItem(type, title);
        parent->addChild(item);
        texts.insert(item->uniqueID(), {text, notes, synopsis});
        return item;
    }

    QString itemFolder(const PLMBinderDocumentPointer& item) const
    {
        return QDir(path).filePath(QStringLiteral("Files/Data/") + item->uniqueID());
    }

    // Writes the package; items with a text get "content.rtf" (and their comments and styles files), notes
    // "notes.rtf", synopses "synopsis.txt".
    void write()
    {
        const QDir package(path);
        for (const char* folder : {"Files/Data", "Settings"})
            ASSERT_TRUE(QDir().mkpath(package.filePath(QString::fromLatin1(folder))));
        writeBytes(package.filePath(QStringLiteral("Files/version.txt")), "23");
        contents.binderContents = {draft, research, trash};
        platform::Error error;
        ASSERT_TRUE(PLMProjectIndexContentsIO::saveProjectIndex(contents, path, &error))
            << error.localizedDescription().toStdString();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QDir folder(package.filePath(QStringLiteral("Files/Data/") + it.key()));
            QDir().mkpath(folder.path());
            const ItemTexts& item = it.value();
            if (!item.text.isEmpty())
                writeText(folder, QStringLiteral("content"), platform::AttributedString(item.text), false);
            if (!item.notes.isEmpty())
                writeText(folder, QStringLiteral("notes"), platform::AttributedString(item.notes), true);
            if (!item.synopsis.isEmpty())
                writeBytes(folder.filePath(QStringLiteral("synopsis.txt")), item.synopsis.toUtf8());
        }
    }

    void writeText(const QDir& folder, const QString& name, const platform::AttributedString& text, bool notes) const
    {
        QString styles;
        writeBytes(folder.filePath(name + QStringLiteral(".rtf")),
            PLMItemTextFiles::dataFromAttributedString(text, path, notes, &styles));
        if (!styles.isEmpty())
            writeBytes(folder.filePath(name + QStringLiteral(".styles")), styles.toUtf8());
        if (!notes) {
            JXAttributedStringCommentedTextAdditions::writeCommentsToURL(
                text, folder.filePath(QStringLiteral("content.comments")));
        }
    }

    struct ItemTexts {
        QString text;
        QString notes;
        QString synopsis;
    };

    QString path;
    PLMProjectIndexContents contents;
    PLMBinderDocumentPointer draft;
    PLMBinderDocumentPointer research;
    PLMBinderDocumentPointer trash;
    QHash<QString, ItemTexts> texts;
};

// A project of a few items: a chapter folder with two scenes in the draft, notes in research.
struct SmallProject {
    explicit SmallProject(const QString& packagePath)
        : builder(packagePath)
    {
        chapter = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter One"));
        scene = builder.add(chapter, PLMBinderDocument::TextType, QStringLiteral("Scene"),
            QStringLiteral("It was a dark and stormy night."), QStringLiteral("Rewrite the opening."),
            QStringLiteral("The storm."));
        untitled = builder.add(chapter, PLMBinderDocument::TextType, QString(), QStringLiteral("Morning came."));
        notes = builder.add(
            builder.research, PLMBinderDocument::TextType, QStringLiteral("Notes"), QStringLiteral("Research notes."));
        builder.write();
    }

    ProjectBuilder builder;
    PLMBinderDocumentPointer chapter;
    PLMBinderDocumentPointer scene;
    PLMBinderDocumentPointer untitled;
    PLMBinderDocumentPointer notes;
};

// The project window as the command validation sees it when the main editor's editable writing text view has the
// focus, with nothing selected.
inline PLMProjectCommandState textViewCommandState()
{
    PLMProjectCommandState state;
    state.firstResponder = PLMCommandFirstResponder::TextView;
    state.firstResponderInProjectOrCompositionContent = true;
    state.firstResponderInEditorOrSourceList = true;
    state.textViewIsEditable = true;
    state.textViewIsWritingTextView = true;
    state.mainEditor.containsFirstResponder = true;
    state.binderVisible = true;
    state.binderVisibleInWindowOrSlideOutPanel = true;
    state.canPrint = [] { return true; };
    return state;
}

} // namespace documenttest

// The dialogue recorded instead of shown: alerts, save panels and the default application's opening.
class ProjectDocumentTest : public TemporaryFolderTest {
protected:
    struct ShownAlert {
        QString title;
        QString text;
        QStringList buttons;
    };

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        m_previousAlertPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append({alert.messageText, alert.informativeText, alert.buttonTitles()});
            const qint64 code = alertAnswers.isEmpty() ? platform::AlertFirstButtonReturn : alertAnswers.takeFirst();
            return platform::Alert::Response {code, false};
        });
        m_previousPanelPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            ++savePanelsShown;
            shownPanelName = panel.nameFieldStringValue;
            shownPanelFolder = panel.directoryURL.toLocalFile();
            if (savePanelChoice.isEmpty())
                return platform::ModalResponseCancel;
            panel.setURLs({QUrl::fromLocalFile(savePanelChoice)});
            return platform::ModalResponseOK;
        });
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            openedURLs.append(url);
            return true;
        });
    }

    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousAlertPresenter);
        platform::SavePanel::setPresenter(m_previousPanelPresenter);
        platform::Workspace::setURLOpener(nullptr);
        // A project a Save As replaced is removed on a thread of its own, inside this test's folder.
        PLMSaveAsLeftovers::waitForRemovals();
        TemporaryFolderTest::TearDown();
    }

    // A document read from the package (an error is a test failure).
    std::shared_ptr<PLMMainDocument> open(const QString& packagePath, const QString& type = PLMProjectDocumentType)
    {
        auto document = std::make_shared<PLMMainDocument>();
        platform::Error error;
        const bool read = document->readFromURL(QUrl::fromLocalFile(packagePath), type, &error);
        EXPECT_TRUE(read) << error.localizedDescription().toStdString() << " / "
                          << error.localizedRecoverySuggestion().toStdString();
        return read ? document : nullptr;
    }

    // The answers the next alerts get, in order (first button once they are used up).
    QList<qint64> alertAnswers;
    QList<ShownAlert> alerts;
    // The path a shown save panel chooses; empty cancels it.
    QString savePanelChoice;
    int savePanelsShown = 0;
    QString shownPanelName;
    QString shownPanelFolder;
    QList<QUrl> openedURLs;

private:
    platform::Alert::Presenter m_previousAlertPresenter;
    platform::SavePanel::Presenter m_previousPanelPresenter;
};

// A small project (documenttest::SmallProject) opened headless with its binder handed over.
class OpenedProjectTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // The opened project's item for the fixture's item.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    std::unique_ptr<documenttest::SmallProject> project;
    std::shared_ptr<PLMMainDocument> document;
};
