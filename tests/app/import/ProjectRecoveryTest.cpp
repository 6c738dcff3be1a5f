// A package without a readable index: its item folders and search strings become a sorted flat list in a
// "(Recovered)" folder, with links between rescued items re-pointed; the package itself is only read.

#include "ProjectImportTestSupport.h"

#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QUuid>

using namespace documenttest;

namespace projectrecoverytest {

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray rtfLinkingTo(const QString& first, const QString& second)
{
    return "{\\rtf1\\ansi Ten {\\field{\\*\\fldinst{HYPERLINK \"plumlnk://" + first.toLatin1()
        + "\"}}{\\fldrslt two}} and {\\field{\\*\\fldinst{HYPERLINK \"plumlnk://" + second.toLatin1()
        + "\"}}{\\fldrslt gone}}.}";
}

} // namespace projectrecoverytest

using namespace projectrecoverytest;

class ProjectRecovery : public ProjectImportTest {
protected:
    void SetUp() override
    {
        ProjectImportTest::SetUp();
        path = pathFor(u"Wreck.plum"_qs);
        const QDir data(QDir(path).filePath(u"Files/Data"_qs));
        writeBytes(data.filePath(ten + u"/content.rtf"_qs), rtfLinkingTo(two, lost));
        writeBytes(data.filePath(two + u"/content.pdf"_qs), "%PDF-1.4 not much");
        writeBytes(data.filePath(u"nested/"_qs + styled + u"/content.comments"_qs), "<Comments/>");
        writeBytes(data.filePath(u"nested/"_qs + styled + u"/content.styles"_qs), "");
        writeBytes(data.filePath(u"not-an-item/content.rtf"_qs), "{\\rtf1 stray}");
        writeBytes(QDir(path).filePath(u"Snapshots/"_qs + ten + u".snapshots/one.rtf"_qs), "{\\rtf1 before}");
        PLMSearchIndexStringsTable strings;
        strings.insert(ten, {u"Chapter 10"_qs, u"Ten two gone."_qs, {}, {}, {}});
        strings.insert(two, {u"Chapter 2"_qs, {}, {}, {}, {}});
        strings.insert(synopsisOnly, {u"Chapter 3"_qs, {}, u"Only a synopsis."_qs, {}, {}});
        strings.insert(newUUID(), {u"Nothing left"_qs, {}, {}, {}, {}});
        ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
            strings, QDir(path).filePath(u"Files/search.indexes"_qs)));
        writeBytes(QDir(path).filePath(u"Wreck.plumx"_qs), "<PlumenerProject><Bind");
        writeBytes(QDir(path).filePath(u"Files/version.txt"_qs), "23");
    }

    QString path;
    const QString ten = newUUID();
    const QString two = newUUID();
    const QString styled = newUUID();
    const QString synopsisOnly = newUUID();
    const QString lost = newUUID();
};

TEST_F(ProjectRecovery, TypedItemsAndSearchIndexOnlyItemsArriveSortedWithTheirLinksRewritten)
{
    const QMap<QString, QByteArray> before = digestsOfPackage(path);
    const qsizetype topLevel = binder().contents().size();
    importer().importPlumenerProject(path);
    ASSERT_EQ(alerts.size(), 1);
    ASSERT_EQ(binder().contents().size(), topLevel + 1);
    const PLMBinderDocumentPointer folder = lastTopLevelItem();
    EXPECT_EQ(folder->title(), u"Wreck (Recovered)"_qs);
    // Digit runs compare as numbers; the untitled folder of the nested item comes first.
    EXPECT_EQ(outline(folder), u"Wreck (Recovered) [, Chapter 2, Chapter 3, Chapter 10]"_qs);
    const PLMBinderDocumentList items = folder->binderChildren();
    ASSERT_EQ(items.size(), 4);
    const PLMBinderDocumentPointer untitled = items.at(0), chapterTwo = items.at(1), chapterThree = items.at(2),
                                   chapterTen = items.at(3);
    for (const PLMBinderDocumentPointer& rescued : items) {
        for (const QString& old : {ten, two, styled, synopsisOnly})
            EXPECT_NE(rescued->uniqueID(), old) << "every rescued item gets a new UUID";
    }
    // Types follow the content files: comments and styles alone make a text without an extension.
    EXPECT_EQ(untitled->type(), PLMBinderDocument::TextType);
    EXPECT_TRUE(untitled->pathExtension().isEmpty());
    EXPECT_EQ(chapterTwo->type(), PLMBinderDocument::PDFType);
    EXPECT_EQ(chapterTwo->pathExtension(), u"pdf"_qs);
    EXPECT_EQ(chapterTen->type(), PLMBinderDocument::TextType);
    // A search-index entry with only a synopsis becomes a text with just its synopsis file.
    EXPECT_EQ(chapterThree->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(document->synopsisStringForBinderDocument(chapterThree), u"Only a synopsis."_qs);
    EXPECT_FALSE(QFileInfo::exists(ownFile(chapterThree, u"content.rtf"_qs)));

    // The link to a rescued item follows it; the one to an item that was not rescued stays.
    const QByteArray text = fileBytes(ownFile(chapterTen, u"content.rtf"_qs));
    EXPECT_TRUE(text.contains(chapterTwo->uniqueID().toLatin1().prepend("plumlnk://"))) << text.toStdString();
    EXPECT_TRUE(text.contains(lost.toLatin1().prepend("plumlnk://")));
    EXPECT_TRUE(QFileInfo::exists(document->pathOfSnapshotsArchiveForBinderDocument(*chapterTen) + u"/one.rtf"_qs));
    EXPECT_FALSE(document->undoManager()->canUndo());

    expectSavedIndexIsWellFormed();
    EXPECT_EQ(digestsOfPackage(path), before) << "the damaged package is neither repaired nor changed";
}

TEST_F(ProjectRecovery, StopKeepsWhatWasMadeAndNothingRescuedMakesNoFolder)
{
    int shown = 0;
    importer().setProgressObserver([&](const QString&) {
        if (++shown == 2)
            importer().stopImport();
    });
    importer().importPlumenerProject(path);
    importer().setProgressObserver(nullptr);
    const PLMBinderDocumentPointer folder = lastTopLevelItem();
    EXPECT_EQ(folder->title(), u"Wreck (Recovered)"_qs);
    EXPECT_EQ(folder->childCount(), 2);

    // A package with nothing to rescue leaves the binder as it is.
    const QString empty = pathFor(u"Empty.plum"_qs);
    writeBytes(QDir(empty).filePath(u"Empty.plumx"_qs), "not xml");
    writeBytes(QDir(empty).filePath(u"Files/version.txt"_qs), "23");
    const qsizetype topLevel = binder().contents().size();
    importer().importPlumenerProject(empty);
    EXPECT_EQ(binder().contents().size(), topLevel);
}
