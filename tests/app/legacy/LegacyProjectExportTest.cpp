// The copy of an open project in the previous format: a project with styles, comments, notes, synopses,
// snapshots and a card picture exported and checked from outside (the "1.5" index against its schema,
// sha1sum against "docs.checksum", plistlib on the property lists, LibreOffice on a re-encoded text, cmp on
// a copied one); cancelling and failing leave what was at the target; the package's names and checksums.

#include "../document/DocumentTestSupport.h"
#include "support/DisplayRun.h"

#include "app/legacy/PLMLegacyProjectExporter.h"
#include "app/legacy/PLMLegacyProjectPackage.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/ports/PLMProjectPort.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Kind = PLMLegacyProjectPackage::ItemFileKind;

// Values JSON has no type for, such as dates and raw data, go through default=str and arrive as
// strings, so json.dumps does not raise on them. With python3 -c the first argument after the
// script is sys.argv[1], which is where readWithPlistlib puts the path.
const char* plistToJSONScript = R"PY(
import json, plistlib, sys
print(json.dumps(plistlib.load(open(sys.argv[1], "rb")), default=str))
)PY";

// Gives each test a project of its own on disk and the document opened from it. The tests export
// through services, which is that same document seen as a port, and find items through item(),
// since the builder's items and the open document's items are looked up separately.
class LegacyProjectExportTest : public ProjectDocumentTest {
protected:
    // A failed ASSERT here ends only SetUp, but GoogleTest then skips the test body, so a test
    // never runs with a null document or services.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        // Items moved to the Trash go to a Trash of the test's own.
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        // The variable belongs to the whole process, so it has to be set before any test moves
        // something to the Trash and put back in TearDown.
        qputenv("XDG_DATA_HOME", pathFor(QStringLiteral("data-home")).toUtf8());
        QDir().mkpath(pathFor(QStringLiteral("data-home")));

        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        const JXStyleList styles = JXStylesManager::defaultStyles();
        // This file and the template information below are written into the project folder before
        // it is opened. The first test later looks for both in the exported package.
        documenttest::writeBytes(QDir(project->builder.path).filePath(QStringLiteral("Files/styles.xml")),
            JXStylesManager::XMLDataFromStyles(styles));
        documenttest::writeBytes(QDir(project->builder.path).filePath(QStringLiteral("Settings/templateinfo.xml")),
            "<?xml version=\"1.0\"?><Template><Title>Novel</Title></Template>");
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();

