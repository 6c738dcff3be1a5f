/*
 * Tests how the base text view edits, notifies and runs commands, mostly by acting on a small view
 * and then reading its text storage, typing attributes and undo manager. The fixtures own the view
 * and its delegate, and the styled fixture adds a styles manager that the delegate hands to the
 * view. User actions whose undo matters go through event(), which lets the event loop close the
 * undo group before the test calls undo(). Many tests walk a table of cases with a fresh fixture
 * for each, so that no text or undo step carries over. The colour panel, its mode, the clipboard
 * and the beep handler are shared by the process, so the order of calls on them matters.
 */
#include "framework/text/JXBaseTextView.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextStorage.h"
#include "support/RangePrinting.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

// Builds the attributes of a paragraph with the given alignment. With an empty style ID the
// attribute is left out altogether, which is how the tests describe a paragraph without a style.
Attributes paragraph(platform::TextAlignment alignment, const QString& styleID = QString())
{
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    Attributes attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    if (!styleID.isEmpty())
        attributes.insert(JXParagraphStyleIDAttributeName, styleID);
    return attributes;
}

// Reads the alignment from the stored paragraph style. Where a character has no paragraph style,
// the answer is the alignment of a default one, so a test should compare with a value that it has
// set itself.
platform::TextAlignment alignmentAt(const platform::TextStorage& storage, qsizetype index)
{
    return storage.attribute(platform::ParagraphStyleAttributeName, index)
        .value<platform::ParagraphStyle>()
        .alignment();
}

// A base view on a text of its own, with a delegate that can refuse changes and name a styles manager.
class Delegate : public JXBaseTextViewDelegate {
public:
    JXStylesManager* styles = nullptr;
    bool refuses = false;
    bool keepsMarkedTextFormatting = false;
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
    {
        // An empty optional gives no answer and leaves the decision to the view, while false
        // forbids the change. The delegate does not force a change by answering true.
        return refuses ? std::optional<bool>(false) : std::nullopt;
    }
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
    std::optional<bool> textViewShouldFixUpMarkedTextTypingAttributes(JXBaseTextView&) override
    {
        return keepsMarkedTextFormatting;
    }
};

struct ViewFixture {
    // Members are destroyed in reverse order, so the delegate outlives the view that points to it.
    // Keep it declared before the view.
    Delegate delegate;
    std::unique_ptr<JXBaseTextView> view = std::make_unique<JXBaseTextView>();
    ViewFixture()
    {
        view->resize(400, 300);
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        view->setDelegate(&delegate);
    }
    ~ViewFixture() { view->setDelegate(nullptr); }
    platform::TextStorage& storage() { return *view->textStorage(); }
    // "First" centred with style X, then "Second" left-aligned with style Y (or none).
    void twoParagraphs(bool secondHasID = true)
    {
        // "First" takes indexes 0 to 4, its break is at 5, and "Second" runs from 6 to 11. The
        // ranges in the merge tests rely on these positions.
        platform::MutableAttributedString text;
        text.append(AttributedString(QStringLiteral("First\n"), paragraph(platform::TextAlignment::Center, "X")));
        text.append(AttributedString(QStringLiteral("Second"),
            paragraph(platform::TextAlignment::Left, secondHasID ? QStringLiteral("Y") : QString())));
        view->setAttributedString(text);
    }
    // One event of the user: the undo manager closes its group afterwards.
    void event(const std::function<void()>& action)
    {
        action();
        // Without this turn of the event loop, two actions in a row could fall into one undo
        // group, and a single undo() would take back both.
        QCoreApplication::processEvents();
    }
};

// One way to delete the break between the two paragraphs. The text in "what" is printed when a
// check fails, to tell which case it was.
struct MergeCase {
    const char* what;
    bool secondHasID;
    std::function<void(ViewFixture&)> deletion;
};

