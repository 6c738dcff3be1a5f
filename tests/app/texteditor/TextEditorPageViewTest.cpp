// The layout side of the text editor: switching between the continuous text and pages keeps what the user had
// (selection, typing attributes, zoom, editability, the settings of the whole text and the undo history),
// page navigation refuses pages that do not exist, margins and the fixed-width column keep their size on
// screen at any zoom, and line numbers stay when the text view's own command hides the ruler.
#include "app/document/PLMMainDocument.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/TextContainer.h"

#include "support/ExternalTool.h"
#include "support/HyphenatedText.h"
#include "support/RangePrinting.h"
#include "support/ShippedTestFont.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Notes each key before writing it, and the destructor takes them all out again. It removes rather
// than restores, so a value stored under the same key before the test is gone afterwards.
struct PageViewDefaultsGuard {
    QStringList keys;
    void set(const QString& key, const QVariant& value)
    {
        keys.append(key);
        platform::UserDefaults::standard().setObject(key, value);
    }
    ~PageViewDefaultsGuard()
    {
        for (const QString& key : keys)
            platform::UserDefaults::standard().removeObject(key);
    }
};

// The owner passes the text view's ruler question on, as the editor pane does.
class PageViewOwner : public PLMTextEditorControllerDelegate {
public:
    // Set in SetUp before the editor gets this delegate; the ruler callback uses it without a null
    // check.
    PLMTextEditorController* editor = nullptr;
    int pageModeChanges = 0;
    std::optional<bool> textViewShouldHideRuler(ZRTTextView& view) override
    {
        return editor->mainTextViewShouldHideRuler(view);
    }
    void textEditorControllerDidChangePageLayoutMode(PLMTextEditorController&) override { ++pageModeChanges; }
};

// The number is filled in before the repetition, so a paragraph is the same sentence six times on
// one line: for the first, 6 × 55 characters plus the line break make 331. Equal counts give equal
// text, which lets a test call this again to compare with the original.
QString riverParagraphs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Paragraph %1 tells of the river and the town beside it. ").arg(i + 1).repeated(6)
            + QLatin1Char('\n');
    return text;
}

// Joins one editor to a long text through the editor's own layout manager, and records what leaves
// the editor: beeps, stored text settings and page mode changes. No project is attached until a
// test calls useProject().
class TextEditorPageView : public ::testing::Test {
public:
    void SetUp() override
    {
        beeps = 0;
        // The handler captures the fixture, so the previous one is kept here and has to be put
        // back before the fixture goes.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        owner.editor = &editor;
        editor.setTextDelegate(&owner);
        // Keeps the last settings the editor handed out for storing; the tests read them to see
        // that a choice is remembered and not only shown.
        editor.setTextSettingsDidChangeHandler([this](const PLMTextEditorTextSettings& s) { stored = s; });
        storage->addLayoutManager(editor.sharedLayoutManager());
        editor.textView()->setEditable(true);
        editor.textView()->setSelectable(true);
        editor.textScrollView()->resize(700, 500);
        editor.textScrollView()->show();
    }
    void TearDown() override
    {
        // The storage member is destroyed before the editor, so the two are parted while both
        // still exist.
        storage->removeLayoutManager(editor.layoutManager());
        platform::setBeepHandler(previousBeep);
    }
    // The direction is set before the editor takes the project, so the editor starts out in it
    // instead of turning later.
    void useProject(bool vertical)
    {
        document.setUsesVerticalTextLayout(vertical);
        editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    }

    // Declared before the editor and so destroyed after it: a test may leave the project attached
    // when it ends.
    PLMMainDocument document;
    PLMTextEditorController editor;
    PageViewOwner owner;
    std::shared_ptr<JXTextStorage> storage
        = std::make_shared<JXTextStorage>(platform::AttributedString(riverParagraphs(120)));
    PLMTextEditorTextSettings stored;
    // Declared after the editor and the stored settings, so it is destroyed first, and an update
    // set off by removing a key still finds them alive.
    PageViewDefaultsGuard defaults;
    int beeps = 0;
    std::function<void()> previousBeep;
};

} // namespace

