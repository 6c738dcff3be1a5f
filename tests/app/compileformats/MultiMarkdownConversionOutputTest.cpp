// Compiled rich text to MultiMarkdown: pictures (inline and reference forms, sizes, captions, repeated data),
// footnotes, comments, annotations and page breaks; every result is read by pandoc and every picture it
// references is written. Cross-reference labels and image identifiers.

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace mmdconversiontest {

QByteArray pngOf(const QColor& color, int width, int height)
{
    return testpictures::png(QSize(width, height), color);
}

// A picture character: the image's own file, shown at its pixel size or at the size given.
AttributedString picture(const QByteArray& data, const QString& name, QSizeF shown = {})
{
    // The name given here is the one the converted text is built from, while the bytes decide
    // whether two pictures count as the same file.
    auto attachment = platform::TextAttachment::make(platform::FileWrapper::regularFile(data, name));
    // A default QSizeF is invalid and so counts as empty: the bounds then stay unset, and the
    // conversion sees a picture without a size of its own.
    if (!shown.isEmpty())
        attachment->setBounds(QRectF(QPointF(0, 0), shown));
    // U+FFFC is the object replacement character, which holds the attachment's place in the
    // string. The conversion must replace each one with markup.
    return AttributedString(
        QString(QChar(0xFFFC)), Attributes {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}});
}

// Text pieces joined into one compiled text.
MutableAttributedString text(std::initializer_list<AttributedString> pieces)
{
    MutableAttributedString joined;
    for (const AttributedString& piece : pieces)
        joined.append(piece);
    return joined;
}

AttributedString plain(const QString& string)
{
    return AttributedString(string);
}

// The attribute covers the whole string, so the edges of a note or comment are the edges of its
// piece once text() has joined them.
AttributedString with(const QString& string, const QString& name, const QVariant& value)
{
    return AttributedString(string, Attributes {{name, value}});
}

// One row of the table. Rows are filled by position, so the order of these fields has to match the
// braces in cases().
struct Case {
    const char* name;
    MutableAttributedString input;
    PLMCompileDraftHelper::MultiMarkdownConversion conversion;
    // Matched as plain substrings, so line breaks and spaces inside a part count, but the order of
    // the parts in the result is not checked.
    QStringList expectedParts; // each must appear in the result
    QStringList absentParts; // none may appear
    // Counts files to write, not uses in the text: a picture used twice with the same data counts
    // once. A negative number skips the check.
    int images = -1; // the number of image entries, when checked
};