        // The scene: a style, a heading level and a comment; its snapshot keeps the style.
        const PLMBinderDocumentPointer scene = item(project->scene);
        const auto text = document->mainTextStorageForBinderDocument(scene);
        platform::ParagraphStyle heading;
        // Only characters 0 to 9 become a heading, while the style identifier below covers the
        // whole text and the comment characters 9 to 12. The ranges overlap on purpose of the
        // setup: re-encoding has to deal with all three on one text.
        heading.setHeaderLevel(1);
        text->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(heading), platform::Range(0, 10));
        text->addAttribute(JXParagraphStyleIDAttributeName, styles.first()->uuid(), platform::Range(0, text->length()));
        text->addComment_atRange(platform::AttributedString(QStringLiteral("Too dark?")), platform::Range(9, 4));
        // The attributes were set directly on the text storage, so the change is reported by hand
        // before saving. The snapshot is taken after the save and so follows the styled text.
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        document->setHasChanges(true);
        ASSERT_TRUE(document->saveDocument(nullptr));
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            scene, QStringLiteral("Styled"), false));

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString picturePath = pathFor(QStringLiteral("card.png"));
        ASSERT_TRUE(picture.save(picturePath));
        // The card picture goes on the notes item and not on the scene. That item is exported as
        // number 6, which is why the first test looks for "6_icImage.png".
        ASSERT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(picturePath, item(project->notes)));
        services = document.get();
    }

    void TearDown() override
    {
        // services is a plain pointer into the document and owns nothing, so it is cleared before
        // the document goes.
        services = nullptr;
        document.reset();
        // Restored only after the document is released, so closing it still happens under the
        // test's own data folder. A variable that was unset comes back empty, which the XDG rules
        // treat the same way.
        qputenv("XDG_DATA_HOME", m_previousDataHome);
        ProjectDocumentTest::TearDown();
    }

    // Finds the open document's counterpart of a builder item by its unique ID. Changes meant for
    // the export must be made on this one, because the exporter works from the open document.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    // The map is asked for anew on each call, so the number reflects the binder as it is at that
    // moment. An ID that is not in the map gives the number of a default entry, not an error.
    qint64 numberOf(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles().value(fixtureItem->uniqueID()).legacyID;
    }

    // Only builds the path and does not check that the file exists. For the scene, numbered 4,
    // Kind::Text gives "4.rtf" in the package's docs folder; the extension matters for kinds
    // without a fixed one, as the card picture's "png".
    QString docsFile(const QString& package, const PLMBinderDocumentPointer& fixtureItem, Kind kind,
        const QString& extension = QString()) const
    {
        return QDir(PLMLegacyProjectPackage::docsFolderPath(package))
            .filePath(PLMLegacyProjectPackage::itemFileName(numberOf(fixtureItem), kind, extension));
    }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. If Python
    // fails, the output does not parse and the map comes back empty, so a check that a key is
    // absent would pass; the exit code check is what reports the failure.
    static QVariantMap readWithPlistlib(const QString& path)
    {
        const testtools::ToolResult result = testtools::runTool(
            QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(plistToJSONScript), path});
        EXPECT_EQ(result.exitCode, 0) << path.toStdString() << ": " << result.standardError.toStdString();
        return QJsonDocument::fromJson(result.standardOutput).object().toVariantMap();
    }

    // A folder with one file standing where the export goes.
    QString existingFolderAt(const QString& path)
    {
        // The file's fate tells what happened to the folder: still in place after a cancelled or
        // failed export, in the Trash after a successful one.
        documenttest::writeBytes(QDir(path).filePath(QStringLiteral("keep.txt")), "kept");
        return path;
    }

    // Lists everything in the folder that holds the path, the path's own entry included. Hidden
    // entries count too, so a working package left behind under a dotted name would show up.
    static QStringList entriesBeside(const QString& path)
    {
        return QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<documenttest::SmallProject> project;
    std::shared_ptr<PLMMainDocument> document;
    PLMProjectPort* services = nullptr;

private:
    // What XDG_DATA_HOME held before SetUp, kept as raw bytes so it goes back unchanged.
    QByteArray m_previousDataHome;
};

