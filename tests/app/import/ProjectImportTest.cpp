// Another project's binder imported under a folder of its name: identities kept where free and renewed where
// they clash, with files, snapshots, links and bookmarks following; the checks that refuse a package; the
// merge question's answers.

#include "ProjectImportTestSupport.h"

#include "app/document/PLMProjectItemsCopier.h"
#include "framework/corkboard/PLMKeyword.h"

#include <QScopeGuard>

using namespace documenttest;

namespace projectimporttest {

// A project of its own identifier: a chapter with a scene linking to a second scene, notes in research,
// something in the trash; the scene has a snapshot.
struct OtherProject {
    // Only the model is built here. Nothing is on disk until write(), so a test can still change
    // identifiers, bookmarks or project data in between.
    explicit OtherProject(const QString& path)
        : builder(path)
    {
        // Differs from the identifier the fixture gives the open project, so the import treats
        // this as an unrelated project. The merge question test overwrites it with the open
        // project's own.
        builder.contents.projectIdentifier = QStringLiteral("OTHER-PROJECT");
        chapter = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Arrival"));
        // The main text is left empty here because write() supplies it with a link. The last
        // argument is the synopsis that the tests read back after the import.
        scene = builder.add(chapter, PLMBinderDocument::TextType, QStringLiteral("Harbour"), QString(),
            QStringLiteral("Check the tides."), QStringLiteral("Ships come in."));
        second = builder.add(chapter, PLMBinderDocument::TextType, QStringLiteral("Market"), QStringLiteral("Fish."));
        notes = builder.add(
            builder.research, PLMBinderDocument::TextType, QStringLiteral("Maps"), QStringLiteral("Old maps."));
        trashed
            = builder.add(builder.trash, PLMBinderDocument::TextType, QStringLiteral("Cut"), QStringLiteral("Gone."));
    }
    // The plain package comes first, then the linked text and the snapshot are laid over it in the
    // folders it uses. Identifiers must be final before this call, because they go into folder
    // names and into the link.
    void write()
    {
        builder.write();
        const QDir folder(builder.itemFolder(scene));
        // The range is a start and a length: 20 and 6 cover "market" in "The boats reach the
        // market."
        builder.writeText(folder, QStringLiteral("content"),
            ProjectImportTest_linkedText(QStringLiteral("The boats reach the market."), {20, 6}, second), false);
        writeBytes(
            QDir(builder.path)
                .filePath(QStringLiteral("Snapshots/") + scene->uniqueID() + QStringLiteral(".snapshots/snapshot.rtf")),
            "{\\rtf1 earlier}");
    }
    // The link takes the target's identifier at the time of the call, so changing the identifier
    // afterwards would leave the link pointing at the old one.
    static platform::AttributedString ProjectImportTest_linkedText(
        const QString& text, platform::Range range, const PLMBinderDocumentPointer& target)
    {
        platform::MutableAttributedString linked {platform::AttributedString(text)};
        linked.addAttribute(
            platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(target->uniqueID()), range);
        return platform::AttributedString(linked);
    }

    ProjectBuilder builder;
    // These are items of the other project, not of the open document. Tests use their identifiers
    // to find the imported counterparts.
    PLMBinderDocumentPointer chapter, scene, second, notes, trashed;
};

QByteArray linkTo(const QString& uuid)
{
    return uuid.toLatin1().prepend("plumlnk://");
}

} // namespace projectimporttest

using namespace projectimporttest;

using ProjectImport = ProjectImportTest;