std::vector<Case> cases()
{
    // The pixel sizes matter: 4 by 3 comes back as width=4px height=3px in the OpenDocument row.
    const QByteArray red = pngOf(Qt::red, 4, 3);
    const QByteArray blue = pngOf(Qt::blue, 5, 5);
    PLMCompileDraftHelper::MultiMarkdownConversion mmd;
    // Each variant starts as a copy of the default conversion, so a row's result differs from the
    // plain one just through the fields set here.
    PLMCompileDraftHelper::MultiMarkdownConversion pandoc = mmd;
    pandoc.isPandoc = true;
    pandoc.fileType = 50;
    PLMCompileDraftHelper::MultiMarkdownConversion odt = mmd;
    odt.fileType = 32;
    PLMCompileDraftHelper::MultiMarkdownConversion withComments = mmd;
    // In the linked comment row <$lnk> becomes "door", <$n> becomes 1 and <$cmt> becomes "Check
    // it", giving "door[^c1] (Check it)".
    withComments.commentFormatString = QStringLiteral("<$lnk>[^c<$n>] (<$cmt>)");
    PLMCompileDraftHelper::MultiMarkdownConversion html = mmd;
    html.fileType = 33;
    html.annotationsToHTML = true;
    PLMCompileDraftHelper::MultiMarkdownConversion removed = mmd;
    removed.removeCommentsAndAnnotations = true;
    PLMCompileDraftHelper::MultiMarkdownConversion marked = mmd;
    marked.annotationOpeningMarker = QStringLiteral("\\[");
    marked.annotationClosingMarker = QStringLiteral("\\]");

    // One comment object serves several pieces. Its identity is what ties the commented words to
    // the comment's text, so both pieces must carry this same pointer.
    const auto comment = JXComment::create(AttributedString(QStringLiteral("checked")));
    // Written as #FFC800 for the background in the HTML row. The border there is the same colour
    // at four fifths: 204, 160, 0, or #CCA000.
    comment->setColor(QColor(255, 200, 0));

    std::vector<Case> list;
    // The space in "Red Dot.png" is dropped from the written name. With text around it and no
    // size, the picture stays inline, so no "]: " definition may appear.
    list.push_back({"inline picture at its pixel size",
        text({plain(QStringLiteral("See ")), picture(red, QStringLiteral("Red Dot.png")),
            plain(QStringLiteral(" here."))}),
        mmd, {QStringLiteral("See ![RedDot.png](RedDot.png) here.")}, {QStringLiteral("]: ")}, 1});
    // The size shown, 40 by 30, wins over the 4 by 3 pixels. An inline link has no room for it, so
    // it goes into the reference definition.
    list.push_back({"scaled picture alone: reference with size",
        text({plain(QStringLiteral("Before\n")), picture(red, QStringLiteral("red.png"), QSizeF(40, 30)),
            plain(QStringLiteral("\nAfter"))}),
        mmd, {QStringLiteral("![][red]"), QStringLiteral("[red]: red.png width=40px height=30px")}, {}, 1});
    // Sizes are rounded to the nearest whole number: 40.4 gives 40 and 29.6 gives 30, where
    // cutting off the fraction would give 29.
    list.push_back({"Pandoc size form",
        text({picture(red, QStringLiteral("red.png"), QSizeF(40.4, 29.6)), plain(QStringLiteral("\nText"))}), pandoc,
        {QStringLiteral("![][red]"), QStringLiteral("[red]: red.png {width=40 height=30}")}, {}, 1});
    // No size is set here, so the pixel size is written, and the need for a size turns even a
    // picture within a line into a reference.
    list.push_back({"OpenDocument: every picture has a size",
        text({plain(QStringLiteral("In ")), picture(red, QStringLiteral("red.png")), plain(QStringLiteral(" line"))}),
        odt, {QStringLiteral("In ![][red] line"), QStringLiteral("[red]: red.png width=4px height=3px")},
        {QStringLiteral("](red.png)")}, 1});
    // The bracketed paragraph becomes the picture's caption and leaves the text together with its
    // line break, so "Next" follows directly.
    list.push_back({"caption paragraph after the picture is absorbed",
        text({picture(red, QStringLiteral("red.png")), plain(QStringLiteral("\n[A red dot]\nNext"))}), mmd,
        {QStringLiteral("![A red dot][red]\nNext"), QStringLiteral("[red]: red.png")},
        {QStringLiteral("\n[A red dot]")}, 1});
    // The caption is also found in the paragraph before. One line break remains between "Intro"
    // and the picture.
    list.push_back({"caption paragraph before the picture",
        text({plain(QStringLiteral("Intro\n[Seen above]\n")), picture(red, QStringLiteral("red.png")),
            plain(QStringLiteral("\nEnd"))}),
        mmd, {QStringLiteral("Intro\n![Seen above][red]\nEnd")}, {}, 1});
    // The quotes and the space before them go as well, leaving the bare caption between the
    // brackets.
    list.push_back({"quoted caption after the picture in its paragraph",
        text({picture(red, QStringLiteral("red.png")), plain(QStringLiteral(" \"Quoted caption\""))}), mmd,
        {QStringLiteral("![Quoted caption][red]")}, {QStringLiteral("\"Quoted")}, 1});
    // Each picture alone in its paragraph gets its own identifier, the second with "-1" added, but
    // both definitions name red.png because the data is equal.
    list.push_back({"same picture alone twice: two identifiers, one file",
        text({picture(red, QStringLiteral("red.png")), plain(QStringLiteral("\n")),
            picture(red, QStringLiteral("red.png"))}),
        mmd,
        {QStringLiteral("![][red]\n![][red-1]"), QStringLiteral("[red]: red.png"), QStringLiteral("[red-1]: red.png")},
        {}, 1});
    // Equal data is written once under the first name met, so "second.png" must not turn up in the
    // text, not even as the alternative text.
    list.push_back({"same data under another name uses the written name",
        text({plain(QStringLiteral("A ")), picture(blue, QStringLiteral("first.png")), plain(QStringLiteral(" and ")),
            picture(blue, QStringLiteral("second.png")), plain(QStringLiteral(" end"))}),
        mmd, {QStringLiteral("A ![first.png](first.png) and ![first.png](first.png) end")}, {QStringLiteral("second")},
        1});
    // Unescaped, "Wow!" followed by "[^cf1]" would read as the start of a picture. Kind 1 is
    // labelled cf and kind 2 fn, each counted from 1. A line break inside a note gets a tab so
    // that the next line still belongs to it. The blank note keeps its number in the text but gets
    // no definition.
    list.push_back({"footnotes of both kinds, the ! escape and an empty note",
        text({plain(QStringLiteral("Wow!")), with(QStringLiteral("Linked note"), JXFootnoteAttributeName, 1),
            plain(QStringLiteral(" then")), with(QStringLiteral(" Typed\nnote "), JXFootnoteAttributeName, 2),
            plain(QStringLiteral(" and")), with(QStringLiteral("  "), JXFootnoteAttributeName, 2)}),
        mmd,
        {QStringLiteral("Wow\\![^cf1] then[^fn1] and[^fn2]"), QStringLiteral("\n\n[^cf1]: Linked note"),
            QStringLiteral("\n\n[^fn1]: Typed\n\tnote")},
        {QStringLiteral("[^fn2]:")}, -1});
    // The commented word and the comment's text are neighbouring pieces under two different
    // attributes. The space before "Check it" is trimmed before it enters the format.
    list.push_back({"linked comment through the format string",
        text({plain(QStringLiteral("The ")),
            with(QStringLiteral("door"), JXCommentAttributeName, platform::identityValue(comment)),
            with(QStringLiteral(" Check it"), JXLinkedCommentAttributeName, platform::identityValue(comment)),
            plain(QStringLiteral(" opened."))}),
        withComments, {QStringLiteral("The door[^c1] (Check it) opened.")}, {}, -1});
    list.push_back({"annotation and comment as HTML",
        text({plain(QStringLiteral("Said ")),
            with(QStringLiteral("loudly"), JXAnnotationAttributeName, QColor(Qt::red)), plain(QStringLiteral(" and ")),
            with(QStringLiteral("noted"), JXLinkedCommentAttributeName, platform::identityValue(comment)),
            plain(QStringLiteral(".\nNew paragraph"))}),
        html,
        {QStringLiteral("<span class=\"annotation\" style=\"color:#FF0000\">loudly</span>"),
            QStringLiteral(
                "<span class=\"comment\" style=\"background-color:#FFC800; border: 1pt solid #CCA000\">noted</span>")},
        {}, -1});
    list.push_back({"annotation inline with markers",
        text({plain(QStringLiteral("Said ")),
            with(QStringLiteral("softly"), JXAnnotationAttributeName, QColor(Qt::red)), plain(QStringLiteral("."))}),
        marked, {QStringLiteral("\\[softly\\]")}, {}, -1});
    // The annotated word itself stays. Ruling out every "[" also covers markers and footnote
    // references.
    list.push_back({"comments and annotations removed: no markup at all",
        text({plain(QStringLiteral("Said ")),
            with(QStringLiteral("softly"), JXAnnotationAttributeName, QColor(Qt::red)), plain(QStringLiteral("."))}),
        removed, {QStringLiteral("Said softly.")}, {QStringLiteral("<span"), QStringLiteral("[")}, -1});
    // A form feed at the start of a paragraph becomes a rule with blank lines around it, while the
    // one between "Two" and "Three" stays as it is.
    list.push_back({"page breaks", text({plain(QStringLiteral("One\n\fTwo\fThree"))}), mmd,
        {QStringLiteral("One\n\n----\n\nTwo\fThree")}, {}, -1});
    return list;
}

