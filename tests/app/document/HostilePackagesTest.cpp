// Projects received from anyone: each hostile package, made here from a sound one, opens (or is refused with
// an error) without crashing or hanging, reads and writes nothing outside it, and has a damaged file
// recovered into the binder at most once.

#include "DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/TextStorage.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QStringConverter>
#include <QtEndian>

#include <sys/stat.h>

using documenttest::readBytes;
using documenttest::writeBytes;

namespace {

// Planted in every file laid outside a package. If a link is followed and what it leads to is
// kept, these bytes turn up in a text, in the search strings or in a package file, where
// openEditAndClose and expectNothingCrossed look for them. Plain capitals only, so RTF, XML and
// property lists all carry the marker unescaped.
const QByteArray marker = "OUTSIDEMARKER";

// What a folder holds, by relative path: the bytes of files, "link:" and the target of links.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    // Keyed by path, because QDirIterator promises no order: two snapshots of an unchanged folder
    // are equal however its entries come.
    QMap<QString, QByteArray> contents;
    // Hidden and System bring in dot files, pipes and broken links, so a stray file of such a kind
    // is noticed too. Linked folders are listed but not entered, as FollowSymlinks is not given;
    // otherwise the outside folder would count as part of a package that links to it.
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(folder).relativeFilePath(path);
        // Asked first, since isFile() and isDir() look through a link and would record the marker
        // of its target as if the package held it. Only regular files are read: reading a pipe
        // that nobody writes to would block the test itself.
        if (info.isSymLink())
            contents.insert(relative, "link:" + info.symLinkTarget().toUtf8());
        else if (info.isFile())
            contents.insert(relative, readBytes(path));
        else
            contents.insert(relative, info.isDir() ? "folder" : "special");
    }
    return contents;
}

// A well-formed document whose only peculiarity is its depth: root "r" and depth 2 give
// <r><n><n></n></n></r> after the declaration. Nothing but the nesting can therefore make a parser
// stop.
QByteArray nestedElements(const char* root, int depth)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + root + ">" + QByteArray("<n>").repeated(depth)
        + QByteArray("</n>").repeated(depth) + "</" + root + ">";
}

// Opens every level before closing any, so two levels give one folder inside the Children of the
// other and the innermost Children is empty. Each folder has a UUID of its own, which keeps
// duplicate identities out of a test about depth.
QByteArray nestedBinderItems(int levels)
{
    QByteArray items;
    for (int level = 0; level < levels; ++level)
        items += "<BinderItem UUID=\"" + JXStringUtilities::uniqueString().toLatin1() + "\" Type=\"Folder\"><Children>";
    for (int level = 0; level < levels; ++level)
        items += "</Children></BinderItem>";
    return items;
}

