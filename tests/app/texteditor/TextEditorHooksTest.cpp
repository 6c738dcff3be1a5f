// The text editor's answers to its owner's text view: joined text keeps its titles and separators, Return and
// Tab in a title go into the text, selections at a document's end are adjusted, title sizes follow the binder
// level, links open only where a writer expects, media time stamps on Tab.
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include "support/RangePrinting.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// An owner that forwards the text view's questions to the text editor, as every owner does.
class ForwardingOwner : public PLMTextEditorControllerDelegate {
public:
    // Has to be set before the text view calls back, because the forwarding methods use it without
    // a null check.
    PLMTextEditorController* editor = nullptr;
    // Empty stands for an owner that has no playback time to give, which is different from an
    // owner that answers with some text.
    std::optional<QString> mediaTime;

    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>& ranges, const std::optional<QStringList>& strings) override
    {
        // The view argument is dropped here; the editor gets just the ranges and strings, and its
        // answer goes back unchanged, including an empty optional.
        return editor->mainTextViewShouldChangeTextInRanges_replacementStrings(ranges, strings);
    }
    std::optional<QList<Range>> textViewWillChangeSelection(
        platform::TextView& view, const QList<Range>& oldRanges, const QList<Range>& newRanges) override
    {
        return editor->textView_willChangeSelectionFromCharacterRanges_toCharacterRanges(view, oldRanges, newRanges);
    }
    std::optional<QString> mediaPlaybackTimeForInsertionIntoTextEditorController_format(
        PLMTextEditorController&, const QString&) override
    {
        // The requested format is ignored, so expected strings contain the time exactly as the
        // test set it.
        return mediaTime;
    }
};

// Joins three short documents with titles in one aggregate storage and lays them out in a real
// editor view. Key presses and selection changes then travel from the view through the owner to
// the editor, and their effect is read back from both the aggregate and the single documents.
class TextEditorHooks : public ::testing::Test {
public:
    void SetUp() override
    {
        owner.editor = &editor;
        editor.setTextDelegate(&owner);
        for (const char* text : {"Alpha text.", "Beta text.", "Gamma text."}) {
            JXTextComponent component;
            component.text = std::make_shared<JXTextStorage>(platform::AttributedString(QString::fromLatin1(text)));
            // The first word of the text names the title: "Alpha text." gives "Title of Alpha".
            component.title = QStringLiteral("Title of ") + QString::fromLatin1(text).section(u' ', 0, 0);
            // The same storage pointer goes into both lists, so what reaches a document through
            // the joined text can be read from here.
            documents.append(component.text);
            components.append(component);
        }
        aggregate->setShowsTitles(true);
        aggregate->setComponents(components);
        // From here on the editor's view shows and edits the aggregate, which is why ranges given
        // to the view are positions in the joined text.
        aggregate->addLayoutManager(editor.sharedLayoutManager());
        view().setEditable(true);
        view().setSelectable(true);
        editor.textScrollView()->resize(500, 400);
        editor.textScrollView()->show();
        view().setFocus();
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the fixture gives up the aggregate before the
        // editor goes. The layout manager is therefore taken off while both still exist.
        aggregate->removeLayoutManager(editor.layoutManager());
        aggregate->setComponents({});
    }

    PLMTextView& view() { return *editor.textView(); }
    // The range covers the title's words without the newline that follows them; a test that wants
    // the newline too has to add 1 to the length.
    Range title(qsizetype index) const { return aggregate->rangeOfTitleForComponentAtIndex(index); }
    // The separator after the text is outside this range, so location plus length is the position
    // of the separator's newline.
    Range text(qsizetype index) const { return aggregate->rangeOfTextStorageForComponentAtIndex(index); }

    PLMTextEditorController editor;
    ForwardingOwner owner;
    std::shared_ptr<JXAggregateTextStorage> aggregate = std::make_shared<JXAggregateTextStorage>();
    JXTextComponentList components;
    QList<std::shared_ptr<platform::TextStorage>> documents;
};

} // namespace

