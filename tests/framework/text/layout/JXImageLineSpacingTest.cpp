/*
 * Checks how the room reserved for an inline image shrinks when its paragraph has a line height
 * multiple. The first two tests feed plain numbers to the arithmetic; the next ones place an image
 * between two letters in a storage and ask a layout manager for the offset or the line height. A
 * process-wide switch decides whether layout uses the correction, so uncorrected heights are
 * measured before it is turned on. The last test stands apart: it builds attributed strings from
 * image bytes and reads the attachment and file name they carry.
 */
#include "framework/text/JXAttributedStringAttachments.h"
#include "framework/text/JXBasicLayoutManager.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttachmentCellLineSpacingFixes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include "LayoutTestFonts.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

namespace Fixes = JXTextAttachmentCellLineSpacingFixes;
using platform::Range;

namespace jximagelinespacingtest {

// A 40 x 40 point image (PNG at 72 dpi) as an attachment value.
QVariant imageAttachment()
{
    QImage pixels(40, 40, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    // The density makes 40 pixels measure 40 points: 72 / 0.0254 is 2834.6, stored as 2835 dots
    // per metre. The expected heights below all start from 40.
    pixels.setDotsPerMeterX(qRound(72 / 0.0254));
    pixels.setDotsPerMeterY(qRound(72 / 0.0254));
    const QByteArray png = testpictures::encoded(pixels);
    return platform::identityValue(
        platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("red.png"))));
}

QVariant lineHeightMultiple(double multiple)
{
    platform::ParagraphStyle style;
    style.setLineHeightMultiple(multiple);
    return QVariant::fromValue(style);
}

// Installs the correction for one test.
struct FixesInstalled {
    // The switch belongs to the process, not to one layout manager, so it would leak into later
    // tests. The destructor turns it off even when a failed ASSERT leaves the test body early.
    FixesInstalled() { Fixes::setLineSpacingFixesInstalled(true); }
    ~FixesInstalled() { Fixes::setLineSpacingFixesInstalled(false); }
};

// A storage with one layout manager of the given kind and an unlimited container.
template <typename Manager> struct Layout {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<Manager> manager = std::make_shared<Manager>();
    std::shared_ptr<platform::TextContainer> container = std::make_shared<platform::TextContainer>(QSizeF(400, 1e7));
    Layout()
    {
        manager->addTextContainer(container);
        storage->addLayoutManager(manager);
    }
    double lineHeightAt(qsizetype index)
    {
        // Layout is completed first, so an edit made just before the call counts. The index is a
        // glyph index; the tests' character index 1 matches it while x and the image make one
        // glyph each.
        manager->ensureLayoutForTextContainer(*container);
        return manager->lineFragmentRectForGlyphAtIndex(index, nullptr).height();
    }
};

// "x<image>y" where the image's paragraph has the multiple, all in the test font.
void fillWithImageLine(platform::TextStorage& storage, double multiple)
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, layoutTestFont());
    attributes.insert(platform::ParagraphStyleAttributeName, lineHeightMultiple(multiple));
    storage.setAttributedString(platform::AttributedString(QStringLiteral("x\uFFFCy"), attributes));
    // The attachment is added afterwards, to index 1 alone; put in with the font and style it
    // would also land on x and y.
    storage.addAttribute(platform::AttachmentAttributeName, imageAttachment(), Range(1, 1));
}

} // namespace jximagelinespacingtest

using namespace jximagelinespacingtest;