// mkfifo fails on a path that exists, so a file already there goes first; the result of remove()
// is ignored because there may be none. Mode 0600 lets this process open the pipe, so a careless
// read would wait and not merely be denied.
void makeFifo(const QString& path)
{
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// QFile::link does not replace what is at the path, so that is removed first. QFile::remove takes
// files and links but not folders: a caller that puts a link in place of a folder has to delete
// the folder itself.
void link(const QString& target, const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

} // namespace

class HostilePackages : public ProjectDocumentTest {
protected:
    // One package per case, with a folder outside it that links may point to.
    struct Fixture {
        // Still needed after the package is built: its scene gives the unique ID by which
        // openEditAndClose finds the item in the opened document.
        std::unique_ptr<documenttest::SmallProject> project;
        QString package;
        QString outside;
        QString sceneFolder;
        QString indexPath;
    };

    // The name becomes a folder holding the package and, as its sibling, the outside folder, so
    // cases cannot see each other's files and the outside snapshot never includes the package.
    Fixture makeFixture(const QString& name)
    {
        Fixture fixture;
        fixture.project = std::make_unique<documenttest::SmallProject>(pathFor(name + QStringLiteral("/Book.plum")));
        fixture.package = fixture.project->builder.path;
        fixture.outside = pathFor(name + QStringLiteral("/outside"));
        fixture.sceneFolder = fixture.project->builder.itemFolder(fixture.project->scene);
        fixture.indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(fixture.package);
        // mkpath makes "outside" along with the folder in it, so the files written below have a
        // place to go.
        QDir().mkpath(fixture.outside + QStringLiteral("/folder"));
        // Files outside in the forms the package's files have, each naming the marker.
        writeBytes(fixture.outside + QStringLiteral("/text.rtf"), "{\\rtf1\\ansi " + marker + "}");
        writeBytes(fixture.outside + QStringLiteral("/plain.txt"), marker);
        // A valid property list with the marker as key and as value, so it shows whichever of the
        // two a reader carries over.
        writeBytes(fixture.outside + QStringLiteral("/list.plist"),
            platform::writeXMLPropertyList(QVariantMap {{QString::fromLatin1(marker), QString::fromLatin1(marker)}}));
        // One line of path=value, the marker on both sides; the first case links docs.checksum to
        // it.
        writeBytes(fixture.outside + QStringLiteral("/lines.txt"), marker + "/content.rtf=" + marker);
        // Named like the files of an item folder, so that a link to this folder in place of the
        // scene's would pass for an ordinary item with text, notes and synopsis.
        writeBytes(fixture.outside + QStringLiteral("/folder/content.rtf"), "{\\rtf1\\ansi " + marker + "}");
        writeBytes(fixture.outside + QStringLiteral("/folder/notes.rtf"), "{\\rtf1\\ansi " + marker + "}");
        writeBytes(fixture.outside + QStringLiteral("/folder/synopsis.txt"), marker);
        return fixture;
    }

    // Opens, shows, edits and saves twice (the second save writes the autosave copy), lets inspect look, and
    // closes; answers whether the project opened.
    bool openEditAndClose(const Fixture& fixture, platform::Error* error = nullptr,
        const std::function<void(PLMMainDocument&)>& inspect = {})
    {
        // A new document for each call, so every opening reads the package from disk and owes
        // nothing to an earlier one.
        auto document = std::make_shared<PLMMainDocument>();
        // On refusal nothing further happens: no edit, no save, no call of inspect. The caller
        // finds the reason in error, if it passed one.
        if (!document->readFromURL(QUrl::fromLocalFile(fixture.package), PLMProjectDocumentType, error))
            return false;
        document->makeWindowControllers();
        // A hostile index may no longer yield the scene. Then there is nothing to edit or save,
        // and the search strings below are still examined.
        const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(fixture.project->scene->uniqueID());
        if (scene) {
            const auto text = document->mainTextStorageForBinderDocument(scene);
            EXPECT_FALSE(text->string().toUtf8().contains(marker));
            EXPECT_FALSE(document->notesTextStorageForBinderDocument(scene)->string().toUtf8().contains(marker));
            EXPECT_FALSE(document->synopsisTextStorageForBinderDocument(scene)->string().toUtf8().contains(marker));
            for (int save = 0; save < 2; ++save) {
                // Range(0, 0) covers no characters, so this inserts at the start and leaves the
                // end of the text as it was read. Two saves in each opening pile up "Edited.
                // Edited. " in front, which is why ADamagedItemFileIsRecoveredOnce compares only
                // the end.
                text->replaceCharacters(platform::Range(0, 0), QStringLiteral("Edited. "));
                // The storage was changed from code, so the document is told of it by hand before
                // the save that has to write the edit.
                document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
                    scene, PLMMainTextChange, true);
                document->saveDocument(nullptr);
            }
        }
        // These strings cover items other than the scene as well, and also titles and comments,
        // which the checks above do not read.
        for (const PLMSearchIndexStrings& strings : document->searchIndexStrings()) {
            for (const QString& value :
                {strings.title, strings.text.toString(), strings.synopsis, strings.notes, strings.comments})
                EXPECT_FALSE(value.toUtf8().contains(marker));
        }
        // Runs after both saves and before closing, so it sees the binder as this opening leaves
        // it. The default is an empty function, which must not be called.
        if (inspect)
            inspect(*document);
        // Part of every successful opening, since one test opens the same package four times in a
        // row.
        document->cleanUpProjectBeforeClose();
        return true;
    }

    // Nothing outside was written, and nothing the package holds came from outside.
    void expectNothingCrossed(const Fixture& fixture, const QMap<QString, QByteArray>& outsideBefore)
    {
        // Comparing whole maps catches a file added, removed or changed outside, and a link that
        // was pointed elsewhere.
        EXPECT_EQ(contentsOf(fixture.outside), outsideBefore);
        const QMap<QString, QByteArray> package = contentsOf(fixture.package);
        // An entry starting with "link:" records only where a link leads, not bytes the package
        // holds, so a link left in place does not count as content brought in.
        for (auto it = package.cbegin(); it != package.cend(); ++it)
            EXPECT_FALSE(it.value().contains(marker) && !it.value().startsWith("link:")) << it.key().toStdString();
    }
};

