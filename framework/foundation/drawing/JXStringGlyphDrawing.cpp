/*
 * Turns characters into readable names and draws a string as large as a given size allows. Names
 * come from an ICU transliterator, are cleared of variation selectors and escape syntax, and are
 * then capitalised. For images, the string is measured at two font sizes to work out the one that
 * fits, and its ink is centred on the canvas. Fitting and drawing both use the ink box, so blank
 * space around a glyph does not shift or shrink it.
 */
#include "framework/foundation/drawing/JXStringGlyphDrawing.h"

#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QLocale>
#include <cmath>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace JXStringGlyphDrawing {

namespace glyphdrawing {

// The box of the string measured with the options: its ink, its wrapped lines, or its line.
QRectF measuredBox(const QString& text, const QFont& font, int options)
{
    // Ink takes precedence when several options are set. The font-leading bit is not tested here,
    // so on its own it gives the single-line box.
    if (options & JXStringDrawingUsesDeviceMetrics)
        return JXStringMetrics::inkRect(text, font);
    if (options & JXStringDrawingUsesLineFragmentOrigin)
        return QRectF(QPointF(0, 0), JXStringMetrics::wrappedSize(text, font, 1e6));
    return QRectF(QPointF(0, 0), JXStringMetrics::singleLineSize(text, font));
}

// First letter of every word upper case, the rest lower case, in the current locale; words are runs of
// letters and digits.
QString capitalisedWords(const QString& text)
{
    const QLocale locale;
    QString result;
    result.reserve(text.size());
    bool inWord = false;
    // Each character is converted as a string because its upper case can be longer than one
    // character. Anything but a letter or digit starts a new word: "IDEOGRAPH-4E00" becomes
    // "Ideograph-4e00".
    for (const QChar c : text) {
        const QString one(c);
        result += inWord ? locale.toLower(one) : locale.toUpper(one);
        inWord = c.isLetterOrNumber();
    }
    return result;
}

} // namespace glyphdrawing

QString unicodeName(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    // Created on the first call and kept for later ones. If ICU cannot supply it, the pointer
    // stays null and each call returns its text unchanged.
    static const std::unique_ptr<icu::Transliterator> names(
        icu::Transliterator::createInstance("Any-Name", UTRANS_FORWARD, status));
    if (!names || text.isEmpty())
        return text;
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    names->transliterate(unicode);
    // The length is passed because ICU's buffer need not end in a zero; the QString copies the
    // characters before the local buffer goes away.
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

QString tidiedUnicodeName(const QString& text)
{
    QString name = unicodeName(text);
    // Nothing was named, so the text goes back as it is, without capitalising.
    if (name == text)
        return text;
    static const QString selector = QStringLiteral("\\N{VARIATION SELECTOR-");
    qsizetype at = 0;
    // After a removal the search resumes at the same position, where the following text has moved
    // up. An unclosed selector is stepped over, otherwise the loop would find it forever.
    while ((at = name.indexOf(selector, at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype close = name.indexOf(u'}', at);
        if (close < 0) {
            at += selector.size();
            continue;
        }
        name.remove(at, close - at + 1);
    }
    // Runs after the selectors are gone, so a heart followed by a variation selector counts as one
    // character and loses its braces. The 4 characters taken off are the three of the opening and
    // the closing brace.
    if (name.startsWith(u"\\N{") && name.endsWith(u'}') && name.indexOf(u"\\N", 3) < 0)
        name = name.mid(3, name.size() - 4);
    else
        name.replace(QStringLiteral("\\N{"), QStringLiteral("{"), Qt::CaseInsensitive);
    return glyphdrawing::capitalisedWords(name);
}

platform::Attributes attributesForDrawingToFitSize_fromAttributes_options(
    const QString& text, QSizeF size, const platform::Attributes& attributes, int options)
{
    if (text.isEmpty())
        return attributes;
    // Only the font is replaced in this copy; the other attributes, such as the colour, pass
    // through.
    platform::Attributes fitted = attributes;
    const QFont base = JXStringMetrics::fontAttribute(attributes);
    const QFont at12 = platform::FontManager::convertFontToSize(base, 12);
    fitted.insert(platform::FontAttributeName, at12);
    const QRectF box12 = glyphdrawing::measuredBox(text, at12, options);
    const QFont at120 = platform::FontManager::convertFontToSize(base, 120);
    const QRectF box120 = glyphdrawing::measuredBox(text, at120, options);
    // Nothing inked: the ratios say nothing, the 12-point font stays.
    if (box12.isEmpty() || box120.isEmpty())
        return fitted;
    // How much more than tenfold the box grows from 12 to 120 points.
    const double growth = std::max((box120.width() / box12.width()) / 10, (box120.height() / box12.height()) / 10);
    const double fit = std::min(size.width() / box12.width(), size.height() / box12.height());
    // The tighter axis decides: a 10 by 14 box at 12 points in a 100 by 70 space gives fit 5, so
    // 60 points. If the box grows 1.05 times more than tenfold, this drops to 57. Rounding down
    // favours fitting, and the next line keeps at least 1 point even when insets make the space
    // negative.
    const double points = std::floor(12 * fit / growth);
    fitted.insert(platform::FontAttributeName, platform::FontManager::convertFontToSize(base, std::max(points, 1.0)));
    return fitted;
}

platform::Image imageWithSize_inset_font_color_backgroundColor(const QString& text, QSizeF size, QSizeF inset,
    const std::optional<QFont>& font, const QColor& color, const QColor& backgroundColor)
{
    platform::Attributes attributes;
    // Font and colour are added only when given, so that the lookups while drawing can fall back
    // to their defaults.
    if (font)
        attributes.insert(platform::FontAttributeName, *font);
    if (color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    const QSizeF inner(size.width() - 2 * inset.width(), size.height() - 2 * inset.height());
    const platform::Attributes fitted = text.isEmpty() ? attributes
                                                       : attributesForDrawingToFitSize_fromAttributes_options(
                                                           text, inner, attributes, JXStringDrawingUsesDeviceMetrics);
    // The block refers to this function's locals, so it has to run before the function returns.
    // Empty text still yields an image of the full size, with just the background if there is one.
    return platform::Image::drawn(size, [&](QPainter& painter) {
        if (backgroundColor.isValid())
            painter.fillRect(QRectF(QPointF(0, 0), size), backgroundColor);
        if (text.isEmpty())
            return;
        const QFont fittedFont = JXStringMetrics::fontAttribute(fitted);
        // Measured from the start of the baseline. In a 64-wide image, ink at x 2 with width 40
        // has its centre at 22, so the baseline starts at 32 - 22 = 10.
        const QRectF ink = JXStringMetrics::inkRect(text, fittedFont);
        // The ink's centre on the image's centre.
        const QPointF baseline(
            size.width() / 2 - (ink.x() + ink.width() / 2), size.height() / 2 - (ink.y() + ink.height() / 2));
        JXStringMetrics::drawAtBaseline(painter, text, fittedFont, JXStringMetrics::colorAttribute(fitted), baseline);
    });
}

} // namespace JXStringGlyphDrawing