TEST_F(ProjectImport, ImportedTwiceEveryItemClashesAndGetsNewIdentityWithItsFiles)
{
    OtherProject other(pathFor(QStringLiteral("Voyage.plum")));
    other.write();
    // Taken before the first import and compared after the second, so a change made to the package
    // by either one is found.
    const QMap<QString, QByteArray> before = digestsOfPackage(other.builder.path);
    const qsizetype topLevel = binder().contents().size();

    importer().importPlumenerProject(other.builder.path);
    ASSERT_EQ(binder().contents().size(), topLevel + 1);
    const PLMBinderDocumentPointer first = lastTopLevelItem();
    // The roots arrive as plain folders with their titles, the Trash's contents too.
    EXPECT_EQ(outline(first), u"Voyage [Draft [Arrival [Harbour, Market]], Research [Maps], Trash [Cut]]"_qs);
    for (const PLMBinderDocumentPointer& root : first->binderChildren())
        EXPECT_EQ(root->type(), PLMBinderDocument::FolderType);
    // Nothing clashed: every item kept its UUID.
    const PLMBinderDocumentPointer harbour = document->binderDocumentForUniqueID(other.scene->uniqueID());
    // Finding the item under the other project's identifier is what shows that the identifier was
    // kept.
    ASSERT_TRUE(harbour);
    EXPECT_EQ(mainText(harbour), u"The boats reach the market."_qs);
    EXPECT_TRUE(fileBytes(ownFile(harbour, u"content.rtf"_qs)).contains(linkTo(other.second->uniqueID())));

    // The first import now occupies every identifier of the package, so this second run makes all
    // of its items clash.
    importer().importPlumenerProject(other.builder.path);
    ASSERT_EQ(binder().contents().size(), topLevel + 2);
    const PLMBinderDocumentPointer again = lastTopLevelItem();
    EXPECT_EQ(outline(again), outline(first));
    const PLMBinderDocumentList copies = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({again});
    QSet<QString> seen;
    // Collects the identifiers of the whole first import, its folder included, to compare with
    // every item of the second.
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({first}))
        seen.insert(item->uniqueID());
    for (const PLMBinderDocumentPointer& item : copies) {
        EXPECT_FALSE(seen.contains(item->uniqueID())) << item->title().toStdString();
        // A new identifier on the item alone is not enough; the document must also find that same
        // item under it.
        EXPECT_EQ(document->binderDocumentForUniqueID(item->uniqueID()), item);
    }
    // The path goes through Draft and Arrival to Harbour, and the next one ends at its sibling
    // Market.
    const PLMBinderDocumentPointer harbourCopy
        = again->binderChildren().at(0)->binderChildren().at(0)->binderChildren().at(0);
    const PLMBinderDocumentPointer marketCopy
        = again->binderChildren().at(0)->binderChildren().at(0)->binderChildren().at(1);
    EXPECT_EQ(mainText(harbourCopy), u"The boats reach the market."_qs);
    EXPECT_EQ(document->synopsisStringForBinderDocument(harbourCopy), u"Ships come in."_qs);
    const QByteArray text = fileBytes(ownFile(harbourCopy, u"content.rtf"_qs));
    // Harbour comes before Market in the tree, so its link points forward to an item that also
    // gets a new identifier. It must lead to the copy of Market from the same import, and the old
    // identifier may not remain anywhere in the file.
    EXPECT_TRUE(text.contains(linkTo(marketCopy->uniqueID()))) << text.toStdString();
    EXPECT_FALSE(text.contains(other.second->uniqueID().toLatin1()));
    // The snapshots folder is found through the copy's own identifier, so the snapshot must have
    // moved to the new name.
    EXPECT_TRUE(
        QFileInfo::exists(document->pathOfSnapshotsArchiveForBinderDocument(*harbourCopy) + u"/snapshot.rtf"_qs));
    // Two imports have run by now and neither may leave anything on the undo stack.
    EXPECT_FALSE(document->undoManager()->canUndo());

    expectSavedIndexIsWellFormed();
    EXPECT_EQ(digestsOfPackage(other.builder.path), before) << "the imported package is only read";
}