TEST(JXImageLineSpacing, CorrectionFollowsMultipleNeighbourLineAndBaselineOffset)
{
    struct Case {
        double height, multiple, lineHeight, offset, correction;
    };
    // The rows fit one rule: (m - 1)(height - line) / 2 for m above 1, less the offset times m,
    // where m counts as at least 1 for the offset. Fifth row: 12.5 - 2 * 1 = 10.5. Sixth row: the
    // first part drops out and -(-2) leaves 2, not the 1.6 that 0.8 would give.
    const Case cases[] = {
        {40, 2, 15, 0, 12.5}, // (2 - 1)(40 - 15) / 2
        {40, 2, 14, 0, 13}, // alone in its text
        {40, 1, 15, 3, -3}, // a raised image in single spacing
        {40, 0, 15, 0, 0}, // no paragraph style: nothing to correct
        {40, 2, 15, 1, 10.5}, // the offset counts m times
        {40, 0.8, 15, -2, 2}, // multiples up to 1 do not correct
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Fixes::correctionForImageHeight_lineHeightMultiple_neighbourLineHeight_baselineOffset(
                             c.height, c.multiple, c.lineHeight, c.offset),
            c.correction)
            << c.height << " " << c.multiple << " " << c.lineHeight << " " << c.offset;
}

TEST(JXImageLineSpacing, FrameLosesTheCorrectionAndDrawingMovesTheWholeImageUp)
{
    EXPECT_EQ(Fixes::correctedFrameSize(QSizeF(40, 40), QSizeF(40, 40), 12.5), QSizeF(40, 27.5));
    // 100 - 12.5 = 87.5, rounded away from zero.
    EXPECT_EQ(Fixes::correctedDrawingRect(QRectF(10, 100, 40, 27.5), QSizeF(40, 40), 12.5), QRectF(10, 88, 40, 40));
    // Shown at half its width: the correction halves and the image keeps its proportions.
    EXPECT_EQ(Fixes::correctedFrameSize(QSizeF(20, 20), QSizeF(40, 40), 12.5), QSizeF(20, 13.75));
    // The scale is 20 / 40 = 0.5, so the correction is 6.25: the top moves from 100 to 93.75,
    // rounded to 94, and the height goes back from 13.75 to 20.
    EXPECT_EQ(Fixes::correctedDrawingRect(QRectF(0, 100, 20, 13.75), QSizeF(40, 40), 12.5), QRectF(0, 94, 20, 20));
    // A lowered image (negative correction) moves down.
    EXPECT_EQ(Fixes::correctedDrawingRect(QRectF(0, 50, 40, 43), QSizeF(40, 40), -3), QRectF(0, 53, 40, 40));
    EXPECT_EQ(Fixes::correctedDrawingRect(QRectF(0, 50, 40, 40), QSizeF(40, 40), 0), QRectF(0, 50, 40, 40));
}

TEST(JXImageLineSpacing, NeighbourLineHeightComesFromThePreviousOrNextCharacter)
{
    Layout<JXLayoutManager> layout;
    platform::TextStorage& storage = *layout.storage;
    QFont large = layoutTestFont();
    large.setPointSizeF(30);
    const double small = layout.manager->defaultLineHeightForFont(layoutTestFont());
    const double big = layout.manager->defaultLineHeightForFont(large);
    // With equal heights the checks below could not tell which neighbour was used.
    ASSERT_NE(small, big);

    fillWithImageLine(storage, 2);
    storage.addAttribute(platform::FontAttributeName, large, Range(2, 1));
    // The small x stands before the image and the large y after it, so this value shows that the
    // previous character wins. The offset is computed although this test never turns the switch
    // on: the switch governs layout, not this function.
    EXPECT_DOUBLE_EQ(Fixes::fixedOffsetForLayoutManager_characterIndex(*layout.manager, 1), (40 - small) / 2);
    // First in its text: the next character's font.
    storage.replaceCharacters(Range(0, 1), QString());
    EXPECT_DOUBLE_EQ(Fixes::fixedOffsetForLayoutManager_characterIndex(*layout.manager, 0), (40 - big) / 2);
    // Alone: 14.
    storage.replaceCharacters(Range(1, 1), QString());
    EXPECT_DOUBLE_EQ(Fixes::fixedOffsetForLayoutManager_characterIndex(*layout.manager, 0), 13);
    // Not an attachment, or outside the text.
    storage.replaceCharacters(Range(0, 0), QStringLiteral("a"));
    EXPECT_EQ(Fixes::fixedOffsetForLayoutManager_characterIndex(*layout.manager, 0), 0);
    EXPECT_EQ(Fixes::fixedOffsetForLayoutManager_characterIndex(*layout.manager, 5), 0);
}