TEST_F(HostilePackages, EachOpensOrIsRefusedWithoutHarm)
{
    const auto textOfIndex = [](const Fixture& f) { return readBytes(f.indexPath); };
    // Zips the current index under its own file name. It reads the index from disk, so it has to
    // run before a case moves or removes that file.
    const auto keepBackup = [](const Fixture& f) {
        writeBytes(QDir(f.package).filePath(QStringLiteral("Files/binder.backup")),
            JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
                readBytes(f.indexPath), QFileInfo(f.indexPath).fileName(), QDateTime::currentDateTime()));
    };
    // Puts the bytes in front of the first match, so giving "</Binder>" makes them the last thing
    // inside the binder. When nothing matches, the assertion leaves only this lambda: the failure
    // is reported and the index stays as it was.
    const auto insertIntoIndex = [&](const Fixture& f, const QByteArray& before, const QByteArray& inserted) {
        QByteArray index = textOfIndex(f);
        const qsizetype at = index.indexOf(before);
        ASSERT_GE(at, 0) << before.toStdString();
        index.insert(at, inserted);
        writeBytes(f.indexPath, index);
    };
    // Each entity is ten of the one before: a0 has 10 characters, a1 100, and a9 10 to the power
    // of 10. Less than a kilobyte of declarations thus stands for ten billion characters.
    QByteArray laughs = "<!DOCTYPE PlumenerProject [<!ENTITY a0 \"aaaaaaaaaa\">";
    for (int level = 1; level <= 9; ++level)
        laughs += "<!ENTITY a" + QByteArray::number(level) + " \""
            + QByteArray("&a" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    laughs += "]>";

    const struct {
        const char* name;
        std::function<void(const Fixture&)> make;
        QList<qint64> answers; // to the alerts shown while opening
    } cases[] = {
        {"links at every file the program writes",
            [&](const Fixture& f) {
                const QDir package(f.package);
                const QString rtf = f.outside + QStringLiteral("/text.rtf");
                const QString plain = f.outside + QStringLiteral("/plain.txt");
                // Where a target has the form of the file it stands in for, as the property list
                // does for ui.plist, a followed link gets past parsing and the marker can surface.
                const std::pair<const char*, QString> links[] = {
                    {"Files/Data/docs.checksum", f.outside + QStringLiteral("/lines.txt")},
                    {"Settings/ui.plist", f.outside + QStringLiteral("/list.plist")},
                    {"Settings/ui-common.xml", plain},
                    {"Files/search.indexes", plain},
                    {"Files/user.lock", plain},
                    {"Files/writing.history", plain},
                    {"Files/styles.xml", plain},
                    {"Files/binder.backup", plain},
                    {"Files/binder.autosave", plain},
                };
                for (const auto& [relative, target] : links)
                    link(target, package.filePath(QString::fromLatin1(relative)));
                // The scene's own files. openEditAndClose edits and saves its text, so a save that
                // wrote through content.rtf would change text.rtf outside, and the snapshots would
                // differ.
                link(rtf, QDir(f.sceneFolder).filePath(QStringLiteral("content.rtf")));
                link(rtf, QDir(f.sceneFolder).filePath(QStringLiteral("notes.rtf")));
                link(plain, QDir(f.sceneFolder).filePath(QStringLiteral("synopsis.txt")));
                link(plain, QDir(f.sceneFolder).filePath(QStringLiteral("content.comments")));
                link(plain, QDir(f.sceneFolder).filePath(QStringLiteral("content.styles")));
            },
            {1002}}, // "Continue" past the lock that cannot be read
        {"a link at the index, with a zipped copy",
            [&](const Fixture& f) {
                keepBackup(f);
                // The zipped copy is made before this move and the link after it, so the link
                // leads to a complete, valid index. Following it would give a working project
                // whose saves land outside.
                QFile::rename(f.indexPath, f.outside + QStringLiteral("/Book.plumx"));
                link(f.outside + QStringLiteral("/Book.plumx"), f.indexPath);
            },
            {}},
        {"a link as an item folder",
            [&](const Fixture& f) {
                QDir(f.sceneFolder).removeRecursively();
                link(f.outside + QStringLiteral("/folder"), f.sceneFolder);
            },
            {}},
        {"a link as the settings folder",
            [&](const Fixture& f) {
                const QString settings = QDir(f.package).filePath(QStringLiteral("Settings"));
                QDir(settings).removeRecursively();
                // Settings written through this link would appear as new entries in the outside
                // folder.
                link(f.outside + QStringLiteral("/folder"), settings);
            },
            {}},
        {"deep nesting in the index",
            [&](const Fixture& f) {
                // The first 38 characters are the XML declaration, which may stand only at the
                // start of a document. Left in, it would stop the parser before it came to the
                // nesting.
                insertIntoIndex(f, "</PlumenerProject>", nestedElements("UserProjectData", 20000).mid(38));
            },
            {}},
        {"6,000 nested binder folders",
            [&](const Fixture& f) { insertIntoIndex(f, "</Binder>", nestedBinderItems(6000)); }, {}},
        {"binder folders nested past the item reader's limit",
            [&](const Fixture& f) { insertIntoIndex(f, "</Binder>", nestedBinderItems(252)); }, {}},
        {"deep nesting in every other XML file read while opening",
            [&](const Fixture& f) {
                const QDir package(f.package);
                // Well-formed, but 20,000 levels deep: a reader that calls itself for each level
                // needs as many stack frames.
                for (const char* relative : {"Files/writing.history", "Files/search.indexes", "Files/styles.xml",
                         "Settings/ui-common.xml", "Settings/favorites.xml"})
                    writeBytes(package.filePath(QString::fromLatin1(relative)), nestedElements("r", 20000));
                // The roots here and in ui.plist fit their files, so a reader that checks the root
                // goes on into the nesting.
                writeBytes(QDir(f.sceneFolder).filePath(QStringLiteral("content.comments")),
                    nestedElements("Comments", 20000));
                writeBytes(package.filePath(QStringLiteral("Settings/ui.plist")),
                    "<plist>" + QByteArray("<array>").repeated(20000) + QByteArray("</array>").repeated(20000)
                        + "</plist>");
            },
            {}},
        {"entity expansion, UTF-8",
            [&](const Fixture& f) {
                QByteArray index = textOfIndex(f);
                // 10,000 references to an entity of 10,000 characters make a title of 100 million
                // characters out of an index grown by some 60 KB, with a single level of entities.
                index.replace(
                    "<Title>Scene</Title>", QByteArray("<Title>" + QByteArray("&big;").repeated(10000) + "</Title>"));
                // A DOCTYPE is allowed only between the declaration and the root element, hence
                // the place just before the first "<PlumenerProject".
                index.insert(index.indexOf("<PlumenerProject"),
                    "<!DOCTYPE PlumenerProject [<!ENTITY big \"" + QByteArray(10000, 'a') + "\">]>");
                writeBytes(f.indexPath, index);
            },
            {}},
        {"nested entities, UTF-16",
            [&](const Fixture& f) {
                QByteArray index = textOfIndex(f);
                index.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
                // This one reference is enough to call for the whole ten billion characters.
                index.replace("<Title>Scene</Title>", "<Title>&a9;</Title>");
                index.insert(index.indexOf("<PlumenerProject"), laughs);
                // The declared encoding was changed above to agree with these bytes. In UTF-16
                // every ASCII letter is followed by a zero byte, so a search of the raw bytes for
                // "<!DOCTYPE" or "<!ENTITY" finds nothing.
                QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
                writeBytes(f.indexPath, toUtf16(QString::fromUtf8(index)));
            },
            {}},
        {"named pipes as an item's text and as the styles file",
            [&](const Fixture& f) {
                // No process writes to these pipes, so an ordinary open for reading would wait
                // without end and the project would never finish opening.
                makeFifo(QDir(f.sceneFolder).filePath(QStringLiteral("content.rtf")));
                makeFifo(QDir(f.package).filePath(QStringLiteral("Files/styles.xml")));
            },
            {}},
        {"a device as an item's text",
            [&](const Fixture& f) {
                // This device never comes to an end, so reading until the end of the file would
                // neither finish nor stop taking memory.
                link(QStringLiteral("/dev/urandom"), QDir(f.sceneFolder).filePath(QStringLiteral("content.rtf")));
            },
            {}},
        {"a zip bomb as the autosave copy of a missing index",
            [&](const Fixture& f) {
                QByteArray bomb = JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
                    readBytes(f.indexPath), QFileInfo(f.indexPath).fileName(), QDateTime::currentDateTime());
                // "PK\x01\x02" begins an entry of the zip's central directory, and the four bytes
                // at offset 24 give its uncompressed size. The entry now claims 4,026,531,840
                // bytes while the data stays that of a small index, which tests a reader that
                // reserves memory by the claim.
                qToLittleEndian<quint32>(0xF0000000, bomb.data() + bomb.indexOf("PK\x01\x02") + 24);
                writeBytes(QDir(f.package).filePath(QStringLiteral("Files/binder.autosave")), bomb);
                // Last, because the bytes zipped above are read from this file.
                QFile::remove(f.indexPath);
            },
            {}},
    };

    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // The first 20 characters of the name, with hyphens for spaces, become the folder: "a link
        // at the index, with a zipped copy" gives "a-link-at-the-index,". A new case has to differ
        // from the others within those 20.
        const Fixture fixture = makeFixture(QString::fromLatin1(hostile.name).left(20).replace(u' ', u'-'));
        hostile.make(fixture);
        // Taken after make, which may itself change the outside folder, as when the index is moved
        // there.
        const QMap<QString, QByteArray> outsideBefore = contentsOf(fixture.outside);
        // Set anew for each case, so answers one case did not use cannot reach the alerts of the
        // next.
        alertAnswers = hostile.answers;
        QElapsedTimer timer;
        timer.start();
        platform::Error error;
        const bool opened = openEditAndClose(fixture, &error);
        // Time and outcome go into the test report and are not judged: a case may open or be
        // refused.
        RecordProperty(hostile.name,
            QStringLiteral("%1 ms, %2")
                .arg(timer.elapsed())
                .arg(opened ? QStringLiteral("opened") : QStringLiteral("refused: ") + error.localizedDescription())
                .toStdString());
        if (!opened)
            EXPECT_FALSE(error.localizedDescription().isEmpty());
        expectNothingCrossed(fixture, outsideBefore);
        // Links count with the length of their recorded target, not with the size of the file they
        // lead to.
        const qint64 packageSize = [&] {
            qint64 size = 0;
            for (const QByteArray& bytes : contentsOf(fixture.package))
                size += bytes.size();
            return size;
        }();
        // 8 MiB is far below the 100 million characters of the expanded title, so an expansion
        // written out to disk as plain text would be caught here.
        EXPECT_LT(packageSize, 8 << 20);
    }
}