TEST_F(ProjectImport, ItemsSharingSomeUUIDsKeepTheRestAndLinksAndBookmarksToClashingOnesAreRewritten)
{
    OtherProject other(pathFor(QStringLiteral("Shared.plum")));
    // "Harbour" has the UUID of the open project's scene; "Market" links to it with the scheme in capitals
    // and keeps a bookmark to it beside a web bookmark.
    const QString clashing = project->scene->uniqueID();
    // Set before write(), so the package is stored with the clashing identifier in its index and
    // folders.
    other.scene->setUniqueID(clashing);
    // The identifier occurs twice in this bookmark, once by itself and once inside the link
    // address.
    const QVariantMap toHarbour {{u"Title"_qs, u"Harbour"_qs}, {u"DocumentUUID"_qs, clashing},
        {u"URLString"_qs, QString::fromLatin1(linkTo(clashing))}};
    const QVariantMap web {{u"Title"_qs, u"Tides"_qs}, {u"URLString"_qs, u"https://example.org/tides"_qs}};
    const QVariantMap toMarket {{u"Title"_qs, u"Market"_qs}, {u"DocumentUUID"_qs, other.second->uniqueID()}};
    other.second->setBookmarks({toHarbour, web});
    // One project bookmark leads to the clashing item and one to an item that keeps its
    // identifier, so both outcomes show in a single list.
    other.builder.contents.projectBookmarks = {toHarbour, toMarket};
    other.write();
    const QString marketFile = QDir(other.builder.itemFolder(other.second)).filePath(u"content.rtf"_qs);
    // Replaces the content that write() has just stored. Start 10 and length 11 cover "the
    // harbour" in "Fish from the harbour."
    other.builder.writeText(QDir(other.builder.itemFolder(other.second)), u"content"_qs,
        linkedText(u"Fish from the harbour."_qs, {10, 11}, other.scene), false);
    QByteArray capitals = fileBytes(marketFile);
    // Without this check the replacement below could find nothing to change, and the test would
    // pass without ever trying the capital scheme.
    ASSERT_TRUE(capitals.contains("plumlnk://"));
    capitals.replace("plumlnk://", "PLUMLNK://");
    writeBytes(marketFile, capitals);
    // Taken only now, after the last edit to the package, since any earlier digests would differ
    // from the final files.
    const QMap<QString, QByteArray> before = digestsOfPackage(other.builder.path);

    importer().importPlumenerProject(other.builder.path);
    const PLMBinderDocumentPointer folder = lastTopLevelItem();
    const PLMBinderDocumentPointer arrival = folder->binderChildren().at(0)->binderChildren().at(0);
    const PLMBinderDocumentPointer harbour = arrival->binderChildren().at(0);
    const PLMBinderDocumentPointer market = arrival->binderChildren().at(1);
    EXPECT_NE(harbour->uniqueID(), clashing);
    EXPECT_EQ(item(project->scene)->title(), u"Scene"_qs) << "the open project's own item is untouched";
    // Only Harbour clashes. Its sibling and its parent must keep their identifiers, so renewal
    // goes item by item and not by whole branches.
    EXPECT_EQ(market->uniqueID(), other.second->uniqueID());
    EXPECT_EQ(arrival->uniqueID(), other.chapter->uniqueID());

    // The link in the item that kept its UUID now points at the imported "Harbour", not the local scene.
    const QByteArray text = fileBytes(ownFile(market, u"content.rtf"_qs)).toLower();
    // Both sides are compared in lower case, so the result holds whether the rewritten link keeps
    // the capital scheme or not.
    EXPECT_TRUE(text.contains(linkTo(harbour->uniqueID()).toLower())) << text.toStdString();
    EXPECT_FALSE(text.contains(clashing.toLatin1().toLower()));
    // Bookmarks: to the clashing item rewritten, the web one and the one to a kept item unchanged.
    ASSERT_EQ(market->bookmarks().size(), 2);
    EXPECT_EQ(market->bookmarks().at(0).toMap().value(u"DocumentUUID"_qs), harbour->uniqueID());
    EXPECT_EQ(market->bookmarks().at(1).toMap(), web);
    QStringList bookmarked;
    for (const QVariant& bookmark : document->projectBookmarks())
        bookmarked << bookmark.toMap().value(u"Title"_qs).toString() + u' '
                + bookmark.toMap().value(u"DocumentUUID"_qs).toString();
    // Title and identifier are compared together and in order, so the clashing bookmark has to be
    // rewritten in its old place.
    EXPECT_EQ(bookmarked, (QStringList {u"Harbour "_qs + harbour->uniqueID(), u"Market "_qs + market->uniqueID()}));

    expectSavedIndexIsWellFormed();
    EXPECT_EQ(digestsOfPackage(other.builder.path), before);
}

TEST_F(ProjectImport, StopKeepsInsertingItemsWithoutTheirFilesAndAddsNoProjectBookmarks)
{
    OtherProject other(pathFor(QStringLiteral("Stopped.plum")));
    other.builder.contents.projectBookmarks
        = {QVariantMap {{u"Title"_qs, u"Web"_qs}, {u"URLString"_qs, u"https://example.org"_qs}}};
    other.write();
    int shown = 0;
    // The stop is requested from inside the progress callback at the third message, while the
    // import is still running.
    importer().setProgressObserver([&](const QString&) {
        if (++shown == 3)
            importer().stopImport();
    });
    importer().importPlumenerProject(other.builder.path);
    // The observer refers to the local counter, so it is removed before that variable goes out of
    // scope.
    importer().setProgressObserver(nullptr);
    // The tree is complete although the import was stopped, with the same shape as an import that
    // ran to its end.
    EXPECT_EQ(
        outline(lastTopLevelItem()), u"Stopped [Draft [Arrival [Harbour, Market]], Research [Maps], Trash [Cut]]"_qs);
    const PLMBinderDocumentPointer maps = document->binderDocumentForUniqueID(other.notes->uniqueID());
    ASSERT_TRUE(maps);
    // "Maps" has a text in the package, so the missing file here comes from the stop and not from
    // an empty item.
    EXPECT_FALSE(QFileInfo::exists(ownFile(maps, u"content.rtf"_qs)));
    // The name "." resolves to the item's folder itself, so this checks that the chapter has a
    // folder, whatever is in it.
    EXPECT_TRUE(QFileInfo::exists(ownFile(document->binderDocumentForUniqueID(other.chapter->uniqueID()), u"."_qs)));
    EXPECT_TRUE(document->projectBookmarks().isEmpty());
}