// Deleting the break joins both paragraphs under the first one's formatting, so the second one's
// alignment and style ID are lost from the text. Undo has to bring them back along with the break,
// however the deletion was made.
TEST(JXBaseTextViewChanges, UndoingAParagraphMergeGivesEachParagraphItsStyleAgain)
{
    const MergeCase cases[] = {
        {"backspace at the second paragraph's start", true,
            [](ViewFixture& f) {
                // The caret stands before "S", so the backspace removes the break at 5.
                f.view->setSelectedRange(Range(6, 0));
                f.view->deleteBackward();
            }},
        {"forward delete at the first paragraph's end", true,
            [](ViewFixture& f) {
                // The caret stands before the break, so the same character goes, this time by a
                // forward delete.
                f.view->setSelectedRange(Range(5, 0));
                f.view->deleteForward();
            }},
        {"a selection ending with the break", true,
            [](ViewFixture& f) {
                // The range covers "rst" and the break and ends at 6, exactly where the second
                // paragraph starts.
                f.view->setSelectedRange(Range(2, 4));
                f.view->deleteBackward();
            }},
        {"backspace without a style ID on the second", false,
            [](ViewFixture& f) {
                f.view->setSelectedRange(Range(6, 0));
                f.view->deleteBackward();
            }},
        {"backspaces that run on into the break", true,
            [](ViewFixture& f) {
                // From 8 the three backspaces remove "e", "S" and then the break. Each is an event
                // of its own, as with real key presses, so the merge comes at the end of a run of
                // plain deletions.
                f.view->setSelectedRange(Range(8, 0));
                for (int i = 0; i < 3; ++i)
                    f.event([&] { f.view->deleteBackward(); });
            }},
    };
    for (const MergeCase& c : cases) {
        ViewFixture f;
        f.twoParagraphs(c.secondHasID);
        f.event([&] { c.deletion(f); });
        // The last character belongs to the former second paragraph. That it is centred now proves
        // that the merge really overwrote its formatting, without which the checks after the undo
        // would show nothing.
        ASSERT_EQ(alignmentAt(f.storage(), f.storage().length() - 1), platform::TextAlignment::Center) << c.what;
        f.view->undo();
        // Only the start of the text is checked, since after the run of backspaces one undo may
        // give back more or fewer letters of "Second". Index 6 is in the second paragraph either
        // way.
        ASSERT_TRUE(f.storage().string().startsWith(QStringLiteral("First\n"))) << c.what;
        const qsizetype second = 6;
        EXPECT_EQ(alignmentAt(f.storage(), 0), platform::TextAlignment::Center) << c.what;
        EXPECT_EQ(f.storage().attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("X")) << c.what;
        EXPECT_EQ(alignmentAt(f.storage(), second), platform::TextAlignment::Left) << c.what;
        // Both ends of the second paragraph are looked at, so a repair that reaches just its first
        // character fails.
        EXPECT_EQ(alignmentAt(f.storage(), f.storage().length() - 1), platform::TextAlignment::Left) << c.what;
        // In the case without a style ID the expected string is empty: the first paragraph's "X"
        // must not stay behind on the second.
        EXPECT_EQ(f.storage().attribute(JXParagraphStyleIDAttributeName, f.storage().length() - 1).toString(),
            c.secondHasID ? QStringLiteral("Y") : QString())
            << c.what;
    }
}

TEST(JXBaseTextViewChanges, OnlyADeletionEndingWithABreakRegistersTheRepair)
{
    ViewFixture f;
    f.twoParagraphs();
    struct {
        // Range(5, 1) ends at 6, just after the break, while Range(3, 5) ends at 8, inside
        // "Second". The last case has a fitting first range, but two ranges at once register
        // nothing.
        QList<Range> ranges;
        // The replacement for each range; an empty optional means that no characters change.
        std::optional<QStringList> strings;
        bool registers;
    } cases[] = {
        {{Range(5, 1)}, QStringList {""}, true},
        {{Range(3, 5)}, QStringList {""}, false}, // ends inside the second paragraph
        {{Range(5, 1)}, QStringList {"x"}, false}, // a replacement, not a deletion
        {{Range(5, 1)}, std::nullopt, false}, // an attribute change
        {{Range(5, 1), Range(9, 1)}, QStringList {"", ""}, false},
    };
    for (const auto& c : cases) {
        // The preparation is called directly and the text stays as it is, so the same fixture
        // serves each case. The returned pointer is only compared with null.
        const void* repair
            = f.view->prepareParagraphMergeUndoFixIfNecessaryForChangedRanges_replacementStrings(c.ranges, c.strings);
        EXPECT_EQ(repair != nullptr, c.registers);
        // Drops what the case may have registered, so that the next one starts with an empty undo
        // stack.
        f.view->undoManager()->removeAllActions();
    }
    // A refused deletion leaves nothing to undo.
    f.delegate.refuses = true;
    // This caret would merge the paragraphs if the delegate allowed it. A repair registered before
    // the delegate was asked would show up here as an undo step.
    f.view->setSelectedRange(Range(6, 0));
    f.event([&] { f.view->deleteBackward(); });
    EXPECT_FALSE(f.view->undoManager()->canUndo());
}

