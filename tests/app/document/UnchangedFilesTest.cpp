// A project written by hand, not by this program: a save right after opening it leaves every file as it was
// but the index's save stamp and the bookkeeping files; an item edited and put back keeps its files too.

#include "DocumentTestSupport.h"

#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/text/JXTextStorage.h"

#include "support/TimeZoneScope.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// Every file below the folder by its relative path.
QHash<QString, QByteArray> filesBelow(const QString& folder)
{
    QHash<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(root.relativeFilePath(path), documenttest::readBytes(path));
    }
    return files;
}

// The index without its save stamp (who saved it, on which machine, when, and the save's identifier),
// without the start of the writing session, which begins when the project opens, and without the indentation
// of its lines: the fixture is indented by four spaces a level, as older versions wrote, and its first save
// indents it as the program writes an index now (a tab a level).
QByteArray withoutSaveStamp(const QByteArray& index)
{
    QString text = QString::fromUtf8(index);
    const qsizetype rootEnd = text.indexOf(u'>', text.indexOf(QStringLiteral("<PlumenerProject")));
    QString root = text.left(rootEnd);
    root.replace(QRegularExpression(QStringLiteral(" (Creator|Device|Author|Modified|ModID)=\"[^\"]*\"")), QString());
    QString rest = text.mid(rootEnd);
    rest.replace(QRegularExpression(QStringLiteral("(<PreviousSession [^>]*) Date=\"[^\"]*\"")), QStringLiteral("\\1"));
    rest.replace(QRegularExpression(QStringLiteral("\n[ \t]+")), QStringLiteral("\n"));
    return (root + rest).toUtf8();
}

// A copy of the folder's files (the fixture's, which the test changes).
bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// The files the program keeps about the project for itself, which saving and closing write.
bool isBookkeepingFile(const QString& relative)
{
    static const QStringList names {QStringLiteral("Files/binder.backup"), QStringLiteral("Files/binder.autosave"),
        QStringLiteral("Files/user.lock"), QStringLiteral("Files/search.indexes"),
        QStringLiteral("Files/Data/docs.checksum"), QStringLiteral("Files/writing.history"),
        QStringLiteral("Settings/ui.plist"), QStringLiteral("Settings/ui-common.xml")};
    return names.contains(relative) || relative.startsWith(QStringLiteral("QuickLook/"));
}

} // namespace

class HandWrittenProject : public ProjectDocumentTest { };

TEST_F(HandWrittenProject, ASaveRightAfterOpeningLeavesEveryFileAsItWas)
{
    // The fixture's dates are written in UTC; it is opened in a zone with an offset, where a date rewritten
    // rather than kept would show. It is opened on the day of its writing record, so no new day begins.
    const TimeZoneScope kolkata("Asia/Kolkata");
    struct FixtureDay {
        PLMMainDocument::Clock previous = PLMProjectItemsPort::setClock(
            [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), QTimeZone::utc()); });
        ~FixtureDay() { PLMProjectItemsPort::setClock(previous); }
    } fixtureDay;
    const QString package = pathFor(QStringLiteral("HandWritten.plum"));
    const QString fixture
        = qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/projectfiles/HandWritten.plum");
    ASSERT_TRUE(copyFolder(fixture, package));
    for (const char* folder : {"Files/Data", "Settings"})
        ASSERT_TRUE(QDir().mkpath(QDir(package).filePath(QString::fromLatin1(folder))));
    const QHash<QString, QByteArray> original = filesBelow(package);
    const QString indexName = QStringLiteral("HandWritten.plumx");
    ASSERT_TRUE(original.contains(indexName));

    auto document = open(package);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer storm
        = document->binderDocumentForUniqueID(QStringLiteral("D0000000-0000-4000-8000-000000000003"));
    ASSERT_TRUE(storm);
    ASSERT_EQ(document->mainTextStorageForBinderDocument(storm)->comments().size(), 1);

    // The user's Save, then an edit put back as it was (marked, not changed) and saved, then the close.
    QObject menuItem;
    ASSERT_TRUE(document->saveDocument(&menuItem));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QHash<QString, QByteArray> afterSave = filesBelow(package);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        storm, PLMMainTextChange | PLMSynopsisChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    document->cleanUpProjectBeforeClose();

    const QHash<QString, QByteArray> after = filesBelow(package);
    for (auto it = original.cbegin(); it != original.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key() == indexName) {
            EXPECT_TRUE(it.value().contains("\n    <Binder>"));
            EXPECT_TRUE(afterSave.value(it.key()).contains("\n\t<Binder>\n\t\t<BinderItem "));
            EXPECT_EQ(
                withoutSaveStamp(afterSave.value(it.key())).toStdString(), withoutSaveStamp(it.value()).toStdString());
            EXPECT_EQ(
                withoutSaveStamp(after.value(it.key())).toStdString(), withoutSaveStamp(it.value()).toStdString());
            continue;
        }
        ASSERT_TRUE(after.contains(it.key()));
        EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString());
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!original.contains(it.key()))
            EXPECT_TRUE(isBookkeepingFile(it.key())) << "new file " << it.key().toStdString();
    }
}