TEST_F(LegacyProjectExportTest, WritesAPreviousFormatPackageThatOutsideToolsAccept)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("sha1sum");
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("cmp");
    // Snapshots of an item no longer in the binder stay behind.
    documenttest::writeBytes(
        QDir(project->builder.path).filePath(QStringLiteral("Snapshots/GONE-ITEM.snapshots/index.xml")),
        "<Snapshots/>");
    // "Out" is used for nothing else up to this point, so the check on its entries below can show
    // that the export leaves one package and no working folder.
    const QString target = pathFor(QStringLiteral("Out/Old Book.plum"));
    PLMLegacyProjectExporter exporter(*services);
    QStringList messages;
    QList<double> bar;
    // The observer runs during the export, so each message is paired with the bar's position at
    // that moment. The final 100 is reached after the last message and is therefore checked on the
    // exporter itself.
    exporter.setProgressObserver([&](const QString& message) {
        messages.append(message);
        bar.append(exporter.progressValue());
    });
    platform::Error error;
    ASSERT_TRUE(exporter.export2_7ProjectToPath_error(target, &error))
        << error.localizedDescription().toStdString() << error.localizedRecoverySuggestion().toStdString();
    // The path is set only while an export is under way; the failure test below relies on it from
    // inside its observer.
    EXPECT_TRUE(exporter.workingPackagePath().isEmpty());
    EXPECT_EQ(entriesBeside(target), QStringList {QStringLiteral("Old Book.plum")});
    // 21 steps in all, so each is worth about 4.76 points. The tolerance only absorbs
    // floating-point rounding.
    EXPECT_NEAR(exporter.progressIncrement(), 100.0 / (2 + 7 + 12), 1e-9);
    // The bar starts at 0, only grows, and is full at the end.
    EXPECT_EQ(bar.first(), 0);
    // Equal neighbours pass as well, since a message may come without the bar having moved.
    EXPECT_TRUE(std::is_sorted(bar.cbegin(), bar.cend()));
    EXPECT_GT(bar.last(), 80);
    EXPECT_EQ(exporter.progressValue(), 100);
    EXPECT_EQ(messages.first(), QStringLiteral("Creating project folders..."));
    EXPECT_EQ(messages.last(), QStringLiteral("Generating checksums..."));
    EXPECT_TRUE(messages.contains(QStringLiteral("Exporting \"Scene\"...")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Exporting snapshots for \"Scene\"...")));

    // The index, named after the package, and the version.
    const QByteArray index = documenttest::readBytes(QDir(target).filePath(QStringLiteral("Old Book.plumx")));
    // The schema is found through PLM_TEST_DATA_DIR, which must be set for the test run.
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(index,
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/ProjectIndex15.rng"))));
    // An exact comparison: a line break after the number would fail it.
    EXPECT_EQ(documenttest::readBytes(PLMLegacyProjectPackage::versionFilePath(target)), QByteArray("18"));

    // Numbers: roots 0, 1, 2, then binder order.
    EXPECT_EQ(numberOf(project->builder.draft), 0);
    EXPECT_EQ(numberOf(project->builder.research), 1);
    EXPECT_EQ(numberOf(project->builder.trash), 2);
    EXPECT_EQ(numberOf(project->chapter), 3);
    EXPECT_EQ(numberOf(project->scene), 4);
    EXPECT_EQ(numberOf(project->untitled), 5);
    EXPECT_EQ(numberOf(project->notes), 6);

    // Every listed file's digest is what sha1sum finds, and the last line has no line break.
    const QByteArray checksums = documenttest::readBytes(PLMLegacyProjectPackage::checksumsFilePath(target));
    ASSERT_FALSE(checksums.isEmpty());
    EXPECT_FALSE(checksums.endsWith('\n'));
    // A line break at the end would add an empty last entry here, which would then fail the check
    // for two parts.
    const QList<QByteArray> lines = checksums.split('\n');
    QStringList listed;
    for (const QByteArray& line : lines) {
        // A line reads as file name, equals sign, digest, for example "4.rtf=" followed by 40
        // hexadecimal digits. A name with an equals sign in it would break this split.
        const QList<QByteArray> parts = line.split('=');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        listed.append(QString::fromUtf8(parts[0]));
        const testtools::ToolResult sum = testtools::runTool(QStringLiteral("sha1sum"),
            {QDir(PLMLegacyProjectPackage::docsFolderPath(target)).filePath(QString::fromUtf8(parts[0]))});
        // sha1sum prints the digest first and the file name after it; a SHA-1 digest is 20 bytes,
        // so its hexadecimal form is the first 40 characters.
        EXPECT_EQ(sum.standardOutput.left(40), parts[1]) << line.toStdString();
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("4.rtf")));
    EXPECT_TRUE(listed.contains(QStringLiteral("4_synopsis.txt")));
    EXPECT_TRUE(listed.contains(QStringLiteral("4_notes.rtf")));
    // The picture is exported but not listed. The next check makes sure that it is missing from
    // the list because of its kind and not because it was never written.
    EXPECT_FALSE(listed.contains(QStringLiteral("6_icImage.png")));
    EXPECT_TRUE(QFileInfo::exists(docsFile(target, project->notes, Kind::IndexCardImage, QStringLiteral("png"))));

    // The styled scene was re-encoded: no style identifiers or tags, its comments beside it, its text intact.
    const QString styledText = docsFile(target, project->scene, Kind::Text);
    const QByteArray styledRTF = documenttest::readBytes(styledText);
    EXPECT_FALSE(styledRTF.contains("Plm_Ps")) << styledRTF.toStdString();
    EXPECT_FALSE(styledRTF.contains("Plm_H")) << styledRTF.toStdString();
    // The scene carries the comment set in SetUp and gets a comments file. The untitled item has
    // none, and no empty file is written for it.
    EXPECT_TRUE(QFileInfo::exists(docsFile(target, project->scene, Kind::Comments)));
    EXPECT_FALSE(QFileInfo::exists(docsFile(target, project->untitled, Kind::Comments)));
    // The unstyled text is the project's file byte for byte.
    const testtools::ToolResult same = testtools::runTool(QStringLiteral("cmp"),
        {document->filePathForBinderDocument(item(project->untitled)),
            docsFile(target, project->untitled, Kind::Text)});
    // cmp exits with 0 only if the two files are identical; its output names the first difference
    // and goes into the failure message.
    EXPECT_EQ(same.exitCode, 0) << same.standardOutput.toStdString();

    // The snapshots under the item's number, without search indexes and style tags.
    EXPECT_EQ(QDir(PLMLegacyProjectPackage::snapshotsFolderPath(target)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("4.snapshots")});
    const QDir snapshots(
        QDir(PLMLegacyProjectPackage::snapshotsFolderPath(target)).filePath(QStringLiteral("4.snapshots")));
    // Has to stop the test here: a missing folder would give an empty file list, and the loop
    // below would pass without looking at anything.
    ASSERT_TRUE(snapshots.exists());
    EXPECT_FALSE(QFileInfo::exists(snapshots.filePath(QStringLiteral("snapshot.indexes"))));
    for (const QString& name : snapshots.entryList({QStringLiteral("*.rtf")}, QDir::Files))
        EXPECT_FALSE(documenttest::readBytes(snapshots.filePath(name)).contains("<$Plm_Ps::")) << name.toStdString();
    EXPECT_FALSE(documenttest::readBytes(snapshots.filePath(QStringLiteral("index.xml"))).contains("StyleIDs"));

    // The property lists read in Python; the copied settings are there.
    const QVariantMap ui = readWithPlistlib(PLMLegacyProjectPackage::uiSettingsFilePath(target));
    EXPECT_FALSE(ui.contains(QStringLiteral("bookmarksNotesMode")));
    const QVariantMap compile = readWithPlistlib(PLMLegacyProjectPackage::compileSettingsFilePath(target));
    EXPECT_TRUE(compile.contains(QStringLiteral("PLMCompileIncludedTagKey")))
        << compile.keys().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("Settings/templateinfo.xml"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("Files/styles.xml"))));
    // The project has no script format, so neither has the export.
    EXPECT_FALSE(QFileInfo::exists(PLMLegacyProjectPackage::scriptFormatFilePath(target)));

    // A second export of the unchanged project numbers alike and gives the same index of items.
    const QString second = pathFor(QStringLiteral("Out/Again.plum"));
    PLMLegacyProjectExporter again(*services);
    ASSERT_TRUE(again.export2_7ProjectToPath_error(second, &error));
    // The checksums hold numbered file names and content digests, so equal data means the same
    // numbering and the same bytes in every listed file.
    EXPECT_EQ(documenttest::readBytes(PLMLegacyProjectPackage::checksumsFilePath(second)), checksums);
}

