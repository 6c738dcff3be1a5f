#include "framework/corkboard/JXLinedTextView.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

platform::Attributes fontAttributes(double size)
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), int(size)));
    return attributes;
}

double lineHeightMultipleAt(platform::TextStorage& storage, qsizetype index)
{
    // A missing style and a style whose multiple is 0 both come back as 0.0, so this helper suits
    // checks for a nonzero multiple such as 1.2.
    const QVariant style = storage.attribute(platform::ParagraphStyleAttributeName, index, nullptr);
    return style.canConvert<platform::ParagraphStyle>() ? style.value<platform::ParagraphStyle>().lineHeightMultiple()
                                                        : 0.0;
}

// QWidget keeps dropEvent protected. This subclass forwards to it so that a test can deliver a
// drop directly, without the drag-enter and drag-move events that come before it in a real drag.
struct DroppedOnView : JXLinedTextView {
    void drop(QDropEvent* event) { dropEvent(event); }
};

struct RefusingDelegate : platform::TextViewDelegate, JXLinedTextViewDelegate {
    QStringList asked;
    // The answer is an optional: false is an explicit refusal, which differs from giving no answer
    // at all. The path is recorded first, so a test can tell a refusal from never having been
    // asked.
    std::optional<bool> textView_shouldAcceptImageFileDrag(JXLinedTextView&, const QString& path) override
    {
        asked.append(path);
        return false;
    }
};

} // namespace

// An empty view rules its lines at t + kH down the whole rectangle, on the baseline when text sits on lines.
TEST(LinedTextView, EmptyViewRulesEveryLineHeight)
{
    JXLinedTextView view;
    view.resize(200, 120);
    view.setTypingAttributes(fontAttributes(12));
    const double H = view.defaultLineHeightForTypingAttributes();
    EXPECT_GE(H, 14);
    const double t = view.textContainerInset().height();
    const double b = view.baselineOffset();
    EXPECT_GT(b, 0);
    QList<double> expected;
    for (int k = 1; t + (k - 1) * H < 120; ++k)
        expected.append(std::trunc(t + k * H) + 0.5 - b);
    EXPECT_EQ(view.ruledLineYsInRect(QRectF(0, 0, 200, 120)), expected);

    view.setDrawsTextOnLine(false);
    EXPECT_EQ(view.baselineOffset(), 0);
    // Without the baseline offset the first rule is at the bottom of the first line, cut to a
    // whole number, plus one half.
    EXPECT_EQ(view.ruledLineYsInRect(QRectF(0, 0, 200, 120)).first(), std::trunc(t + H) + 0.5);

    // With a picture and no lines over it, nothing is ruled.
    QImage picture(10, 10, QImage::Format_ARGB32);
    // Picture and canvas are both white, so any red found later can come only from the rules.
    picture.fill(Qt::white);
    view.setTypingAttributes(fontAttributes(12));
    view.setImage(platform::Image::fromQImage(picture));
    view.setLineColor(Qt::red);
    QImage drawn(200, 120, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        // The painter lives in its own block because it must finish with the image before the
        // pixels are read.
        QPainter painter(&drawn);
        view.drawViewBackgroundInRect(painter, QRectF(0, 0, 200, 120));
    }
    // Counts the red pixels in the single column x = 100, which each full-width rule crosses. The
    // thresholds also accept a red that is slightly blended with its surroundings, while white
    // fails on its green value of 255.
    const auto redPixels = [&] {
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            count += drawn.pixelColor(100, y).red() > 200 && drawn.pixelColor(100, y).green() < 80;
        return count;
    };
    EXPECT_EQ(redPixels(), 0);
    // The canvas is not cleared between the two passes. The count of 0 just before shows that the
    // red found afterwards belongs to the second pass.
    view.setDrawsLinesOverImage(true);
    {
        QPainter painter(&drawn);
        view.drawViewBackgroundInRect(painter, QRectF(0, 0, 200, 120));
    }
    EXPECT_GT(redPixels(), 3);
}