TEST_F(ProjectImport, KeywordsOfTheOlderTitleFormMapOntoThisProjectsTree)
{
    PLMProjectItemsCopier copier(*document);
    // Four references go in: two titles that differ only in case, one more title, and one
    // identifier. No keyword tree is passed, so the identifier cannot be resolved and is dropped,
    // which leaves two.
    const QVariantList older {QVariantMap {{u"keyword"_qs, u"Storm"_qs}}, QVariantMap {{u"keyword"_qs, u"storm"_qs}},
        QVariantMap {{u"keyword"_qs, u"Calm"_qs}}, QVariantMap {{PLMKeywordIDKey, qint64(3)}}};
    const QVariantList mapped
        = copier.documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(older, std::nullopt);
    ASSERT_EQ(mapped.size(), 2) << "titles in other letter case land on one keyword";
    // Looks the mapped identifier up among the open project's keywords. A reference to a keyword
    // that was not added there gives an empty title and fails the comparison.
    const auto title = [&](const QVariant& reference) {
        const auto keyword
            = PLMKeyword::keywordWithID_inKeywordsArray(reference.toMap().value(PLMKeywordIDKey).toLongLong(),
                PLMProjectModelsPort::of(*document).projectContents().keywords);
        return keyword ? keyword->title() : QString();
    };
    EXPECT_EQ(title(mapped.at(0)), u"Storm"_qs);
    EXPECT_EQ(title(mapped.at(1)), u"Calm"_qs);
    // With a keyword tree an older-form first reference drops them all, and so does an identifier without one.
    EXPECT_TRUE(
        copier.documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(older, PLMKeywordList()).isEmpty());
    EXPECT_TRUE(copier
                    .documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
                        {QVariantMap {{PLMKeywordIDKey, qint64(1)}}}, std::nullopt)
                    .isEmpty());
}