// An exported copy converted back is the same project: items by UUID with their titles, labels, section
// types and custom metadata, texts, notes, synopses, links and comments.
TEST_F(LegacyProjectExportTest, AnExportedCopyConvertsBackToTheSameProject)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    const auto sceneText = document->mainTextStorageForBinderDocument(scene);
    // The link covers characters 0 to 5 and points at another item by unique ID. In the exported
    // format items go by number, so the link has to survive the way there and back.
    sceneText->addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(notes->uniqueID()),
        platform::Range(0, 6));
    scene->setLabel(2);
    // The key belongs to no field set up in this test. The value is still expected on the
    // converted item, through the comparison of all custom metadata below.
    notes->setString_forCustomMetaDataKey(QStringLiteral("kept"), QStringLiteral("no-such-field"));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    document->setHasChanges(true);
    ASSERT_TRUE(document->saveDocument(nullptr));

    const QString target = pathFor(QStringLiteral("Out/Round Trip.plum"));
    PLMLegacyProjectExporter exporter(*services);
    platform::Error error;
    ASSERT_TRUE(exporter.export2_7ProjectToPath_error(target, &error)) << error.localizedDescription().toStdString();
    PLMOldFileFormatConverter converter;
    // The conversion works on the package in place: the same path is opened right after it as a
    // current project.
    ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
        target, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error))
        << error.localizedRecoverySuggestion().toStdString();
    const auto converted = open(target);
    ASSERT_TRUE(converted);
    converted->makeWindowControllers();

    // Both sides are put in upper case, so a change in the letter case of a unique ID does not
    // count as a different link.
    const auto linkAt = [](const JXTextStorage& text, qsizetype index) {
        return JXURLAdditions::plumenerLinkUniqueID(text.attribute(platform::LinkAttributeName, index)).toUpper();
    };
    QStringList titles;
    for (const PLMBinderDocumentPointer& original : document->allBinderDocuments()) {
        SCOPED_TRACE(original->title().toStdString());
        titles.append(original->title());
        const PLMBinderDocumentPointer copy = converted->binderDocumentForUniqueID(original->uniqueID());
        // The copy is used right below, so a missing item ends the test here.
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->title(), original->title());
        EXPECT_EQ(copy->type(), original->type());
        EXPECT_EQ(copy->label(), original->label());
        EXPECT_EQ(copy->status(), original->status());
        EXPECT_EQ(copy->sectionType(), original->sectionType());
        EXPECT_EQ(copy->customMetaData(), original->customMetaData());
        // Items that are not text have been compared in full by now; only text items go on to
        // texts, comments, links, notes and synopses.
        if (!original->isTextType())
            continue;
        const auto before = document->mainTextStorageForBinderDocument(original);
        const auto after = converted->mainTextStorageForBinderDocument(copy);
        EXPECT_EQ(after->string(), before->string());
        EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(*after),
            JXAttributedStringCommentedTextAdditions::allCommentsAsString(*before));
        // Compares links character by character, so a link that moved or changed its length is
        // noticed. ASSERT stops at the first difference instead of reporting one for every
        // character after it.
        for (qsizetype i = 0; i < before->length(); ++i)
            ASSERT_EQ(linkAt(*after, i), linkAt(*before, i)) << i;
        EXPECT_EQ(converted->notesTextStorageForBinderDocument(copy)->string(),
            document->notesTextStorageForBinderDocument(original)->string());
        EXPECT_EQ(converted->synopsisTextStorageForBinderDocument(copy)->string(),
            document->synopsisTextStorageForBinderDocument(original)->string());
    }
    // The loop would also pass if the link were missing on both sides. This checks the known
    // target at index 2, which lies inside the linked range.
    EXPECT_EQ(
        linkAt(
            *converted->mainTextStorageForBinderDocument(converted->binderDocumentForUniqueID(scene->uniqueID())), 2),
        notes->uniqueID().toUpper());
    // The loop starts from the original's items and cannot see extra ones in the copy; the equal
    // count rules those out.
    EXPECT_EQ(titles.size(), converted->allBinderDocuments().size());
}

