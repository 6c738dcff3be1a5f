// The lock file: its comparison results from fixture lock files, the dialogue about a lock that is already
// there (recorded, never shown), and the checksum table.

#include "DocumentTestSupport.h"

#include "app/document/PLMLockFile.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/UserDefaults.h"

using documenttest::lockPath;
using documenttest::readBytes;
using documenttest::writeBytes;

namespace {

// The lock text with one line's value replaced, or the line left out (null value).
QString withLine(const QString& lock, const QString& key, const QString& value)
{
    // The text is split and joined at the same character, so the lines that are not touched come
    // back exactly as they were.
    QStringList lines = lock.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The "=" belongs to the comparison: without it, "app" would also match the "app_path"
        // line.
        if (!lines[i].startsWith(key + u'='))
            continue;
        // A null string removes the line, while an empty string that is not null keeps it as
        // "key=". Callers pass QString() for the first.
        if (value.isNull())
            lines.removeAt(i);
        else
            lines[i] = key + u'=' + value;
        // Only the first match is changed. Leaving the loop here also means that the index is not
        // used again after a line has been removed.
        break;
    }
    return lines.join(u'\n');
}

} // namespace

class LockFile : public ProjectDocumentTest {
protected:
    QString makePackage(const QString& name)
    {
        const QString package = pathFor(name);
        documenttest::ProjectBuilder builder(package);
        builder.write();
        return package;
    }
};

TEST_F(LockFile, ResultsFromFixtureLockFiles)
{
    // A package whose path holds "=": its own lock must still read as its own.
    const QString package = makePackage(QStringLiteral("Tom=Jerry.plum"));
    const QUrl url = QUrl::fromLocalFile(package);
    // The text is worked out from the address alone and nothing is written, so it can serve as the
    // pattern from which the other locks are made.
    const QString own = PLMMainDocument::lockFileStringForProjectURL(url);
    // Six line breaks mean seven lines, with none after the last: platform, host, app,
    // project_path, app_path, user and uuid.
    ASSERT_EQ(own.count(u'\n'), 6);
    EXPECT_TRUE(own.startsWith(QStringLiteral("platform=linux\nhost=")));
    EXPECT_TRUE(
        own.contains(QStringLiteral("\napp=Plumener\nproject_path=") + package + QStringLiteral("\napp_path=")));

    // The same lines in reverse order must still count as this user's lock, so they have to be
    // read by key and not by position.
    QStringList reordered = own.split(u'\n');
    std::reverse(reordered.begin(), reordered.end());

    // The cases start from this user's own lock and change as few lines as possible. A different
    // app_path alone means another copy of the program, but together with a different user it
    // means someone else. A missing app line counts as another program, just as a different name
    // does.
    const struct {
        const char* name;
        std::optional<QString> lock; // nothing: no lock file
        PLMLockFileResult result;
        // A null pointer means that the info must stay empty. An empty string means that no user
        // name is found in it, which a missing "user" key satisfies as well.
        const char* conflictingUser; // the parsed lock's "user" for results 2 to 5
    } cases[] = {
        {"no lock", std::nullopt, PLMLockFileResult::Free, nullptr},
        {"own lock left behind", own, PLMLockFileResult::LeftByThisUser, nullptr},
        {"own values in another order", reordered.join(u'\n'), PLMLockFileResult::LeftByThisUser, nullptr},
        {"copied while open", withLine(own, QStringLiteral("project_path"), QStringLiteral("/elsewhere/Old.plum")),
            PLMLockFileResult::CopiedWhileOpen, ""},
        {"another copy of the program",
            withLine(withLine(own, QStringLiteral("app_path"), QStringLiteral("/opt/Plumener2")),
                QStringLiteral("user"), QStringLiteral("Ann")),
            PLMLockFileResult::InUseElsewhere, "Ann"},
        {"only the program's path differs", withLine(own, QStringLiteral("app_path"), QStringLiteral("/opt/Plumener2")),
            PLMLockFileResult::OpenInAnotherCopy, ""},
        {"another user", withLine(own, QStringLiteral("user"), QStringLiteral("Ann")),
            PLMLockFileResult::InUseElsewhere, "Ann"},
        {"six lines of this program", withLine(own, QStringLiteral("uuid"), QString()),
            PLMLockFileResult::InUseElsewhere, ""},
        {"another program", withLine(own, QStringLiteral("app"), QStringLiteral("OtherWriter")),
            PLMLockFileResult::InUseByAnotherProgram, ""},
        {"no program named", withLine(own, QStringLiteral("app"), QString()), PLMLockFileResult::InUseByAnotherProgram,
            ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The lock of the case before is removed first, so the case without a lock really finds
        // none.
        QFile::remove(lockPath(package));
        if (testCase.lock)
            writeBytes(lockPath(package), testCase.lock->toUtf8());
        // The map is new for each case, since the check that it stays empty would otherwise see
        // the values of the case before.
        QVariantMap info;
        EXPECT_EQ(PLMMainDocument::lockFileResultForProjectAtURL_conflictingUserInfo(url, &info), testCase.result);
        if (testCase.conflictingUser)
            EXPECT_EQ(info.value(QStringLiteral("user")).toString(), QString::fromUtf8(testCase.conflictingUser));
        else
            EXPECT_TRUE(info.isEmpty());
    }

    // A lock that cannot be read counts as another program's.
    QFile::remove(lockPath(package));
    // A folder in place of the lock exists but cannot be read as a file. Unlike a file without
    // read permission, this also works when the tests run as root.
    ASSERT_TRUE(QDir().mkdir(lockPath(package)));
    // The info is optional, so a null pointer may be passed by callers that want only the result.
    EXPECT_EQ(PLMMainDocument::lockFileResultForProjectAtURL_conflictingUserInfo(url, nullptr),
        PLMLockFileResult::InUseByAnotherProgram);
    // The folder has to go before the writer below creates a file at the same path.
    QDir(lockPath(package)).removeRecursively();

    // The lines of a lock split at their first "=", so values may hold "=".
    EXPECT_EQ(PLMLockFile::linesOfLockFileString(QStringLiteral("project_path=/a=b/c.plum\nflag\nx=1\nx=2")),
        (QVariantMap {{QStringLiteral("project_path"), QStringLiteral("/a=b/c.plum")},
            {QStringLiteral("flag"), QString()}, {QStringLiteral("x"), QStringLiteral("2")}}));

    // Writing and removing.
    PLMMainDocument writer;
    writer.generateLockFileInProjectAtURL(url);
    // The file must match the generated text exactly, without an added line break at its end.
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(package))), own);
    // The document that wrote the lock is the one that removes it. The last test shows that
    // another document cannot.
    writer.destroyLockFileInProjectAtURL(url);
    EXPECT_FALSE(QFileInfo::exists(lockPath(package)));
    // The per-user identifier stays the same from one call to the next.
    EXPECT_EQ(PLMMainDocument::UUIDForCurrentUser(), PLMMainDocument::UUIDForCurrentUser());
}