// Here the view shows an aggregate of several texts while the paragraphs belong to one of them.
// The deletion and its undo go through the aggregate, and the document beneath must end up with
// its own text and formatting again.
TEST(JXBaseTextViewChanges, MergeUndoInAJoinedTextRestoresTheDocument)
{
    ViewFixture f;
    auto document = std::make_shared<JXTextStorage>(AttributedString());
    document->append(AttributedString(QStringLiteral("First\n"), paragraph(platform::TextAlignment::Center, "X")));
    document->append(AttributedString(QStringLiteral("Second"), paragraph(platform::TextAlignment::Left, "Y")));
    JXAggregateTextStorage aggregate;
    f.view->layoutManager()->replaceTextStorage(aggregate);
    JXTextComponent component;
    component.text = document;
    component.title = QStringLiteral("T");
    // The title puts "T" and a break before the document, so positions in the view are two higher
    // than in the document: the document's break at 5 is at 7 in the view.
    aggregate.setShowsTitles(true);
    JXTextComponent last;
    last.text = std::make_shared<JXTextStorage>(QStringLiteral("z"));
    aggregate.setComponents({component, last});
    // "T\nFirst\nSecond\n\nz": the document's break at 7.
    f.view->setSelectedRange(Range(8, 0));
    // The caret at 8 stands before "Second", so the backspace removes the break at 7.
    f.event([&] { f.view->deleteBackward(); });
    EXPECT_EQ(document->string(), QStringLiteral("FirstSecond"));
    f.view->undo();
    EXPECT_EQ(document->string(), QStringLiteral("First\nSecond"));
    // This 8 counts in the document and not in the view: it is the "c" of "Second".
    EXPECT_EQ(alignmentAt(*document, 8), platform::TextAlignment::Left);
    EXPECT_EQ(document->attribute(JXParagraphStyleIDAttributeName, 8).toString(), QStringLiteral("Y"));
    // Compares characters and attributes, so the aggregate has to show the restored formatting and
    // not a stale state.
    EXPECT_EQ(aggregate.attributedSubstring(aggregate.textRanges()[0]), *document);
}

// Styles: Heading (its next style is Body), Body (continues itself), Aside (no next style).
struct StyledFixture : ViewFixture {
    JXStylesManager styles;
    JXStyleRef heading = style("Heading", "H", QStringLiteral("DejaVu Sans"), 18, platform::TextAlignment::Center);
    JXStyleRef body = style("Body", "B", QStringLiteral("DejaVu Serif"), 12, platform::TextAlignment::Justified);
    JXStyleRef aside = style("Aside", "A", QStringLiteral("DejaVu Sans"), 10, platform::TextAlignment::Right);

    // Makes a paragraph and character style with a font and an alignment. It is static because the
    // member initialisers above call it while the fixture is still being built. The short IDs let
    // the tests compare style IDs with plain letters.
    static JXStyleRef style(
        const char* name, const char* id, const QString& family, double size, platform::TextAlignment alignment)
    {
        JXStyleRef s = JXStyle::create();
        s->setName(QString::fromLatin1(name));
        s->setUUID(QString::fromLatin1(id));
        s->setType(JXStyleType::ParagraphAndCharacter);
        s->setAffectsFont(true);
        s->setAffectsFontSize(true);
        QFont font(family);
        font.setPointSizeF(size);
        Attributes attributes = paragraph(alignment);
        attributes.insert(platform::FontAttributeName, font);
        s->setAttributes(attributes);
        return s;
    }
    // The attributes of text that has the style: the style's own ones plus the ID that ties the
    // text to it. Without the ID the view could not tell from the text which style comes next.
    Attributes styled(const JXStyleRef& s) const
    {
        Attributes attributes = s->attributes();
        attributes.insert(JXParagraphStyleIDAttributeName, s->uuid());
        return attributes;
    }
    StyledFixture()
    {
        heading->setNextStyleUUID(QStringLiteral("B"));
        body->setNextStyleUUID(QStringLiteral("B"));
        // Keeps styles stored on the machine out of the tests, so that the manager works with the
        // three set below.
        styles.setReadsStylesFromDisk(false);
        styles.setStyles({heading, body, aside});
        // The view gets its manager through the delegate, so this line is what switches the
        // next-style behaviour on.
        delegate.styles = &styles;
    }
};

