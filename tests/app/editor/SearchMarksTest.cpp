// The marks a project search leaves in the editor panes: which matches a search marks, when the marks go,
// that they never touch the text, and their colours in a light editor of a dark window; a shown PDF gets
// highlighted selections.
#include "EditorPaneTestSupport.h"

#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/RangePrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using editorpanetest::ScopedDefault;
using platform::Range;

namespace searchmarkstest {

// Stands in for the search results: a test writes the parameters here, and whoever asks through
// the port gets a copy of them as they are at that moment, not as they were when a search was
// announced.
class FakeSearchResults : public PLMSearchResultsPort {
public:
    PLMSearchParameters parameters;
    PLMSearchParameters searchParameters() const override { return parameters; }
};

class SearchWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    // Not owned. It stays null until SetUp points it at the fixture's own results object, which
    // has to outlive this window.
    FakeSearchResults* results = nullptr;
    PLMSearchResultsPort* searchResultsController() const override { return results; }
};

// The expected ranges count from here: "The" at 0, "other" at 4 with its inner "the" at 5, "day"
// at 10, "the" at 14, "theatre" at 18 to 24, "closed" at 26. A change to the wording moves them
// all.
const QString sample = QStringLiteral("The other day the theatre closed.");

} // namespace searchmarkstest

using namespace searchmarkstest;

class SearchMarks : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Search.plum")));
        using Type = PLMBinderDocument::Type;
        builder.add(builder.draft, Type::TextType, QStringLiteral("Scene"), sample);
        builder.add(builder.draft, Type::TextType, QStringLiteral("Other scene"), QStringLiteral("Nothing of it."));
        builder.add(builder.research, Type::TextType, QStringLiteral("Long scene"),
            QStringLiteral("The rain fell on the old station roof as the late train drew slowly into platform seven, "
                           "where she waited with the letters. ")
                    .repeated(6)
                + QStringLiteral("\nThe other passengers left; the guard walked the length of the train.\n"));
        auto leaflet = builder.add(builder.research, Type::PDFType, QStringLiteral("Leaflet"));
        leaflet->setPathExtension(QStringLiteral("pdf"));
        // Kept in a member because the builder ends with SetUp. The leaflet gets no PDF content
        // here; the test that needs one copies it into this folder.
        pdfFolder = builder.itemFolder(leaflet);
        builder.write();
        document = open(builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        window = std::make_unique<SearchWindow>(document.get());
        // Wired before the panes are made, so that a pane asking its window for the search results
        // finds the fake and not null.
        window->results = &results;
        first = PLMDocumentViewController::initWithMainWindowController(window.get());
        second = PLMDocumentViewController::initWithMainWindowController(window.get());
        ASSERT_TRUE(first && second);
        window->current = first.get();
    }
    void TearDown() override
    {
        // Taken down in the reverse of their making: the panes were given a raw pointer to the
        // window, and the window one to the document, so each goes before what it points to.
        first.reset();
        second.reset();
        window.reset();
        document.reset();
        ProjectDocumentTest::TearDown();
    }
    PLMBinderDocumentPointer item(const QString& title) const
    {
        for (const PLMBinderDocumentPointer& candidate : document->allBinderDocuments()) {
            // The whole title has to match, so "Scene" does not find "Other scene". An unknown
            // title gives null.
            if (candidate->title() == title)
                return candidate;
        }
        return nullptr;
    }
    // Does the work of a finished search in two steps: fill in the parameters, then post the
    // notification. The post carries only the pointer to the port, not the phrases, so the
    // parameters must be complete before it. By default a search ignores case and looks at the
    // text.
    void search(const QStringList& phrases, quint64 op, bool caseSensitive = false, bool includesText = true)
    {
        results.parameters.searchPhrases = phrases;
        results.parameters.searchOperator = op;
        results.parameters.caseSensitive = caseSensitive;
        results.parameters.searchIncludesText = includesText;
        platform::NotificationCenter::defaultCenter().post(
            PLMSearchResultsControllerDidPerformSearchNotification, static_cast<PLMSearchResultsPort*>(&results));
    }
    // The stretches of the pane's text under a search mark, with the mark's background colour.
    static QList<Range> marks(const PLMDocumentViewController& pane, QColor* color = nullptr)
    {
        // Marks are read from the layout manager's temporary attributes, not from the text
        // storage. A thick underline is what tells a mark. With several marks, color ends up
        // holding the background of the last one; with none it is left untouched.
        QList<Range> found;
        const std::shared_ptr<JXLayoutManager> layout = pane.textEditorController()->layoutManager();
        const qsizetype length = layout->textStorage() ? layout->textStorage()->length() : 0;
        for (qsizetype index = 0; index < length;) {
            Range effective;
            // Also reports how far the same style reaches, limited to the whole text, so the loop
            // goes from stretch to stretch rather than character by character.
            const QVariant style = layout->temporaryAttribute(
                platform::UnderlineStyleAttributeName, index, &effective, Range(0, length));
            if (style.toInt() == platform::UnderlineStyle::Thick) {
                found.append(effective);
                if (color)
                    *color = layout->temporaryAttribute(platform::BackgroundColorAttributeName, index).value<QColor>();
            }
            // Goes to the end of the stretch, but at least one character on, so that an empty
            // effective range cannot hold the loop in place.
            index = std::max(effective.max(), index + 1);
        }
        return found;
    }

    // Held by value and declared first, so it is destroyed after the window and the panes that
    // reach it by pointer.
    FakeSearchResults results;
    QString pdfFolder;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<PLMDocumentViewController> first;
    std::unique_ptr<PLMDocumentViewController> second;
};