// A damaged item file is kept aside and recovered into the binder once, not at every opening.
TEST_F(HostilePackages, ADamagedItemFileIsRecoveredOnce)
{
    const Fixture fixture = makeFixture(QStringLiteral("damaged"));
    writeBytes(QDir(fixture.sceneFolder).filePath(QStringLiteral("content.rtf")), "This is not RTF.");
    writeBytes(QDir(fixture.sceneFolder).filePath(QStringLiteral("notes.rtf")), "Nor is this.");
    // Only the tidying read repairs it.
    writeBytes(QDir(fixture.sceneFolder).filePath(QStringLiteral("content.comments")),
        "<?xml version=\"1.0\"?><Comments><Comment ID=\"C1\"><![CDATA[{\\rtf1 A comment.}]]></Comment>");
    int recoveredFolders = 0;
    for (int opening = 0; opening < 4; ++opening) {
        ASSERT_TRUE(openEditAndClose(fixture, nullptr, [&recoveredFolders](PLMMainDocument& document) {
            // Starts again at each opening. A folder recovered earlier stays in the saved binder
            // and is counted again, so the number left after the fourth opening is the total and
            // not a sum of repeats.
            recoveredFolders = 0;
            for (const PLMBinderDocumentPointer& item : document.binderController()->contents())
                recoveredFolders += item->title().startsWith(QStringLiteral("Recovered Files (")) ? 1 : 0;
        }));
    }
    EXPECT_LE(recoveredFolders, 1);
    // The alerts of all four openings are counted together, so a second message fails the test
    // even if no second folder appears.
    EXPECT_LE(std::count_if(alerts.cbegin(), alerts.cend(),
                  [](const ShownAlert& alert) { return alert.title == QStringLiteral("Files were recovered."); }),
        1);
    // The text reads as it did: its damaged file's characters, edited.
    EXPECT_TRUE(PLMItemTextFiles::attributedStringFromData(
        readBytes(QDir(fixture.sceneFolder).filePath(QStringLiteral("content.rtf"))), QString(), QString(), false)
                    .string()
                    .endsWith(QStringLiteral("This is not RTF.")));
}