// What typing does at each place of a joined text: (where the caret or selection is, what is typed) →
// whether the text changes, where the caret ends up.
TEST_F(TextEditorHooks, TitlesAndSeparatorsAreProtected)
{
    // Positions are given as functions because each case rebuilds the joined text, and a range
    // worked out beforehand would not follow edits that move the later documents.
    struct Case {
        const char* name;
        std::function<Range(TextEditorHooks&)> selection;
        std::function<void(PLMTextView&)> type;
        bool changes;
        // Called after the key press, so it sees the ranges as they are once the text has been
        // edited.
        std::function<Range(TextEditorHooks&)> caretAfter; // null: not checked
    };
    auto key = [](Qt::Key k) { return [k](PLMTextView& v) { QTest::keyClick(&v, k); }; };
    auto letter = [](PLMTextView& v) { QTest::keyClick(&v, Qt::Key_X); };
    // The cases pair what is allowed with what is refused: a letter may go into a title or a text,
    // but not over a separator. The selection across two texts starts after "Al" and ends after
    // "Be", so replacing it would remove the separator and the second title. For Return and Tab
    // the text stays equal while the caret moves to the start of that document's text.
    const QList<Case> cases = {
        {"Return in a title", [](auto& t) { return Range(t.title(1).location + 3, 0); }, key(Qt::Key_Return), false,
            [](auto& t) { return Range(t.text(1).location, 0); }},
        {"Tab in a title", [](auto& t) { return Range(t.title(2).location, 0); }, key(Qt::Key_Tab), false,
            [](auto& t) { return Range(t.text(2).location, 0); }},
        {"letter in a title", [](auto& t) { return Range(t.title(1).location + 1, 0); }, letter, true, nullptr},
        {"letter in a text", [](auto& t) { return Range(t.text(1).location + 2, 0); }, letter, true, nullptr},
        {"letter over a separator's newline", [](auto& t) { return Range(t.text(0).location + t.text(0).length, 1); },
            letter, false, nullptr},
        {"Backspace at a text's start", [](auto& t) { return Range(t.text(1).location, 0); }, key(Qt::Key_Backspace),
            false, nullptr},
        {"Delete at a text's end", [](auto& t) { return Range(t.text(0).location + t.text(0).length, 0); },
            key(Qt::Key_Delete), false, nullptr},
        {"selection across two texts replaced",
            [](auto& t) { return Range(t.text(0).location + 2, t.text(1).location + 2 - t.text(0).location - 2); },
            letter, false, nullptr},
        // The selection leaves the title's newline out: only the title's words go.
        {"a title selected with its newline deleted",
            [](auto& t) { return Range(t.title(2).location, t.title(2).length + 1); }, key(Qt::Key_Backspace), true,
            [](auto& t) { return Range(t.title(2).location, 0); }},
    };
    // Taken once before the loop, since some cases really change a document and the next one must
    // not start from that result.
    QStringList originalTexts;
    for (const auto& document : documents)
        originalTexts.append(document->string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same joined text.
        aggregate->removeLayoutManager(editor.layoutManager());
        // The documents leave the aggregate before they are rewritten, so the reset itself is not
        // an edit of the joined text.
        aggregate->setComponents({});
        for (qsizetype i = 0; i < documents.size(); ++i)
            documents[i]->setAttributedString(platform::AttributedString(originalTexts[i]));
        // The fixture's own list is used again, which brings back the first titles after a case
        // that edited one.
        aggregate->setComponents(components);
        aggregate->addLayoutManager(editor.sharedLayoutManager());
        // Read after the rebuild, so a difference later on comes from this case's selection and
        // typing.
        const QString before = aggregate->string();
        QStringList documentTexts;
        for (const auto& document : documents)
            documentTexts.append(document->string());
        // Setting the selection already runs the owner's selection callback, so the range in
        // effect when the key arrives may be smaller than the one asked for.
        view().setSelectedRange(c.selection(*this));
        c.type(view());
        EXPECT_EQ(aggregate->string() != before, c.changes) << aggregate->string().toStdString();
        // An equal joined string does not prove that each document kept its own part, so the
        // documents are compared one by one as well.
        if (!c.changes) {
            for (qsizetype i = 0; i < documents.size(); ++i)
                EXPECT_EQ(documents[i]->string(), documentTexts[i]);
        }
        if (c.caretAfter)
            EXPECT_EQ(view().selectedRange(), c.caretAfter(*this));
    }
}