TEST_F(LockFile, TheDialogueAboutALockOfAnotherUserOrProgram)
{
    // This user is Ann.
    platform::UserDefaults::standard().setObject(PLMUserFirstName, QStringLiteral("Ann"));
    // The package is made anew for this test, and its name appears in the titles and texts
    // expected below.
    const QString package = makePackage(QStringLiteral("Book.plum"));
    const QUrl url = QUrl::fromLocalFile(package);
    // This must come after the first name has been set, because the lock text names the user and
    // the alerts quote "Ann" from it.
    const QString own = PLMMainDocument::lockFileStringForProjectURL(url);
    // The host name can be empty on some machines. The expected texts then leave out the " on ..."
    // or " (...)" part, so the test does not depend on where it runs.
    const QString host = platform::localHostName();
    const QString copied = withLine(own, QStringLiteral("project_path"), QStringLiteral("/old/Book.plum"));
    const QString otherCopy = withLine(own, QStringLiteral("app_path"), QStringLiteral("/opt/Plumener2"));
    // With neither user nor host in the lock there is nobody to name, and the alert has to say
    // "someone else".
    const QString otherUser
        = withLine(withLine(own, QStringLiteral("user"), QString()), QStringLiteral("host"), QString());
    const QString otherProgram = withLine(own, QStringLiteral("app"), QStringLiteral("OtherWriter"));

    enum class Outcome { Continues, Cancelled, Copied };
    // The answers count from 1000 in the order of the buttons. The same number therefore means
    // different things: 1002 is Cancel in this list and Continue in the next one.
    const QStringList continueFirst {
        QStringLiteral("Continue"), QStringLiteral("Make a Copy"), QStringLiteral("Cancel")};
    const QStringList copyFirst {QStringLiteral("Make a Copy"), QStringLiteral("Cancel"), QStringLiteral("Continue")};
    const struct {
        const char* name;
        QString lock;
        qint64 answer;
        Outcome outcome;
        QString title;
        QStringList buttons;
        // An empty text means that the case does not check the wording, as another case with the
        // same lock already does.
        QString text;
    } cases[] = {
        {"copied project, continue", copied, 1000, Outcome::Continues, QStringLiteral("Copied Project"), continueFirst,
            QStringLiteral(
                "The project \"Book.plum\" seems to have been copied from another project while it was open "
                "and in use by Ann%1 at path '/old/Book.plum'. Plumener will rebuild its search indexes "
                "before opening the project.\n\nBefore continuing, please ensure that this project is not open "
                "anywhere else, otherwise data could be lost. If you are not sure, you can choose 'Make a Copy' "
                "to work from a copy.")
                .arg(host.isEmpty() ? QString() : QStringLiteral(" on %1").arg(host))},
        {"copied project, cancel", copied, 1002, Outcome::Cancelled, QStringLiteral("Copied Project"), continueFirst,
            {}},
        {"another copy, continue", otherCopy, 1002, Outcome::Continues, QStringLiteral("Project Already Open"),
            copyFirst,
            QStringLiteral(
                "The project \"Book.plum\" either didn't close properly or is already in use by Ann in another "
                "copy of Plumener on this machine%1. If the project is edited simultaneously, data could be "
                "lost. Choose \"Continue\" if you are certain that this project is not open anywhere else, "
                "otherwise choose \"Make a Copy\".")
                .arg(host.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(host))},
        {"someone else, cancel", otherUser, 1001, Outcome::Cancelled, QStringLiteral("Project Already Open"), copyFirst,
            QStringLiteral(
                "The project \"Book.plum\" either didn't close properly or is in use by someone else. If the "
                "project is edited simultaneously, data could be lost. Choose \"Continue\" if you are certain "
                "that this project is not open anywhere else, otherwise choose \"Make a Copy\".")},
        {"another program, make a copy", otherProgram, 1000, Outcome::Copied, QStringLiteral("Project Already Open"),
            copyFirst,
            QStringLiteral(
                "The project at \"%1\" seems already to be in use by OtherWriter. If the same project is "
                "opened more than once at the same time, data could be lost.\n\nIt is also possible that this "
                "project didn't finish closing properly the last time it was used.\n\nChoose 'Make a Copy' to "
                "make a copy of the project and work from that, or 'Continue' if you are sure that this project "
                "is not already open anywhere else.")
                .arg(package)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case writes its lock afresh, so whatever the case before did to the file does not
        // matter.
        writeBytes(lockPath(package), testCase.lock.toUtf8());
        alerts.clear();
        alertAnswers = {testCase.answer};
        const QString copyPath = pathFor(QStringLiteral("Copy.plum"));
        // A copy left by an earlier case would already be in the place where the next one is to be
        // made.
        QDir(copyPath).removeRecursively();
        // The panel's answer is prepared for every case, but only the case that makes a copy is
        // expected to use it.
        savePanelChoice = copyPath;
        savePanelsShown = 0;

        // A new document for each case keeps a rebuild flag set by one case from making the next
        // one pass.
        PLMMainDocument document;
        QUrl newURL;
        platform::Error error;
        const bool goesOn = document.handleLockFileResultForProjectAtURL_newProjectURL_error(url, &newURL, &error);
        // This is fatal because the lines after it read the first alert. It also shows that a
        // single question is asked.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title, testCase.title);
        EXPECT_EQ(alerts[0].buttons, testCase.buttons);
        if (!testCase.text.isEmpty())
            EXPECT_EQ(alerts[0].text, testCase.text);
        switch (testCase.outcome) {
        case Outcome::Continues:
            EXPECT_TRUE(goesOn);
            // Continuing opens the project where it is, so the new address is the one that was
            // passed in.
            EXPECT_EQ(newURL, url);
            // Going on in spite of the lock asks for the search indexes to be rebuilt. The copy
            // below is held to the same rule.
            EXPECT_TRUE(PLMProjectSearchIndex::of(document).rebuildSearchIndexes());
            break;
        case Outcome::Cancelled:
            // The caller has to stop on false, and the error must already hold the sentences to be
            // shown.
            EXPECT_FALSE(goesOn);
            EXPECT_EQ(error.localizedDescription(), QStringLiteral("Project not opened."));
            EXPECT_EQ(error.localizedRecoverySuggestion(),
                QStringLiteral("You have chosen not to copy or continue opening the project. The project will not be "
                               "opened."));
            break;
        case Outcome::Copied:
            EXPECT_TRUE(goesOn);
            EXPECT_EQ(savePanelsShown, 1);
            // The panel suggests the project's name with "-1" added, in the project's own folder.
            // The address that comes back follows the name chosen in the panel, not this
            // suggestion.
            EXPECT_EQ(shownPanelName, QStringLiteral("Book-1.plum"));
            EXPECT_EQ(shownPanelFolder, folder());
            EXPECT_EQ(newURL, QUrl::fromLocalFile(copyPath));
            // The original must still have its project file, which shows that the package was
            // copied and not moved.
            EXPECT_TRUE(QFileInfo(PLMProjectSavingPort::plumXMLPathForProjectPath(package)).isFile());
            // Inside the copy the project file keeps its old name, Book.plumx, although the
            // package is now called Copy.plum.
            EXPECT_EQ(readBytes(QDir(copyPath).filePath(QStringLiteral("Book.plumx"))),
                readBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(package)));
            EXPECT_TRUE(PLMProjectSearchIndex::of(document).rebuildSearchIndexes());
            break;
        }
    }
    // The name sits in the shared standard defaults, which outlast this test. Left there, it would
    // appear as the user in the locks of other tests, and the first test expects an empty one.
    platform::UserDefaults::standard().removeObject(PLMUserFirstName);
}