// A Return at one caret position, with the text, the restyled characters and the typing style
// expected afterwards. An empty typing style ID means that the typing attributes name no style.
struct ReturnCase {
    const char* what;
    QString text;
    QString styleID;
    qsizetype caret;
    QString expectedText;
    Range changedToNext; // the characters that take the next style ({0, 0}: none)
    QString typingStyleID;
};

TEST(JXBaseTextViewChanges, ReturnAppliesTheNextStyle)
{
    // In the first case the Return at 7 leaves an empty paragraph whose only character is the
    // break at 8, and that break takes Body. At the end of the text no character follows the new
    // break, so just the typing attributes change. In the middle of a paragraph the rest, "ding",
    // keeps its Heading. Aside has no next style, so its new paragraph at 6 loses the style ID.
    const ReturnCase cases[] = {
        {"at a paragraph's end", "Heading\nText", "H", 7, "Heading\n\nText", Range(8, 1), "B"},
        {"in the middle of a paragraph", "Heading\nText", "H", 3, "Hea\nding\nText", Range(0, 0), "H"},
        {"at the end of the text", "Heading", "H", 7, "Heading\n", Range(0, 0), "B"},
        {"in a style that continues itself", "Body\nText", "B", 4, "Body\n\nText", Range(0, 0), "B"},
        {"in a style without a next style", "Aside\nText", "A", 5, "Aside\n\nText", Range(6, 1), ""},
    };
    for (const ReturnCase& c : cases) {
        StyledFixture f;
        const JXStyleRef own = f.styles.styleWithID(c.styleID);
        // The whole text gets the one style, "Text" in the last paragraph included, so a change
        // that spreads past the new paragraph is noticed.
        f.view->setAttributedString(AttributedString(c.text, f.styled(own)));
        f.view->setSelectedRange(Range(c.caret, 0));
        f.event([&] { f.view->insertNewline(); });
        ASSERT_EQ(f.storage().string(), c.expectedText) << c.what;
        EXPECT_EQ(f.view->typingAttributes().value(JXParagraphStyleIDAttributeName).toString(), c.typingStyleID)
            << c.what;
        // Each character is compared with its full attributes. The expected next style comes from
        // the manager itself, so this tests where the view applies it and not how the manager
        // works it out.
        for (qsizetype i = 0; i < f.storage().length(); ++i) {
            const bool next = c.changedToNext.containsLocation(i);
            const Attributes expected = next
                ? f.styles.nextParagraphAttributesForAttributes_defaultAttributes_didChange(f.styled(own), std::nullopt)
                : f.styled(own);
            EXPECT_EQ(f.storage().attributesAtIndex(i), expected) << c.what << " at " << i;
        }
        // The ID alone could change without the formatting, so the font is checked as well:
        // Heading uses the Sans family and Body the Serif one.
        if (c.typingStyleID == QStringLiteral("B")) {
            EXPECT_EQ(f.view->typingAttributes().value(platform::FontAttributeName).value<QFont>().family(),
                QStringLiteral("DejaVu Serif"))
                << c.what;
        }
        // Undo takes the Return and the next style back together.
        f.view->undo();
        EXPECT_EQ(AttributedString(f.storage()), AttributedString(c.text, f.styled(own))) << c.what;
    }
}

TEST(JXBaseTextViewChanges, AnInsertionPointAfterAFinalBreakTakesTheNextStyle)
{
    StyledFixture f;
    f.view->setAttributedString(AttributedString(QStringLiteral("Heading\n"), f.styled(f.heading)));
    // Inside the heading the typing attributes follow the characters around the caret.
    f.view->setSelectedRange(Range(3, 0));
    EXPECT_EQ(f.view->typingAttributes().value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("H"));
    // Position 8 is the length of the text, so the caret is in an empty last paragraph with no
    // character of its own to take attributes from. They come from the next style of the paragraph
    // before.
    f.view->setSelectedRange(Range(8, 0));
    EXPECT_EQ(f.view->typingAttributes().value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("B"));
    // Without a styles manager nothing changes.
    ViewFixture plain;
    // The text still carries the ID "H", but this delegate returns no manager to look up the next
    // style, so the caret keeps the heading's attributes.
    plain.view->setAttributedString(AttributedString(QStringLiteral("Heading\n"), f.styled(f.heading)));
    plain.view->setSelectedRange(Range(8, 0));
    EXPECT_EQ(plain.view->typingAttributes().value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("H"));
}