class MultiMarkdownConversionOutput : public ::testing::Test { };

// Each row is converted, compared with its parts, and then treated as an export: the pictures are
// written to a folder, the names in the text are looked up there, and pandoc reads the text.
TEST_F(MultiMarkdownConversionOutput, TableOfInputsReadsInPandocWithEveryPictureWritten)
{
    // Looked up once for all rows. Without pandoc the other checks still run.
    const bool havePandoc = !testtools::findTool(QStringLiteral("pandoc")).isEmpty();
    for (Case& entry : cases()) {
        SCOPED_TRACE(entry.name);
        // Taken before the call, as the input is a mutable text that the conversion could
        // otherwise change unnoticed.
        const QString before = entry.input.string();
        QVariantList images;
        const QString result = PLMCompileMultiMarkdown::_multiMarkdownStringFromAttributedString(
            entry.input, nullptr, entry.conversion, &images);
        EXPECT_EQ(entry.input.string(), before) << "the text handed in stays";
        for (const QString& part : std::as_const(entry.expectedParts))
            EXPECT_TRUE(result.contains(part)) << result.toStdString() << "\n--- lacks ---\n" << part.toStdString();
        for (const QString& part : std::as_const(entry.absentParts))
            EXPECT_FALSE(result.contains(part)) << result.toStdString();
        if (entry.images >= 0)
            EXPECT_EQ(images.size(), entry.images);
        // A leftover placeholder would mean a picture that never became markup.
        EXPECT_FALSE(result.contains(QChar(0xFFFC)));

        // Written beside the text, every referenced picture exists.
        QTemporaryDir folder;
        for (const QVariant& image : std::as_const(images)) {
            // Each entry carries the file name used in the text and the bytes to store under it.
            const QVariantMap map = image.toMap();
            QFile file(QDir(folder.path()).filePath(map.value(QStringLiteral("ExportFileName")).toString()));
            // A failed assertion leaves the whole test, so the rows after this one would not run.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(map.value(QStringLiteral("OriginalContent")).toByteArray());
        }
        // The first capture takes the target of an inline link, the second that of a definition at
        // the start of a line. The multiline option lets ^ match at each line, and a label
        // starting with ^ is left out because it is a footnote. The second capture ends at white
        // space, so "[red]: red.png width=40px height=30px" gives "red.png".
        static const QRegularExpression reference(
            QStringLiteral("\\]\\(([^)]+)\\)|^\\[[^\\]^][^\\]]*\\]: (\\S+)"), QRegularExpression::MultilineOption);
        for (auto it = reference.globalMatch(result); it.hasNext();) {
            const auto match = it.next();
            // A match fills one of the two captures, depending on which form was found.
            const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            if (name.startsWith(QLatin1Char('^')))
                continue;
            // The name is used exactly as the text spells it, so any difference between the link
            // and the exported file name shows up here.
            EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(name))) << name.toStdString();
        }
        if (havePandoc) {
            // The reader has to suit the size form: braces as in {width=40 height=30} belong to
            // Pandoc's own Markdown, bare width=40px to MultiMarkdown.
            const testtools::ToolResult read = testtools::runTool(QStringLiteral("pandoc"),
                {QStringLiteral("-f"),
                    entry.conversion.isPandoc ? QStringLiteral("markdown") : QStringLiteral("markdown_mmd"),
                    QStringLiteral("-t"), QStringLiteral("json")},
                result.toUtf8());
            EXPECT_EQ(read.exitCode, 0) << read.standardError.toStdString();
        }
    }
}

// The calls build on each other through one table, so their order matters: each expected
// identifier depends on those handed out before.
TEST_F(MultiMarkdownConversionOutput, ImageIdentifiersAreReusedOnlyWhenNotForcedUnique)
{
    QVariantMap table;
    using Helper = PLMCompileDraftHelper;
    EXPECT_EQ(Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "pic.png", "", true), "pic");
    // "pic" is taken and a new identifier is demanded, so a number is added.
    EXPECT_EQ(Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "pic.png", "", true), "pic-1");
    // Without the demand, the same name and size string lead back to the first identifier, not to
    // the later "pic-1".
    EXPECT_EQ(Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "pic.png", "", false), "pic");
    // Another size string needs its own definition, so nothing is reused. With "pic" and "pic-1"
    // taken, the next free number is 2.
    EXPECT_EQ(
        Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "pic.png", " w", false), "pic-2");
    EXPECT_EQ(Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "end-.png", "", true), "end-");
    // The name already ends in a hyphen, so just the number is added: "end-1", not "end--1".
    EXPECT_EQ(Helper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(table, "end-.png", "", true), "end-1");
}

} // namespace mmdconversiontest