TEST(JXImageLineSpacing, CorrectedManagersReserveLessRoomOnlyOnceSwitchedOn)
{
    Layout<JXLayoutManager> editor;
    Layout<JXBasicLayoutManager> basic;
    Layout<platform::LayoutManager> plain;
    for (auto* storage : {editor.storage.get(), basic.storage.get(), plain.storage.get()})
        fillWithImageLine(*storage, 2);
    const double platformHeight = plain.lineHeightAt(1);
    // Off (the user default keeps the platform's spacing): the platform's layout.
    EXPECT_DOUBLE_EQ(editor.lineHeightAt(1), platformHeight);
    EXPECT_DOUBLE_EQ(basic.lineHeightAt(1), platformHeight);

    FixesInstalled installed;
    // Filling again replaces the text and its attachments, so the heights measured next do not
    // come from the layout done while the switch was off. The plain storage gets the same edit to
    // keep the comparison even.
    for (auto* storage : {editor.storage.get(), basic.storage.get(), plain.storage.get()})
        fillWithImageLine(*storage, 2);
    const double correction = Fixes::fixedOffsetForLayoutManager_characterIndex(*editor.manager, 1);
    ASSERT_GT(correction, 0);
    // The line is multiplied after the image's height lost the correction.
    EXPECT_NEAR(editor.lineHeightAt(1), platformHeight - 2 * correction, 0.01);
    EXPECT_NEAR(basic.lineHeightAt(1), platformHeight - 2 * correction, 0.01);
    EXPECT_DOUBLE_EQ(plain.lineHeightAt(1), platformHeight);
}

TEST(JXImageLineSpacing, ImageTextsFromDataAreNamedAndCarryNoForeignAttachment)
{
    // Nothing else in this program makes unnamed images, so the process's counter starts here.
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, layoutTestFont());
    // This attachment is put in on purpose, to show that the text made from the data replaces it
    // with its own.
    attributes.insert(platform::AttachmentAttributeName, imageAttachment());
    const auto nameOf = [](const platform::AttributedString& text) {
        return platform::identityObject<platform::TextAttachment>(text.attribute(platform::AttachmentAttributeName, 0))
            ->fileWrapper()
            ->preferredFilename();
    };
    const platform::AttributedString first
        = JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
            QByteArray("data"), attributes, QString(), QString());
    // The order of these calls matters: an image without a name takes the next number, so the
    // first gets 0 and this one 1.
    const platform::AttributedString second
        = JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
            QByteArray("data"), {}, QString(), QString());
    const platform::AttributedString named
        = JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
            QByteArray("data"), {}, QStringLiteral("a.png"), QStringLiteral("gif"));
    EXPECT_EQ(nameOf(first), QStringLiteral("anImage_0.tiff"));
    EXPECT_EQ(nameOf(second), QStringLiteral("anImage_1.tiff"));
    // A given name is kept whole; the fallback extension gif is not applied to it.
    EXPECT_EQ(nameOf(named), QStringLiteral("a.png"));
    EXPECT_EQ(first.attributesAtIndex(0).value(platform::FontAttributeName).value<QFont>(), layoutTestFont());
    // The given attributes' own attachment is not the one the text holds.
    EXPECT_NE(
        first.attribute(platform::AttachmentAttributeName, 0), attributes.value(platform::AttachmentAttributeName));

    const platform::Attributes stripped = JXAttributedStringAttachments::attributesWithoutAttachmentsAtIndex(first, 0);
    EXPECT_FALSE(stripped.contains(platform::AttachmentAttributeName));
    EXPECT_TRUE(stripped.contains(platform::FontAttributeName));
}
