// Damaged and hostile Windows metafiles in an RTF and a DOCX import: a metafile that lost its header, one cut
// short, one that crashes the drawing and one that hangs it (the tests' build of the drawer) each stand in their place
// as the broken-picture mark (DOCX keeps a metafile's own bytes, as for any it cannot draw) and are named in the
// import's closing message; the picture after them is still drawn and the text after them comes in.
#include "ImportTestSupport.h"

#include "support/ExternalTool.h"
#include "support/MetafileSamples.h"

#include "framework/foundation/JXZipManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Metafile.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QElapsedTimer>

#include <unistd.h>

using namespace metafilesamples;

namespace {

struct DamagedPicture {
    const char* name; // the picture's name (RTF) or media part (DOCX), with its extension
    QByteArray data;
    // Neither an image nor a metafile by its bytes: DOCX too leaves the mark in its place.
    bool unrecognisable;
};

QList<DamagedPicture> damagedPictures()
{
    QByteArray cutShort = enhancedMetafile(200, 100, Qt::blue);
    cutShort.chop(20);
    return {
        {"headerless.wmf", windowsMetafile(200, 100, Qt::red).mid(18), true},
        {"headerless.emf", enhancedMetafile(200, 100, Qt::blue).mid(88), true},
        // The header's type and signature, cut short of the header's length.
        {"cut-to-58.emf", enhancedMetafile(200, 100, Qt::blue).left(58), true},
        {"cut-short.emf", cutShort, false},
        {"crashes.wmf", windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-CRASH")), false},
        {"hangs.wmf", windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-HANG")), false},
    };
}

// The picture drawn after the damaged ones.
QByteArray drawablePicture()
{
    return windowsMetafile(200, 100, Qt::green);
}

QString rtfPicture(const QString& name, const QByteArray& data, bool enhanced)
{
    return QStringLiteral("{\\pict{\\*\\nisusfilename %1}%2\\picw5292\\pich2646\\picwgoal3000\\pichgoal1500 %3}")
        .arg(QFileInfo(name).completeBaseName(),
            enhanced ? QStringLiteral("\\emfblip") : QStringLiteral("\\wmetafile8"), QString::fromLatin1(data.toHex()));
}

// An RTF holding the pictures (named by their names) between two sentences.
QByteArray rtfWithPictures(const QList<std::pair<QString, QByteArray>>& pictures)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\pard Before the pictures. ");
    for (const auto& [name, data] : pictures)
        rtf += rtfPicture(name, data, name.endsWith(u".emf")) + u' ';
    rtf += QStringLiteral(" After the pictures.\\par}");
    return rtf.toLatin1();
}

QByteArray damagedRTF()
{
    QList<std::pair<QString, QByteArray>> pictures;
    for (const DamagedPicture& picture : damagedPictures())
        pictures.append({QString::fromLatin1(picture.name), picture.data});
    pictures.append({u"drawn.wmf"_qs, drawablePicture()});
    return rtfWithPictures(pictures);
}

// A DOCX holding the pictures as media parts (named by their names) between two sentences.
QByteArray docxWithPictures(const QList<std::pair<QString, QByteArray>>& parts)
{
    QString body = QStringLiteral("<w:p><w:r><w:t>Before the pictures.</w:t></w:r>");
    QString relationships;
    QList<JXZipArchiveEntry> media;
    int number = 1;
    for (const auto& [name, data] : parts) {
        const QString id = QStringLiteral("rIdPicture%1").arg(number++);
        body += QStringLiteral("<w:r><w:pict><v:shape style=\"width:150pt;height:75pt\"><v:imagedata r:id=\"%1\" "
                               "o:title=\"\"/></v:shape></w:pict></w:r>")
                    .arg(id);
        relationships += QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/image\" Target=\"media/%2\"/>")
                             .arg(id, name);
        media.append({QStringLiteral("word/media/") + name, data});
    }
    body += QStringLiteral("<w:r><w:t>After the pictures.</w:t></w:r></w:p>");
    QList<JXZipArchiveEntry> entries {
        {QStringLiteral("[Content_Types].xml"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Types "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
                              "PartName=\"/word/document.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>")},
        {QStringLiteral("word/document.xml"),
            docxPart(QStringLiteral("w:document"), QStringLiteral("<w:body>%1</w:body>").arg(body))},
        {QStringLiteral("word/_rels/document.xml.rels"),
            (QStringLiteral("<?xml version=\"1.0\"?><Relationships "
                            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">")
                + relationships + QStringLiteral("</Relationships>"))
                .toUtf8()}};
    entries.append(media);
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

QByteArray damagedDOCX()
{
    QList<std::pair<QString, QByteArray>> parts;
    for (const DamagedPicture& picture : damagedPictures())
        parts.append({QString::fromLatin1(picture.name), picture.data});
    parts.append({u"drawn.wmf"_qs, drawablePicture()});
    return docxWithPictures(parts);
}

// The metafile drawers this process started that still run (or wait to be collected).
int drawersLeft()
{
    int left = 0;
    for (const QString& entry : QDir(u"/proc"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(u"/proc/"_qs + entry + u"/stat"_qs);
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(plumener-metaf") && fields.size() > 1 && fields.at(1).toLongLong() == qint64(::getpid()))
            ++left;
    }
    return left;
}

// What stands in the pictures' places in an imported text (read back from the project's text file): the marks
// with their names, the metafiles' own bytes left undrawn (DOCX), and the count of pictures drawn.
struct ImportedPictures {
    QStringList marks;
    QList<QByteArray> keptBytes;
    int drawn = 0;
};

ImportedPictures importedPictures(const platform::AttributedString& text)
{
    ImportedPictures found;
    for (qsizetype index = 0; index < text.length(); ++index) {
        const QVariant mark = text.attribute(JXBrokenImageLinkAttributeName, index);
        if (mark.isValid() && (index == 0 || !text.attribute(JXBrokenImageLinkAttributeName, index - 1).isValid())) {
            qsizetype end = index;
            while (end < text.length() && text.attribute(JXBrokenImageLinkAttributeName, end).isValid())
                ++end;
            // Marks side by side share one run.
            for (const QString& name :
                text.string().mid(index, end - index).split(u"MISSING_IMAGE:"_qs, Qt::SkipEmptyParts))
                found.marks << u"MISSING_IMAGE:"_qs + name;
        }
        const auto attachment = platform::identityObject<platform::TextAttachment>(
            text.attribute(platform::AttachmentAttributeName, index));
        if (!attachment || !attachment->fileWrapper())
            continue;
        if (attachment->image().isNull())
            found.keptBytes << attachment->fileWrapper()->regularFileContents();
        else
            ++found.drawn;
    }
    return found;
}

// The crash and the hang come from the tests' build of the drawer; the hang is stopped at a short limit.
class DamagedMetafilesImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        platform::Metafile::setDrawerProgram(u"plumener-metafile-drawer-test-faults"_qs);
        platform::Metafile::setDrawingTimeLimit(1500);
    }
    void TearDown() override
    {
        platform::Metafile::setDrawingTimeLimit(0);
        platform::Metafile::setDrawingBudgetLength(0);
        platform::Metafile::setDrawerProgram({});
        ImportTest::TearDown();
    }
};

} // namespace

TEST_F(DamagedMetafilesImport, EachPictureThatCannotBeDrawnLeavesTheMarkAndIsNamed)
{
    if (!platform::Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile drawer (libemf2svg, libwmf) is not built";
    for (const bool docx : {false, true}) {
        SCOPED_TRACE(docx ? "DOCX" : "RTF");
        const QString fileName = docx ? u"Damaged.docx"_qs : u"Damaged.rtf"_qs;
        const QString source = writeFile(fileName, docx ? damagedDOCX() : damagedRTF());
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
        ASSERT_EQ(made.size(), 1);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        const QString message = importer().lastImportResultsMessage();
        EXPECT_TRUE(text.string().contains(u"Before the pictures."_qs)) << text.string().toStdString();
        EXPECT_TRUE(text.string().contains(u"After the pictures."_qs)) << text.string().toStdString();

        const auto [marks, keptBytes, drawn] = importedPictures(text);
        for (const DamagedPicture& picture : damagedPictures()) {
            SCOPED_TRACE(picture.name);
            const QString name = QString::fromLatin1(picture.name);
            if (docx && !picture.unrecognisable)
                EXPECT_TRUE(keptBytes.contains(picture.data));
            else
                EXPECT_TRUE(marks.contains(QStringLiteral("MISSING_IMAGE:") + name))
                    << marks.join(u", "_qs).toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("\u201C%1\u201D (%2)").arg(name, fileName)))
                << message.toStdString();
        }
        EXPECT_EQ(marks.size() + keptBytes.size(), damagedPictures().size());
        // The drawer's crash and hang cost their own pictures only: the next one is drawn.
        EXPECT_EQ(drawn, 1);
        EXPECT_FALSE(message.contains(u"drawn.wmf"_qs)) << message.toStdString();
        // The hanging drawer was stopped, and every drawer was collected.
        EXPECT_EQ(drawersLeft(), 0);
    }
}

