// The comments and annotations export: one RTF file that LibreOffice reads, each text's part headed by its
// linked title, its annotations in text order and then its margin comments, and never its footnotes.

#include "ExportTestSupport.h"

#include "app/export/PLMAnnotationsExport.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

// Runs the annotations export on the support fixture's project. annotate() puts marked text into
// two of its texts, and exportAnnotations() sets the path the save panel will give before it calls
// the controller, so a test checks the written file or the recorded alerts afterwards.
class AnnotationsExport : public ExportTest {
protected:
    void TearDown() override
    {
        // A value in the standard defaults outlives the document, so it would still be set in the
        // next test of the same run.
        for (const char* key : {"exportAnnotationsSelectedOnly", "exportAnnotationsIncludeTitles"})
            platform::UserDefaults::standard().removeObject(QString::fromLatin1(key));
        ExportTest::TearDown();
    }

    // The opening with two annotations, a margin comment and a linked footnote; the ending with a footnote only.
    void annotate()
    {
        const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(opening);
        // The assertion leaves just this helper, not the test that called it, which is why the
        // callers look at HasFatalFailure() next.
        ASSERT_TRUE(text);
        platform::MutableAttributedString content(QStringLiteral("Before "));
        content.append(platform::AttributedString(
            QStringLiteral("First annotation."), {{JXAnnotationAttributeName, QVariant::fromValue(QColor(Qt::red))}}));
        content.append(platform::AttributedString(QStringLiteral(" middle ")));
        content.append(platform::AttributedString(QStringLiteral("Second annotation."),
            {{JXAnnotationAttributeName, QVariant::fromValue(QColor(Qt::blue))}}));
        content.append(platform::AttributedString(QStringLiteral(" after.")));
        text->replaceCharacters(platform::Range(0, text->length()), content);
        // The whole text is now "Before First annotation. middle Second annotation. after.", so
        // the comment's anchor starts at 25, between the annotations at 7 and 32.
        const qsizetype middleAt = text->string().indexOf(QStringLiteral("middle"));
        text->addComment_atRange(
            platform::AttributedString(QStringLiteral("A margin comment.")), platform::Range(middleAt, 6));
        const qsizetype afterAt = text->string().indexOf(QStringLiteral("after"));
        text->addFootnoteComment_atRange(
            platform::AttributedString(QStringLiteral("A footnote.")), platform::Range(afterAt, 5));
        // this-> is needed because the new variable has the member's name and already hides it in
        // its own initialiser.
        const std::shared_ptr<JXTextStorage> ending = document->mainTextStorageForBinderDocument(this->ending);
        ending->addFootnoteComment_atRange(
            platform::AttributedString(QStringLiteral("Only a footnote.")), platform::Range(0, 3));
    }

    void exportAnnotations(const QString& path)
    {
        savePanelChoice = path;
        controller->exportAnnotations();
    }
};

TEST_F(AnnotationsExport, LinkedTitlesAnnotationsAndCommentsInOrderWithoutFootnotes)
{
    REQUIRE_TOOL("soffice");
    annotate();
    if (HasFatalFailure())
        return;
    platform::UserDefaults::standard().setBool(QStringLiteral("exportAnnotationsIncludeTitles"), true);
    const QString path = pathFor(QStringLiteral("Annotations.rtf"));
    exportAnnotations(path);
    EXPECT_TRUE(alerts.isEmpty());
    // The conversion to plain text below does not show link targets, so they are looked for in the
    // raw RTF.
    const QByteArray rtf = documenttest::readBytes(path);
    // The title links back to the text in this project.
    EXPECT_TRUE(rtf.contains("x-plumener-item://")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(opening->uniqueID().toUtf8()));

    const QString converted = pathFor(QStringLiteral("converted"));
    QDir().mkpath(converted);
    const testtools::ToolResult result = testtools::convertWithLibreOffice(path, QStringLiteral("txt"), converted);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // A byte order mark would stick to the first line, and trimmed() does not take it off, so
    // "Opening" would not compare equal.
    QStringList lines = exporttest::readText(QDir(converted).filePath(QStringLiteral("Annotations.txt")))
                            .remove(QChar(0xFEFF))
                            .split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    // Lines holding just white space were not empty when split() skipped empty parts; they are
    // after trimming.
    lines.removeAll(QString());
    // Comparing the whole list also proves what is absent: the surrounding words, both footnotes
    // and a part for the ending. The margin comment comes last although its anchor stands before
    // the second annotation.
    EXPECT_EQ(lines,
        QStringList({QStringLiteral("Opening"), QStringLiteral("First annotation."),
            QStringLiteral("Second annotation."), QStringLiteral("A margin comment.")}));
}

TEST_F(AnnotationsExport, LinksWithoutTitlesHeadEachPartWithTheItemLink)
{
    annotate();
    if (HasFatalFailure())
        return;
    const platform::MutableAttributedString text = PLMAnnotationsExport::annotationsTextForBinderDocuments(
        *services, document->allBinderDocuments(), false, true);
    // Both values go into one arg() call, so a percent sequence in the encoded path cannot be
    // taken for a place marker.
    const QString link = QStringLiteral("x-plumener-item://%1?id=%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(packagePath, "/")), opening->uniqueID());
    EXPECT_TRUE(text.string().startsWith(
        link + QStringLiteral("\n\nFirst annotation.\n\nSecond annotation.\n\nA margin comment.")))
        << text.string().toStdString();
    EXPECT_TRUE(text.attribute(platform::LinkAttributeName, 0).isValid());
    // Nothing of the annotations or anchors stays on the written text.
    EXPECT_FALSE(text.attribute(JXAnnotationAttributeName, text.string().indexOf(QStringLiteral("First"))).isValid());
}

TEST_F(AnnotationsExport, AProjectWithoutAnyGivesTheAlertAndNoFile)
{
    const QString path = pathFor(QStringLiteral("None.rtf"));
    exportAnnotations(path);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("No comments or annotations Found"));
    EXPECT_FALSE(QFileInfo::exists(path));
}
