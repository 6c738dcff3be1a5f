/*
 * Covers selecting text by style or by likeness, and carrying styles through copy and paste. The
 * selection tests place an insertion point or range in a known text, call one command and compare
 * the resulting ranges as a single string. The pasteboard tests use two fixtures whose styles
 * share names but not UUIDs, standing for two projects, and so tell a match by ID from a match by
 * name. The system clipboard and the user defaults are shared state, so the order of steps matters
 * there.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "tests/framework/styles/StyleEngineFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::Range;
using namespace styletests;

namespace {

// An empty ID adds no key, so the run counts as having no style of that kind.
Attributes styledWith(Attributes attributes, const QString& paragraphID, const QString& characterID = QString())
{
    if (!paragraphID.isEmpty())
        attributes.insert(JXParagraphStyleIDAttributeName, paragraphID);
    if (!characterID.isEmpty())
        attributes.insert(JXCharacterStyleIDAttributeName, characterID);
    return attributes;
}

// "Head one" (Heading) / "Body with stress" (Body, "stress" Emph) / "Plain" / "Head two" (Heading) / "tail"
// (Body).
platform::AttributedString styledText()
{
    platform::MutableAttributedString text;
    textbuilders::append(text, "Head one\n", styledWith(plain(true), "Heading"));
    textbuilders::append(text, "Body with ", styledWith(plain(), "Body"));
    // The word keeps its paragraph ID beneath the character ID, and the newline after it is a run
    // without Emph. The Body paragraph is therefore three attribute runs which the commands must
    // treat as one stretch.
    textbuilders::append(text, "stress", styledWith(plain(false, true), "Body", "Emph"));
    textbuilders::append(text, "\n", styledWith(plain(), "Body"));
    textbuilders::append(text, "Plain\n", plain());
    textbuilders::append(text, "Head two\n", styledWith(plain(true), "Heading"));
    textbuilders::append(text, "tail", styledWith(plain(), "Body"));
    return text;
}

// Turns the selection into one comparable string: "/" stands for a newline and "+" separates
// ranges, so two selected headings read "Head one/+Head two/".
QString selectedText(EngineFixture& f)
{
    QStringList parts;
    for (const Range& range : f.view->selectedRanges())
        parts.append(f.view->string().mid(range.location, range.length).replace(u'\n', u'/'));
    return parts.join(u'+');
}

TEST(JXStylesManagerSelecting, RunsOfTheCurrentStyleWrapBothWays)
{
    EngineFixture f;
    f.setText(styledText());
    const QString text = f.view->string();
    // Each row gives a command, the selection to start from and the text selected afterwards. With
    // "stress" already selected in full, "run" widens to the paragraph style's run. "next" from
    // the second heading wraps to the first, and "previous" from the first Body text wraps to the
    // tail.
    const struct {
        const char* command;
        qsizetype location, length;
        const char* expected;
    } cases[] = {
        // The run around the insertion point: a character style first, then its paragraph's.
        {"run", text.indexOf("stress") + 1, 0, "stress"},
        {"run", text.indexOf("stress"), 6, "Body with stress/"},
        {"run", text.indexOf("Plain"), 0, "Plain/"},
        // At the very end the last character counts.
        {"run", text.size(), 0, "tail"},
        {"all", text.indexOf("one"), 0, "Head one/+Head two/"},
        {"all", text.indexOf("Plain"), 0, "Plain/"},
        {"next", text.indexOf("one"), 0, "Head two/"},
        {"next", text.indexOf("two"), 0, "Head one/"},
        {"previous", text.indexOf("one"), 0, "Head two/"},
        {"previous", text.indexOf("with"), 0, "tail"},
        // A style with one run selects that run again.
        {"next", text.indexOf("stress"), 0, "stress"},
    };
    for (const auto& c : cases) {
        // Every row sets its own selection first, so no row depends on what the one before it left
        // selected.
        f.select(c.location, c.length);
        const QString command = QString::fromLatin1(c.command);
        if (command == QLatin1String("run"))
            f.manager.selectCurrentStyleRangeInTextView(f.view.get());
        else if (command == QLatin1String("all"))
            f.manager.selectAllTextWithCurrentStyleInTextView(f.view.get());
        else if (command == QLatin1String("next"))
            f.manager.selectNextTextWithSameStyleAsCurrentInTextView(f.view.get());
        else
            f.manager.selectPreviousTextWithSameStyleAsCurrentInTextView(f.view.get());
        EXPECT_EQ(selectedText(f).toStdString(), std::string(c.expected)) << c.command << " at " << c.location;
    }
    // An empty ID with the character flag off asks for text without a paragraph style, which is
    // the single unstyled line.
    f.manager.selectAllTextWithStyleID_isCharacterStyle_textView(QString(), false, f.view.get());
    EXPECT_EQ(selectedText(f), QStringLiteral("Plain/"));
}

TEST(JXStylesManagerSelecting, SimilarFormattingComparesParagraphsWhenMostOfOneShares)
{
    EngineFixture f;
    platform::MutableAttributedString text;
    Attributes centred = plain();
    centred.insert(Paragraph, paragraph(platform::TextAlignment::Center));
    Attributes italicCentred = plain(false, true);
    // The first paragraph is italic for 15 of its 18 characters, newline included; the second for
    // 4 of 9. That puts them on either side of the majority that decides whether paragraph
    // formatting is compared.
    italicCentred.insert(Paragraph, paragraph(platform::TextAlignment::Center));
    // First paragraph mostly italic, centred; then an italic word in a left paragraph.
    textbuilders::append(text, "aaaa aaaa aaaa ", italicCentred);
    textbuilders::append(text, "bb\n", centred);
    textbuilders::append(text, "left ", plain());
    textbuilders::append(text, "word", plain(false, true));
    f.setText(text);

    // Most of this paragraph is italic, so alignment counts as well, and the italic "word" in the
    // left-aligned paragraph is passed over.
    f.select(1, 0);
    f.manager.selectSimilarFormattingAsCurrentInTextView(f.view.get());
    EXPECT_EQ(selectedText(f), QStringLiteral("aaaa aaaa aaaa "));
    // In the second paragraph the italic word is the minority: the paragraph style is not compared.
    f.select(f.view->string().indexOf("word") + 1, 0);
    f.manager.selectSimilarFormattingAsCurrentInTextView(f.view.get());
    EXPECT_EQ(selectedText(f), QStringLiteral("aaaa aaaa aaaa +word"));

    // Text that conforms to its style selects the style's text.
    f.setText(styledText());
    f.select(f.view->string().indexOf("tail"), 0);
    // Applying Body makes the last paragraph conform to its style. The search then goes by style
    // and no longer by look, which is why the italic "stress" is part of the result.
    f.manager.applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(f.body, f.view.get(), plain(), {});
    f.select(f.view->string().indexOf("tail"), 0);
    f.manager.selectSimilarFormattingAsCurrentInTextView(f.view.get());
    EXPECT_EQ(selectedText(f), QStringLiteral("Body with stress/+tail"));
}

TEST(JXStylesManagerPasteboard, CopiedTextFindsItsStylesByIDOrName)
{
    EngineFixture source;
    EngineFixture target; // the same names, other UUIDs
    // The list holds references to the styles, so this changes the manager's own styles. Their
    // names stay, leaving the name as the only link between the two projects.
    for (const JXStyleRef& style : target.manager.styles())
        style->setUUID(style->uuid() + QStringLiteral("-other"));
    target.manager.mutableStyles().append(style("Stale", JXStyleType::Character, false, false, Attributes {}));

    platform::MutableAttributedString copied(styledText());
    // No style has the ID "Unknown", so this run shows what happens to a reference that cannot be
    // resolved.
    textbuilders::append(copied, " gone", styledWith(plain(), "Body", "Unknown"));
    // Works in place: the plain ID attributes are replaced by maps holding both ID and name, so
    // that a paste elsewhere can fall back on the name.
    source.manager.prepareStylesInTextForCopy(copied);
    EXPECT_FALSE(copied.attribute(JXParagraphStyleIDAttributeName, 0).isValid());
    EXPECT_TRUE(JXStylesManager::pastedTextContainsStyles(copied));
    const QVariantMap info = copied.attribute(JXPastedParaStyleInfoAttributeName, 0).toMap();
    EXPECT_EQ(info.value("ID").toString(), QStringLiteral("Heading"));
    EXPECT_EQ(info.value("Name").toString(), QStringLiteral("Heading"));

    // Back into the same project: the IDs return and the formatting stays as it was.
    platform::MutableAttributedString same(copied);
    source.manager.processStylesInTextForPaste_ignoredAttributeNames(same, {});
    EXPECT_FALSE(JXStylesManager::pastedTextContainsStyles(same));
    EXPECT_EQ(same.attribute(JXCharacterStyleIDAttributeName, same.string().indexOf("stress")).toString(), "Emph");
    EXPECT_EQ(same.attribute(JXCharacterStyleIDAttributeName, same.string().indexOf("gone")), QVariant());
    // The text is 12 points although the Heading style has 18, as the paste into the other project
    // shows: a match by ID restores the reference without applying the style.
    EXPECT_EQ(describeFontIn(same.attributesAtIndex(0)), QStringLiteral("DejaVu Sans 12 bold"));

    // Into another project: its own style of that name is applied.
    platform::MutableAttributedString other(copied);
    // "Heading" is not found as an ID here, since the target's is "Heading-other". The name
    // matches instead, and the text takes on the target's 18 points.
    target.manager.processStylesInTextForPaste_ignoredAttributeNames(other, {});
    EXPECT_EQ(other.attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("Heading-other"));
    EXPECT_EQ(describeFontIn(other.attributesAtIndex(0)), QStringLiteral("DejaVu Sans 18 bold"));

    // With unknown styles dropped: no style, pasted formatting kept.
    platform::UserDefaults::standard().setObject(JXStylesManagerRemovesUnknownStylesOnPaste, true);
    platform::MutableAttributedString dropped(copied);
    target.manager.processStylesInTextForPaste_ignoredAttributeNames(dropped, {});
    platform::UserDefaults::standard().removeObject(JXStylesManagerRemovesUnknownStylesOnPaste);
    EXPECT_FALSE(dropped.attribute(JXParagraphStyleIDAttributeName, 0).isValid());
    EXPECT_EQ(describeFontIn(dropped.attributesAtIndex(0)), QStringLiteral("DejaVu Sans 12 bold"));
}

TEST(JXStylesManagerPasteboard, CopyStyleAndPasteStyle)
{
    EngineFixture source;
    EngineFixture other;
    for (const JXStyleRef& style : other.manager.styles())
        style->setUUID(style->uuid() + QStringLiteral("-other"));
    source.setText(styledText());
    const QString text = source.view->string();

    // Inside a character-styled word of a styled paragraph: the character style.
    source.select(text.indexOf("stress") + 2, 2);
    source.manager.copyStyleInTextView(source.view.get());
    // The clipboard owns this object and may drop it when its content changes, so the last check
    // fetches it again.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(JXStylesPasteboardType), QByteArray("Emph"));
    // Only the style's ID goes onto the clipboard, without the selected words.
    EXPECT_FALSE(data->hasText());

    source.select(text.indexOf("Plain"), 3);
    source.manager.pasteStyleInTextView(source.view.get());
    EXPECT_EQ(source.idAt(JXCharacterStyleIDAttributeName, text.indexOf("Plain")), QStringLiteral("Emph"));

    // Another project does not know the style: nothing happens.
    other.setText(styledText());
    other.select(0, 4);
    // The clipboard still holds "Emph", while this project's style is "Emph-other". Pasting a
    // style goes by ID alone and, unlike pasting text, does not try the name.
    other.manager.pasteStyleInTextView(other.view.get());
    EXPECT_EQ(other.idAt(JXCharacterStyleIDAttributeName, 0), QString());

    // The paste above styled just "Pla"; the remaining "in" has neither kind of style, so a marker
    // is copied in place of an ID.
    source.select(text.indexOf("Plain") + 3, 2);
    source.manager.copyStyleInTextView(source.view.get());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(JXStylesPasteboardType), QByteArray("NO_STYLE"));
}

} // namespace