TEST_F(TextEditorHooks, SelectionsAtADocumentsEndStayInsideIt)
{
    // The position just after the full stop of "Alpha text.", 11 characters after the text's
    // start, where the separator begins.
    const qsizetype end = text(0).location + text(0).length;
    // A click one past the text's end (on the separator) puts the caret at the text's end...
    view().setSelectedRange(Range(text(1).location - 1, 0));
    // The caret comes from just before the second text, not from the neighbouring position, so
    // this counts as a jump and is pulled back by one. Where the selection was before decides the
    // outcome, hence the explicit starting selection ahead of each check.
    view().setSelectedRange(Range(end + 1, 0));
    EXPECT_EQ(view().selectedRange(), Range(end, 0));
    // ... but stepping forward from the text's end goes past the separator into the next document.
    view().setSelectedRange(Range(end, 0));
    // Here the caret starts at the text's end. If this step were pulled back like the click, the
    // Right key could not leave the document.
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(view().selectedRange(),
        Range(aggregate->rangeOfEntireComponentAtIndex(0).location + aggregate->rangeOfEntireComponentAtIndex(0).length,
            0));
    // A mouse selection up to and with the newline after a text leaves the newline out...
    view().setSelectedRange(Range(text(0).location, 0));
    // The range asked for has 11 + 1 - 2 = 10 characters: "pha text." and the newline. The 9
    // without the newline are expected.
    view().setSelectedRange(Range(text(0).location + 2, end + 1 - text(0).location - 2));
    EXPECT_EQ(view().selectedRange(), Range(text(0).location + 2, end - text(0).location - 2));
    // ... while growing a selection one character at a time is not corrected.
    view().setSelectedRange(Range(text(0).location + 2, end - text(0).location - 2));
    // The same 10 characters as above, but the selection before had 9 from the same start. The
    // growth of one marks it as a step, and the newline stays selected.
    view().setSelectedRange(Range(text(0).location + 2, end + 1 - text(0).location - 2));
    EXPECT_EQ(view().selectedRange(), Range(text(0).location + 2, end + 1 - text(0).location - 2));
}

TEST(TextEditorTitleSizes, ShrinkByBinderLevelDownToTheirFloor)
{
    // These defaults are shared beyond this test, so both values are cleared at the end; left in
    // place, they would change title sizes elsewhere.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    PLMTextEditorController editor;
    struct Case {
        double reduction;
        double fontSize;
        double minimum;
        double expected; // for an item without a binder (level 2)
    };
    // Without a binder the level is 2: the font's size, unless the reduction is below 1.
    for (const Case& c : {Case {0.5, 24, 0, 0}, Case {2, 24, 0, 24}, Case {2, 24, 30, 30}, Case {3, 3, 2, 4}}) {
        // A reduction of 0.5 gives 0, whatever the font. With 2 the font's 24 is kept, until a
        // minimum of 30 raises it to 30. In the last case a font of 3 and a minimum of 2 still
        // give 4, so there is a floor above both.
        defaults.setObject(PLMPlumeningsTitleSizeReductionPerLevel, c.reduction);
        defaults.setObject(PLMPlumeningsTitlesMinimumSize, c.minimum);
        QFont font;
        font.setPointSizeF(c.fontSize);
        editor.setPlumeningsTitleFont(font);
        EXPECT_DOUBLE_EQ(editor.plumeningsTitleFontSizeForBinderDocument(nullptr), c.expected) << c.reduction;
    }
    editor.setPlumeningsTitleFont(std::nullopt);
    // The last case left a reduction of 3 and a minimum of 2, so this 0 comes from the missing
    // font: neither the minimum nor the floor lifts it.
    EXPECT_DOUBLE_EQ(editor.plumeningsTitleFontSizeForBinderDocument(nullptr), 0);
    defaults.setObject(PLMPlumeningsTitleSizeReductionPerLevel, QVariant());
    defaults.setObject(PLMPlumeningsTitlesMinimumSize, QVariant());
}