TEST_F(SearchMarks, WhatEachSearchMarks)
{
    ScopedDefault highlight(PLMSearchHighlightColor, platform::UserDefaults::encodeColor(QColor(250, 240, 80)));
    first->setBinderDocuments({item(QStringLiteral("Scene"))});
    using P = PLMSearchParameters;
    // One search and the ranges it should mark in the sample, each written as start and length.
    struct Case {
        QStringList phrases;
        quint64 op;
        bool caseSensitive;
        QList<Range> marked;
    };
    // In the regular expression case, "t\w+e\b" without regard to case takes "The" at 0, "the" at
    // 14 and all seven letters of "theatre" at 18. It passes over "other", where an "r" follows
    // the "e", so no word ends there. The last three cases mark nothing: a pattern that does not
    // compile, a "*" that is plain text and not in the sample, and no phrase at all.
    const QList<Case> cases {
        {{"the"}, P::ExactPhrase, false, {Range(0, 3), Range(5, 3), Range(14, 3), Range(18, 3)}},
        {{"the"}, P::ExactPhrase, true, {Range(5, 3), Range(14, 3), Range(18, 3)}},
        // Not the "the" inside "other" or "theatre".
        {{"the"}, P::WholeWord, false, {Range(0, 3), Range(14, 3)}},
        {{"day", "closed"}, P::AnyWord, false, {Range(10, 3), Range(26, 6)}},
        // Only the first phrase is a pattern.
        {{"t\\w+e\\b", "day"}, P::RegularExpression, false, {Range(0, 3), Range(14, 3), Range(18, 7)}},
        {{"(unclosed"}, P::RegularExpression, false, {}},
        {{"*"}, P::ExactPhrase, false, {}},
        {{}, P::ExactPhrase, false, {}},
    };
    // The cases run one after another on the same pane, so each also proves that the marks before
    // it went. The unclosed pattern, for one, follows a case that left three marks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrases.join(u',').toStdString() + " op " + std::to_string(c.op));
        search(c.phrases, c.op, c.caseSensitive);
        QColor color;
        EXPECT_EQ(marks(*first, &color), c.marked);
        EXPECT_EQ(first->didApplySearchHighlighting(), !c.marked.isEmpty());
        // Without marks the colour is still the invalid QColor it was made as, so there is nothing
        // to compare.
        if (!c.marked.isEmpty())
            EXPECT_EQ(color, QColor(250, 240, 80));
    }
    // A search that does not look at the text leaves the marks as they are.
    search({QStringLiteral("day")}, P::ExactPhrase);
    // "closed" does stand in the sample, at 26. Had this search been applied to the text, the mark
    // would have moved there from "day" at 10.
    search({QStringLiteral("closed")}, P::ExactPhrase, false, false);
    EXPECT_EQ(marks(*first), QList<Range> {Range(10, 3)});
    EXPECT_TRUE(first->didApplySearchHighlighting());
    // Another item's text: marked when it is attached.
    first->setBinderDocuments({item(QStringLiteral("Other scene"))});
    search({QStringLiteral("of")}, P::ExactPhrase);
    // No search is posted from here on; attaching an item is enough to apply the current
    // parameters. The sample has no "of", and its earlier mark on "day" must not come back either.
    first->setBinderDocuments({item(QStringLiteral("Scene"))});
    EXPECT_TRUE(marks(*first).isEmpty());
    first->setBinderDocuments({item(QStringLiteral("Other scene"))});
    // In "Nothing of it." the "of" starts at 8.
    EXPECT_EQ(marks(*first), QList<Range> {Range(8, 2)});
}