// A storage that gives pasted characters attributes of its own, as a platform's paste may.
class MarkingStorage : public platform::TextStorage {
public:
    // Stays off while the test sets up its text, so that the extra attributes land on pasted
    // characters and not on the text around them.
    bool marking = false;
    void fixAttributesInRange(Range range) override
    {
        platform::TextStorage::fixAttributesInRange(range);
        // Limited to edits that change characters, so a later change of attributes alone is not
        // marked again. An empty range, as after a deletion, has nothing to mark.
        if (marking && editedMask().testFlag(platform::EditAction::EditedCharacters) && range.length > 0) {
            platform::TextStorage::addAttribute(platform::KernAttributeName, 3.0, range);
            platform::TextStorage::addAttribute(platform::ToolTipAttributeName, QStringLiteral("pasted"), range);
        }
    }
};

// The storage adds a kerning and a tool tip to whatever is pasted. After a plain paste the
// characters may carry just the attribute names that the typing attributes had, so these extras
// must be gone again.
TEST(JXBaseTextViewChanges, PlainPasteKeepsOnlyTheTypingAttributesNames)
{
    const QFont font = platform::FontManager::userFont(14);
    struct {
        const char* what;
        Attributes typing;
        QStringList kept;
    } cases[] = {
        {"a font", {{platform::FontAttributeName, font}}, {platform::FontAttributeName}},
        {"a font and a tool tip", {{platform::FontAttributeName, font}, {platform::ToolTipAttributeName, "own"}},
            {platform::FontAttributeName, platform::ToolTipAttributeName}},
        {"a colour only", {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}},
            {platform::ForegroundColorAttributeName}},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        MarkingStorage storage;
        f.view->layoutManager()->replaceTextStorage(storage);
        f.view->setAttributedString(
            AttributedString(QStringLiteral("before after"), {{platform::FontAttributeName, font}}));
        f.view->setSelectedRange(Range(7, 0));
        f.view->setTypingAttributes(c.typing);
        // Makes sure that the view took the typing attributes unchanged, since the expected names
        // below are derived from them.
        ASSERT_EQ(f.view->typingAttributes(), c.typing) << c.what;
        auto* data = new QMimeData;
        data->setText(QStringLiteral("pasted "));
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        storage.marking = true;
        f.view->pasteAsPlainText();
        ASSERT_EQ(storage.string(), QStringLiteral("before pasted after")) << c.what;
        // The pasted text covers 7 to 13, so index 8 is inside it. Both lists are sorted because
        // the comparison is about which names are there and not about their order.
        QStringList names = storage.attributesAtIndex(8).keys();
        names.sort();
        QStringList kept = c.kept;
        kept.sort();
        // Kerning goes in each case, but the tool tip stays in the second, where the typing
        // attributes have one too. In the third case even the font name must be missing, as typing
        // had a colour only.
        EXPECT_EQ(names, kept) << c.what;
        EXPECT_FALSE(storage.attributesAtIndex(0).contains(platform::KernAttributeName)) << c.what;
        // The range and the attributes remembered for the paste must be cleared, or a later edit
        // could be taken for a part of it.
        EXPECT_EQ(f.view->pastedRange(), Range::notFound()) << c.what;
        EXPECT_FALSE(f.view->plainTextPasteAttributes().has_value()) << c.what;
    }
}