TEST_F(LegacyProjectExportTest, AReencodedTextReadsInLibreOffice)
{
    REQUIRE_TOOL("soffice");
    const QString target = pathFor(QStringLiteral("Styled.plum"));
    PLMLegacyProjectExporter exporter(*services);
    platform::Error error;
    ASSERT_TRUE(exporter.export2_7ProjectToPath_error(target, &error));
    const QString output = pathFor(QStringLiteral("converted"));
    QDir().mkpath(output);
    const testtools::ToolResult result = testtools::convertWithLibreOffice(
        docsFile(target, project->scene, Kind::Text), QStringLiteral("txt"), output);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // LibreOffice names its output after the source file, and the scene's text is exported as
    // "4.rtf".
    const QString text = QString::fromUtf8(documenttest::readBytes(QDir(output).filePath(QStringLiteral("4.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("It was a dark and stormy night."))) << text.toStdString();
}

TEST_F(LegacyProjectExportTest, CancelAndFailureLeaveWhatWasAtTheTarget)
{
    const QString target = existingFolderAt(pathFor(QStringLiteral("Out/Old Book.plum")));
    // atMessage is the progress message at which the observer steps in; cancel chooses between
    // pressing the button and breaking the working package.
    struct Case {
        const char* name;
        QString atMessage;
        bool cancel;
    };
    const Case cases[] = {
        {"cancel during the items", QStringLiteral("Exporting \"Scene\"..."), true},
        {"failure while copying files", QStringLiteral("Copying files..."), false},
    };
    // Both cases use the same target folder, so the second one also depends on the first having
    // left it as it was.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PLMLegacyProjectExporter exporter(*services);
        exporter.setProgressObserver([&](const QString& message) {
            if (message != testCase.atMessage)
                return;
            if (testCase.cancel) {
                // The sheet's own button.
                ASSERT_TRUE(exporter.progressPanel());
                // Without a name, findChild returns the first push button it meets in the panel,
                // so the text check confirms that it is the right one.
                QPushButton* cancel = exporter.progressPanel()->findChild<QPushButton*>();
                ASSERT_TRUE(cancel);
                EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
                cancel->click();
                return;
            }
            // The package's settings folder turns into a file, so no setting can be copied into it.
            const QString settings = PLMLegacyProjectPackage::settingsFolderPath(exporter.workingPackagePath());
            // The folder has to go first, because a file cannot be written under the name of an
            // existing folder. The path is inside the working package, so the target itself is not
            // touched.
            QDir(settings).removeRecursively();
            documenttest::writeBytes(settings, "in the way");
        });
        platform::Error error;
        EXPECT_FALSE(exporter.export2_7ProjectToPath_error(target, &error));
        // Cancelling returns false just as a failure does. The empty error domain is what lets a
        // caller tell the two apart and show no error message.
        if (testCase.cancel) {
            EXPECT_TRUE(error.domain.isEmpty()) << error.localizedDescription().toStdString();
        } else {
            EXPECT_EQ(error.localizedDescription(), QStringLiteral("There was a problem exporting the project."));
            EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("Not all project files could be copied."));
        }
        EXPECT_EQ(documenttest::readBytes(QDir(target).filePath(QStringLiteral("keep.txt"))), QByteArray("kept"));
        // The target is still the only entry, so the unfinished working package was removed in
        // both cases.
        EXPECT_EQ(entriesBeside(target), QStringList {QStringLiteral("Old Book.plum")});
        // Automatic work is held during an export, as the Trash test below shows, and must be
        // released on these early ways out as well.
        EXPECT_FALSE(document->changeTracker().isAutomaticWorkHeld());
    }
}

// The progress sheet as it shows on a display during the items (run by this executable's DisplayRun test).
using LegacyProjectExportSheetTest = LegacyProjectExportTest;

// The alias shares the fixture but gives this test a suite name of its own, so a test filter can
// select it without the others.
TEST_F(LegacyProjectExportSheetTest, TheSheetShowsTheStepAndTheBar)
{
    REQUIRE_DISPLAY_RUN();
    PLMLegacyProjectExporter exporter(*services);
    bool pictured = false;
    exporter.setProgressObserver([&](const QString& message) {
        if (message != QStringLiteral("Exporting \"Scene\"...") || pictured)
            return;
        QDialog* sheet = exporter.progressPanel();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        // Lets pending layout and paint events run before the sheet is grabbed, since the export
        // is still on the call stack and the event loop gets no turn by itself here.
        QCoreApplication::processEvents();
        EXPECT_TRUE(sheet->grab().save(testtools::screenshotPath(QStringLiteral("export-sheet.png"))));
        // Set last, so that a failed ASSERT above leaves it false and the check after the export
        // reports that no picture was taken.
        pictured = true;
    });
    platform::Error error;
    EXPECT_TRUE(exporter.export2_7ProjectToPath_error(pathFor(QStringLiteral("Shown.plum")), &error));
    EXPECT_TRUE(pictured);
    // The panel object outlives the export and is only hidden, so it can still be asked for here.
    EXPECT_FALSE(exporter.progressPanel()->isVisible());
}

// Tries the project's own path, a path within its Files folder and the test's folder. Each is
// refused with the same advice, and the project's index file must still be there afterwards.
TEST_F(LegacyProjectExportTest, TheProjectItselfIsNeverTheTarget)
{
    for (const QString& target :
        {project->builder.path, QDir(project->builder.path).filePath(QStringLiteral("Files/Copy.plum")), folder()}) {
        PLMLegacyProjectExporter exporter(*services);
        platform::Error error;
        EXPECT_FALSE(exporter.export2_7ProjectToPath_error(target, &error)) << target.toStdString();
        EXPECT_EQ(
            error.localizedRecoverySuggestion(), QStringLiteral("Choose a place outside the project to export it to."));
    }
    EXPECT_TRUE(QFileInfo::exists(PLMProjectSavingPort::plumXMLPathForProjectPath(project->builder.path)));
}

TEST_F(LegacyProjectExportTest, AnExistingItemAtTheTargetGoesToTheTrash)
{
    const QString target = existingFolderAt(pathFor(QStringLiteral("Old Book.plum")));
    PLMLegacyProjectExporter exporter(*services);
    bool heldWhileRunning = false;
    // The flag is overwritten at each message, so what is checked afterwards is the state at the
    // last one. The hold therefore has to reach to the end of the export's messages.
    exporter.setProgressObserver(
        [&](const QString&) { heldWhileRunning = document->changeTracker().isAutomaticWorkHeld(); });
    platform::Error error;
    ASSERT_TRUE(exporter.export2_7ProjectToPath_error(target, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_TRUE(heldWhileRunning);
    EXPECT_FALSE(document->changeTracker().isAutomaticWorkHeld());
    // The old file is gone from the target, so the folder was replaced and not merged with the new
    // package.
    EXPECT_FALSE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("keep.txt"))));
    EXPECT_TRUE(QFileInfo::exists(PLMLegacyProjectPackage::versionFilePath(target)));
    // The XDG trash keeps items under "Trash/files" in the data folder, which SetUp points at
    // "data-home". The folder is moved there whole and under its own name.
    const QString trashed = pathFor(QStringLiteral("data-home/Trash/files/Old Book.plum/keep.txt"));
    EXPECT_EQ(documenttest::readBytes(trashed), QByteArray("kept"));
}

TEST(LegacyProjectPackage, ItemFileNamesReadBackAsTheyAreWritten)
{
    struct Case {
        Kind kind;
        QString extension;
        QString name;
    };
    // Each row is checked both ways, from number, kind and extension to name and back. Kinds with
    // a fixed ending have an empty extension here, so reading "12.rtf" must not report "rtf"; only
    // the own file and the card picture give one back.
    const Case cases[] = {
        {Kind::Text, {}, QStringLiteral("12.rtf")},
        {Kind::Comments, {}, QStringLiteral("12.comments")},
        {Kind::Styles, {}, QStringLiteral("12.styles")},
        {Kind::Notes, {}, QStringLiteral("12_notes.rtf")},
        {Kind::NotesStyles, {}, QStringLiteral("12_notes.styles")},
        {Kind::Synopsis, {}, QStringLiteral("12_synopsis.txt")},
        {Kind::Links, {}, QStringLiteral("12.links")},
        {Kind::OwnFile, QStringLiteral("jpeg"), QStringLiteral("12.jpeg")},
        {Kind::IndexCardImage, QStringLiteral("png"), QStringLiteral("12_icImage.png")},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(PLMLegacyProjectPackage::itemFileName(12, testCase.kind, testCase.extension), testCase.name);
        const std::optional<PLMLegacyProjectPackage::ItemFileName> parsed
            = PLMLegacyProjectPackage::parseItemFileName(testCase.name);
        ASSERT_TRUE(parsed) << testCase.name.toStdString();
        EXPECT_EQ(parsed->n, 12);
        EXPECT_EQ(parsed->kind, testCase.kind) << testCase.name.toStdString();
        EXPECT_EQ(parsed->extension, testCase.extension);
    }
    // Rejected in turn: a name without a number, a known suffix with the wrong ending, a letter
    // before the number, a number alone, and a number too large for a signed 64-bit integer.
    for (const QString& name : {QStringLiteral("docs.checksum"), QStringLiteral("12_notes.txt"),
             QStringLiteral("x12.rtf"), QStringLiteral("12"), QStringLiteral("99999999999999999999.rtf")})
        EXPECT_FALSE(PLMLegacyProjectPackage::parseItemFileName(name)) << name.toStdString();
    EXPECT_EQ(PLMLegacyProjectPackage::snapshotFolderName(7), QStringLiteral("7.snapshots"));
}

TEST(LegacyProjectPackage, ChecksumsListTextAndSynopsisFilesOnly)
{
    QTemporaryDir folder;
    documenttest::writeBytes(QDir(folder.path()).filePath(QStringLiteral("3.rtf")), "{\\rtf1 a}");
    documenttest::writeBytes(QDir(folder.path()).filePath(QStringLiteral("3_synopsis.txt")), "b");
    documenttest::writeBytes(QDir(folder.path()).filePath(QStringLiteral("3_icImage.png")), "c");
    // On a case-sensitive file system this is a separate file from "3.rtf". It is missing from the
    // expected list, so the ending is matched by exact letter case.
    documenttest::writeBytes(QDir(folder.path()).filePath(QStringLiteral("3.Rtf")), "d");
    // The expected data also fixes the order, "3.rtf" before "3_synopsis.txt", and has no line
    // break after the last digest.
    EXPECT_EQ(PLMLegacyProjectPackage::checksumsDataForDocsFolder(folder.path()),
        QByteArray("3.rtf=") + QCryptographicHash::hash("{\\rtf1 a}", QCryptographicHash::Sha1).toHex()
            + "\n3_synopsis.txt=" + QCryptographicHash::hash("b", QCryptographicHash::Sha1).toHex());
}

TEST(LegacyProjectExporter, StyleTagsAreStrippedAndTheirTextKept)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("s.rtf"));
    // Covers paired tags of three kinds and an opening tag that is never closed. Tags go one by
    // one and not as pairs, so "<$Plm_Ps::9>unclosed" becomes "unclosed", and the spaces around
    // the tags stay.
    documenttest::writeBytes(path,
        "{\\rtf1 <$Plm_Ps::1>Heading<!$Plm_Ps::1> and <$Plm_Cs::2>bold<!$Plm_Cs::2> <$Plm_H::1>H<!$Plm_H::1> "
        "<$Plm_Ps::9>unclosed}");
    // The file is rewritten in place, so the result is read back from the same path.
    PLMLegacyProjectExporter::removeAll3xStyleTagsInRTFFileAtPath(path);
    EXPECT_EQ(documenttest::readBytes(path), QByteArray("{\\rtf1 Heading and bold H unclosed}"));
}

