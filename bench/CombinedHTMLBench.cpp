// The compile's combined HTML file of a 200,000-word compiled text with 500 inline footnotes and 50 linked
// comments, written to a file. Target: under 0.5 s.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMMainDocument.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The engine belongs to the document, so the document must be kept as long as the engine is used.
// A null engine means that the project could not be opened.
struct HTMLProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
};

// Made once and kept to the end: a project closed after the application is gone would abort the program.
HTMLProject& htmlProject()
{
    static HTMLProject& made = *new HTMLProject([] {
        HTMLProject project;
        // One chapter with one empty scene: the project only supplies the engine and its options,
        // while the text to write comes from compiledText.
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("CombinedHTML"), 1, 1, 0, false});
        project.document = benchkept::newDocument();
        // The empty result is kept like a good one, so a failed opening is not tried again; the
        // benchmark tests the engine and reports the error.
        if (!project.document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return HTMLProject();
        project.document->makeWindowControllers();
        project.engine = &project.document->compileDraftHelper();
        project.engine->setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Bench")));
        project.engine->setFormatCompileOptions(PLMCompileDraftHelper::defaultCompileFormatOptions());
        return project;
    }());
    return made;
}

// 2,000 paragraphs of 100 words; a footnote after every fourth paragraph, a comment on every fortieth.
platform::MutableAttributedString compiledText()
{
    const platform::Attributes body {
        {platform::FontAttributeName, QVariant::fromValue(QFont(QStringLiteral("Times"), 12))},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
    QString paragraph;
    for (int word = 0; word < 100; ++word)
        paragraph += QStringLiteral("word ");
    platform::MutableAttributedString text;
    text.beginEditing();
    for (int index = 0; index < 2000; ++index) {
        // A copy for each paragraph, so that the comment does not spread to the runs that take
        // body.
        platform::Attributes commented = body;
        // Paragraphs 0, 40, up to 1960: 50 comments, each a new object anchored to the word
        // "Opening" alone.
        if (index % 40 == 0)
            commented.insert(JXCommentAttributeName,
                platform::identityValue(JXComment::create(platform::AttributedString(QStringLiteral("Check."), body))));
        text.append(platform::AttributedString(QStringLiteral("Opening"), commented));
        text.append(platform::AttributedString(u' ' + paragraph, body));
        // Paragraphs 0, 4, up to 1996: 500 notes. The note's text stands in the paragraph itself,
        // before its line end, and only the attribute tells it from the body.
        if (index % 4 == 0) {
            platform::Attributes note = body;
            note.insert(JXFootnoteAttributeName, 1);
            text.append(platform::AttributedString(QStringLiteral("A note."), note));
        }
        // Every hundredth paragraph is followed by a form feed, the page break between chapters:
        // 20 in the whole text.
        text.append(
            platform::AttributedString(index % 100 == 99 ? QStringLiteral("\n\x0c") : QStringLiteral("\n"), body));
    }
    text.endEditing();
    return text;
}

void BM_CombinedHTMLFile(benchmark::State& state)
{
    HTMLProject& project = htmlProject();
    if (!project.engine) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    // Built once before the loop, so only the conversion and the writing of the file are measured.
    const platform::MutableAttributedString text = compiledText();
    QTemporaryDir folder;
    for (auto _ : state) {
        // Every pass writes to the same path, so all but the first meet an existing file.
        if (!project.engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
                text, folder.filePath(QStringLiteral("Book.html"))))
            state.SkipWithError("the HTML file was not written");
    }
}
// Measured by the wall clock, so time spent waiting for the disk or for other threads counts as
// well.
BENCHMARK(BM_CombinedHTMLFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