// While text is being composed, new typing attributes are set on the view. If the delegate asks to
// keep the formatting, the view's colour and underline win over the new background; if not, the
// new attributes replace them. The kerning gets through both ways.
TEST(JXBaseTextViewChanges, ComposingKeepsTheViewsFormattingWhenTheDelegateAsks)
{
    for (bool keeps : {true, false}) {
        ViewFixture f;
        f.delegate.keepsMarkedTextFormatting = keeps;
        f.view->setAttributedString(AttributedString(QStringLiteral("text")));
        const Attributes own {
            {platform::ForegroundColorAttributeName, QColor(Qt::red)}, {platform::UnderlineStyleAttributeName, 1}};
        f.view->setSelectedRange(Range(4, 0));
        f.view->setTypingAttributes(own);
        // Starts the composition with "ka" and the caret behind it. The typing attributes set next
        // therefore arrive while marked text exists.
        f.view->setMarkedText(QStringLiteral("ka"), Range(2, 0));
        f.view->setTypingAttributes(
            {{platform::BackgroundColorAttributeName, QColor(Qt::yellow)}, {platform::KernAttributeName, 1.0}});
        const Attributes typing = f.view->typingAttributes();
        EXPECT_EQ(typing.contains(platform::ForegroundColorAttributeName), keeps);
        EXPECT_EQ(typing.contains(platform::UnderlineStyleAttributeName), keeps);
        EXPECT_EQ(typing.contains(platform::BackgroundColorAttributeName), !keeps);
        EXPECT_TRUE(typing.contains(platform::KernAttributeName));
        f.view->unmarkText();
    }
}

TEST(JXBaseTextView, SelectionNotificationsDuringAMouseDrag)
{
    ViewFixture f;
    f.view->setAttributedString(AttributedString(QStringLiteral("some words to select")));
    platform::ObserverToken token;
    int changing = 0;
    // Observes this view alone. The token has to stay alive as long as the notifications are to be
    // counted.
    token = platform::observe(JXBaseTextViewSelectionIsChangingNotification, f.view.get(),
        [&](const platform::Notification&) { ++changing; });
    struct {
        Range from;
        QList<Range> to;
        // A change counts when there is a selection before or after it: from 2 to a caret at 5
        // posts nothing, but growing to three characters or collapsing from them posts once. An
        // empty list of ranges posts nothing either.
        int posted;
    } cases[] = {
        {Range(2, 0), {Range(5, 0)}, 0}, // only the insertion point moves
        {Range(2, 0), {Range(2, 3)}, 1},
        {Range(2, 3), {Range(2, 0)}, 1},
        {Range(2, 0), {}, 0},
    };
    for (const auto& c : cases) {
        f.view->setSelectedRange(c.from);
        // Setting the starting selection must not count, so the counter is cleared after it.
        changing = 0;
        f.view->setSelectedRanges(c.to, platform::SelectionAffinity::Downstream, true);
        EXPECT_EQ(changing, c.posted);
    }
    // A final change posts nothing.
    changing = 0;
    f.view->setSelectedRanges({Range(1, 4)}, platform::SelectionAffinity::Downstream, false);
    EXPECT_EQ(changing, 0);
}

TEST(JXBaseTextView, SettingsDelegateAnswersAndWindowNotifications)
{
    ViewFixture f;
    // The setting is ignored: the insertion point still counts as blinking.
    f.view->setBlinksInsertionPoint(false);
    EXPECT_TRUE(f.view->blinksInsertionPoint());
    EXPECT_EQ(f.view->blockInsertionPointWidth(), 6.0);
    // Until the first edit there is no start location, which -1 stands for.
    EXPECT_EQ(f.view->editedTextStartLocation(), -1);
    EXPECT_EQ(f.view->stylesManager(), nullptr);
    JXStylesManager styles;
    // A manager is supported just when it is the one the delegate names. With none named the
    // answer is no, and a second manager is turned down below.
    EXPECT_FALSE(f.view->supportsStylesManager(&styles));
    f.delegate.styles = &styles;
    EXPECT_TRUE(f.view->supportsStylesManager(&styles));
    JXStylesManager other;
    EXPECT_FALSE(f.view->supportsStylesManager(&other));
    EXPECT_FALSE(f.view->isEditingScriptDocument());

    int moved = 0;
    int removed = 0;
    int drawn = 0;
    platform::ObserverToken a = platform::observe(
        JXBaseTextViewDidMoveToWindowNotification, f.view.get(), [&](const platform::Notification&) { ++moved; });
    platform::ObserverToken b = platform::observe(JXBaseTextViewWillBeRemovedFromWindowNotification, f.view.get(),
        [&](const platform::Notification&) { ++removed; });
    platform::ObserverToken c = platform::observe(
        JXBaseTextViewDidDrawNotification, f.view.get(), [&](const platform::Notification&) { ++drawn; });
    QWidget window;
    f.view->setParent(&window);
    EXPECT_EQ(moved, 1);
    QWidget other2;
    // Going straight from one window to another counts as a move but not as a removal.
    f.view->setParent(&other2);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(removed, 0);
    // Taking the view out posts the removal. It is also needed for ownership: a Qt parent deletes
    // its children, so a view still inside the window at the end of the test would be deleted once
    // by the window and again by its unique pointer.
    f.view->setParent(nullptr);
    EXPECT_EQ(removed, 1);
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    f.view->drawRect(painter, QRectF(0, 0, 50, 50));
    EXPECT_EQ(drawn, 1);

    f.view->setSelectedRange(Range(0, 0));
    f.view->insertText(QStringLiteral("abc"));
    // The first typed text moves the start location from -1 to the place of the insertion.
    EXPECT_EQ(f.view->editedTextStartLocation(), 0);
}

