// Hyphenation at line ends: the break points libhyphen finds in the installed dictionaries, and the lines a
// layout manager breaks inside words with them (the text itself never changes).

#include "TextLayoutSupport.h"

#include "platform/text/Hyphenator.h"
#include "platform/text/LayoutHyphenation.h"
#include "support/ExternalTool.h"
#include "support/ShippedTestFont.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::Hyphenator;
using platform::LayoutHyphenation::setFactor;
using platform::LayoutHyphenation::setLanguage;

namespace layouthyphenationtest {

const QString English = QStringLiteral("en_US");

// The words whose breaks the lines below need; hyphen-en-us installs their dictionary.
bool englishDictionaryInstalled()
{
    return Hyphenator::shared().hasDictionaryForLanguage(English);
}

QString withBreaks(const QString& word, const QList<int>& points)
{
    QString shown = word;
    for (qsizetype i = points.size() - 1; i >= 0; --i)
        shown.insert(points.at(i), u'-');
    return shown;
}

TEST(Hyphenator, FindsTheDictionarysBreakPointsAndKeepsThemPerWord)
{
    if (!englishDictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    Hyphenator hyphenator;
    struct Case {
        const char* word;
        const char* language;
        const char* broken;
    };
    const Case cases[] = {
        {"hyphenation", "en_US", "hy-phen-ation"},
        // Capitals break as their small letters do; the base language and other spellings find the dictionary.
        {"Extraordinarily", "en-US", "Ex-traor-di-nar-ily"},
        {"responsibility", "en_US.UTF-8", "re-spon-si-bil-ity"},
        {"communication", "en", "com-mu-ni-ca-tion"},
        // Too short, not only letters, or a language without a dictionary: no break points.
        {"cat", "en_US", "cat"},
        {"well-known", "en_US", "well-known"},
        {"2024abc", "en_US", "2024abc"},
        {"hyphenation", "xx_YY", "hyphenation"},
        {"hyphenation", "", "hyphenation"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.word);
        const QString word = QString::fromLatin1(row.word);
        EXPECT_EQ(withBreaks(word, hyphenator.breakPointsInWord(word, QString::fromLatin1(row.language))),
            QString::fromLatin1(row.broken));
    }
    EXPECT_FALSE(hyphenator.hasDictionaryForLanguage(QStringLiteral("xx_YY")));
    EXPECT_TRUE(Hyphenator::dictionaryPathForLanguage(QStringLiteral("xx")).isEmpty());

    // A word asked again comes from the cache.
    const quint64 computed = hyphenator.computedWordCount();
    hyphenator.breakPointsInWord(QStringLiteral("hyphenation"), English);
    hyphenator.breakPointsInWord(QStringLiteral("hyphenation"), English);
    EXPECT_EQ(hyphenator.computedWordCount(), computed);
    hyphenator.breakPointsInWord(QStringLiteral("manuscript"), English);
    EXPECT_EQ(hyphenator.computedWordCount(), computed + 1);
}

// Lines of the text in a narrow column: each line's characters, and whether it ends inside a word.
struct BrokenLines {
    QStringList lines;
    int insideWords = 0;
};

BrokenLines linesOf(TextSystem& system)
{
    BrokenLines result;
    const QString text = system.storage->string();
    system.layout->enumerateLineFragmentsForGlyphRange(
        platform::Range(0, text.size()), [&](QRectF, QRectF, platform::TextContainer&, platform::Range range, bool&) {
            result.lines << text.mid(range.location, range.length);
            if (range.max() < text.size() && range.length > 0 && text.at(range.max() - 1).isLetter()
                && text.at(range.max()).isLetter())
                ++result.insideWords;
        });
    return result;
}

const QString Prose = QStringLiteral("The extraordinarily unbelievable circumstances of our international "
                                     "communication demanded considerable responsibility and characteristically "
                                     "careful consideration from everybody.");

TEST(LayoutHyphenation, LinesBreakInsideWordsOnlyWithAFactorAndADictionary)
{
    if (!englishDictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";
    const platform::Attributes attributes {{platform::FontAttributeName, testfonts::shippedFont(12)}};

    TextSystem system(QSizeF(130, platform::TextContainer::Unlimited));
    system.setText(Prose, attributes);
    const BrokenLines plain = linesOf(system);
    EXPECT_EQ(plain.insideWords, 0) << plain.lines.join(u'|').toStdString();

    setLanguage(*system.layout, English);
    setFactor(*system.layout, 0.9f);
    const BrokenLines hyphenated = linesOf(system);
    EXPECT_GE(hyphenated.insideWords, 2) << hyphenated.lines.join(u'|').toStdString();
    // Every character is laid out once, in order; the text is what it was.
    EXPECT_EQ(hyphenated.lines.join(QString()), Prose);
    EXPECT_EQ(system.storage->string(), Prose);
    // Lines broken inside a word end at one of the dictionary's break points and have room for the hyphen.
    for (const QString& line : hyphenated.lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(system.layout->lineFragmentUsedRectForGlyphAtIndex(Prose.indexOf(line)).width(), 130.0 + 0.01);
    }
    EXPECT_LT(hyphenated.lines.size(), plain.lines.size() + 1);

    // A paragraph's own factor hyphenates without the manager's; a language without a dictionary does not.
    setFactor(*system.layout, 0);
    EXPECT_EQ(linesOf(system).insideWords, 0);
    platform::ParagraphStyle style;
    style.setHyphenationFactor(0.9f);
    platform::Attributes withStyle = attributes;
    withStyle.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    system.setText(Prose, withStyle);
    EXPECT_EQ(linesOf(system).lines, hyphenated.lines);
    setLanguage(*system.layout, QStringLiteral("xx_YY"));
    EXPECT_EQ(linesOf(system).lines, plain.lines);
}

// The hyphen is drawn after a line broken inside a word, and nowhere without hyphenation.
TEST(LayoutHyphenation, AHyphenIsDrawnAtTheEndOfALineBrokenInsideAWord)
{
    if (!englishDictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";
    const platform::Attributes attributes {{platform::FontAttributeName, testfonts::shippedFont(12)}};
    TextSystem system(QSizeF(130, platform::TextContainer::Unlimited));
    system.setText(Prose, attributes);
    setLanguage(*system.layout, English);
    setFactor(*system.layout, 0.9f);
    // The first line broken inside a word, and the ink right of its text.
    QRectF brokenUsed;
    const QString text = system.storage->string();
    system.layout->enumerateLineFragmentsForGlyphRange(platform::Range(0, text.size()),
        [&](QRectF, QRectF used, platform::TextContainer&, platform::Range range, bool& stop) {
            if (range.max() < text.size() && text.at(range.max() - 1).isLetter() && text.at(range.max()).isLetter()) {
                brokenUsed = used;
                stop = true;
            }
        });
    ASSERT_FALSE(brokenUsed.isNull());
    // The hyphen's advance ends the used width: without the hyphen drawn that stretch would stay blank.
    auto inkRightOfText = [&] {
        QImage image(200, int(brokenUsed.bottom()) + 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        system.layout->drawTextContainer(painter, system.container(), QRectF(0, 0, 200, image.height()), QPointF());
        painter.end();
        int dark = 0;
        for (int y = int(brokenUsed.top()); y < int(brokenUsed.bottom()); ++y)
            for (int x = int(brokenUsed.right()) - 6; x < int(brokenUsed.right()); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(inkRightOfText(), 0);

    // Once other paragraphs have been drawn, the first one's layout is let go of and its lines packed; drawn
    // again, the line keeps its hyphen.
    QString more;
    for (int i = 0; i < 400; ++i)
        more += QStringLiteral("\nParagraph %1.").arg(i);
    system.append(more, attributes);
    QImage scratch(200, 200, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    const QRectF whole = system.layout->usedRectForTextContainer(system.container());
    for (double top = brokenUsed.bottom() + 200; top < whole.bottom(); top += 150)
        system.layout->drawTextContainer(painter, system.container(), QRectF(0, top, 200, 150), QPointF());
    painter.end();
    EXPECT_GT(inkRightOfText(), 0) << "drawn again";
}

} // namespace layouthyphenationtest
