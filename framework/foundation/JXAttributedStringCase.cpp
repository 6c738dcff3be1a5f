/*
 * Changes the letter case of attributed text, makes and recognises small capitals, and raises
 * ordinal endings such as the "st" of "21st". The case functions walk the stored runs in order and
 * append each converted run to a new text, so a run may grow without shifting the positions read
 * from the source. Recognising faked small capitals means lowering the smaller letters, faking
 * them again and comparing the outcome with the input. The ordinal function edits its text in
 * place but touches only attributes, so positions taken from its string copy stay valid.
 */
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"

#include "framework/foundation/JXAttributedTextEdits.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <unicode/rbnf.h>

#include <cmath>

namespace JXAttributedStringUtilities {

namespace textcase {

// Each stored run's text changed by the mapping, with the run's attributes.
template <typename Mapping> AttributedString mapRuns(const AttributedString& text, Mapping mapping)
{
    platform::MutableAttributedString result;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Range range = text.runRange(run);
        result.append(
            AttributedString(mapping(text.string().mid(range.location, range.length)), text.runAttributes(run)));
    }
    return result;
}

// Falls back to the user's font where the attribute is absent, so size arithmetic has a font to
// work on; the ordinal code below relies on it too.
QFont fontOrUserFont(const QVariant& font)
{
    return font.isValid() ? font.value<QFont>() : platform::FontManager::userFont();
}

// Faked small capitals of one run: its lower-case letters as capitals in the small font, the rest as it is.
// Neighbouring letters of one kind go in one piece.
void appendFakedSmallCaps(platform::MutableAttributedString& result, const QString& string,
    const platform::Attributes& attributes, const QFont& smallFont)
{
    platform::Attributes smallAttributes = attributes;
    smallAttributes.insert(platform::FontAttributeName, smallFont);
    qsizetype stretchStart = 0;
    bool stretchIsLowercase = false;
    // Appends the stretch from stretchStart up to end. An empty stretch adds nothing, which covers
    // a run starting with a lower-case letter: the kind changes at index 0, before anything was
    // collected. Upper-casing may lengthen a piece, but the indexes refer to the source string and
    // are unaffected.
    const auto flush = [&](qsizetype end) {
        if (end <= stretchStart)
            return;
        const QString stretch = string.mid(stretchStart, end - stretchStart);
        result.append(stretchIsLowercase ? AttributedString(stretch.toUpper(), smallAttributes)
                                         : AttributedString(stretch, attributes));
    };
    // Steps by code points, so a surrogate pair is classified as one letter and not cut in half.
    // With a 12-point font and a small font of 9, "aBc" becomes "A" at 9, "B" at 12 and "C" at 9.
    for (qsizetype i = 0; i < string.size();) {
        qsizetype unitLength = 1;
        const bool lowercase
            = QChar::category(platform::codePointAt(string, i, &unitLength)) == QChar::Letter_Lowercase;
        if (lowercase != stretchIsLowercase) {
            flush(i);
            stretchStart = i;
            stretchIsLowercase = lowercase;
        }
        i += unitLength;
    }
    // The loop appends a stretch only when the kind changes, so the last one is still waiting
    // here.
    flush(string.size());
}

} // namespace textcase

AttributedString uppercaseAttributedString(const AttributedString& text)
{
    return textcase::mapRuns(text, [](const QString& string) { return string.toUpper(); });
}

AttributedString lowercaseAttributedString(const AttributedString& text)
{
    return textcase::mapRuns(text, [](const QString& string) { return string.toLower(); });
}

AttributedString smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(
    const AttributedString& text, double scale, bool allowTypographical)
{
    platform::MutableAttributedString result;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Range range = text.runRange(run);
        const QString string = text.string().mid(range.location, range.length);
        const platform::Attributes& attributes = text.runAttributes(run);
        const QFont font = textcase::fontOrUserFont(attributes.value(platform::FontAttributeName));
        if (allowTypographical) {
            const QFont smallCaps = JXFontAdditions::smallCapsFont(font);
            // The returned font is tested because not every font has a small-capitals form;
            // without one, the run falls through to faking. One text can therefore mix both kinds
            // from run to run.
            if (JXFontAdditions::isSmallCaps(smallCaps)) {
                platform::Attributes withFont = attributes;
                withFont.insert(platform::FontAttributeName, smallCaps);
                result.append(AttributedString(string, withFont));
                continue;
            }
        }
        const QFont smallFont = platform::FontManager::convertFontToSize(font, font.pointSizeF() * scale);
        textcase::appendFakedSmallCaps(result, string, attributes, smallFont);
    }
    return result;
}

AttributedString smallCapsAttributedStringAllowingTypographicalSmallCaps(
    const AttributedString& text, bool allowTypographical)
{
    return smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(
        text, JXDefaultSmallCapsLowercaseScale, allowTypographical);
}