TEST_F(TextEditorPageView, SwitchingKeepsWhatTheUserHad)
{
    PLMTextView* textView = editor.textView();
    textView->setHighlightsCurrentLine(true);
    textView->setAutoCapitalizesSentences(false);
    editor.setUsesTypewriterScrolling(true);
    ASSERT_TRUE(textView->usesTypewriterScrolling());
    // The tag is a percentage: 150 becomes the scale factor 1.5 checked after each switch.
    editor.scaleTextViewWithTag(150);
    // An edit with an undo step, then a selection and typing attributes of their own.
    textView->setSelectedRange(Range(0, 0));
    // Nine characters, "Paragraph", become the seven of "CHAPTER". This is the single undo step
    // that has to survive both switches.
    ASSERT_TRUE(textView->replaceCharactersWithUserAction(Range(0, 9), platform::AttributedString("CHAPTER")));
    const QString edited = storage->string();
    // Characters 120 to 126 lie inside the first paragraph, which is 329 characters long after the
    // edit.
    const Range selection(120, 7);
    textView->setSelectedRange(selection);
    platform::Attributes typing = textView->typingAttributes();
    typing.insert(platform::ForegroundColorAttributeName, QColor(Qt::darkGreen));
    // Set last, so no later step before the switch can replace them. The text was built without
    // attributes, so dark green can only come from here.
    textView->setTypingAttributes(typing);
    // QPointer turns null when the widget is destroyed, which shows the moment the old view goes.
    // The plain pointer beside it does not, so after the switch the view is asked from the editor
    // each time.
    QPointer<QWidget> oldView = textView;

    editor.setHasMultiplePages(true);
    ASSERT_NE(editor.pageLayoutView(), nullptr);
    EXPECT_EQ(editor.textScrollView()->documentView(), editor.pageLayoutView());
    EXPECT_TRUE(editor.textView()->isPage());
    EXPECT_EQ(editor.firstTextView(), editor.textView());
    EXPECT_GT(editor.pageLayoutView()->realPageCount(), 1u);
    EXPECT_EQ(editor.textView()->selectedRange(), selection);
    EXPECT_EQ(editor.textView()->typingAttributes().value(platform::ForegroundColorAttributeName),
        QVariant(QColor(Qt::darkGreen)));
    EXPECT_TRUE(editor.textView()->isEditable());
    EXPECT_TRUE(editor.textView()->highlightsCurrentLine());
    EXPECT_FALSE(editor.textView()->autoCapitalizesSentences());
    EXPECT_EQ(editor.textScaleFactor(), 1.5);
    EXPECT_FALSE(editor.textView()->usesTypewriterScrolling()) << "pages never scroll like a typewriter";
    // The editor keeps the user's choice while the page's text view has it off; that is what lets
    // it return with the continuous text.
    EXPECT_TRUE(editor.usesTypewriterScrolling());
    EXPECT_TRUE(stored.wrapsToPage);
    EXPECT_TRUE(editor.nextPageButton()->isVisibleTo(nullptr) || !editor.nextPageButton()->isHidden());
    EXPECT_EQ(owner.pageModeChanges, 1);
    // The replaced view goes a pass later, not at once.
    EXPECT_FALSE(oldView.isNull());
    // The old view is destroyed in this pass, and textView must not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(oldView.isNull());

    // The undo history of the text survives: undo after the switch restores the text.
    platform::UndoManager* undo = editor.textView()->undoManager();
    // Asked of the new view, though the edit was made in the old one: the history has to belong to
    // something that outlives the view.
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(storage->string(), riverParagraphs(120));
    undo->redo();
    EXPECT_EQ(storage->string(), edited);

    // Undo and redo selected what they changed: that selection is the one to keep now.
    const Range inPages = editor.textView()->selectedRange();
    editor.setHasMultiplePages(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.pageLayoutView(), nullptr);
    EXPECT_EQ(editor.textScrollView()->documentView(), editor.textView());
    EXPECT_FALSE(editor.textView()->isPage());
    EXPECT_EQ(editor.textView()->selectedRange(), inPages);
    EXPECT_TRUE(editor.textView()->usesTypewriterScrolling()) << "typewriter scrolling comes back";
    EXPECT_TRUE(editor.textView()->highlightsCurrentLine());
    EXPECT_EQ(editor.textView()->scaleFactor(), 1.5);
    EXPECT_FALSE(stored.wrapsToPage);
    EXPECT_TRUE(editor.nextPageButton()->isHidden());
    // The redo above put the step back on the undo side, so the same edit can be undone once more
    // after the second switch.
    ASSERT_TRUE(editor.textView()->undoManager()->canUndo());
    editor.textView()->undoManager()->undo();
    EXPECT_EQ(storage->string(), riverParagraphs(120));
}