TEST_F(LockFile, CancellingTheCopysSavePanelCancelsTheOpening)
{
    const QString package = makePackage(QStringLiteral("Book.plum"));
    const QString own = PLMMainDocument::lockFileStringForProjectURL(QUrl::fromLocalFile(package));
    // Only the user differs, which gives the alert whose first button is Make a Copy, so the
    // answer 1000 below leads to the save panel.
    const QString otherLock = withLine(own, QStringLiteral("user"), QStringLiteral("Ann"));
    writeBytes(lockPath(package), otherLock.toUtf8());
    alertAnswers = {1000}; // Make a Copy
    // An empty choice stands for a panel that was closed without a name.
    savePanelChoice.clear(); // and cancel the panel

    auto document = std::make_shared<PLMMainDocument>();
    platform::Error error;
    EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, &error));
    EXPECT_EQ(savePanelsShown, 1);
    // Cancelling the panel counts as the user's own decision. The refusal of a project that is
    // already open, in a later test, must not be marked this way.
    EXPECT_TRUE(error.isUserCancelled());
    // The other user's lock is left as it was.
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(package))), otherLock);
    // The original is the only folder left, so no partly made copy stays behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList {QStringLiteral("Book.plum")});
}

TEST_F(LockFile, ChecksumTableListsTheItemTextsByTheirPathsOnDisk)
{
    REQUIRE_TOOL("sha1sum");
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QString data = QDir(project.builder.path).filePath(QStringLiteral("Files/Data"));
    // A notes file whose name differs only in case is listed under its own name.
    const QString oddNotes = QDir(project.builder.itemFolder(project.notes)).filePath(QStringLiteral("Notes.RTF"));
    // This file is written before the project is opened, and so is the next one, so both are on
    // disk when the checksums are made.
    writeBytes(oddNotes, "{\\rtf1 odd}");
    // This name is not one of the item's text files, so it must not appear in the table.
    writeBytes(QDir(project.builder.itemFolder(project.notes)).filePath(QStringLiteral("other.txt")), "skipped");

    auto document = open(project.builder.path);
    ASSERT_TRUE(document);
    document->generateDocumentChecksums();
    const QString table = QString::fromUtf8(readBytes(QDir(data).filePath(QStringLiteral("docs.checksum"))));
    // The table has no line break at its end. If it had one, the split below would give an extra
    // empty line and the comparison would fail.
    ASSERT_FALSE(table.endsWith(u'\n'));
    QStringList expected;
    // The list is written out by hand: three texts for the scene, one for the untitled item and
    // two for the notes item, with Notes.RTF spelled as it is on disk.
    for (const QString& relative : QStringList {project.scene->uniqueID() + QStringLiteral("/content.rtf"),
             project.scene->uniqueID() + QStringLiteral("/notes.rtf"),
             project.scene->uniqueID() + QStringLiteral("/synopsis.txt"),
             project.untitled->uniqueID() + QStringLiteral("/content.rtf"),
             project.notes->uniqueID() + QStringLiteral("/Notes.RTF"),
             project.notes->uniqueID() + QStringLiteral("/content.rtf")}) {
        // sha1sum prints the digest first and the file name after it. The first 40 characters are
        // the SHA-1 in hexadecimal, worked out independently of the program's own function.
        const auto digest = testtools::runTool(QStringLiteral("sha1sum"), {QDir(data).filePath(relative)});
        expected.append(relative + u'=' + QString::fromUtf8(digest.standardOutput.left(40)));
    }
    QStringList lines = table.split(u'\n');
    // The order of the entries in the table is not part of what is tested, so both lists are
    // sorted before they are compared.
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected);

    // A cached digest is used as it stands; clearing an item's entries makes the next table read its files.
    writeBytes(QDir(project.builder.itemFolder(project.scene)).filePath(QStringLiteral("synopsis.txt")), "Changed.");
    // The synopsis has just been changed on disk without the document being told. An unchanged
    // table proves that the digest came from the cache and not from the file.
    document->generateDocumentChecksums();
    EXPECT_EQ(QString::fromUtf8(readBytes(QDir(data).filePath(QStringLiteral("docs.checksum")))), table);
    document->clearDocumentChecksumsForBinderDocument(project.scene);
    // The entry is gone as soon as it is cleared, not only when the next table is made.
    EXPECT_FALSE(document->openPackage().cachedChecksumInfo().contains(
        project.scene->uniqueID() + QStringLiteral("/synopsis.txt")));
    document->generateDocumentChecksums();
    // The program's own SHA-1 function is enough here, as the table above has already been checked
    // against sha1sum.
    EXPECT_EQ(
        document->openPackage().cachedChecksumInfo().value(project.scene->uniqueID() + QStringLiteral("/synopsis.txt")),
        JXFileManagerAdditions::SHA1ValueForFileAtPath(
            QDir(project.builder.itemFolder(project.scene)).filePath(QStringLiteral("synopsis.txt"))));

    // The table is read back when the project opens again.
    const QHash<QString, QString> checksums = document->openPackage().cachedChecksumInfo();
    // The first document is let go before the project is opened again, because a project that is
    // still held open is refused, as the next test shows.
    document.reset();
    auto reopened = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, nullptr));
    // No checksums are generated after the second opening, so equal contents can only have come
    // from the table on disk.
    EXPECT_EQ(reopened->openPackage().cachedChecksumInfo(), checksums);
}