// Links: which open at once, which ask first, which stay closed.
class TextEditorLinks : public TemporaryFolderTest {
protected:
    // The base class goes first because it prepares the folder that the tests take their paths
    // from.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // Stands in for the system's opener: the address is recorded, true reports success, and no
        // browser or mail program starts.
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            asked.append(alert.informativeText);
            // The answer is read when the alert appears, so a test can change it between clicks
            // without installing a new presenter.
            return platform::Alert::Response {answer, false};
        });
    }
    void TearDown() override
    {
        // Both callbacks hold a pointer to this fixture and must be gone before it is destroyed.
        // The presenter found at the start is put back.
        platform::Workspace::setURLOpener(nullptr);
        platform::Alert::setPresenter(previousPresenter);
        TemporaryFolderTest::TearDown();
    }
    QList<QUrl> opened;
    QStringList asked;
    qint64 answer = platform::AlertSecondButtonReturn;
    platform::Alert::Presenter previousPresenter;
};

TEST_F(TextEditorLinks, OpenOnlyWhatAWriterExpectsAndAskForTheRest)
{
    const QString existing = pathFor(QStringLiteral("notes.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, as the link case depends on the file being there and not on its
    // contents.
    file.close();
    PLMTextEditorController editor;
    struct Case {
        // A variant, because a link may arrive as a URL, as plain text or as something that is no
        // link at all, such as the number 42.
        QVariant link;
        // Where no question is expected, this is the answer that would contradict the result:
        // https opens despite "cancel", and the missing file stays closed despite "open". An alert
        // that wrongly decided the matter would show up.
        qint64 answer;
        PLMLinkClickResult result;
        bool opened;
        bool asked;
    };
    using R = PLMLinkClickResult;
    const qint64 open = platform::AlertFirstButtonReturn;
    const qint64 cancel = platform::AlertSecondButtonReturn;
    // The smb and javascript links cover both ends of the question: cancelling gives NotHandled
    // and opens nothing, agreeing passes the address to the opener. Comment and binder links are
    // reported by their own results and do not reach the opener, even when the linked item does
    // not exist.
    const QList<Case> cases = {
        {QUrl(QStringLiteral("https://example.org/a")), cancel, R::OpenedOutside, true, false},
        {QStringLiteral("http://example.org"), cancel, R::OpenedOutside, true, false},
        {QUrl(QStringLiteral("mailto:someone@example.org")), cancel, R::OpenedOutside, true, false},
        {QUrl::fromLocalFile(existing), cancel, R::OpenedOutside, true, false},
        {QUrl::fromLocalFile(pathFor(QStringLiteral("missing.txt"))), open, R::NotHandled, false, false},
        {QUrl(QStringLiteral("x-plumener-item://ABC")), cancel, R::OpenedOutside, true, false},
        {QUrl(QStringLiteral("smb://server/share")), cancel, R::NotHandled, false, true},
        {QUrl(QStringLiteral("javascript:alert(1)")), open, R::OpenedOutside, true, true},
        {QStringLiteral("plumcmt://1234"), open, R::Comment, false, false},
        {QStringLiteral("plumlnk://0000-MISSING"), open, R::BinderItem, false, false},
        {QStringLiteral("no scheme at all"), open, R::NotHandled, false, false},
        {QVariant(42), open, R::NotHandled, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toString().toStdString());
        // Both lists keep growing from click to click, so they are emptied to show this case's
        // effect alone.
        opened.clear();
        asked.clear();
        answer = c.answer;
        // Filled with a document beforehand, so that null afterwards shows that the call cleared
        // it and did not just leave it alone.
        PLMBinderDocumentPointer linked = PLMBinderDocument::init();
        EXPECT_EQ(editor.textView_clickedOnLink_inBinderDocument_linkedBinderDocument(
                      *editor.textView(), c.link, nullptr, &linked),
            c.result);
        EXPECT_EQ(!opened.isEmpty(), c.opened);
        EXPECT_EQ(!asked.isEmpty(), c.asked);
        EXPECT_EQ(linked, nullptr);
    }
}

TEST(TextEditorTypingAttributes, TypingNextToAnImageTakesTheTextsAttributes)
{
    PLMTextView view;
    view.resize(300, 200);
    // Red, blue and the green of the defaults are all different, so the result tells which source
    // the attributes were taken from.
    const platform::Attributes red {{platform::ForegroundColorAttributeName, QColor(Qt::red)}};
    const platform::Attributes blue {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}};
    auto attachment = std::make_shared<platform::TextAttachment>();
    const platform::Attributes image {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}};
    platform::MutableAttributedString text(QStringLiteral("ab"), red);
    // U+FFFC is the object replacement character, the one character that holds an attachment's
    // place in the text. The image is therefore at index 2, between "ab" and "cd".
    text.append(platform::AttributedString(QString(QChar(0xFFFC)), image));
    text.append(platform::AttributedString(QStringLiteral("cd"), blue));
    view.textStorage()->setAttributedString(text);
    const platform::Attributes defaults {{platform::ForegroundColorAttributeName, QColor(Qt::green)}};

    // The caret is right after the image. The character before the image, the "b" at index 1, wins
    // over the "c" that follows the caret, so red is expected.
    view.setSelectedRange(Range(3, 0));
    EXPECT_EQ(PLMTextEditorController::typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
                  image, view, defaults),
        red);
    // An image at the very start: the first character after it.
    text = platform::MutableAttributedString(QString(QChar(0xFFFC)), image);
    text.append(platform::AttributedString(QStringLiteral("cd"), blue));
    view.textStorage()->setAttributedString(text);
    // The image is now at index 0 with nothing before it, so the search turns forward to the "c"
    // at index 1 and finds blue, not the green defaults.
    view.setSelectedRange(Range(1, 0));
    EXPECT_EQ(PLMTextEditorController::typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
                  image, view, defaults),
        blue);
    // Attributes without an image pass unchanged.
    EXPECT_EQ(PLMTextEditorController::typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
                  blue, view, defaults),
        blue);
}