TEST_F(SearchMarks, MarkingLeavesTextUndoAndChangeStateAlone)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene"));
    first->setBinderDocuments({scene});
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
    // A copy taken before the search, with attributes as well as characters, so a mark written
    // into the storage as formatting would show up as a difference.
    const platform::AttributedString before(*storage);
    platform::UndoManager* undo = document->undoManagerForBinderDocument(scene);
    // Compared with its value after the search rather than with false, so the check does not
    // depend on whether opening the project already counts as a change.
    const bool changed = document->hasChanges();
    search({QStringLiteral("the")}, PLMSearchParameters::ExactPhrase);
    ASSERT_EQ(marks(*first).size(), 4);
    EXPECT_EQ(platform::AttributedString(*storage), before);
    // The item may have no undo manager yet; that counts as nothing to undo.
    EXPECT_FALSE(undo && undo->canUndo());
    EXPECT_EQ(document->hasChanges(), changed);
    // A new search takes the old marks away first.
    search({QStringLiteral("closed")}, PLMSearchParameters::ExactPhrase);
    EXPECT_EQ(marks(*first), QList<Range> {Range(26, 6)});
}

TEST_F(SearchMarks, AnEditClearsTheMarksInEveryPaneShowingTheItemOnlyWhenSoSet)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene"));
    for (const bool removeOnEdit : {false, true}) {
        SCOPED_TRACE(removeOnEdit);
        ScopedDefault remove(PLMRemoveSearchHighlightsOnEdit, removeOnEdit);
        // Both panes show the same item, but each has its own layout manager to be marked and
        // cleared. The edit is made in the first alone, and the second has to follow it.
        first->setBinderDocuments({scene});
        second->setBinderDocuments({scene});
        search({QStringLiteral("day")}, PLMSearchParameters::ExactPhrase);
        ASSERT_FALSE(marks(*first).isEmpty());
        ASSERT_FALSE(marks(*second).isEmpty());
        JXBaseTextView* view = first->textView();
        view->setSelectedRange(Range(0, 0));
        // Typed through the view at the very start, outside the mark. It shifts "day" from 10 to
        // 11, which is why the checks below ask only whether marks are left and not where.
        view->insertText(QStringLiteral("X"));
        EXPECT_EQ(marks(*first).isEmpty(), removeOnEdit);
        EXPECT_EQ(marks(*second).isEmpty(), removeOnEdit);
        EXPECT_EQ(first->didApplySearchHighlighting(), !removeOnEdit);
        EXPECT_EQ(second->didApplySearchHighlighting(), !removeOnEdit);
    }
}