TEST(LegacyProjectExporter, ScriptFormatsGetTheirOlderFontsAndTabbing)
{
    // The first element has a text to insert on Tab, an opening bracket, and is expected to get
    // "InsertText". The second has none and is expected to get "NewElement".
    const QByteArray current = R"(<?xml version="1.0" encoding="UTF-8"?>
<ScriptFormat><ScriptElements>
  <Element><CharacterFormat><Font><Name>Courier</Name><Size>12</Size></Font></CharacterFormat><TextToInsertOnTab>(</TextToInsertOnTab></Element>
  <Element><CharacterFormat/></Element>
</ScriptElements></ScriptFormat>)";
    const std::optional<QByteArray> legacy = PLMLegacyProjectExporter::legacyScriptFormatData(current);
    ASSERT_TRUE(legacy);
    const platform::XMLDocument document = platform::XMLDocument::fromData(*legacy);
    const QList<platform::XMLElement> elements
        = document.rootElement().elementsForName(QStringLiteral("ScriptElements")).value(0).childElements();
    // Must hold before the two elements are reached by index below.
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].elementsForName(QStringLiteral("TabbingAfterTypingBehavior")).value(0).stringValue(),
        QStringLiteral("InsertText"));
    EXPECT_EQ(elements[1].elementsForName(QStringLiteral("TabbingAfterTypingBehavior")).value(0).stringValue(),
        QStringLiteral("NewElement"));
    // Data that does not parse as XML gives no value, not an empty document.
    EXPECT_FALSE(PLMLegacyProjectExporter::legacyScriptFormatData("<not xml"));
}

