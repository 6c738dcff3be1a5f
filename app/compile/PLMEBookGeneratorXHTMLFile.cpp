/*
 * Turns attributed strings into XHTML 1.1 content files for an e-book, with the pixel sizes in
 * their style sheets rewritten relative to a base font size. A batch goes through three passes:
 * each text becomes HTML plus, where it has one, a rewritten sheet; the sheets then move into
 * shared css files; last, heading sizes are adjusted and the files written. The first and last
 * passes may use several threads, each on its own entry, while the middle one runs in file order.
 * The percentages found per class during the sheet rewriting travel in HTML4Conversion, because
 * the heading pass needs them.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileStylesheetFiles.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMParallelWork.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXTextAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace plmebookgeneratorxhtmlfile {

// Searches without regard to case. A start beyond the end counts as no match, so the scan loops
// can pass a position plus a length without checking it first.
qsizetype findXF(const QString& text, const QString& what, qsizetype from = 0)
{
    return from > text.length() ? -1 : text.indexOf(what, from, Qt::CaseInsensitive);
}

// Halves move away from zero: 112.5 gives 113 and -112.5 gives -113.
qint64 roundedHalfAwayXF(double value)
{
    return static_cast<qint64>(std::llround(value));
}

// The pixel size of a "font" declaration: the number before "px", after the last whitespace before it.
std::optional<double> pixelSizeInDeclarationXF(const QString& declaration)
{
    const qsizetype px = findXF(declaration, QStringLiteral("px"));
    if (px < 0)
        return std::nullopt;
    // Steps back over whatever stands between the number and the unit, then back to the whitespace
    // before the number. In "font: 12.0px Times" the unit is at 10, the last digit at 9 and the
    // whitespace at 5, so four characters from 6 are read: "12.0".
    qsizetype lastDigit = px - 1;
    while (lastDigit >= 0 && !declaration.at(lastDigit).isDigit())
        --lastDigit;
    if (lastDigit < 0)
        return std::nullopt;
    qsizetype space = lastDigit;
    while (space >= 0 && !declaration.at(space).isSpace())
        --space;
    // Without whitespace before the number, as in "font-size:12px", no size is reported and the
    // caller leaves the declaration as it stands.
    if (space < 0)
        return std::nullopt;
    bool ok = false;
    const double size = declaration.mid(space + 1, lastDigit - space).toDouble(&ok);
    return ok ? std::optional<double>(size) : std::nullopt;
}

// A size of 18 on a base of 12 gives 150. A size of zero counts as the base size, and a base that
// is not positive gives 100 instead of a division by zero.
qint64 percentageForSizeXF(double size, double baseSize)
{
    if (size == 0 || size == baseSize || baseSize <= 0)
        return 100;
    return roundedHalfAwayXF(size / baseSize * 100);
}

// Pixel lengths as em of the base size: values over 0 divided, "0.0" keeps its number. The value must run
// from its first digit (after an optional minus) right up to the unit.
QString emLengthXF(const QString& number, double baseSize, bool* changed)
{
    *changed = true;
    // The sign is taken off before the conversion and put back in front, so the test for values
    // over 0 works on the magnitude. With a base of 12, "36.0" becomes "3.00em" and "-18.0"
    // becomes "-1.50em". The base must be above 0 here; the style sheet method sees to that before
    // it calls.
    const bool negative = number.startsWith(u'-');
    bool ok = false;
    const double value = number.mid(negative ? 1 : 0).toDouble(&ok);
    // The flag is cleared first and the untouched number is the value returned. Callers look at
    // the flag to decide whether to write anything back, so every path has to set it.
    if (!ok)
        return *changed = false, number;
    if (value > 0)
        return (negative ? QStringLiteral("-") : QString()) + QString::asprintf("%.2f", value / baseSize)
            + QStringLiteral("em");
    if (number.mid(negative ? 1 : 0) == QLatin1String("0.0"))
        return number + QStringLiteral("em");
    *changed = false;
    return number;
}

bool isDecimalDigitXF(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// One indent or margin value from position: the digits (with a sign or whitespace before them) up to "px".
// Gives the value's start and end (the "px"), or false when the form does not hold.
bool numberBeforePxXF(const QString& sheet, qsizetype from, qsizetype px, bool needsWhitespace, qsizetype* start)
{
    // Looks for the first digit from the start position, passing over whitespace, signs or words
    // before it.
    qsizetype digit = from;
    while (digit < px && !isDecimalDigitXF(sheet.at(digit)))
        ++digit;
    if (digit >= px || !isDecimalDigitXF(sheet.at(px - 1)))
        return false;
    // From the first digit to the unit only digits and dots may stand. The callers may have found
    // a "px" that belongs to something later, and this is what rejects it: in "text-indent: 2em;
    // margin: 4px" the "e" after the 2 ends the attempt.
    for (qsizetype index = digit; index < px; ++index)
        if (!isDecimalDigitXF(sheet.at(index)) && sheet.at(index) != u'.')
            return false;
    // Margin values must be set apart by whitespace from what precedes them. After one value is
    // rewritten the search resumes right behind its "em", so the blank before the next value is
    // what proves a new one begins.
    if (needsWhitespace) {
        bool space = false;
        for (qsizetype index = from; index < digit; ++index)
            space = space || sheet.at(index).isSpace();
        if (!space)
            return false;
    }
    *start = digit > from && sheet.at(digit - 1) == u'-' ? digit - 1 : digit;
    return true;
}

} // namespace plmebookgeneratorxhtmlfile

using namespace plmebookgeneratorxhtmlfile;

// Works on the sheet in steps whose order matters: font sizes first, then separators, indents and
// margins, the ePub 2 margin form, and alignments last. Each scan edits the string in place and
// resumes behind its own replacement, so nothing is rewritten twice. When classSizes is given, it
// receives the percentage of each class whose font size was converted, for
// htmlWithHeadingSizesRewritten to use later.
QString PLMEBookGenerator::rewrittenHTML4StyleSheet(const QString& css, double baseFontSize, int baseAlignment,
    quint64 type, bool underlineLinks, QHash<QString, qint64>* classSizes)
{
    QString sheet = css;
    if (baseFontSize <= 0)
        baseFontSize = 12;
    //  Font sizes as percentages of the base size.
    qsizetype scan = 0;
    while (true) {
        // This also lands on names such as "font-family" or "font-weight". They fail the two
        // prefix tests below and are stepped over up to the end of their declaration.
        const qsizetype hit = findXF(sheet, QStringLiteral("font"), scan);
        if (hit < 0)
            break;
        const qsizetype semicolon = sheet.indexOf(u';', hit);
        const qsizetype brace = sheet.indexOf(u'}', hit);
        if (semicolon < 0 && brace < 0)
            break;
        // A declaration ends at its semicolon or, when it is the last in its rule, at the closing
        // brace. The semicolon is part of the replaced text and has to be written again, whereas
        // the brace stays outside it.
        const bool endsAtSemicolon = semicolon >= 0 && (brace < 0 || semicolon < brace);
        const qsizetype end = endsAtSemicolon ? semicolon + 1 : brace;
        const QString declaration = sheet.mid(hit, end - hit);
        const QString lower = declaration.toLower();
        const bool rewritable = (declaration.length() > 4 && lower.startsWith(QLatin1String("font:")))
            || (declaration.length() > 10 && lower.startsWith(QLatin1String("font-size:")));
        const std::optional<double> size = rewritable ? pixelSizeInDeclarationXF(declaration) : std::nullopt;
        if (!size) {
            scan = end;
            continue;
        }
        const QString family
            = findXF(declaration, QStringLiteral("Courier")) >= 0 || findXF(declaration, QStringLiteral("Monaco")) >= 0
            ? QStringLiteral("font-family: monospace; ")
            : QString();
        // On a base of 12, "font: 18.0px Courier;" becomes "font-family: monospace; font-size:
        // 150%;". Other font names are dropped together with the shorthand.
        const qint64 percentage = percentageForSizeXF(*size, baseFontSize);
        // Legacy Kindle books get no size when it equals the base, so the declaration may shrink
        // to nothing. The separator clean-up further down removes the blanks and semicolons this
        // leaves behind.
        const QString replacement = type == KindleLegacy && percentage == 100
            ? family
            : QStringLiteral("%1font-size: %2%%3").arg(family).arg(percentage).arg(endsAtSemicolon ? ";" : "");
        sheet.replace(hit, declaration.length(), replacement);
        scan = hit + replacement.length();
        // The rule's class: between the last "." and the "{" that opens the declaration's rule.
        const qsizetype open = sheet.lastIndexOf(u'{', hit);
        // The previous opening brace is looked up from open - 1, and -1 would make lastIndexOf
        // start at the end of the sheet. Requiring open to be above 0 prevents that. A dot in
        // front of the previous brace belongs to an earlier selector and gives no class name.
        const qsizetype dot = open > 0 ? sheet.lastIndexOf(u'.', open) : -1;
        if (classSizes && dot >= 0 && sheet.lastIndexOf(u'{', open - 1) < dot) {
            const QString name = sheet.mid(dot + 1, open - dot - 1).trimmed();
            // The percentage is recorded even when the legacy Kindle case wrote no size, because
            // headings still need the ratio. A class with several converted declarations keeps the
            // last one.
            if (!name.isEmpty())
                classSizes->insert(name, percentage);
        }
    }
    //  Tidy separators.
    sheet.replace(QStringLiteral("; }"), QStringLiteral("}"));
    // A semicolon before the closing brace has to go, since the alignment step inserts ";
    // text-align: left" at that place and would otherwise leave two in a row.
    sheet.replace(QStringLiteral(";}"), QStringLiteral("}"));
    sheet.replace(QStringLiteral("  "), QStringLiteral(" "));
    //  Links without underlining.
    if (!underlineLinks && type != KindleLegacy)
        sheet.prepend(QStringLiteral("a:link {text-decoration:none;}\na:visited {text-decoration:none;}\na:hover "
                                     "{text-decoration:none;}\n"));
    //  Text indents in em.
    scan = 0;
    while (true) {
        const qsizetype hit = findXF(sheet, QStringLiteral("text-indent:"), scan);
        if (hit < 0)
            break;
        const qsizetype valueFrom = hit + 12;
        const qsizetype px = findXF(sheet, QStringLiteral("px"), valueFrom);
        if (px < 0)
            break;
        qsizetype start = 0;
        // The scan moves behind the unit before the value is judged, so every rejected form still
        // makes progress and the loop ends.
        scan = px + 2;
        if (!numberBeforePxXF(sheet, valueFrom, px, false, &start))
            continue;
        bool changed = false;
        const QString written = emLengthXF(sheet.mid(start, px - start), baseFontSize, &changed);
        if (!changed)
            continue;
        sheet.replace(start, px + 2 - start, written);
        scan = start + written.length();
    }
    //  Margins in em.
    scan = 0;
    while (true) {
        const qsizetype hit = findXF(sheet, QStringLiteral("margin:"), scan);
        if (hit < 0)
            break;
        qsizetype position = hit + 7;
        // Computed anew on each use, because turning "12.0px" into "1.00em" changes the length of
        // the sheet and with it the place where the declaration ends.
        const auto declarationEnd = [&] {
            qsizetype end = sheet.length();
            for (const QChar stop : {QChar(u';'), QChar(u'}')})
                if (const qsizetype at = sheet.indexOf(stop, position); at >= 0)
                    end = std::min(end, at);
            return end;
        };
        // Goes through the values of one margin declaration from left to right. On a base of 12,
        // "margin: 0.0px 0.0px 12.0px 36.0px" ends as "margin: 0.0em 0.0em 1.00em 3.00em". The
        // first value that cannot be converted ends the work on this declaration, and those after
        // it are left alone.
        while (true) {
            const qsizetype end = declarationEnd();
            const qsizetype px = findXF(sheet, QStringLiteral("px"), position);
            if (px < 0 || px >= end)
                break;
            qsizetype start = 0;
            if (!numberBeforePxXF(sheet, position, px, true, &start))
                break;
            bool changed = false;
            const QString written = emLengthXF(sheet.mid(start, px - start), baseFontSize, &changed);
            if (!changed)
                break;
            sheet.replace(start, px + 2 - start, written);
            position = start + written.length();
        }
        scan = declarationEnd();
    }
    //  ePub 2 readers want the four margins written out.
    if (type == EPub2) {
        // One per thread: content files are rewritten side by side.
        thread_local const QRegularExpression shorthand(
            QStringLiteral("margin:\\s([\\d\\.]+em)\\s([\\d\\.]+em)\\s([\\d\\.]+em)\\s([\\d\\.]+em);"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        // Has to follow the em conversion, as the pattern accepts only unsigned em values. Four
        // values are needed, in the CSS order top, right, bottom, left.
        sheet.replace(
            shorthand, QStringLiteral("margin-top: \\1; margin-right: \\2; margin-bottom: \\3; margin-left: \\4;"));
    }
    //  Every paragraph class says its alignment (legacy Kindle leaves out the book's own).
    if (!(type == KindleLegacy && (baseAlignment == 0 || baseAlignment == 4))) {
        QStringList lines = sheet.split(u'\n');
        // The alignment numbers read here are 1 for right and 2 for centre; the others count as
        // justified.
        const QString base = baseAlignment == 1 ? QStringLiteral("text-align: right")
            : baseAlignment == 2                ? QStringLiteral("text-align: center")
                                                : QStringLiteral("text-align: justify");
        for (QString& line : lines) {
            // The rule is expected to stand on one line, with both braces on it. The check for an
            // existing "text-align:" looks only between the braces.
            if (!line.trimmed().startsWith(QLatin1String("p.")))
                continue;
            const qsizetype open = line.indexOf(u'{');
            const qsizetype close = line.indexOf(u'}', open + 1);
            if (open >= 0 && close > open && findXF(line.mid(open, close - open), QStringLiteral("text-align:")) < 0)
                line.insert(close, QStringLiteral("; text-align: left"));
            if (type != KindleLegacy)
                continue;
            const qsizetype match = findXF(line, base);
            if (match < 0)
                continue;
            // Removes the book's own alignment together with one separator. With centre as the
            // base, "{color: red; text-align: center}" loses the "; " in front and becomes
            // "{color: red}", while "{text-align: center; color: red}" loses the one behind and
            // gives the same.
            qsizetype from = match;
            qsizetype length = base.length();
            if (match > 2 && line.mid(match - 2, 2) == QLatin1String("; "))
                from -= 2, length += 2;
            else if (line.mid(match + length, 2) == QLatin1String("; "))
                length += 2; // the first declaration takes its separator with it
            line.remove(from, length);
        }
        sheet = lines.join(u'\n');
    }
    return sheet;
}

// Rewrites the inline font size of heading elements as a percentage, then gives the classed spans
// inside them a size relative to the heading. CSS percentages multiply when elements are nested,
// so a span class made for the base size would come out too large or too small within a resized
// heading.
QString PLMEBookGenerator::htmlWithHeadingSizesRewritten(
    const QString& html, double baseFontSize, const QHash<QString, qint64>& classSizes)
{
    QString document = html;
    if (baseFontSize <= 0)
        baseFontSize = 12;
    qsizetype scan = 0;
    while (true) {
        const qsizetype hit = findXF(document, QStringLiteral(" style="), scan);
        if (hit < 0)
            break;
        scan = hit + 7;
        const qsizetype close = document.indexOf(u'>', hit);
        if (close < 0)
            break;
        const qsizetype open = document.lastIndexOf(u'<', hit);
        // When the nearest tag before the hit has already closed, the words " style=" are part of
        // the text and not an attribute.
        if (open < 0 || document.indexOf(u'>', open) < hit)
            continue;
        qsizetype nameEnd = open + 1;
        while (nameEnd < document.length() && !document.at(nameEnd).isSpace())
            ++nameEnd;
        const QString name = document.mid(open + 1, nameEnd - open - 1);
        if (name.length() < 2 || name.at(0).toLower() != u'h')
            continue;
        const QString level = name.mid(1);
        // Only "h" followed by digits is a heading, which keeps out names such as "hr", "head" and
        // "html". The digits are used again to find the matching end tag.
        if (!std::all_of(level.cbegin(), level.cend(), [](QChar c) { return isDecimalDigitXF(c); }))
            continue;
        // Cutting the document at the tag's end keeps the search within this tag, so a font named
        // further on in the text is not taken for the heading's.
        const qsizetype font = findXF(document.left(close), QStringLiteral("font"), hit);
        qint64 headingPercentage = 100;
        if (font >= 0) {
            qsizetype end = close;
            for (const QChar stop : {QChar(u'"'), QChar(u';')})
                if (const qsizetype at = document.indexOf(stop, font); at >= 0)
                    end = std::min(end, at);
            const std::optional<double> size = pixelSizeInDeclarationXF(document.mid(font, end - font));
            if (size) {
                headingPercentage = percentageForSizeXF(*size, baseFontSize);
                const QString written = QStringLiteral("font-size: %1%").arg(headingPercentage);
                document.replace(font, end - font, written);
            }
        }
        // The end of the tag is looked up again, because the size written above may have moved it.
        const qsizetype tagEnd = document.indexOf(u'>', hit);
        const QString closing = QStringLiteral("</h%1>").arg(level);
        const qsizetype headingEnd = findXF(document, closing, tagEnd);
        // A tiny size can round down to 0 percent. It is skipped here because the spans below
        // divide by this value.
        if (headingEnd < 0 || headingPercentage <= 0)
            continue;
        const QString searched = QStringLiteral("<span class=\"");
        qsizetype span = document.indexOf(searched, tagEnd);
        qsizetype limit = headingEnd;
        while (span >= 0 && span < limit) {
            const qsizetype quote = document.indexOf(QStringLiteral("\">"), span + searched.length());
            if (quote < 0 || quote > limit)
                break;
            const QString className = document.mid(span + searched.length(), quote - span - searched.length());
            if (classSizes.contains(className)) {
                // A class of 150 percent inside a heading of 200 percent gets 75 percent, since 75
                // percent of 200 is 150 again. Fractions are rounded up.
                const qint64 inner = static_cast<qint64>(
                    std::ceil(double(classSizes.value(className)) / double(headingPercentage) * 100.0));
                const QString written = QStringLiteral("<span style=\"font-size: %1%\">").arg(inner);
                const qsizetype oldLength = quote + 2 - span;
                document.replace(span, oldLength, written);
                // The end of the heading moves with each replacement, so the loop neither stops
                // early nor runs into the text after it.
                limit += written.length() - oldLength;
                span = document.indexOf(searched, span + written.length());
            } else {
                span = document.indexOf(searched, quote);
            }
        }
    }
    return document;
}

namespace plmebookgeneratorxhtmlfile {

// What the files of one batch share, read once before the threads start.
struct HTML4Options {
    QVariantMap htmlAttributes;
    double baseFontSize = 12;
    int baseAlignment = 0;
    quint64 type = 0;
    bool script = false;
    bool pageTemplate = false;
    bool preserveAsRaw = false;
    bool underlineLinks = false;
    QString scriptCSS;
    QStringList scriptClassNames;
    QVariantList scriptNamesAndAttributes;
};

// One file between the steps: its XHTML and, while the style element is still in it, the rewritten sheet.
struct HTML4Conversion {
    QString html;
    QString sheet;
    // Stays false when the HTML has no style element or an empty one. The pass that moves sheets
    // into files then skips the entry.
    bool hasSheet = false;
    QHash<QString, qint64> classSizes;
};

// Lets pieces of work that run side by side take one step in the order of their indexes.
class OrderedTurns {
public:
    template <typename Step> void take(std::size_t index, const Step& step)
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_next == index; });
        }
        // Runs without the lock, yet still alone: m_next has not moved on, so the others keep
        // waiting.
        step();
        const std::lock_guard lock(m_mutex);
        ++m_next;
        // The waiting threads each want a different index. Waking just one could pick a thread
        // whose turn has not come, and the right one would sleep on.
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;
};

// Text preparation, the export and the rewriting of one file; images are written in their turn.
HTML4Conversion convertedHTML4(const platform::AttributedString& attributedString, const HTML4Options& options,
    std::size_t index, OrderedTurns& imageTurns, QStringList* imageSubPaths)
{
    //  The text as the HTML writer should see it.
    platform::MutableAttributedString text(attributedString);
    if (options.script) {
        text = PLMEBookGenerator::
            attributedStringWithScriptFormattingPlaceholdersFromText_scriptNamesAndAttributes_maximumNumberOfPlaceholders(
                text, options.scriptNamesAndAttributes, options.scriptClassNames.size());
    } else {
        text = PLMEBookGenerator::attributedStringWithFirstLineIndentsFixedForEBookHTML(text);
        // The padding added here is taken out of the finished HTML again by
        // removeFontSizePaddingFromString, so the two calls belong together.
        PLMEBookGenerator::addFontSizePaddingToText_forParagraphsNotMatchingBaseFontSize(text, options.baseFontSize);
        JXAttributedStringHTMLAdditions::removeInvalidEbookParagraphStyleSettings(text);
    }

    //  Raw markup becomes tokens the writer cannot escape; their text goes back after writing.
    QList<std::pair<QString, QString>> rawMarkup;
    // Replaces each run that carries the attribute by a numbered token and remembers its text. An
    // attribute that is null, false or an empty string does not count as set. The numbering goes
    // on from one attribute to the next, so a token is not issued twice.
    const auto tokenize = [&](const QString& attribute) {
        qsizetype index = 0;
        while (index < text.length()) {
            platform::Range run;
            const QVariant value
                = text.attribute(attribute, index, &run, platform::Range(index, text.length() - index));
            const bool marked = value.isValid() && !value.isNull()
                && !(value.metaType() == QMetaType::fromType<bool>() && !value.toBool())
                && !(value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty());
            if (!marked || run.length == 0) {
                index = run.max() > index ? run.max() : index + 1;
                continue;
            }
            const QString token = QStringLiteral("{R^W%1}").arg(rawMarkup.size() + 1);
            // The text has to be stored before the replacement overwrites it.
            rawMarkup.append({token, text.string().mid(run.location, run.length)});
            text.replaceCharacters(run, token);
            text.removeAttribute(attribute, platform::Range(run.location, token.length()));
            // The text's length has changed, so the search continues from the end of the token and
            // not from the end of the old run. A run of 5 characters at 10 replaced by the 6 of
            // "{R^W1}" continues at 16.
            index = run.location + token.length();
        }
    };
    if (options.preserveAsRaw)
        tokenize(JXPreserveFormattingAttributeName);
    tokenize(PLMCompileRawMarkupStyleAttributeName);

    //  The writer's document; the images go into the shared folder one file after the other.
    QStringList images;
    std::optional<platform::MutableAttributedString> withImages;
    // Called for every file, with or without images, because the files after it wait for this
    // turn.
    imageTurns.take(index, [&] {
        withImages = JXAttributedStringHTMLAdditions::
            attributedStringWithImagesWrittenFromRange_documentAttributes_imagesSubpaths(
                text, platform::Range(0, text.length()), options.htmlAttributes, &images);
    });
    HTML4Conversion result;
    QString& html = result.html;
    html = QString::fromUtf8(withImages
            ? JXAttributedStringHTMLAdditions::HTMLDataFromAttributedStringWithImagesWritten_documentAttributes(
                *withImages, options.htmlAttributes)
            : JXAttributedStringHTMLAdditions::HTMLDataFromRange_documentAttributes_imagesSubpaths(
                text, platform::Range(0, text.length()), options.htmlAttributes));
    withImages.reset();
    if (imageSubPaths)
        *imageSubPaths = images;
    // Comes before the raw markup is put back, so this removal and the tab replacement do not
    // touch the user's own markup.
    PLMEBookGenerator::removeFontSizePaddingFromString(html);
    //  The page template cannot take the tab spans.
    if (options.pageTemplate)
        html.replace(QStringLiteral("<span class=\"Apple-pre-span\">\t</span>\""), QString(), Qt::CaseInsensitive);
    //  Raw markup back.
    for (const auto& [token, markup] : std::as_const(rawMarkup)) {
        // The closing brace in the token keeps "{R^W1}" from matching the start of "{R^W10}".
        const qsizetype at = html.indexOf(token);
        if (at >= 0)
            html.replace(at, token.length(), markup);
    }
    //  XHTML 1.1.
    const QString strict = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    if (const qsizetype at = findXF(html, strict); at >= 0)
        html.replace(at, strict.length(),
            QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                           "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"));
    //  The page template link.
    if (options.type == PLMEBookGenerator::EPub2 && options.pageTemplate)
        if (const qsizetype at = findXF(html, QStringLiteral("</head>")); at >= 0)
            html.insert(at,
                QStringLiteral("\t<link href=\"page-template.xpgt\" rel=\"stylesheet\" "
                               "type=\"application/vnd.adobe-page-template+xml\" />\n"));
    //  The style sheet, rewritten; it moves into a shared file later, in the files' order.
    platform::Range inner;
    const platform::Range style = PLMCompileDraftHelper::styleRangeForHTMLString_innerRange(html, &inner);
    if (!style.isNotFound() && inner.length > 0) {
        result.sheet = PLMEBookGenerator::rewrittenHTML4StyleSheet(html.mid(inner.location, inner.length),
            options.baseFontSize, options.baseAlignment, options.type, options.underlineLinks, &result.classSizes);
        if (options.script) {
            qsizetype created = 0;
            // The placeholders leave the HTML first, because this call counts the classes that the
            // style sheet call below must replace.
            html = PLMEBookGenerator::
                htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
                    html, options.scriptClassNames, &created);
            result.sheet
                = PLMEBookGenerator::cssStringByInsertingCustomScriptClassesString_scriptCSS_numberOfClassesToReplace(
                    result.sheet, options.scriptCSS, created);
        }
        result.hasSheet = true;
    } else if (options.script) {
        // Without a style sheet the placeholders still have to leave the text; only the count is
        // of no use.
        html = PLMEBookGenerator::
            htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
                html, options.scriptClassNames, nullptr);
    }
    return result;
}

// The subpath of the "css" file beside basePath holding exactly this sheet, written when none does yet. The
// work folder is thrown away on failure, so the file is not synced to disk.
std::optional<QString> workStylesheetSubPathXF(const QString& css, const QString& basePath)
{
    // Gives nothing when the sheet could not be stored, and the caller then keeps the sheet inside
    // the document.
    return PLMCompileStylesheetFiles::stylesheetSubPath(css, basePath,
        [](const QByteArray& data, const QString& path) { return PLMEBookWorkFiles::writeFile(path, data); });
}

} // namespace plmebookgeneratorxhtmlfile

void PLMEBookGenerator::writeCompliantHTML4Files_HTMLAttributes_baseFontSize_baseAlignment(
    QList<HTML4ContentFile>& files, const QVariantMap& htmlAttributes, double baseFontSize, int baseAlignment)
{
    if (files.isEmpty())
        return;
    // Without a compile helper both maps are empty, and the options read from them are all off.
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    HTML4Options options;
    options.htmlAttributes = htmlAttributes;
    options.baseFontSize = baseFontSize;
    options.baseAlignment = baseAlignment;
    options.type = m_eBookType;
    options.script = format.value(PLMCompileFormatEBookContainsScriptFormatting).toBool();
    options.pageTemplate = project.value(PLMCompileProjectEBookIncludeXPGT).toBool();
    options.preserveAsRaw = project.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool();
    options.underlineLinks = format.value(PLMCompileFormatUnderlineHTMLAndPrintedLinks).toBool();
    if (options.script) {
        options.scriptCSS = format.value(PLMCompileFormatEBookScriptCSS).toString();
        // The default applies only when the key is absent. An empty style sheet that was stored on
        // purpose stays empty.
        if (!format.contains(PLMCompileFormatEBookScriptCSS))
            options.scriptCSS = defaultScriptCSSString().value_or(QString());
        options.scriptClassNames = pClassNamesFromScriptCSSString(options.scriptCSS);
        options.scriptNamesAndAttributes = scriptNamesAndAttributes();
    }
    // Detached once here: the threads below only touch their own entry.
    HTML4ContentFile* const entries = files.data();
    const std::size_t count = std::size_t(files.size());
    // Threads pay only for books of some length; a short one is quicker written on this thread.
    qsizetype characters = 0;
    for (const HTML4ContentFile& file : std::as_const(files))
        characters += file.text.length();
    const bool together = count > 1 && characters >= 50000;
    const auto forEachFile = [&](const std::function<void(std::size_t)>& work) {
        if (together) {
            PLMParallelWork::forEachIndex(count, work, nullptr, 5);
            return;
        }
        // The order must rise from 0 here as well. A file taken too early would wait in
        // OrderedTurns for one that this same thread has yet to reach.
        for (std::size_t index = 0; index < count; ++index)
            work(index);
    };
    // Given its full size before the threads start, so each can fill its own slot without the
    // vector moving in memory.
    std::vector<HTML4Conversion> conversions(count);
    OrderedTurns imageTurns;
    forEachFile([&](std::size_t index) {
        conversions[index]
            = convertedHTML4(entries[index].text, options, index, imageTurns, &entries[index].imageSubPaths);
    });

    //  The style sheets move into shared files, named in the files' order.
    for (std::size_t index = 0; index < count; ++index) {
        HTML4Conversion& conversion = conversions[index];
        if (!conversion.hasSheet)
            continue;
        QString& html = conversion.html;
        platform::Range inner;
        // The range is searched again because the HTML may have changed since the sheet was read
        // from it, for instance when the script placeholders were removed.
        const platform::Range styleNow = PLMCompileDraftHelper::styleRangeForHTMLString_innerRange(html, &inner);
        const std::optional<QString> subpath = workStylesheetSubPathXF(
            conversion.sheet.trimmed() + u'\n', QFileInfo(entries[index].path).absolutePath());
        if (subpath) {
            html.replace(styleNow.location, styleNow.length,
                QStringLiteral("<link rel=\"stylesheet\" href=\"%1\" type=\"text/css\" />").arg(*subpath));
            entries[index].cssSubPath = *subpath;
        } else if (!styleNow.isNotFound()) {
            // Without a shared file the rewritten sheet replaces the old content of the style
            // element, and cssSubPath stays unset for this entry.
            html.replace(inner.location, inner.length, u'\n' + conversion.sheet.trimmed() + u'\n');
        }
    }

    //  Heading sizes, real anchors and the files.
    forEachFile([&](std::size_t index) {
        HTML4Conversion& conversion = conversions[index];
        // Needs the class percentages from the first pass, each file with its own, since the same
        // class name can mean different sizes in different files.
        QString html = htmlWithHeadingSizesRewritten(conversion.html, baseFontSize, conversion.classSizes);
        conversion.html.clear();
        // The two markers become the two halves of an empty anchor element, so
        // "{$PLM_ANCHOR::ch1$END_PLM_ANCHOR}" ends as an anchor with the id "ch1".
        html.replace(QStringLiteral("{$PLM_ANCHOR::"), QStringLiteral("<a id=\""), Qt::CaseInsensitive);
        html.replace(QStringLiteral("$END_PLM_ANCHOR}"), QStringLiteral("\"></a>"), Qt::CaseInsensitive);
        // Content files live in the run's work folder, which a failed run throws away: no syncing to disk.
        entries[index].written = PLMEBookWorkFiles::writeFile(entries[index].path, html.toUtf8());
    });
}

bool PLMEBookGenerator::
    writeCompliantHTML4ToFile_fromAttributedString_HTMLAttributes_baseFontSize_baseAlignment_cssSubPath_imageSubPaths(
        const QString& path, const platform::AttributedString& attributedString, const QVariantMap& htmlAttributes,
        double baseFontSize, int baseAlignment, QString* cssSubPath, QStringList* imageSubPaths)
{
    // Runs a single file as a batch of one, which stays on the calling thread. cssSubPath is
    // written only when a shared sheet was made and keeps the caller's value otherwise, while
    // imageSubPaths is overwritten in any case.
    QList<HTML4ContentFile> files {HTML4ContentFile {path, attributedString}};
    writeCompliantHTML4Files_HTMLAttributes_baseFontSize_baseAlignment(
        files, htmlAttributes, baseFontSize, baseAlignment);
    if (cssSubPath && !files.first().cssSubPath.isEmpty())
        *cssSubPath = files.first().cssSubPath;
    if (imageSubPaths)
        *imageSubPaths = files.first().imageSubPaths;
    return files.first().written;
}