TEST_F(TextEditorPageView, PageNavigationRefusesPagesThatDoNotExist)
{
    // Both calls have to be refused without a page view to work on, one beep each.
    editor.scrollToNextPage();
    editor.goToPage(1);
    EXPECT_EQ(beeps, 2) << "no pages outside page view";
    editor.setHasMultiplePages(true);
    JXPageLayoutView& pages = *editor.pageLayoutView();
    // Without the full layout the page count could still grow, and count + 1 might become a real
    // page.
    pages.ensureLayoutForAll();
    const qint64 count = qint64(pages.realPageCount());
    ASSERT_GT(count, 3);
    beeps = 0;
    // Pages count from 1, so 0 and -1 lie before the first and count + 1 just after the last. The
    // last page itself is accepted below.
    for (qint64 page : {qint64(0), qint64(-1), count + 1})
        editor.goToPage(page);
    EXPECT_EQ(beeps, 3);
    editor.goToPage(count);
    editor.goToPage(3);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(pages.visiblePageRange().location, 3);
    editor.scrollToNextPage();
    // Only forward movement is required, not a step of exactly one page, since how many pages fit
    // in view depends on the window.
    EXPECT_GT(pages.visiblePageRange().location, 3);
}

TEST_F(TextEditorPageView, VerticalTextSwapsNextAndPreviousPage)
{
    useProject(true);
    editor.setHasMultiplePages(true);
    JXPageLayoutView& pages = *editor.pageLayoutView();
    // Orientation 1 is vertical text; the project was attached before the pages were made, so they
    // start out in it.
    EXPECT_EQ(pages.layoutOrientation(), 1);
    pages.ensureLayoutForAll();
    ASSERT_GT(pages.realPageCount(), 4u);
    editor.goToPage(3);
    // Read back from the view instead of taken as 3, so the comparisons start from what is really
    // in view.
    const qint64 before = pages.visiblePageRange().location;
    editor.scrollToNextPage();
    EXPECT_LT(pages.visiblePageRange().location, before) << "next goes the way vertical pages run";
    editor.scrollToPreviousPage();
    editor.scrollToPreviousPage();
    // At least the starting page: with 3 before, one step down and two steps up must end on 3 or
    // later.
    EXPECT_GT(pages.visiblePageRange().location, before - 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditorPageView, MarginsAndFixedWidthKeepTheirSizeOnScreen)
{
    defaults.set(PLMEditorTextMarginWidth, 100.0);
    defaults.set(PLMEditorTextMarginHeight, 50.0);
    // The preference holds sizes on screen, while the inset is measured before zoom: at 2.0, 100 ×
    // 50 becomes 50 × 25.
    editor.rescaleTextViewWithNewScaleFactor(2.0);
    EXPECT_EQ(editor.textView()->textContainerInset(), QSizeF(50, 25));
    // The minimal inset ignores both the preference and the zoom, which is still 2.0 here.
    editor.setUsesMinimalTextContainInset(true);
    EXPECT_EQ(editor.textView()->textContainerInset(), QSizeF(8, 6));
    editor.setUsesMinimalTextContainInset(false);

    // (desired width, zoom) -> fixed document width; never below 300.
    defaults.set(PLMEditorUsesFixedWidth, true);
    PLMTextEditorScrollView& scroll = *editor.textScrollView();
    // The column is the desired width times the zoom, with a floor: 200 × 1 is lifted to 300, 400
    // × 2 gives 800, and 450 × 1 stays 450.
    for (const auto& [desired, zoom, width] :
        {std::tuple {200.0, 1.0, 300.0}, {400.0, 2.0, 800.0}, {450.0, 1.0, 450.0}}) {
        defaults.set(PLMDesiredEditorWidth, desired);
        editor.rescaleTextViewWithNewScaleFactor(zoom);
        EXPECT_TRUE(scroll.usesFixedDocumentWidth());
        EXPECT_EQ(scroll.fixedDocumentWidth(), width) << desired << " at " << zoom;
    }
    defaults.set(PLMEditorUsesFixedWidth, false);
    editor.updateFixedWidthSetting();
    EXPECT_FALSE(scroll.usesFixedDocumentWidth());

    useProject(true);
    editor.rescaleTextViewWithNewScaleFactor(2.0);
    // The same 100 × 50 at zoom 2.0 as at the start, with width and height exchanged.
    EXPECT_EQ(editor.textView()->textContainerInset(), QSizeF(25, 50)) << "vertical text turns the margins";
}

TEST_F(TextEditorPageView, LineNumbersOutliveTheRulerCommand)
{
    // An interval that is not supported falls back to 1, numbering each line; 5 is accepted below.
    for (quint64 interval : {2u, 3u, 10u, 0u}) {
        editor.setLineNumberingInterval(interval);
        EXPECT_EQ(editor.lineNumberingInterval(), 1u) << interval;
    }
    editor.setLineNumberingInterval(5);
    EXPECT_EQ(stored.lineNumberingInterval, 5u);

    // The two rulers share the scroll view: the formatting ruler is the horizontal one, the line
    // numbers the vertical one.
    editor.setRulerVisible(true);
    editor.setShowsLineNumberingRuler(true);
    PLMTextEditorScrollView& scroll = *editor.textScrollView();
    ASSERT_NE(editor.lineNumberingRulerView(), nullptr);
    EXPECT_EQ(editor.lineNumberingRulerView()->lineNumberingInterval(), 5);
    EXPECT_TRUE(scroll.hasHorizontalRuler());
    EXPECT_TRUE(scroll.hasVerticalRuler());
    EXPECT_TRUE(editor.isRulerVisible());

    // The text view's own command hides only the formatting ruler; the choice is stored.
    editor.firstTextView()->toggleRuler();
    EXPECT_FALSE(scroll.hasHorizontalRuler());
    EXPECT_TRUE(scroll.hasVerticalRuler());
    // The scroll view's switch covers both rulers, so it has to stay on for the line numbers
    // although the formatting ruler is hidden.
    EXPECT_TRUE(scroll.rulersVisible());
    EXPECT_NE(editor.lineNumberingRulerView(), nullptr);
    EXPECT_FALSE(editor.isRulerVisible());
    EXPECT_FALSE(editor.showsRegularRuler());
    EXPECT_FALSE(stored.rulerVisible);
    EXPECT_TRUE(stored.showsLineNumbers);

    // No line numbers on pages; they come back with the text.
    editor.setHasMultiplePages(true);
    EXPECT_EQ(editor.lineNumberingRulerView(), nullptr);
    editor.setHasMultiplePages(false);
    ASSERT_NE(editor.lineNumberingRulerView(), nullptr);
    // Each switch makes a new text view, so the ruler must be tied to the current one and not to
    // the view that was replaced.
    EXPECT_EQ(editor.lineNumberingRulerView()->clientTextView(), editor.textView());
    EXPECT_FALSE(scroll.hasHorizontalRuler());

    editor.setShowsLineNumberingRuler(false);
    EXPECT_EQ(editor.lineNumberingRulerView(), nullptr);
    EXPECT_FALSE(scroll.rulersVisible()) << "with the formatting ruler off nothing is left";
    // 1, 2 and 3 name their units; the values outside that range, negative ones too, fall back to
    // centimetres.
    for (const auto& [value, units] : {std::pair {1, "Inches"}, {2, "Picas"}, {3, "Points"}, {0, "Centimeters"},
             {4, "Centimeters"}, {-7, "Centimeters"}})
        EXPECT_EQ(PLMTextEditorController::rulerUnitNameForPreferenceValue(value), QString::fromLatin1(units));
}

// A 30-page text as facing pages, then as text with every fifth line numbered, in a window. With
// PLM_SCREENSHOT_DIR set the two views are saved there as pictures to look at (run under Xvfb with
// QT_QPA_PLATFORM=xcb to see them as a desktop draws them).
TEST_F(TextEditorPageView, FacingPagesAndNumberedLinesInAWindow)
{
    // Replaces the fixture's 120 paragraphs in the storage that is already attached, so the layout
    // follows without being joined again.
    storage->replaceCharacters(Range(0, storage->length()), riverParagraphs(420));
    QWidget window;
    window.resize(1300, 900);
    editor.textScrollView()->setParent(&window);
    editor.textScrollView()->setGeometry(0, 0, 1300, 900);
    window.show();
    // Geometry and visible pages are only meaningful once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString pictures = qEnvironmentVariable("PLM_SCREENSHOT_DIR");

    editor.setUsesFacingPages(true);
    editor.setHasMultiplePages(true);
    JXPageLayoutView& pages = *editor.pageLayoutView();
    pages.ensureLayoutForAll();
    EXPECT_GE(pages.realPageCount(), 30u);
    EXPECT_TRUE(pages.usesFacingPages());
    const QList<platform::TextView*> views = pages.textViews();
    ASSERT_GE(views.size(), 3);
    EXPECT_EQ(views.at(0)->y(), views.at(1)->y()) << "the first two pages face each other";
    EXPECT_LT(views.at(0)->x(), views.at(1)->x());
    EXPECT_GT(views.at(2)->y(), views.at(1)->y()) << "the next spread stands below";
    editor.goToPage(5);
    QTest::qWait(50);
    if (!pictures.isEmpty())
        window.grab().save(QDir(pictures).filePath(QStringLiteral("facing-pages.png")));
    // Zoomed out, the same spreads smaller: more of them in view, the page the user was on still there.
    editor.scaleTextViewWithTag(60);
    QTest::qWait(50);
    // On pages the zoom is the page view's magnification, so the tag 60 shows up here as 0.6.
    EXPECT_EQ(pages.magnification(), 0.6);
    EXPECT_GE(pages.visiblePageRange().length, 4);
    EXPECT_LE(pages.visiblePageRange().location, 5);
    // Location plus length minus one is the last page in view: location 3 and length 4 cover pages
    // 3 to 6, which include page 5.
    EXPECT_GE(pages.visiblePageRange().location + pages.visiblePageRange().length - 1, 5);
    if (!pictures.isEmpty())
        window.grab().save(QDir(pictures).filePath(QStringLiteral("facing-pages-60.png")));
    editor.scaleTextViewWithTag(100);

    // The page view goes with this switch, so pages and views must not be used below.
    editor.setHasMultiplePages(false);
    editor.setLineNumberingInterval(5);
    editor.setShowsLineNumberingRuler(true);
    QTest::qWait(50);
    JXLineNumberingRulerView* numbers = editor.lineNumberingRulerView();
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(numbers->isVisible());
    const QList<JXLineNumberingRulerView::Label> labels = numbers->visibleLabels();
    // Needed because the loop over the labels would pass without checking anything if there were
    // none.
    ASSERT_FALSE(labels.isEmpty());
    for (const JXLineNumberingRulerView::Label& label : labels)
        EXPECT_EQ(label.number % 5, 0) << label.number;
    if (!pictures.isEmpty())
        window.grab().save(QDir(pictures).filePath(QStringLiteral("numbered-lines.png")));
    // A Qt parent deletes its children, so the scroll view, which belongs to the editor, has to
    // leave the window before the window is destroyed.
    editor.textScrollView()->setParent(nullptr);
}

// The pages (and the continuous text, on the same layout) hyphenate while the preference is on: lines break
// inside words, and the text stays as it was.
TEST_F(TextEditorPageView, PagesAreHyphenatedWhileThePreferenceIsOn)
{
    if (!hyphenatedtext::dictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";
    // The preference is off before the project is attached, so the first count is made without
    // hyphenation whatever the default is.
    defaults.set(QStringLiteral("PLMUseHyphenation"), false);
    useProject(false);
    platform::LayoutHyphenation::setLanguage(*editor.layoutManager(), hyphenatedtext::dictionaryLanguage());
    const QString prose = hyphenatedtext::prose(8);
    storage->setAttributedString(
        platform::AttributedString(prose, {{platform::FontAttributeName, testfonts::shippedFont(12)}}));
    editor.setHasMultiplePages(true);
    ASSERT_NE(editor.pageLayoutView(), nullptr);
    // The count below goes through the editor's layout manager, and this shows that the pages are
    // laid out by the same one.
    ASSERT_EQ(editor.pageLayoutView()->layoutManager(), editor.layoutManager());

    // Counts the lines whose last character and the one after it are both letters: "riv" and "er"
    // on two lines count, a break after a space or a written hyphen does not. The tests on the
    // range come first because the last line has no next character and an empty line has no last
    // one.
    auto linesBrokenInsideWords = [&] {
        int count = 0;
        editor.layoutManager()->enumerateLineFragmentsForGlyphRange(platform::Range(0, prose.size()),
            [&](QRectF, QRectF, platform::TextContainer&, platform::Range range, bool&) {
                count += range.max() < prose.size() && range.length > 0 && prose.at(range.max() - 1).isLetter()
                    && prose.at(range.max()).isLetter();
            });
        return count;
    };
    EXPECT_EQ(platform::LayoutHyphenation::factor(*editor.layoutManager()), 0.0f);
    EXPECT_EQ(linesBrokenInsideWords(), 0);

    defaults.set(QStringLiteral("PLMUseHyphenation"), true);
    EXPECT_DOUBLE_EQ(document.hyphenationFactor(), 0.9);
    EXPECT_FLOAT_EQ(platform::LayoutHyphenation::factor(*editor.layoutManager()), 0.9f);
    EXPECT_GT(linesBrokenInsideWords(), 3);
    // The hyphens belong to the layout alone; the stored text gains no characters.
    EXPECT_EQ(storage->string(), prose);

    defaults.set(QStringLiteral("PLMUseHyphenation"), false);
    EXPECT_EQ(platform::LayoutHyphenation::factor(*editor.layoutManager()), 0.0f);
    EXPECT_EQ(linesBrokenInsideWords(), 0);
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
}
