// An item text as a project stores it: 10,000 words in 200 paragraphs with 200 style runs (a paragraph
// style on every other paragraph, a character style in the others), 50 linked comments, a few inline
// footnotes and annotations, and 5 PNG pictures of 300 x 200 pixels. Writes it as package RTF and reads it
// back (the comments attached again, as the project document loads a text). Target: under 20 ms each way.
// Many pictures: a text of 200,000 empty picture groups (as a damaged or generated file may hold; target:
// under 1 s), and texts of 20,000 and 200,000 PNG pictures of 2 x 2 pixels read (the cost grows with the
// number of pictures, not with its square).
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>

using namespace platform;

namespace {

// 200 paragraphs of 50 words give the 10,000 words. The modulus tests in item() are tied to these
// counts, so changing one shifts how many styles, notes and pictures the text gets.
constexpr int paragraphCount = 200;
constexpr int wordsPerParagraph = 50;
constexpr int commentCount = 50;
constexpr int imageCount = 5;

// Draws 20 stripes, 15 pixels apart and 7 wide, which fill the 300-pixel width with 8 pixels of
// background after each. The colour changes from stripe to stripe, so the picture is not one flat
// area.
QByteArray pictureData()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QPainter painter(&image);
    for (int band = 0; band < 20; ++band)
        painter.fillRect(band * 15, 0, 7, 200, QColor(10 * band, 200 - 5 * band, 90));
    // The painter has to finish before the image is read for encoding.
    painter.end();
    return testpictures::encoded(image);
}

// The comments are reachable in two ways: as attribute values in the text, and by unique ID in the
// dictionary that the read benchmark uses to attach them again.
struct Item {
    MutableAttributedString text;
    JXCommentsInfo comments;
};

// Built on the first call and kept for the rest of the process, so the write and read benchmarks
// work on the same text and the reference stays valid.
const Item& item()
{
    static const Item made = [] {
        static const char* const words[] = {"the", "quiet", "harbour", "lay", "under", "grey", "morning", "light",
            "while", "gulls", "circled", "above", "fishing", "boats", "returning", "home", "caf\u00e9", "she", "said",
            "nothing", "and", "waited", "for", "tide"};
        constexpr int wordKinds = int(sizeof words / sizeof *words);
        QFont font(QStringLiteral("Times"));
        font.setPointSizeF(12);
        ParagraphStyle body;
        body.setFirstLineHeadIndent(18);
        const Attributes plain {{FontAttributeName, font}, {ParagraphStyleAttributeName, QVariant::fromValue(body)}};
        // Encoded once; the five attachments are made from the same bytes.
        const QByteArray picture = pictureData();
        Item result;
        int word = 0;
        int comments = 0;
        int images = 0;
        for (int paragraph = 0; paragraph < paragraphCount; ++paragraph) {
            Attributes attributes = plain;
            // Even paragraphs give remainders 0, 2 and 4, so three paragraph style IDs take turns
            // over 100 paragraphs.
            if (paragraph % 2 == 0)
                attributes.insert(JXParagraphStyleIDAttributeName,
                    QStringLiteral("5E1F0C2A-0000-4000-8000-00000000000%1").arg(paragraph % 6));
            // word runs on across paragraphs, so they do not all begin alike: with 24 words in the
            // list, paragraph 1 starts at 50 % 24 = 2, "harbour".
            for (int index = 0; index < wordsPerParagraph; ++index, ++word) {
                Attributes wordAttributes = attributes;
                if (paragraph % 2 == 1 && index == 10)
                    wordAttributes.insert(
                        JXCharacterStyleIDAttributeName, QStringLiteral("7F3D2C1B-0000-4000-8000-000000000001"));
                // Three paragraphs in four get a comment until 50 are made. Paragraphs 0 to 63
                // give 48, and 64 and 65 the last two, so the rest of the text has none.
                if (index == 30 && comments < commentCount && paragraph % 4 != 3) {
                    const JXCommentRef comment
                        = JXComment::create(AttributedString(QStringLiteral("Check the tide times.")));
                    result.comments.insert(comment->uniqueID(), comment);
                    wordAttributes.insert(JXCommentAttributeName, identityValue(comment));
                    ++comments;
                }
                // Matches paragraphs 5, 30 and so on up to 180: eight one-word footnotes. The
                // annotations fall two paragraphs later, also eight.
                if (index == 40 && paragraph % 25 == 5)
                    wordAttributes.insert(JXFootnoteAttributeName, qint64(1));
                if (index == 20 && paragraph % 25 == 7)
                    wordAttributes.insert(JXAnnotationAttributeName, QColor::fromRgbF(0.8f, 0.1f, 0.1f));
                const QString separator = index == wordsPerParagraph - 1 ? QStringLiteral("\n") : QStringLiteral(" ");
                result.text.append(AttributedString(QString::fromUtf8(words[word % wordKinds]), wordAttributes));
                // The separator takes the paragraph's attributes rather than the word's, so a
                // character style, comment or note covers exactly one word.
                result.text.append(AttributedString(separator, attributes));
            }
            // Matches paragraphs 20, 60, 100, 140 and 180, which is already five. Each picture
            // stands in a paragraph of its own, added to the 200 of prose.
            if (paragraph % 40 == 20 && images < imageCount) {
                const auto attachment = TextAttachment::make(
                    FileWrapper::regularFile(picture, QStringLiteral("picture%1.png").arg(++images)));
                Attributes imageAttributes = plain;
                imageAttributes.insert(AttachmentAttributeName, identityValue(attachment));
                result.text.append(AttributedString(QString(AttachmentCharacter), imageAttributes));
                result.text.append(AttributedString(QStringLiteral("\n"), plain));
            }
        }
        return result;
    }();
    return made;
}