// A spacing of 1.2 formats plain text and the first text put into an empty view; 1 and 0 format nothing;
// rich text keeps its own formatting.
TEST(LinedTextView, PlainTextLineSpacing)
{
    JXLinedTextView view;
    view.setRichText(false);
    view.setLineHeightMultiple(1.0);
    EXPECT_FALSE(view.currentPlainTextAttributes().has_value());
    view.setLineHeightMultiple(0.0);
    EXPECT_FALSE(view.currentPlainTextAttributes().has_value());

    view.setLineHeightMultiple(1.2);
    ASSERT_TRUE(view.currentPlainTextAttributes().has_value());
    // Typing attributes without the spacing: the first text typed still takes it.
    view.setTypingAttributes(fontAttributes(13));
    view.insertText(QStringLiteral("A first line"));
    EXPECT_DOUBLE_EQ(lineHeightMultipleAt(*view.textStorage(), 0), 1.2);

    JXLinedTextView rich;
    rich.setRichText(true);
    rich.setLineHeightMultiple(1.2);
    EXPECT_FALSE(rich.currentPlainTextAttributes().has_value());
}

class LinedTextViewDrops : public TemporaryFolderTest { };

// One image file the delegate refuses inserts nothing; two image files are not asked about.
TEST_F(LinedTextViewDrops, RefusedSingleImageFileInsertsNothing)
{
    const QByteArray png = testpictures::png(QSize(4, 4), Qt::blue, QImage::Format_ARGB32);
    const QString first = writeFile(QStringLiteral("one.png"), png);
    const QString second = writeFile(QStringLiteral("two.png"), png);

    DroppedOnView view;
    view.resize(200, 100);
    RefusingDelegate delegate;
    view.setDelegate(&delegate);
    const auto drop = [&](const QList<QUrl>& urls) {
        // The event keeps a pointer to the mime data and does not own it. Both are locals of the
        // lambda, which is enough because the handler is called directly and returns before they
        // go away.
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.drop(&event);
    };
    drop({QUrl::fromLocalFile(first)});
    EXPECT_EQ(delegate.asked, QStringList({first}));
    EXPECT_EQ(view.textStorage()->length(), 0);

    // The first drop left one path in the list. It has to be emptied, or the check after the
    // second drop would see the old entry.
    delegate.asked.clear();
    drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(delegate.asked.isEmpty());
    // The delegate is declared after the view and is therefore destroyed before it. Clearing the
    // pointer keeps the view from holding a dangling one while it is torn down itself.
    view.setDelegate(nullptr);
}

TEST(LinedTextView, CommandsOffOnACard)
{
    JXLinedTextView view;
    view.setRichText(false);
    platform::MenuItemState item;
    EXPECT_FALSE(view.validateUserInterfaceItem(jxcommand::changeLayoutOrientation, item));
    EXPECT_FALSE(item.enabled);
    // A fresh state before each call keeps the result of the previous command from passing for the
    // result of this one.
    item = {};
    view.validateUserInterfaceItem(jxcommand::makeBaseWritingDirectionRightToLeft, item);
    EXPECT_FALSE(item.enabled);
    view.setRichText(true);
    item = {};
    view.validateUserInterfaceItem(jxcommand::makeBaseWritingDirectionRightToLeft, item);
    EXPECT_TRUE(item.enabled);
}

namespace {

struct RecordingSpeech : platform::SpeechEngine {
    // Points at a list owned by the test. The list must outlive this engine, which belongs to the
    // synthesizer once it is installed.
    QStringList* spoken;
    explicit RecordingSpeech(QStringList* record)
        : spoken(record)
    {
    }
    bool speak(const QString& text) override
    {
        spoken->append(text);
        return true;
    }
    void stop() override { }
    bool isSpeaking() const override { return false; }
};

} // namespace

// Speaking with the caret inside the text speaks from there to the end and leaves the caret.
TEST(LinedTextView, SpeaksFromTheCaret)
{
    QStringList spoken;
    // The synthesizer is shared by the whole process, and setEngine hands back the engine it
    // replaces. The test keeps that one so that later tests do not run with an engine that writes
    // into a dead list.
    std::unique_ptr<platform::SpeechEngine> previous
        = platform::SpeechSynthesizer::shared().setEngine(std::make_unique<RecordingSpeech>(&spoken));
    JXLinedTextView view;
    view.insertText(QStringLiteral("One two three"));
    // A range of length 0 is a caret. Position 4 lies just after "One ", so the rest of the text
    // is "two three".
    view.setSelectedRange(platform::Range(4, 0));
    view.startSpeaking();
    EXPECT_EQ(spoken, QStringList({QStringLiteral("two three")}));
    EXPECT_EQ(view.selectedRange(), platform::Range(4, 0));
    platform::SpeechSynthesizer::shared().setEngine(std::move(previous));
}