TEST_F(LockFile, AProjectOpenInARunningCopyOfThisUserIsNeverOpenedASecondTime)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QUrl url = QUrl::fromLocalFile(project.builder.path);
    auto first = open(project.builder.path);
    ASSERT_TRUE(first);
    first->makeWindowControllers();
    // The exact bytes are kept, so that every later step can be checked for having left the first
    // document's lock alone.
    const QByteArray firstLock = readBytes(lockPath(project.builder.path));
    EXPECT_EQ(QString::fromUtf8(firstLock), PLMMainDocument::lockFileStringForProjectURL(url));
    EXPECT_TRUE(first->openPackage().holdsLockOfProjectAtURL(url));
    // The same text counts as a lock left behind when nobody holds the file. What makes the
    // difference here is that the first document still holds it.
    EXPECT_EQ(PLMMainDocument::lockFileResultForProjectAtURL_conflictingUserInfo(url, nullptr),
        PLMLockFileResult::OpenInARunningCopy);

    // A second opening (another process holds it the same way) is refused without a way to go on, and
    // takes nothing away from the first.
    alerts.clear();
    auto second = std::make_shared<PLMMainDocument>();
    platform::Error error;
    EXPECT_FALSE(second->readFromURL(url, PLMProjectDocumentType, &error));
    // Nothing is asked: there is no Continue that could open the project twice in spite of the
    // lock.
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(PLMProjectSearchIndex::of(*second).rebuildSearchIndexes());
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("The project \"Book.plum\" is already open."));
    // The user has decided nothing here, so the error must not pass for a cancellation.
    EXPECT_FALSE(error.isUserCancelled());
    EXPECT_FALSE(second->openPackage().holdsLockOfProjectAtURL(url));
    // Destroying the refused document is a step of its own in this test, since its clean-up must
    // not remove a lock it never held.
    second.reset();
    EXPECT_EQ(readBytes(lockPath(project.builder.path)), firstLock);

    // Edits and saves of the first go on, and its lock stays until it closes.
    const PLMBinderDocumentPointer scene = first->binderDocumentForUniqueID(project.scene->uniqueID());
    ASSERT_TRUE(scene);
    // A range of length zero at 0 replaces nothing and puts the text in front of the first
    // character.
    first->mainTextStorageForBinderDocument(scene)->replaceCharacters(platform::Range(0, 0), QStringLiteral("A: "));
    // The storage is edited directly, so the test itself reports to the document which part of the
    // item has changed before it saves.
    first->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(first->saveDocument(nullptr));
    // Saving must leave the lock as it is, byte for byte, and must not write it anew.
    EXPECT_EQ(readBytes(lockPath(project.builder.path)), firstLock);
    // The clean-up removes the lock while the document object still exists, so the project is free
    // again before the object is destroyed.
    first->cleanUpProjectBeforeClose();
    EXPECT_FALSE(QFileInfo::exists(lockPath(project.builder.path)));

    // Once it is closed, the project opens again at once, with the first one's sentence.
    auto third = open(project.builder.path);
    ASSERT_TRUE(third);
    third->makeWindowControllers();
    // After a proper close there is no lock to go past, so no rebuild of the indexes is asked for.
    EXPECT_FALSE(PLMProjectSearchIndex::of(*third).rebuildSearchIndexes());
    // The item is looked up again by its identifier, because the pointer used above belongs to the
    // first document.
    EXPECT_TRUE(third->mainTextStorageForBinderDocument(third->binderDocumentForUniqueID(project.scene->uniqueID()))
                    ->string()
                    .startsWith(QStringLiteral("A: ")));
}