// The writer returns the styles apart from the RTF, and the reader takes them as an option, so the
// two are kept together.
struct Written {
    QByteArray data;
    QString stylesString;
};

// Writes the item once, on first use. The read benchmark makes that first call before its loop, so
// the writing is not counted as reading time.
const Written& written()
{
    static const Written data = [] {
        Written result;
        result.data = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
            item().text, Range(0, item().text.length()), {}, &result.stylesString);
        return result;
    }();
    return data;
}

void BM_PackageRtfWrite(benchmark::State& state)
{
    const MutableAttributedString& text = item().text;
    for (auto _ : state) {
        QString styles;
        QByteArray data = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
            text, Range(0, text.length()), {}, &styles);
        benchmark::DoNotOptimize(data);
    }
    // Taken after the loop, so that the extra write written() may do here is not timed.
    state.counters["rtf_bytes"] = double(written().data.size());
    state.counters["characters"] = double(text.length());
}
BENCHMARK(BM_PackageRtfWrite)->Unit(benchmark::kMillisecond);

void BM_PackageRtfRead(benchmark::State& state)
{
    const QVariantMap options {{JXPlumenerRTFStylesStringOption, written().stylesString}};
    for (auto _ : state) {
        MutableAttributedString text
            = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(written().data, options);
        // Attaching the comments is part of the timed work, and each iteration does it on a
        // freshly read text.
        JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(text, item().comments);
        benchmark::DoNotOptimize(text);
    }
    state.counters["rtf_bytes"] = double(written().data.size());
}
BENCHMARK(BM_PackageRtfRead)->Unit(benchmark::kMillisecond);

// Puts the letter p before each picture group and a backslash with a line feed, which RTF reads as
// a paragraph break, after every tenth. 200,000 groups thus spread over 20,000 paragraphs instead
// of forming a single huge one.
QByteArray manyPicturesRTF(int count, const QByteArray& pictureGroup)
{
    QByteArray rtf(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n\\pard\\plmdeftab0\n");
    // The 8 spare bytes per group cover the "p ", the occasional break and the closing brace, so
    // the array need not grow while it is filled.
    rtf.reserve(rtf.size() + qsizetype(count) * (pictureGroup.size() + 8));
    for (int index = 0; index < count; ++index) {
        rtf.append("p ");
        rtf.append(pictureGroup);
        if (index % 10 == 9)
            rtf.append("\\\n");
    }
    rtf.append('}');
    return rtf;
}

// The character count comes from the last iteration. It is reported so that a reader which starts
// dropping or adding characters shows up beside the times.
void readPictures(benchmark::State& state, const QByteArray& rtf)
{
    qsizetype length = 0;
    for (auto _ : state) {
        MutableAttributedString text = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(rtf, {});
        length = text.length();
        benchmark::DoNotOptimize(text);
    }
    state.counters["rtf_bytes"] = double(rtf.size());
    state.counters["characters"] = double(length);
}

void BM_PackageRtfReadEmptyPictureGroups(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles on an
    // iteration count, and the RTF need not be rebuilt for each call.
    static const QByteArray rtf = manyPicturesRTF(200000, "{\\*\\shppict{\\pict\\pngblip }}");
    readPictures(state, rtf);
    state.counters["pictures"] = 200000;
}
BENCHMARK(BM_PackageRtfReadEmptyPictureGroups)->Unit(benchmark::kMillisecond);

// Real pictures of 2 x 2 pixels, made once for each number of pictures.
void BM_PackageRtfReadSmallPictures(benchmark::State& state)
{
    static std::map<int, QByteArray> made;
    const int count = int(state.range(0));
    // try_emplace() adds an empty array when the count is new, which is then filled through the
    // iterator. Later calls with the same count find the finished RTF.
    auto [found, inserted] = made.try_emplace(count);
    if (inserted) {
        const QByteArray png = testpictures::png(QSize(2, 2), QColor(200, 30, 30));
        // Picture data in RTF is hexadecimal unless marked as binary, hence toHex(). The goal
        // sizes are in twips, so 40 is 2 points.
        found->second = manyPicturesRTF(
            count, "{\\*\\shppict{\\pict\\picw2\\pich2\\picwgoal40\\pichgoal40\\pngblip " + png.toHex() + "}}");
    }
    readPictures(state, found->second);
    state.counters["pictures"] = count;
}
// The second count is ten times the first: a reader of linear cost takes about ten times as long,
// a quadratic one about a hundred times.
BENCHMARK(BM_PackageRtfReadSmallPictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