// Bold and italic toggle by the font of the typing attributes, on the selected runs (each keeping its other
// traits) and the typing attributes, and the menu items show the state.
TEST(JXBaseTextViewCommands, FontTraitsToggleOnTheSelection)
{
    ViewFixture f;
    QFont regular(QStringLiteral("DejaVu Sans"));
    regular.setPointSizeF(12);
    QFont italic = regular;
    italic.setItalic(true);
    platform::MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("plain "), {{platform::FontAttributeName, regular}}));
    text.append(AttributedString(QStringLiteral("slanted"), {{platform::FontAttributeName, italic}}));
    f.view->setAttributedString(text);
    auto fontAt
        = [&](qsizetype index) { return f.storage().attribute(platform::FontAttributeName, index).value<QFont>(); };
    // Acts as a menu item: the command reads the trait from the sender's tag. Each call is an
    // event of its own and so an undo step of its own.
    auto fontTrait = [&](qint64 tag) {
        QObject sender;
        sender.setProperty("tag", tag);
        f.event([&] { f.view->runCommand(jxcommand::changeFontTrait, &sender); });
    };
    // The view writes the state into the item while it answers whether the command is enabled, so
    // the state can be read only after that call.
    auto stateOf = [&](qint64 tag) {
        platform::MenuItemState item;
        item.tag = tag;
        EXPECT_TRUE(f.view->commandEnabled(jxcommand::changeFontTrait, item));
        return item.state;
    };

    // The selection covers "plain " (six characters) and "slanted" (seven). The typing font comes
    // from its start, which is the upright run.
    f.view->setSelectedRange(Range(0, 13));
    EXPECT_EQ(stateOf(platform::BoldFontMask), platform::ControlState::Off);
    fontTrait(platform::BoldFontMask);
    EXPECT_TRUE(fontAt(0).bold());
    EXPECT_TRUE(fontAt(8).bold() && fontAt(8).italic()) << "the italic run stays italic";
    EXPECT_EQ(stateOf(platform::BoldFontMask), platform::ControlState::On);
    EXPECT_EQ(stateOf(platform::ItalicFontMask), platform::ControlState::Off) << "the typing font is not italic";
    // The typing font decides the direction for the whole selection: as it is not italic, both
    // runs become italic, and the slanted one is not switched back.
    fontTrait(platform::ItalicFontMask);
    EXPECT_TRUE(fontAt(0).italic() && fontAt(8).italic());
    fontTrait(platform::BoldFontMask);
    EXPECT_FALSE(fontAt(0).bold() || fontAt(8).bold());
    EXPECT_TRUE(fontAt(0).italic());
    fontTrait(7);
    EXPECT_TRUE(fontAt(0).italic()) << "other tags do nothing";
    // The call with tag 7 left no undo step, so this takes back the removal of bold before it.
    f.view->undo();
    EXPECT_TRUE(fontAt(0).bold()) << "each toggle is one undo step";

    // At an insertion point only the typing attributes change.
    f.view->setSelectedRange(Range(13, 0));
    // The test notes the present state and expects its opposite, so it does not depend on what the
    // earlier toggles and the undo left behind.
    const bool typingBold = f.view->typingAttributes().value(platform::FontAttributeName).value<QFont>().bold();
    fontTrait(platform::BoldFontMask);
    EXPECT_NE(f.view->typingAttributes().value(platform::FontAttributeName).value<QFont>().bold(), typingBold);
    f.view->setRichText(false);
    platform::MenuItemState item;
    EXPECT_FALSE(f.view->commandEnabled(jxcommand::changeFontTrait, item));
}