TEST_F(LockFile, ALockIsRemovedOnlyByTheDocumentThatMadeIt)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QUrl url = QUrl::fromLocalFile(project.builder.path);
    const QString own = PLMMainDocument::lockFileStringForProjectURL(url);
    const QString otherUser = withLine(own, QStringLiteral("user"), QStringLiteral("Ann"));

    // Another user on another copy holds the project; this user goes on when warned.
    platform::ExclusiveFileLock theirs;
    ASSERT_EQ(theirs.acquire(lockPath(project.builder.path)), platform::ExclusiveFileLock::Result::Acquired);
    // The file is held, as in the test before, but its text names another user and another uuid.
    // The opening therefore asks the user instead of refusing outright.
    ASSERT_TRUE(theirs.writeContents(withLine(otherUser, QStringLiteral("uuid"), QStringLiteral("ANN-UUID")).toUtf8()));
    alerts.clear();
    alertAnswers = {1002}; // Continue
    auto document = open(project.builder.path);
    ASSERT_TRUE(document);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Project Already Open"));
    // By going on, this document has replaced the other user's text with its own.
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(project.builder.path))), own);
    // The other holder has not released anything yet, but from here on the project's lock counts
    // as this document's.
    EXPECT_TRUE(document->openPackage().holdsLockOfProjectAtURL(url));
    // Their close leaves this user's lock alone.
    EXPECT_FALSE(theirs.removeFileAndRelease());
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(project.builder.path))), own);

    // A lock written over this document's own (by a copy that went on over it) stays when this one closes.
    writeBytes(lockPath(project.builder.path), otherUser.toUtf8());
    // The document still counts itself as the holder, but the text at the path is not its own any
    // more, so closing must leave the file there.
    document->cleanUpProjectBeforeClose();
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(project.builder.path))), otherUser);

    // A document that never opened the project removes nothing.
    PLMMainDocument stranger;
    // The same call removed the lock in the first test, where the calling document had written it.
    // Here it has written none.
    stranger.destroyLockFileInProjectAtURL(url);
    EXPECT_TRUE(QFileInfo::exists(lockPath(project.builder.path)));
}