TEST(LegacyProjectIndexNumbers, AnItemWithoutANumberIsWrittenWithMinusOne)
{
    documenttest::ProjectBuilder builder(QStringLiteral("/nowhere.plum"));
    const PLMBinderDocumentPointer scene
        = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Scene"));
    PLMProjectIndexContents contents;
    // The three roots take 0, 1 and 2, so the scene, the first item below them, gets 3.
    contents.binderContents = {builder.draft, builder.research, builder.trash};
    PLMBinderIDAndTitleMap map
        = PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(contents.binderContents);
    EXPECT_EQ(map.value(scene->uniqueID()).legacyID, 3);
    // Taking the scene out of the map while it stays in the binder makes it an item without a
    // number.
    map.remove(scene->uniqueID());
    const std::optional<QByteArray> xml = PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents, map, {});
    ASSERT_TRUE(xml);
    const platform::XMLDocument index = platform::XMLDocument::fromData(*xml);
    QString sceneID;
    // A std::function because the search calls itself for each child, which a lambda held in an
    // auto variable cannot do by name.
    const std::function<void(const platform::XMLElement&)> find = [&](const platform::XMLElement& element) {
        for (const platform::XMLElement& child : element.childElements()) {
            if (child.name() == QLatin1String("BinderItem")
                && child.attributeForName(QStringLiteral("UUID")).stringValue() == scene->uniqueID())
                sceneID = child.attributeForName(QStringLiteral("ID")).stringValue();
            find(child);
        }
    };
    find(index.rootElement());
    // sceneID stays empty if no element carries the scene's UUID, so this also shows that the item
    // was written and not left out.
    EXPECT_EQ(sceneID, QStringLiteral("-1"));
}

} // namespace