TEST_F(ProjectImport, RefusedPackagesShowTheirAlertAndChangeNothing)
{
    struct Case {
        const char* name;
        // Runs right before its own import and not while the list is built, because some cases
        // change the environment or the prepared alert answers.
        std::function<QString()> prepare;
        QString title;
        QString messagePart;
    };
    // Writes a full package and then sets its version file. An empty version removes the file,
    // which stands for an older layout.
    const auto package = [this](const QString& name, const QByteArray& version) {
        OtherProject other(pathFor(name));
        other.write();
        if (version.isEmpty())
            QFile::remove(QDir(other.builder.path).filePath(u"Files/version.txt"_qs));
        else
            writeBytes(QDir(other.builder.path).filePath(u"Files/version.txt"_qs), version);
        return other.builder.path;
    };
    // Only the path is settled here. The file appears in case A5, the one that needs it.
    const QString tmpBlocker = pathFor(u"not-a-folder"_qs);
    // The temporary folder is blocked for one case only, whatever becomes of the others.
    const auto unblock = qScopeGuard([] { qunsetenv("TMPDIR"); });
    const QList<Case> cases {
        {"A1 own package", [&] { return document->projectPath(); },
            u"The current project cannot be imported into itself."_qs, document->projectPath()},
        {"A2 never-opened mobile project",
            [&] {
                const QString path = pathFor(u"Phone.plum"_qs);
                // The mobile binder is the only file this package has, which makes it a project
                // never opened on the desktop.
                writeBytes(QDir(path).filePath(u"Mobile/binder.mob"_qs), "mobile");
                return path;
            },
            u"Mobile projects need opening on the desktop before they can be imported."_qs,
            u"\"Phone.plum\" was created"_qs},
        {"A3 mobile changes",
            [&] {
                const QString path = package(u"Synced.plum"_qs, "23");
                // Here the mobile file lies beside a complete desktop project, so the alert is
                // about syncing and not about opening.
                writeBytes(QDir(path).filePath(u"Mobile/binder.mob"_qs), "mobile");
                return path;
            },
            u"Mobile files need syncing."_qs, u"\"Synced.plum\" has been changed"_qs},
        {"A4 newer format", [&] { return package(u"Future.plum"_qs, "24"); }, u"Could not import project."_qs,
            u"uses a newer file format"_qs},
        {"A5 no temporary copy",
            [&] {
                // The temporary folder is pointed at an ordinary file, so no directory can be
                // created beneath it and the copy fails.
                writeBytes(tmpBlocker, "file");
                qputenv("TMPDIR", QFile::encodeName(tmpBlocker));
                const QString path = package(u"Older.plum"_qs, QByteArray());
                QDir(QDir(path).filePath(u"Files/Data"_qs)).removeRecursively();
                return path;
            },
            u"Could not import project."_qs, u"There was a problem making a temporary copy of \"Older.plum\""_qs},
        {"A6 older format that cannot be updated",
            [&] {
                // The temporary folder has to work again here, since this case must get past the
                // copy and fail at the update.
                qunsetenv("TMPDIR");
                const QString path = package(u"Broken.plum"_qs, "-1");
                QDir(QDir(path).filePath(u"Files/Data"_qs)).removeRecursively();
                return path;
            },
            u"Could not import project."_qs,
            u"\"Broken.plum\" uses an older file format but there was a problem updating the project for import. Error: "_qs},
        {"A7 unreadable index, cancelled",
            [&] {
                const QString path = package(u"Damaged.plum"_qs, "23");
                // Both elements stay open, so the index is not well-formed XML and cannot be
                // parsed.
                writeBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(path), "<PlumenerProject><Binder>");
                // The second button is Cancel, as the button check at the end confirms. Choosing
                // OK would go on to the flat list import.
                alertAnswers = {platform::AlertSecondButtonReturn};
                return path;
            },
            u"The binder structure file for the imported project could not be opened."_qs,
            u"will be imported as a flat list without metadata"_qs},
    };
    const QString outlineBefore = outline(binder().contents().last());
    const qsizetype topLevel = binder().contents().size();
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        // Emptied for each case so that the count of one below covers only this import.
        alerts.clear();
        const QString path = refusal.prepare();
        importer().importPlumenerProject(path);
        // A fatal failure here leaves the test at once and skips the rest of the loop and the
        // reset after it. The scope guard still restores the environment.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title, refusal.title);
        EXPECT_TRUE(alerts.first().text.contains(refusal.messagePart)) << alerts.first().text.toStdString();
        EXPECT_EQ(binder().contents().size(), topLevel);
    }
    qunsetenv("TMPDIR");
    EXPECT_EQ(outline(binder().contents().last()), outlineBefore);
    // The alert list holds only the last case's alert, so this checks the buttons of A7. A case
    // added after it would change what is compared here.
    EXPECT_EQ(alerts.first().buttons, (QStringList {u"OK"_qs, u"Cancel"_qs}));
}

