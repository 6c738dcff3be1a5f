// The DOCX reader over the small packages in the tests' data (written by make-fixtures.py there, read by
// python-docx as well): every word, comment, text box and picture of each comes in, in its place.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace docxfixturestest {

struct CommentAt {
    QString covered; // the text the comment is on
    QString text;
    QString author;
};

struct PictureAt {
    QString part; // the package part its bytes come from
};

struct FixtureCase {
    const char* file;
    QString text;
    QList<CommentAt> comments;
    QList<PictureAt> pictures;
};

const QString attachment = QString(platform::AttachmentCharacter);

QList<FixtureCase> fixtureCases()
{
    return {
        // The point comment after the full stop keeps its own anchor (the full stop), and the first keeps "world".
        {"comment-and-point-comment.docx", QStringLiteral("Hello world. More words."),
            {{QStringLiteral("world"), QStringLiteral("On the word."), QStringLiteral("Ann Editor")},
                {QStringLiteral("."), QStringLiteral("At the point."), QStringLiteral("Bo Reader")}},
            {}},
        // A text box's paragraphs stand at its anchor, on lines of their own.
        {"text-box-drawing.docx", QStringLiteral("Before the box\nBox line one\nBox line two\nafter it."), {}, {}},
        {"text-box-vml.docx", QStringLiteral("Before\nShape text\nLast."), {}, {}},
        // Behind an alternate-content choice the box comes in once.
        {"text-box-alternate.docx", QStringLiteral("Lead\nBoxed\ntail"), {}, {}},
        // "/word/media/image1.png" names the part from the package's root.
        {"picture-package-absolute.docx", QStringLiteral("Picture: ") + attachment, {},
            {{QStringLiteral("word/media/image1.png")}}},
        // Linked pictures leave their names; the file beside the package is never read.
        {"picture-linked.docx",
            QStringLiteral("Linked: [Linked picture: file:///C:/Pictures/cover art.jpg][Linked picture: "
                           "../outside/map.png] end"),
            {}, {}},
    };
}

} // namespace docxfixturestest

using namespace docxfixturestest;

class JXDocxParserFixturesTest : public TemporaryFolderTest { };

TEST_F(JXDocxParserFixturesTest, EveryWordCommentBoxAndPictureComesIn)
{
    const QDir data(QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("docx/import")));
    // The linked picture's relative target would name this file beside the copied package.
    writeFile(QStringLiteral("outside/map.png"), QByteArrayLiteral("\x89PNG not to be read"));
    for (const FixtureCase& fixture : fixtureCases()) {
        SCOPED_TRACE(fixture.file);
        const QString source = data.filePath(QLatin1String(fixture.file));
        ASSERT_TRUE(QFile::exists(source)) << source.toStdString();
        const QString path = writeFile(QStringLiteral("package/") + QLatin1String(fixture.file), readFile(source));
        JXDocxParser parser(QUrl::fromLocalFile(path));
        platform::Error error;
        ASSERT_TRUE(parser.readWithError(&error)) << error.localizedDescription().toStdString();
        ASSERT_TRUE(parser.attributedString);
        const platform::AttributedString text = *parser.attributedString;
        EXPECT_EQ(text.string(), fixture.text);

        // Each comment on its own range, none over another's.
        QList<std::pair<platform::Range, QVariantMap>> comments;
        text.enumerateAttribute(JXDocxLinkedCommentAttributeName, platform::Range(0, text.length()), {},
            [&comments](const QVariant& value, platform::Range range, bool&) {
                if (value.isValid())
                    comments.append({range, value.toMap()});
            });
        ASSERT_EQ(comments.size(), fixture.comments.size());
        for (qsizetype index = 0; index < comments.size(); ++index) {
            const auto& [range, comment] = comments.at(index);
            const CommentAt& expected = fixture.comments.at(index);
            EXPECT_EQ(text.string().mid(range.location, range.length), expected.covered);
            EXPECT_EQ(
                comment.value(JXDocxLinkedCommentText).value<platform::AttributedString>().string(), expected.text);
            EXPECT_EQ(comment.value(JXDocxLinkedCommentAuthor).toString(), expected.author);
        }

        // Each picture with its own bytes from the package.
        const std::unique_ptr<JXZipArchiveReader> archive
            = JXZipArchiveReader::readerForZipFileAtPath_error(path, nullptr);
        ASSERT_TRUE(archive);
        QList<QByteArray> pictures;
        for (qsizetype index = 0; index < text.length(); ++index) {
            const auto image = platform::identityObject<platform::TextAttachment>(
                text.attribute(platform::AttachmentAttributeName, index));
            if (image)
                pictures.append(image->fileWrapper()->regularFileContents());
        }
        ASSERT_EQ(pictures.size(), fixture.pictures.size());
        for (qsizetype index = 0; index < pictures.size(); ++index)
            EXPECT_EQ(pictures.at(index),
                archive->dataForEntry_maximumSize_error(fixture.pictures.at(index).part, 1 << 20, nullptr)
                    .value_or(QByteArray()));

        // The program's comments, one for each.
        platform::MutableAttributedString converted(text);
        JXAttributedStringAdditions::convertDocxReaderAttributesToPlumenerAttributes(converted, {});
        qsizetype programComments = 0;
        converted.enumerateAttribute(QStringLiteral("JXCommentAttributeName"), platform::Range(0, converted.length()),
            {}, [&programComments](const QVariant& value, platform::Range, bool&) {
                if (value.isValid())
                    ++programComments;
            });
        EXPECT_EQ(programComments, fixture.comments.size());
    }
}
