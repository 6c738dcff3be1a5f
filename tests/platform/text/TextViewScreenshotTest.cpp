/*
 * Draws one text that uses many kinds of styling at once and compares the picture with a stored
 * reference, pixel by pixel. The helpers build the picture for the attachment, the styled text and
 * the path of the reference file. The test fixes the size, inset and selection colour, sets the
 * text, selects part of it and grabs the view. Depending on the environment, it then either writes
 * the grab as the new reference or measures how far the two differ.
 */
#include "TextLayoutSupport.h"

#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextView.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace {

QImage pictureForAttachment()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(QColor(230, 240, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(30, 20), 18);
    gradient.setColorAt(0, QColor(250, 180, 40));
    gradient.setColorAt(1, QColor(200, 60, 30));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(30, 20), 17, 17);
    return image;
}

// A styled text with a heading, coloured and underlined words, an image, a list, a table, and a selection.
AttributedString sampleText()
{
    platform::MutableAttributedString text;
    QFont heading = dejaVu(18);
    heading.setBold(true);
    ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    centred.setParagraphSpacing(6);
    text.append(AttributedString(QStringLiteral("A Styled Page\n"),
        {{platform::FontAttributeName, heading},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}}));

    ParagraphStyle body;
    body.setFirstLineHeadIndent(18);
    body.setParagraphSpacing(6);
    const Attributes plain = textAttributes(body);
    auto with = [&](std::initializer_list<Attributes::Entry> extra) {
        // Each call starts from a fresh copy of the plain attributes, so a colour or font given to
        // one run doesn't leak into the next.
        Attributes attributes = plain;
        for (const auto& [name, value] : extra)
            attributes.insert(name, value);
        return attributes;
    };
    QFont italic = dejaVu();
    italic.setItalic(true);
    text.append(AttributedString(QStringLiteral("Text in "), plain));
    text.append(
        AttributedString(QStringLiteral("red"), with({{platform::ForegroundColorAttributeName, QColor(200, 30, 30)}})));
    text.append(AttributedString(QStringLiteral(", "), plain));
    text.append(AttributedString(QStringLiteral("italic"), with({{platform::FontAttributeName, italic}})));
    text.append(AttributedString(QStringLiteral(" and "), plain));
    text.append(AttributedString(QStringLiteral("underlined"), with({{platform::UnderlineStyleAttributeName, 1}})));
    text.append(AttributedString(QStringLiteral(" with a picture "), plain));
    auto attachment = platform::TextAttachment::make();
    attachment->setImage(pictureForAttachment());
    text.append(AttributedString(QString(platform::AttachmentCharacter),
        with({{platform::AttachmentAttributeName, platform::identityValue(attachment)}})));
    text.append(AttributedString(QStringLiteral(" in the line, which wraps.\n"), plain));

    auto list = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    ParagraphStyle listStyle;
    listStyle.setTextLists({list});
    listStyle.setHeadIndent(36);
    // The first tab in an item's text leads to the bullet at 18 and the second to the words at 36.
    // That equals the head indent, so wrapped lines start under the words and not under the
    // bullet.
    listStyle.setTabStops({platform::TextTab(platform::TextAlignment::Natural, 18),
        platform::TextTab(platform::TextAlignment::Left, 36)});
    for (const QString& item :
        {QStringLiteral("First item"), QStringLiteral("Second item, long enough to wrap under itself")})
        text.append(AttributedString(QStringLiteral("\t•\t") + item + u'\n', textAttributes(listStyle)));

    auto table = std::make_shared<platform::TextTable>(2);
    const QColor backgrounds[2][2]
        = {{QColor(255, 240, 200), QColor(220, 240, 255)}, {QColor(235, 255, 235), QColor(245, 245, 245)}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Every cell is a paragraph of its own, ended by its newline, with its own block; the
            // shared table object ties the four together. Cells are appended row by row: A1, B1,
            // A2, B2.
            auto cell = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
            cell->setWidth(4, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Padding);
            cell->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
            cell->setBorderColor(QColor(90, 90, 90));
            cell->setBackgroundColor(backgrounds[row][column]);
            ParagraphStyle style;
            style.setTextBlocks({cell});
            text.append(AttributedString(
                QStringLiteral("Cell %1%2\n").arg(QChar(u'A' + column)).arg(row + 1), textAttributes(style)));
        }
    }
    text.append(AttributedString(QStringLiteral("The end."), plain));
    return text;
}

QString referencePath()
{
    // With the variable unset, the path starts at the root, as /text/styled-text-view.png.
    return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/text/styled-text-view.png");
}

} // namespace

// The text view drawn offscreen matches the reference picture (looked at once when it was made), within a
// tolerance for antialiasing differences. PLM_UPDATE_REFERENCES=1 writes a new reference.
TEST(TextViewScreenshotTest, StyledTextWithImageTableListAndSelection)
{
    platform::TextView view;
    view.resize(340, 330);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(60, 110, 220));
    // The inactive group gets the same colour, so the selection looks alike whether or not the
    // window is active when grabbed.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(60, 110, 220));
    view.setPalette(palette);
    view.setTextContainerInset(QSizeF(10, 10));
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    view.show();
    view.setAttributedString(sampleText());
    const QString text = view.string();
    // Twenty characters cover "italic and underline", so the selection crosses differently styled
    // runs and ends before the last letter of "underlined".
    view.setSelectedRange(Range(text.indexOf(QStringLiteral("italic")), 20));
    view.resize(340, 330);
    // Both pictures are converted to RGB32, so that their scan lines can be read as QRgb below. On
    // a screen with a device pixel ratio of 2 the grab would be 680 by 660 and fail the size
    // check.
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(340, 330));

    if (qEnvironmentVariable("PLM_UPDATE_REFERENCES") == QStringLiteral("1")) {
        // QImage::save doesn't create folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(referencePath()).absolutePath());
        ASSERT_TRUE(shot.save(referencePath()));
        SKIP_OR_FAIL_IN_CI() << "reference written to " << referencePath().toStdString();
    }
    const QImage reference = QImage(referencePath()).convertToFormat(QImage::Format_RGB32);
    // A file that can't be loaded gives a null image, and converting that gives null again, so
    // this check covers both steps.
    ASSERT_FALSE(reference.isNull()) << "missing " << referencePath().toStdString();
    // The loop takes its bounds from the shot alone; with a smaller reference it would read past
    // the end of the rows.
    ASSERT_EQ(reference.size(), shot.size());
    qint64 total = 0;
    qint64 farOff = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            // A pixel's difference is that of its worst channel: (200, 30, 30) against (230, 40,
            // 30) counts as 30.
            const int difference = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                std::abs(qBlue(a[x]) - qBlue(b[x]))});
            total += difference;
            if (difference > 80)
                ++farOff;
        }
    }
    const double pixels = double(shot.width()) * shot.height();
    // These conditions are the exact opposite of the two expectations below, so the actual picture
    // is kept just when one fails; change the limits together. Both are needed: 1500 of the 112200
    // pixels off by 100 give a mean of about 1.3, which passes, but a share of 1.3 percent, which
    // doesn't.
    if (total / pixels >= 2.0 || farOff / pixels >= 0.01)
        shot.save(QDir::tempPath() + QStringLiteral("/styled-text-view-actual.png"));
    EXPECT_LT(total / pixels, 2.0) << "mean difference per pixel";
    EXPECT_LT(farOff / pixels, 0.01) << "share of pixels far off";
}