// Four pictures that hang the drawer among eight that draw, with the limits the program ships with: they cost
// their own places only, the import ends once their time is out (well within the budget's 20 s, whatever the
// count), and every drawer is gone.
TEST_F(DamagedMetafilesImport, HangingPicturesCostTheirOwnPlacesOnly)
{
    if (!platform::Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile drawer (libemf2svg, libwmf) is not built";
    platform::Metafile::setDrawingTimeLimit(0);
    QList<std::pair<QString, QByteArray>> pictures;
    QStringList hanging;
    for (int index = 0; index < 12; ++index) {
        if (index % 3 == 1) {
            hanging << QStringLiteral("hangs-%1.wmf").arg(index);
            pictures.append({hanging.last(), windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-HANG"))});
        } else {
            pictures.append({QStringLiteral("drawn-%1.emf").arg(index), enhancedMetafile(200, 100, Qt::blue)});
        }
    }
    const QString source = writeFile(u"Hanging.rtf"_qs, rtfWithPictures(pictures));
    QElapsedTimer took;
    took.start();
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    // A generous bound on the hangs, not on the speed: four hangs of 15 s one after another would take 60 s.
    EXPECT_LT(took.elapsed(), 25000);
    ASSERT_EQ(made.size(), 1);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
    ASSERT_TRUE(storage);
    const ImportedPictures found = importedPictures(platform::AttributedString(*storage));
    EXPECT_EQ(found.drawn, 8);
    QStringList expectedMarks;
    for (const QString& name : hanging)
        expectedMarks << u"MISSING_IMAGE:"_qs + name;
    EXPECT_EQ(found.marks, expectedMarks);
    const QString message = importer().lastImportResultsMessage();
    for (const QString& name : hanging)
        EXPECT_TRUE(message.contains(QStringLiteral("\u201C%1\u201D (Hanging.rtf)").arg(name)))
            << message.toStdString();
    EXPECT_FALSE(message.contains(u"drawn-"_qs)) << message.toStdString();
    EXPECT_EQ(drawersLeft(), 0);
}

// One budget for the whole import, in RTF and DOCX alike: a picture that hangs in the first file spends it, and
// the pictures of the second file, not drawn within it, are marked (RTF) or kept undrawn (DOCX) and named; the
// first file's other picture, drawn before, stays. The panel shows the pictures' count as they are drawn.
TEST_F(DamagedMetafilesImport, OneBudgetServesEveryFileOfTheImport)
{
    if (!platform::Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile drawer (libemf2svg, libwmf) is not built";
    platform::Metafile::setDrawingTimeLimit(0);
    platform::Metafile::setDrawingBudgetLength(3000);
    QStringList shown;
    importer().setPictureProgressObserver([&shown](const QString& text) { shown << text; });
    for (const bool docx : {false, true}) {
        SCOPED_TRACE(docx ? "DOCX" : "RTF");
        shown.clear();
        const QString extension = docx ? u".docx"_qs : u".rtf"_qs;
        const auto written = [&](const QString& name, const QList<std::pair<QString, QByteArray>>& pictures) {
            return writeFile(name + extension, docx ? docxWithPictures(pictures) : rtfWithPictures(pictures));
        };
        const QStringList sources {
            written(u"First"_qs,
                {{u"early.wmf"_qs, drawablePicture()},
                    {u"hangs.wmf"_qs, windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-HANG"))}}),
            written(u"Second"_qs,
                {{u"late-1.wmf"_qs, drawablePicture()}, {u"late-2.emf"_qs, enhancedMetafile(200, 100, Qt::blue)}})};
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex(sources, binder().draftFolder(), 0);
        ASSERT_EQ(made.size(), 2);
        const QString message = importer().lastImportResultsMessage();
        const struct {
            QString file;
            QStringList undrawn;
            int drawn;
        } expected[] {{u"First"_qs + extension, {u"hangs.wmf"_qs}, 1},
            {u"Second"_qs + extension, {u"late-1.wmf"_qs, u"late-2.emf"_qs}, 0}};
        for (qsizetype index = 0; index < 2; ++index) {
            SCOPED_TRACE(index);
            const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.at(index));
            ASSERT_TRUE(storage);
            const ImportedPictures found = importedPictures(platform::AttributedString(*storage));
            EXPECT_EQ(found.drawn, expected[index].drawn);
            EXPECT_EQ(found.marks.size() + found.keptBytes.size(), expected[index].undrawn.size());
            for (const QString& name : expected[index].undrawn) {
                if (!docx)
                    EXPECT_TRUE(found.marks.contains(u"MISSING_IMAGE:"_qs + name))
                        << found.marks.join(u", "_qs).toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("\u201C%1\u201D (%2)").arg(name, expected[index].file)))
                    << message.toStdString();
            }
        }
        EXPECT_TRUE(shown.contains(u"Drawing pictures (2 of 2)"_qs)) << shown.join(u", "_qs).toStdString();
        EXPECT_EQ(drawersLeft(), 0);
    }
}

namespace {

// The paragraph of the closing message that begins with the words, up to the next paragraph.
QString paragraphOf(const QString& message, const QString& opening)
{
    const qsizetype at = message.indexOf(opening);
    if (at < 0)
        return {};
    const qsizetype end = message.indexOf(u"\n\n"_qs, at);
    return message.mid(at, end < 0 ? -1 : end - at);
}

} // namespace

// Twenty pictures that hang the drawer before five that draw and two that are damaged, within a short budget: the
// five are drawn all the same, and the message names the hanging ones as out of time and the damaged ones as
// damaged, each in its own paragraph.
TEST_F(DamagedMetafilesImport, HangingPicturesAheadDoNotKeepTheOthersFromBeingDrawn)
{
    if (!platform::Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile drawer (libemf2svg, libwmf) is not built";
    platform::Metafile::setDrawingTimeLimit(0);
    platform::Metafile::setDrawingBudgetLength(6000);
    QList<std::pair<QString, QByteArray>> pictures;
    QStringList hanging;
    for (int index = 0; index < 20; ++index) {
        hanging << QStringLiteral("hangs-%1.wmf").arg(index);
        pictures.append({hanging.last(), windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-HANG"))});
    }
    for (int index = 0; index < 5; ++index)
        pictures.append({QStringLiteral("drawn-%1.emf").arg(index), enhancedMetafile(200, 100, Qt::blue)});
    const QStringList damaged {u"crashes.wmf"_qs, u"headerless.wmf"_qs};
    pictures.append({damaged.at(0), windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("PLM-TEST-CRASH"))});
    pictures.append({damaged.at(1), windowsMetafile(200, 100, Qt::red).mid(18)});
    const QString source = writeFile(u"Hanging first.rtf"_qs, rtfWithPictures(pictures));

    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    ASSERT_EQ(made.size(), 1);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
    ASSERT_TRUE(storage);
    const ImportedPictures found = importedPictures(platform::AttributedString(*storage));
    EXPECT_EQ(found.drawn, 5);
    EXPECT_EQ(found.marks.size(), hanging.size() + damaged.size()) << found.marks.join(u", "_qs).toStdString();

    const QString message = importer().lastImportResultsMessage();
    const QString outOfTime
        = paragraphOf(message, u"Some pictures were not drawn because the time for drawing ran out"_qs);
    const QString damagedParagraph = paragraphOf(message, u"Some pictures are damaged"_qs);
    for (const QString& name : hanging) {
        const QString named = QStringLiteral("\u201C%1\u201D (Hanging first.rtf)").arg(name);
        EXPECT_TRUE(outOfTime.contains(named)) << message.toStdString();
        EXPECT_FALSE(damagedParagraph.contains(named)) << message.toStdString();
    }
    for (const QString& name : damaged) {
        const QString named = QStringLiteral("\u201C%1\u201D (Hanging first.rtf)").arg(name);
        EXPECT_TRUE(damagedParagraph.contains(named)) << message.toStdString();
        EXPECT_FALSE(outOfTime.contains(named)) << message.toStdString();
    }
    EXPECT_FALSE(message.contains(u"drawn-"_qs)) << message.toStdString();
    EXPECT_EQ(drawersLeft(), 0);
}