TEST(TextEditorMediaTimeStamps, TabReplacesThePlaceholderWithTheOwnersTime)
{
    PLMTextEditorController editor;
    ForwardingOwner owner;
    owner.editor = &editor;
    editor.setTextDelegate(&owner);
    struct Case {
        const char* string;
        std::optional<QString> time;
        const char* inserted;
    };
    // The placeholder is matched without regard to case, may carry a format after a colon, and may
    // lack its closing bracket: "Cut <$mediaPlaybackTime" with the time 1:00 gives "Cut 1:00".
    // Text without a placeholder passes unchanged even when a time is available.
    for (const Case& c : {
             Case {"plain words", QStringLiteral("00:01"), "plain words"},
             Case {"<$mediaPlaybackTime>", std::nullopt, "\t"},
             Case {"<$MEDIAPLAYBACKTIME:hh:mm>", std::nullopt, "\t"},
             Case {"Scene <$mediaPlaybackTime>", std::nullopt, "Scene ??"},
             Case {"At <$mediaPlaybackTime:mm:ss> exactly", QStringLiteral("02:15"), "At 02:15 exactly"},
             Case {"Cut <$mediaPlaybackTime", QStringLiteral("1:00"), "Cut 1:00"},
         }) {
        owner.mediaTime = c.time;
        EXPECT_EQ(editor.screenplayTextHelper_willInsertStringOnTab(QString::fromLatin1(c.string)),
            QString::fromLatin1(c.inserted))
            << c.string;
    }
    Range range;
    owner.mediaTime = std::nullopt;
    // The range is reported even though the owner has no time. It starts after "x " at 2 and
    // counts 19 characters up to the end of the name, 3 for ":ss" and 1 for the bracket, 23 in
    // all.
    editor.mediaTimeStampStringForString_variableRange(QStringLiteral("x <$mediaPlaybackTime:ss> y"), &range);
    EXPECT_EQ(range, Range(2, 23));
}