TEST_F(SearchMarks, ALightEditorInADarkWindowTakesTheLightColours)
{
    ScopedDefault plain(PLMSearchHighlightColor, platform::UserDefaults::encodeColor(QColor(110, 110, 110)));
    // The light variant of a colour lives under the same key with "Light" added. The two values
    // differ clearly, so the colour found tells which key was read.
    ScopedDefault light(
        PLMSearchHighlightColor + QStringLiteral("Light"), platform::UserDefaults::encodeColor(QColor(255, 242, 84)));
    // Answers for the whole program, not just for this fixture, so it has to be taken out again at
    // the end.
    platform::NamedColorCatalog::setDarkAppearanceTest([] { return true; });
    for (const bool lightEditor : {false, true}) {
        SCOPED_TRACE(lightEditor);
        ScopedDefault option(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), lightEditor);
        first->setBinderDocuments({item(QStringLiteral("Scene"))});
        search({QStringLiteral("day")}, PLMSearchParameters::ExactPhrase);
        QColor color;
        ASSERT_EQ(marks(*first, &color).size(), 1);
        EXPECT_EQ(color, lightEditor ? QColor(255, 242, 84) : QColor(110, 110, 110));
    }
    // New colours reach the marks at once, and so does the option.
    {
        ScopedDefault option(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), true);
        search({QStringLiteral("day")}, PLMSearchParameters::ExactPhrase);
        // Changed while the mark is standing and with no new search after it: the mark has to stay
        // and turn from the light colour to the plain one by itself.
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
        QColor plainColor;
        ASSERT_EQ(marks(*first, &plainColor).size(), 1);
        EXPECT_EQ(plainColor, QColor(110, 110, 110));
        // The option is off by now, so the plain key is the one in use, and a change to it has to
        // show.
        platform::UserDefaults::standard().setColor(PLMSearchHighlightColor, QColor(10, 20, 30));
        QColor color;
        ASSERT_EQ(marks(*first, &color).size(), 1);
        EXPECT_EQ(color, QColor(10, 20, 30));
    }
    platform::NamedColorCatalog::setDarkAppearanceTest(nullptr);
}

TEST_F(SearchMarks, APDFMadeByLibreOfficeGetsOneHighlightedSelectionPerMatch)
{
    REQUIRE_TOOL("soffice");
    const QString source = pathFor(QStringLiteral("leaflet.txt"));
    QFile text(source);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Three matches when case is ignored, "Apples", "apple" and "APPLE", each on a line of its
    // own. Only the last matches "APPLE" with case.
    text.write("Apples and pears.\nThe apple tree.\nAn APPLE a day.\n");
    text.close();
    const QString output = pathFor(QStringLiteral("converted"));
    QDir().mkpath(output);
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(source, QStringLiteral("pdf"), output);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    // QFile::copy does not create folders, so the item's folder has to exist first. The file must
    // also be in place before the leaflet is attached below.
    QDir().mkpath(pdfFolder);
    ASSERT_TRUE(QFile::copy(
        QDir(output).filePath(QStringLiteral("leaflet.pdf")), QDir(pdfFolder).filePath(QStringLiteral("content.pdf"))));

    ScopedDefault plain(PLMSearchHighlightColor, platform::UserDefaults::encodeColor(QColor(250, 240, 80)));
    ScopedDefault light(
        PLMSearchHighlightColor + QStringLiteral("Light"), platform::UserDefaults::encodeColor(QColor(255, 0, 0)));
    // The light editor is switched on and its colour is red, yet the selections are expected in
    // the plain yellow: the option does not apply to a shown PDF.
    ScopedDefault option(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), true);
    platform::NamedColorCatalog::setDarkAppearanceTest([] { return true; });
    // Set without posting a search, so the selections checked below come from attaching the
    // leaflet.
    results.parameters.searchPhrases = {QStringLiteral("apple")};
    first->setBinderDocuments({item(QStringLiteral("Leaflet"))});
    PLMMediaPDFViewing* pdf = first->mediaController()->pdfView();
    ASSERT_TRUE(pdf && pdf->document());
    const QList<platform::PDFSelection> selections = pdf->highlightedSelections();
    ASSERT_EQ(selections.size(), 3);
    for (const platform::PDFSelection& selection : selections) {
        EXPECT_EQ(selection.color, QColor(250, 240, 80));
        // One rectangle per match, as no match runs over a line end.
        EXPECT_EQ(selection.bounds.size(), 1);
    }
    // The text path's flag is not the PDF's.
    EXPECT_FALSE(first->didApplySearchHighlighting());
    // A new search replaces them; a case-sensitive one finds only the capitals.
    search({QStringLiteral("APPLE")}, PLMSearchParameters::ExactPhrase, true);
    EXPECT_EQ(pdf->highlightedSelections().size(), 1);
    platform::NamedColorCatalog::setDarkAppearanceTest(nullptr);
}

