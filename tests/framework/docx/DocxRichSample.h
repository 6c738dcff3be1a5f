#pragma once

// A text with what a compiled manuscript carries besides its paragraphs: footnotes and endnotes (inline and
// linked), comments by one and by three authors (one over two paragraphs), a numbered list followed by a
// bulleted one with a nested level, a list inside a footnote, a 3 x 3 table with a row and a column merge
// and borders, and one picture three times. Shared by the writer's own checks and the outside ones.

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"
#include "support/PictureBytes.h"
#include "support/TextBuilders.h"

#include <QBuffer>
#include <QImage>

namespace docxrichsample {

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;

inline QVariant fontValue(double size = 12)
{
    return QVariant::fromValue(textbuilders::font(QStringLiteral("Liberation Serif"), size));
}

inline Attributes plain()
{
    return Attributes {{platform::FontAttributeName, fontValue()},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle())}};
}

inline Attributes with(const Attributes& attributes, std::initializer_list<Attributes::Entry> extra)
{
    return textbuilders::with(attributes, extra);
}

// A 40 x 20 point picture (PNG at 72 pixels per inch).
inline QByteArray pngData()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return testpictures::encoded(image);
}

inline ParagraphStyle listStyle(const QList<std::shared_ptr<platform::TextList>>& lists)
{
    ParagraphStyle style;
    const double indent = 36.0 * lists.size();
    style.setHeadIndent(indent);
    style.setFirstLineHeadIndent(0);
    style.setTabStops({platform::TextTab(platform::TextAlignment::Left, indent - 18),
        platform::TextTab(platform::TextAlignment::Left, indent)});
    style.setTextLists(lists);
    return style;
}

inline void appendListItem(MutableAttributedString& text, const QList<std::shared_ptr<platform::TextList>>& lists,
    const QString& marker, const QString& words)
{
    textbuilders::append(text, QStringLiteral("\t%1\t%2\n").arg(marker, words),
        with(plain(), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(listStyle(lists))}}));
}

// The table: row 0 holds A, B (two rows high) and C; row 1 holds D and F; row 2 holds G (two columns
// wide) and I. Every cell has a one-point black border and two points of padding.
inline void appendTable(MutableAttributedString& text)
{
    const auto table = std::make_shared<platform::TextTable>(3);
    const struct {
        const char* words;
        qsizetype row, rowSpan, column, columnSpan;
    } cells[] = {{"A", 0, 1, 0, 1}, {"B", 0, 2, 1, 1}, {"C", 0, 1, 2, 1}, {"D", 1, 1, 0, 1}, {"F", 1, 1, 2, 1},
        {"G", 2, 1, 0, 2}, {"I", 2, 1, 2, 1}};
    for (const auto& cell : cells) {
        const auto block
            = std::make_shared<platform::TextTableBlock>(table, cell.row, cell.rowSpan, cell.column, cell.columnSpan);
        block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
        block->setBorderColor(Qt::black);
        block->setWidth(2, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Padding);
        ParagraphStyle style;
        style.setTextBlocks({block});
        textbuilders::append(text, QStringLiteral("Cell %1\n").arg(QLatin1String(cell.words)),
            with(plain(), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    }
}

inline MutableAttributedString richText()
{
    MutableAttributedString text;
    const Attributes body = plain();
    const auto append = [&text](const QString& string, const Attributes& attributes) {
        textbuilders::append(text, string, attributes);
    };
    // Notes.
    append(QStringLiteral("Rain fell"), body);
    append(QStringLiteral("An inline footnote."), with(body, {{JXDocxInlineFootnoteAttributeName, true}}));
    append(QStringLiteral(" on the "), body);
    append(QStringLiteral("roof"),
        with(body,
            {{JXDocxLinkedFootnoteAttributeName,
                QVariant::fromValue(platform::AttributedString(QStringLiteral("A linked footnote."), plain()))}}));
    append(QStringLiteral(" all night"), body);
    append(QStringLiteral("An inline endnote."), with(body, {{JXDocxInlineEndnoteAttributeName, true}}));
    append(QStringLiteral(" and "), body);
    append(QStringLiteral("day"),
        with(body,
            {{JXDocxLinkedEndnoteAttributeName,
                QVariant::fromValue(platform::AttributedString(QStringLiteral("A linked endnote."), plain()))}}));
    append(QStringLiteral(".\n"), body);
    // Comments: one by Ann, then Ann, Bob and Cy, Cy's over two paragraphs.
    const auto comment = [&](const QString& commented, const QString& author, const QString& remark) {
        append(commented,
            with(body,
                {{JXDocxInlineCommentAnchorAttributeName,
                    QVariantMap {{QStringLiteral("anchor"), true}, {JXDocxLinkedCommentAuthor, author}}}}));
        append(remark, with(body, {{JXDocxInlineCommentAttributeName, true}}));
    };
    append(QStringLiteral("The "), body);
    comment(QStringLiteral("storm"), QStringLiteral("Ann"), QStringLiteral("Ann's remark."));
    append(QStringLiteral(" came and "), body);
    comment(QStringLiteral("went"), QStringLiteral("Bob"), QStringLiteral("Bob's remark."));
    append(QStringLiteral(" by "), body);
    comment(QStringLiteral("morning"), QStringLiteral("Ann"), QStringLiteral("Ann again."));
    append(QStringLiteral(". "), body);
    comment(QStringLiteral("Over the first\nand the second paragraph"), QStringLiteral("Cy"),
        QStringLiteral("Cy's remark."));
    append(QStringLiteral(".\n"), body);
    // A numbered list with a nested level, then a bulleted one.
    const auto numbered = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
    const auto lettered = std::make_shared<platform::TextList>(QStringLiteral("{lower-alpha})"));
    const auto bullets = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    appendListItem(text, {numbered}, QStringLiteral("1."), QStringLiteral("First item"));
    appendListItem(text, {numbered, lettered}, QStringLiteral("a)"), QStringLiteral("Nested item"));
    appendListItem(text, {numbered}, QStringLiteral("2."), QStringLiteral("Second item"));
    appendListItem(text, {bullets}, QStringLiteral("\u2022"), QStringLiteral("First bullet"));
    appendListItem(text, {bullets}, QStringLiteral("\u2022"), QStringLiteral("Second bullet"));
    // A footnote holding a list of its own.
    {
        MutableAttributedString note;
        textbuilders::append(note, QStringLiteral("A note with a list:\n"), plain());
        const auto inNote = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
        appendListItem(note, {inNote}, QStringLiteral("1."), QStringLiteral("Noted item"));
        append(QStringLiteral("Listed"),
            with(body, {{JXDocxLinkedFootnoteAttributeName, QVariant::fromValue(platform::AttributedString(note))}}));
        append(QStringLiteral(" notes.\n"), body);
    }
    appendTable(text);
    // One picture three times.
    const QByteArray png = pngData();
    for (int i = 0; i < 3; ++i) {
        const auto attachment = platform::TextAttachment::make(
            platform::FileWrapper::regularFile(png, QStringLiteral("Cloud Picture.png")));
        append(
            QString(QChar(0xFFFC)), with(body, {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
        append(QStringLiteral(" "), body);
    }
    append(QStringLiteral("The end.\n"), body);
    return text;
}

} // namespace docxrichsample