TEST_F(ProjectImport, OlderPackageIsUpdatedInATemporaryCopyThatEveryEndRemoves)
{
    // Another version of this project in an older layout (no version file): the merge question comes.
    OtherProject other(pathFor(QStringLiteral("Book Copy.plum")));
    // Sharing the open project's identifier is what makes this package count as another version of
    // it and brings up the merge question.
    other.builder.contents.projectIdentifier = document->projectIdentifier();
    other.builder.contents.author = QStringLiteral("Ann");
    other.write();
    QFile::remove(QDir(other.builder.path).filePath(u"Files/version.txt"_qs));
    const QMap<QString, QByteArray> before = digestsOfPackage(other.builder.path);
    QStringList questions;
    QList<bool> offeredBackup;
    // One answer for each of the three imports: 0 cancels, 2 imports as new documents. A fourth
    // question would find the list empty.
    QList<qint64> answers {0, 2, 2};
    // The backup flag goes both ways: it arrives with the offered state and returns the choice. It
    // is recorded before being cleared, otherwise the list would show only the answer.
    importer().setMergePanelRunner([&](const QString& question, bool* backup) {
        questions << question;
        offeredBackup << *backup;
        *backup = false;
        return answers.takeFirst();
    });
    const qsizetype topLevel = binder().contents().size();

    importer().importPlumenerProject(other.builder.path);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(),
        u"\"Book Copy.plum\" seems to be a different version of the current project edited by Ann. Would you like to "
        u"merge its contents with the current project, or simply import the contents as new documents?"_qs);
    EXPECT_EQ(binder().contents().size(), topLevel) << "cancel changes nothing";
    // A path here proves that a copy was made, so the next check cannot pass merely because there
    // never was one.
    ASSERT_FALSE(importer().lastTemporaryProjectCopyPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(importer().lastTemporaryProjectCopyPath())) << "cancel removes the copy";

    // Importing as new documents reads the updated copy; the unticked backup box is remembered.
    importer().importPlumenerProject(other.builder.path);
    EXPECT_EQ(binder().contents().size(), topLevel + 1);
    EXPECT_EQ(
        outline(lastTopLevelItem()), u"Book Copy [Draft [Arrival [Harbour, Market]], Research [Maps], Trash [Cut]]"_qs);
    EXPECT_FALSE(QFileInfo::exists(importer().lastTemporaryProjectCopyPath()));
    // The stored default is the reverse of the box: unticking the backup sets the disabling key to
    // true.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(u"DisableProjectImportMergeBackup"_qs));
    // The third run shows what was remembered. The first offer is true and is cancelled, the
    // second is therefore true again, and its import stores the choice, so the third offer is
    // false.
    importer().importPlumenerProject(other.builder.path);
    // The cancelled question changed nothing, not even the backup choice.
    EXPECT_EQ(offeredBackup, (QList<bool> {true, true, false}));
    EXPECT_EQ(digestsOfPackage(other.builder.path), before) << "the older package itself is never updated";
}

// A received package whose item folder or content file is a link to a place outside it: the import takes in
// nothing from there, and its alert says what was left out and where the link leads.
TEST_F(ProjectImport, LinkedFilesAndFoldersAreLeftOutAndTheAlertNamesThem)
{
    // Plain ASCII without RTF control characters, so it would appear unchanged in a copied file
    // and can be found by a byte search.
    const QByteArray canary = "CANARY-LINKED-IMPORT";
    // Made absolute because the alert is expected to print the full path each link leads to.
    const QString outside = QFileInfo(pathFor(u"outside"_qs)).absoluteFilePath();
    writeBytes(outside + u"/file.rtf"_qs, "{\\rtf1\\ansi " + canary + "}");
    writeBytes(outside + u"/folder/content.rtf"_qs, "{\\rtf1\\ansi " + canary + "}");
    OtherProject other(pathFor(u"Linked.plum"_qs));
    other.write();
    const QString market = QDir(other.builder.itemFolder(other.second)).filePath(u"content.rtf"_qs);
    // The real file has to go first, because QFile::link does not replace an existing one.
    QFile::remove(market);
    ASSERT_TRUE(QFile::link(outside + u"/file.rtf"_qs, market));
    const QString maps = other.builder.itemFolder(other.notes);
    // The same for a whole item folder: after this the folder itself is the link, while the
    // content file behind it is an ordinary one.
    QDir(maps).removeRecursively();
    ASSERT_TRUE(QFile::link(outside + u"/folder"_qs, maps));

    alerts.clear();
    importer().importPlumenerProject(other.builder.path);
    const PLMBinderDocumentPointer imported = lastTopLevelItem();
    // Both affected items still arrive in their places, so only their linked files are left out.
    EXPECT_EQ(outline(imported), u"Linked [Draft [Arrival [Harbour, Market]], Research [Maps], Trash [Cut]]"_qs);
    EXPECT_EQ(
        mainText(document->binderDocumentForUniqueID(other.scene->uniqueID())), u"The boats reach the market."_qs);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, u"Some files were not imported."_qs);
    const QString& text = alerts.first().text;
    EXPECT_TRUE(text.contains(u"\u201CMarket\u201D: content.rtf (a link to %1/file.rtf)"_qs.arg(outside)))
        << text.toStdString();
    // For a linked folder the alert gives the folder's name, which is the item's identifier, where
    // the line above gives a file name.
    EXPECT_TRUE(text.contains(u"\u201CMaps\u201D: %1 (a link to %2/folder)"_qs.arg(other.notes->uniqueID(), outside)))
        << text.toStdString();
    // Searches the whole open project and not just the two items. Links to files are listed as
    // well, so a copied link is caught by the first check and copied content by the second.
    QDirIterator files(document->projectPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_FALSE(QFileInfo(file).isSymLink()) << file.toStdString();
        EXPECT_FALSE(fileBytes(file).contains(canary)) << file.toStdString();
    }
}