// The colour panel commands show the one panel in a mode, hide it when it shows in that mode already, and the
// panel's colour becomes the text or the highlight colour.
TEST(JXBaseTextViewCommands, ColorPanelCommandsAndColors)
{
    ViewFixture f;
    f.view->setAttributedString(AttributedString(QStringLiteral("one two")));
    f.view->setSelectedRange(Range(0, 3));
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    // The panel is shared, so it may still be open from another test, and the first command would
    // then meet a different state.
    panel.close();
    const auto command = [&](const platform::CommandId& action) { f.view->runCommand(action, nullptr); };
    command(jxcommand::orderFrontFontForegroundColorPanel);
    EXPECT_TRUE(panel.isVisible());
    // Mode 0 is the text colour and mode 1 the highlight.
    EXPECT_EQ(JXTextViewColorPanel::colorPanelMode(), 0);
    command(jxcommand::orderFrontFontBackgroundColorPanel);
    EXPECT_TRUE(panel.isVisible()) << "the other mode keeps it open";
    EXPECT_EQ(JXTextViewColorPanel::colorPanelMode(), 1);
    command(jxcommand::orderFrontFontBackgroundColorPanel);
    EXPECT_FALSE(panel.isVisible()) << "the same mode again hides it";
    // Hiding the panel leaves the mode as it was. The colour changes below rely on that: they go
    // to the highlight while the panel is closed.
    EXPECT_EQ(JXTextViewColorPanel::colorPanelMode(), 1);

    QList<QVariantMap> notified;
    platform::ObserverToken background = platform::observe(JXBaseTextViewDidChangeBackgroundColorNotification,
        f.view.get(), [&](const platform::Notification& n) { notified.append(n.userInfo); });
    panel.setColor(Qt::yellow);
    // The colour is taken from the panel passed as the sender. In mode 1 it must reach the
    // background attribute and leave the text colour unset.
    f.view->runCommand(platform::command::changeColor, &panel);
    EXPECT_EQ(f.storage().attribute(platform::BackgroundColorAttributeName, 1).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(f.storage().attribute(platform::ForegroundColorAttributeName, 1).isValid());
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified.first().value(QStringLiteral("Color")).value<QColor>(), QColor(Qt::yellow));
    // Closes the undo group before the name of its action is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Highlight Color"));
    // A transparent colour means no highlight: the attribute is removed and not stored as a
    // transparent colour.
    f.view->changeColor(Qt::transparent);
    EXPECT_FALSE(f.storage().attribute(platform::BackgroundColorAttributeName, 1).isValid());
    EXPECT_TRUE(notified.last().isEmpty()) << "no colour, no user info";

    // The panel is hidden and in mode 1, so this shows it again and switches to the text colour.
    // The same command further down then finds its own mode and hides it.
    command(jxcommand::orderFrontFontForegroundColorPanel);
    EXPECT_EQ(JXTextViewColorPanel::colorPanelMode(), 0);
    f.view->changeColor(Qt::blue);
    EXPECT_EQ(f.storage().attribute(platform::ForegroundColorAttributeName, 1).value<QColor>(), QColor(Qt::blue));
    command(jxcommand::orderFrontFontForegroundColorPanel);
    EXPECT_FALSE(panel.isVisible());

    // Highlight in a plain-text view beeps and changes nothing.
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    // Sets the mode directly, without showing the panel.
    JXTextViewColorPanel::setColorPanelMode(1);
    f.view->setRichText(false);
    f.view->changeColor(Qt::green);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(f.storage().attribute(platform::BackgroundColorAttributeName, 1).isValid());
    platform::MenuItemState item;
    EXPECT_FALSE(f.view->commandEnabled(jxcommand::orderFrontFontBackgroundColorPanel, item));
    // The handler refers to the local counter, so it has to be replaced before the test returns.
    platform::setBeepHandler(previous);
    // The mode is shared as well, and goes back to the text colour for whatever runs next.
    JXTextViewColorPanel::setColorPanelMode(0);
}

} // namespace