// On a real display (xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set): the editor in a dark
// window with and without the light-editor option, and the marks of a search in a joined text.
TEST_F(SearchMarks, ScreenshotsOfTheEditorInADarkWindow)
{
    REQUIRE_DISPLAY_RUN();
    const QDir folder(testtools::screenshotFolder());
    auto colour
        = [](double r, double g, double b) { return platform::UserDefaults::encodeColor(QColor::fromRgbF(r, g, b)); };
    // The registered defaults' dark values under the plain keys, their light values under the light keys.
    ScopedDefault background(QStringLiteral("PLMTextBackgroundColor"), colour(0.18, 0.18, 0.18));
    ScopedDefault backgroundLight(QStringLiteral("PLMTextBackgroundColorLight"), colour(1, 1, 1));
    ScopedDefault override(QStringLiteral("PLMDarkModeShouldOverrideTextColor"), true);
    ScopedDefault text(QStringLiteral("PLMDarkModeTextColor"), colour(0.85, 0.85, 0.85));
    ScopedDefault overrideType(QStringLiteral("PLMDarkModeTextOverrideType"), 1);
    ScopedDefault caret(QStringLiteral("PLMInsertionPointColor"), colour(0.9, 0.9, 0.9));
    ScopedDefault caretLight(QStringLiteral("PLMInsertionPointColorLight"), colour(0, 0, 0));
    ScopedDefault highlight(PLMSearchHighlightColor, colour(0.43, 0.43, 0.43));
    ScopedDefault highlightLight(PLMSearchHighlightColor + QStringLiteral("Light"), colour(1.0, 0.95, 0.33));
    ScopedDefault underline(PLMSearchUnderlineColor, colour(0.3, 0.3, 0.3));
    ScopedDefault underlineLight(PLMSearchUnderlineColor + QStringLiteral("Light"), colour(0.87, 0.7, 0.0));

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the pane's view a child of host, which is undone at the end of the test.
    layout->addWidget(first->view());
    host.resize(720, 460);
    // The palette belongs to the whole application, so the old one is kept to be put back after
    // the last picture.
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Button, QColor(55, 55, 55));
    dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    QApplication::setPalette(dark);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto shoot = [&](const QString& name) {
        // Lets the event loop run so that pending layout and painting are done before the picture
        // is taken.
        QTest::qWait(300);
        EXPECT_TRUE(host.grab().save(folder.filePath(name)));
    };
    ASSERT_TRUE(platform::NamedColorCatalog::usesDarkAppearance());
    {
        ScopedDefault option(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
        first->setBinderDocuments({item(QStringLiteral("Long scene"))});
        search({QStringLiteral("the")}, PLMSearchParameters::WholeWord);
        EXPECT_FALSE(first->writingTextEditor()->usesLightSuffixInColorAppearancePreferences());
        shoot(QStringLiteral("editor-dark.png"));
    }
    {
        ScopedDefault option(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), true);
        search({QStringLiteral("the")}, PLMSearchParameters::WholeWord);
        EXPECT_TRUE(first->writingTextEditor()->usesLightSuffixInColorAppearancePreferences());
        shoot(QStringLiteral("editor-dark-light-editor.png"));
        // Switches to the joined text of three items. It loads while the event loop runs, so the
        // search has to wait for the end of loading; an earlier one could meet an incomplete text.
        first->setEditorGroupsViewMode(1);
        first->setBinderDocuments(
            {item(QStringLiteral("Scene")), item(QStringLiteral("Other scene")), item(QStringLiteral("Long scene"))});
        first->setEditorViewMode(1);
        ASSERT_TRUE(editorpanetest::waitFor([this] { return !first->isLoadingAggregateText(); }));
        search({QStringLiteral("the"), QStringLiteral("of")}, PLMSearchParameters::AnyWord);
        // The long scene's repeated sentence alone has four times "the" in each of its six copies,
        // 24 in all, so more than ten shows that the marks reach well into the joined text.
        EXPECT_GT(marks(*first).size(), 10);
        shoot(QStringLiteral("joined-text-marks.png"));
    }
    QApplication::setPalette(before);
    layout->removeWidget(first->view());
    // host is destroyed when this body ends and deletes its children with it, while the pane lives
    // until TearDown. Taking the view out of the layout does not change its parent, so that is
    // cleared separately.
    first->view()->setParent(nullptr);
}