// Takes the first character's font as the full size and rebuilds what faking would make with it.
// For "H" at 12 points and "ELLO" at 9, the second run is lowered, both get the 12-point font, and
// faking with 0.75 gives the same text again: true. With "ELLO" at 10 the rebuilt 9 differs:
// false. An empty text or a first character without a font gives false.
bool isFakedSmallCapsWithLowercaseScale(const AttributedString& text, double scale)
{
    if (text.length() == 0)
        return false;
    const QVariant baseValue = text.attribute(platform::FontAttributeName, 0);
    if (!baseValue.isValid())
        return false;
    const QFont base = baseValue.value<QFont>();
    // Lower-case what is smaller than the first character: the letters faking made into small capitals. A
    // stored run has one font, so this walks the font runs.
    platform::MutableAttributedString relowered;
    bool changed = false;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        QString string = text.string().mid(range.location, range.length);
        const QVariant font = attributes.value(platform::FontAttributeName);
        if (font.isValid() && font.value<QFont>().pointSizeF() < base.pointSizeF()) {
            string = string.toLower();
            changed = true;
        }
        relowered.append(AttributedString(string, attributes));
    }
    // Without this test a text such as "ABC" in a single size would equal its own rebuild and pass
    // for faked.
    if (!changed)
        return false;
    // Typographical small capitals are turned off in the rebuild, since a font that has them would
    // bypass the faking that is being checked.
    relowered.addAttribute(platform::FontAttributeName, base, Range(0, relowered.length()));
    return smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(relowered, scale, false) == text;
}

} // namespace JXAttributedStringUtilities

namespace JXMutableAttributedStringUtilities {

namespace ordinals {

// The ordinal form of a number in the user's locale ("21st"), from ICU's rule-based ordinal formats; one
// formatter per thread, made again when the locale changes.
QString ordinalString(qint64 number)
{
    thread_local QString localeName;
    thread_local std::unique_ptr<icu::RuleBasedNumberFormat> format;
    const QLocale locale;
    // The default locale is read at each call, so a change of it is noticed here and the formatter
    // is replaced.
    if (!format || locale.name() != localeName) {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray id = locale.language() == QLocale::C ? QByteArrayLiteral("en_US") : locale.name().toLatin1();
        format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_ORDINAL, icu::Locale(id.constData()), status);
        // A failed formatter is dropped, and the empty string returned for it equals no number in
        // the text, so the caller skips the candidate. As format is then null, the next call tries
        // again although the locale name is stored.
        if (U_FAILURE(status))
            format.reset();
        localeName = locale.name();
    }
    if (!format)
        return QString();
    icu::UnicodeString formatted;
    format->format(int64_t(number), formatted);
    // Both types hold UTF-16 units. The length is passed because ICU's buffer need not end in a
    // null character.
    return QString(reinterpret_cast<const QChar*>(formatted.getBuffer()), formatted.length());
}

} // namespace ordinals

// Makes the letters of a correct ordinal smaller and superscript. A candidate that fails one of
// the checks is left as it is and the search goes on: in English, "21st, 22st" has only its first
// "st" raised, as the ordinal of 22 is "22nd".
void superscriptOrdinalsInRange(MutableAttributedString& text, Range range)
{
    static const QRegularExpression digitsExpression(QStringLiteral("\\b[0-9]+"));
    static const QRegularExpression lettersExpression(QStringLiteral("[a-z]+"));
    const QString string = text.string();
    jxtextedits::inOneEdit(text, [&] {
        // Matching starts at an offset into the string's uncut front part, so the word boundary
        // still sees the character before the range and captured positions count from the start of
        // the text. A range that begins between the digits of "21st" finds no number.
        QRegularExpressionMatchIterator matches
            = digitsExpression.globalMatch(QStringView(string).left(range.max()), range.location);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const qsizetype digitsEnd = match.capturedEnd();
            // The word goes on to the first white space; its token ends behind its last non-punctuation.
            qsizetype wordEnd = digitsEnd;
            while (wordEnd < range.max() && !platform::isWhitespaceOrNewline(string.at(wordEnd).unicode()))
                ++wordEnd;
            qsizetype tokenEnd = wordEnd;
            while (tokenEnd > digitsEnd && platform::isPunctuation(string.at(tokenEnd - 1).unicode()))
                --tokenEnd;
            // A suffix of punctuation alone, as in "21.", is put back whole. Should it equal the
            // locale's ordinal, the letter search below still finds nothing in it to raise.
            if (tokenEnd == digitsEnd)
                tokenEnd = wordEnd;
            const QString suffix = string.mid(digitsEnd, tokenEnd - digitsEnd);
            if (suffix.isEmpty())
                continue;
            bool ok = false;
            // A number too large for 64 bits is skipped. Digits and suffix are compared together,
            // so "021st" fails as well: its value 21 gives "21st".
            const qint64 value = match.captured().toLongLong(&ok);
            if (!ok || ordinals::ordinalString(value) != match.captured() + suffix)
                continue;
            const QRegularExpressionMatch letters = lettersExpression.match(suffix);
            if (!letters.hasMatch())
                continue;
            const Range lettersRange(digitsEnd + letters.capturedStart(), letters.capturedLength());
            Range fontRun;
            const QVariant lettersFontValue
                = text.attribute(platform::FontAttributeName, lettersRange.location, &fontRun, lettersRange);
            if (fontRun != lettersRange)
                continue; // the font changes inside the letters
            const QFont lettersFont = JXAttributedStringUtilities::textcase::fontOrUserFont(lettersFontValue);
            const QFont digitsFont = JXAttributedStringUtilities::textcase::fontOrUserFont(
                text.attribute(platform::FontAttributeName, match.capturedStart()));
            // Letters already smaller than the digits were raised before.
            if (lettersFont.pointSizeF() != digitsFont.pointSizeF())
                continue;
            // Two thirds of the size, rounded to a whole point: 12 gives 8, 11 gives 7 and 10
            // gives 7.
            const double size = std::round(2.0 * (lettersFont.pointSizeF() / 3.0));
            text.addAttribute(
                platform::FontAttributeName, platform::FontManager::convertFontToSize(lettersFont, size), lettersRange);
            text.addAttribute(platform::SuperscriptAttributeName, 1, lettersRange);
        }
    });
}

} // namespace JXMutableAttributedStringUtilities
