// The DOCX writer's sections: the compiled sections of the text become DOCX sections with their break
// kind, page numbering, page size, margins, columns, note settings and header and footer references.
#include "JXDocxWriter.h"

#include "framework/docx/JXDocxUtilities.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/pagelayout/JXPageFittingHelper.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

namespace jxdocxwritersections {

using platform::MutableAttributedString;
using platform::Range;

// QChar::isSpace accepts this form feed, so isBlank treats a section that holds just a page break
// as blank.
const QChar pageBreak(0x000C);
// Matched without regard to case and deleted from the text once found, so it does not reach the
// document.
const QString columnsMarker = QStringLiteral("<<**COLUMNS_START_HERE**>>");

// Tests the half-open range from..to; an empty range counts as blank.
bool isBlank(const QString& string, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!string.at(i).isSpace() && string.at(i) != QChar(0x2028) && string.at(i) != QChar(0x2029))
            return false;
    return true;
}

// The paragraph holding index: its start and its end after the terminator.
Range paragraphRangeAt(const QString& string, qsizetype index)
{
    // An index on a terminator belongs to the paragraph it ends: in "ab\ncd", index 2 gives start
    // 0 and end 3, and index 3 gives start 3 and end 5. Index may equal the string's size, but
    // must not exceed it.
    qsizetype start = index;
    while (start > 0 && string.at(start - 1) != u'\n' && string.at(start - 1) != QChar(0x2029))
        --start;
    qsizetype end = index;
    while (end < string.size() && string.at(end) != u'\n' && string.at(end) != QChar(0x2029))
        ++end;
    if (end < string.size())
        ++end;
    return Range(start, end - start);
}

// A twip is a twentieth of a point, the unit of page measures in DOCX: 612 points give 12240, and
// 10.99 points give 219.
qint64 twips(double points)
{
    return qint64(points * 20); // cut toward zero
}

// The font of the first character stands for the whole text. A missing or empty text counts as 12
// points high, and a first character without a QFont is measured with the user font.
double lineHeightOf(const std::optional<platform::AttributedString>& text)
{
    if (!text || text->isEmpty())
        return 12;
    const QVariant font = text->attribute(platform::FontAttributeName, 0);
    return JXDocxDefaultLineHeightForFont(font.metaType() == QMetaType::fromType<QFont>()
            ? std::optional<QFont>(font.value<QFont>())
            : std::optional<QFont>(platform::FontManager::userFont()));
}

// Serves footnotes and endnotes alike. Code 0 and unknown codes give decimal; the caller decides
// whether the format has to be written at all.
QString footnoteFormat(qint64 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("lowerLetter");
    case 2:
        return QStringLiteral("upperLetter");
    case 3:
        return QStringLiteral("lowerRoman");
    case 4:
        return QStringLiteral("upperRoman");
    case 5:
        return QStringLiteral("chicago");
    default:
        return QStringLiteral("decimal");
    }
}

} // namespace jxdocxwritersections

// Prepares what sectionElementForSectionInfo reads, so it must run first. It edits the text in
// place: it deletes the columns marker and page breaks at section edges, then puts a record on the
// last paragraph of each section found. The record of the final section goes to lastSectionInfo
// instead. Header and footer texts are numbered on the way.
void JXDocxWriter::checkSectionInfoForText(platform::MutableAttributedString& text)
{
    using namespace jxdocxwritersections;
    // Whether the package needs sections of its own at all.
    {
        // Holds distinct types, not sections: ten sections of type 0 leave one entry and by
        // themselves ask for no separate DOCX sections.
        QList<qint64> types;
        text.enumerateAttribute(
            JXDocxSectionInfoAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
                if (!value.isValid() || value.isNull())
                    return;
                const qint64 type = value.toMap().value(JXDocxSectionInfoTypeKey).toLongLong();
                if (!types.contains(type))
                    types.append(type);
                // Two different types settle the question, so the rest of the text need not be
                // walked.
                stop = types.size() >= 2;
            });
        // A title placeholder gives a different header or footer text from section to section, and
        // DOCX can change those texts only at a section boundary.
        const auto anyTextHolds = [this](const QString& tag) {
            for (const std::optional<platform::AttributedString>* candidate : {&headerText, &footerText,
                     &firstPagesHeaderText, &firstPagesFooterText, &rectoHeaderText, &rectoFooterText,
                     &sectionStartHeaderText, &sectionStartFooterText, &backPagesHeaderText, &backPagesFooterText})
                if (*candidate && (*candidate)->string().contains(tag, Qt::CaseInsensitive))
                    return true;
            return false;
        };
        // Assigned afresh, so a value from an earlier call does not linger; the columns marker
        // below can still turn it on. Restart type 2 numbers footnotes per section and so needs
        // real sections.
        hasMultipleSections = types.size() >= 2 || noHeaderOrFooterOnBlankSections
            || noHeaderOrFooterOnSinglePageSections
            || documentAttributes.value(JXDocxFootnoteNumberingRestartType).toLongLong() == 2
            || anyTextHolds(QStringLiteral("<$sectiontitle>")) || anyTextHolds(QStringLiteral("<$sectionparenttitle>"));
    }

    // The columns marker: the text before it stays in one column.
    bool markerFound = false;
    if (numberOfColumns >= 2) {
        const qsizetype at = text.string().indexOf(columnsMarker, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // The marker's whole paragraph goes if it holds nothing else, otherwise just the
            // marker. With the 26-character marker at 10 and a paragraph of 10 to 37, contentsEnd
            // is 36, which equals 10 + 26, so the terminator is deleted too and no empty paragraph
            // stays behind.
            const Range paragraph = paragraphRangeAt(text.string(), at);
            const qsizetype contentsEnd = paragraph.location + paragraph.length
                - (paragraph.location + paragraph.length > at + columnsMarker.size() ? 1 : 0);
            const Range deleted = paragraph.location == at && contentsEnd == at + columnsMarker.size()
                ? paragraph
                : Range(at, columnsMarker.size());
            text.deleteCharacters(deleted);
            // A marker at the very start has no text before it, so there is nothing to keep in one
            // column and no split is made.
            if (deleted.location > 0) {
                // DOCX ends a section at a paragraph, so the split falls at E, the end of the
                // paragraph before the deleted range. If the marker stood inside a paragraph, that
                // whole paragraph stays in one column.
                const Range before = paragraphRangeAt(text.string(), deleted.location - 1);
                const qsizetype E = before.location + before.length;
                // A temporary mark that the section loop below reads back when it builds each
                // record.
                text.addAttribute(QStringLiteral("_JXDocxNoColumns"), true, Range(0, E));
                hasMultipleSections = true;
                markerFound = true;
                // Collected first, because the loop below rewrites the very attribute being
                // enumerated.
                QList<std::pair<Range, QVariantMap>> runs;
                text.enumerateAttribute(
                    JXDocxSectionInfoAttributeName, Range(0, E), {}, [&](const QVariant& value, Range range, bool&) {
                        runs.append({range, value.toMap()});
                    });
                for (const auto& [range, value] : std::as_const(runs)) {
                    Range whole;
                    // The enumeration was cut off at E, so the run is looked up again over the
                    // full text to learn whether the section goes on past it.
                    text.attribute(JXDocxSectionInfoAttributeName, range.location, &whole, Range(0, text.length()));
                    QVariantMap before = value;
                    before.insert(QStringLiteral("noColumns"), true);
                    text.addAttribute(JXDocxSectionInfoAttributeName, before, range);
                    const qsizetype wholeEnd = whole.location + whole.length;
                    // A section that crosses E is split in two. With a section of 0 to 100 and E
                    // at 40, 0 to 40 gets noColumns and 40 to 100 gets continuous, so the columns
                    // begin on the same page. A rest of white space alone gets no continuous mark.
                    if (wholeEnd > range.location + range.length && wholeEnd > deleted.location && wholeEnd > E
                        && !isBlank(text.string(), E, wholeEnd)) {
                        // Copied from the original value, not from before, so noColumns does not
                        // carry over into the part with columns.
                        QVariantMap after = value;
                        after.insert(QStringLiteral("continuous"), true);
                        text.addAttribute(JXDocxSectionInfoAttributeName, after, Range(E, wholeEnd - E));
                    }
                }
            }
        }
    }

    // The sections.
    text.beginEditing();
    qint64 sectionCount = 0;
    // Stays -1 until a section has been handled; the gap check and the closing section both rely
    // on this.
    qsizetype lastSectionEnd = -1;
    // Neither flag is reset once set, so at most one section in the loop is marked as the first
    // after the front matter.
    bool inFrontMatter = false;
    bool afterFrontMatter = false;
    bool anyEmpty = false;
    bool anySinglePage = false;
    // Keyed by text, so sections with the same header share one number. Headers and footers have
    // separate tables, and the same text used as both gets two numbers.
    QHash<QString, qint64> headerNumbers, footerNumbers;
    headerTextByRelID.clear();
    footerTextByRelID.clear();
    lastSectionInfo.reset();
    // Turns a map of kind to text into a map of kind to relationship number. A text met before
    // reuses its number; a new one takes nextRelID, which headers and footers share so that their
    // numbers cannot collide. If nextRelID is 7, two sections with equal headers both get 7 and
    // the next new text gets 8.
    const auto numberTexts = [this](const QMap<QString, platform::AttributedString>& texts,
                                 QHash<QString, qint64>& numbers, QMap<qint64, platform::AttributedString>& byNumber) {
        QVariantMap relIDs;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QString key = keyForAttributedString(it.value());
            auto found = numbers.constFind(key);
            if (found == numbers.cend()) {
                found = numbers.insert(key, nextRelID++);
                byNumber.insert(found.value(), it.value());
            }
            relIDs.insert(it.key(), found.value());
        }
        return relIDs;
    };
    // The layout measurement comes last, after the setting and the length check. Sections over
    // 3000 characters are taken as longer than a page without being measured.
    const auto singlePage = [this](const platform::AttributedString& section) {
        return noHeaderOrFooterOnSinglePageSections && section.length() <= 3000
            && JXAttributedStringPageFitting::fitsOnOnePageWithPageSize_margins(section, paperSize, pageMargins);
    };
    // Without multiple sections this loop is skipped, and the closing block below describes the
    // whole text as one section.
    if (hasMultipleSections) {
        qsizetype position = 0;
        while (position < text.length()) {
            Range run;
            const QVariant value = text.attribute(
                JXDocxSectionInfoAttributeName, position, &run, Range(position, text.length() - position));
            // Text without section info gets no record here. As a DOCX section reaches back to the
            // previous section's end, such text falls into the section recorded next.
            if (!value.isValid() || value.isNull()) {
                position = run.location + run.length;
                continue;
            }
            const QVariantMap V = value.toMap();
            qsizetype p = run.location;
            qsizetype n = run.length;
            // Each section starts a page of its own: the page breaks at its edges go.
            const QString& string = text.string();
            bool removedBefore = false;
            // Looks at a gap of one or two characters between the sections. With lastSectionEnd
            // 100, p 102 and "\n" plus a page break between, the break at 101 is deleted and p
            // becomes 101. The run itself is untouched, so n stays.
            if (lastSectionEnd >= 0 && p - lastSectionEnd <= 2 && p > lastSectionEnd) {
                const QString between = string.mid(lastSectionEnd, p - lastSectionEnd);
                bool onlyBreaks = true;
                for (const QChar c : between)
                    onlyBreaks = onlyBreaks && (c == u'\n' || c == pageBreak);
                if (onlyBreaks && between.contains(pageBreak)) {
                    text.deleteCharacters(Range(lastSectionEnd + between.indexOf(pageBreak), 1));
                    --p;
                    removedBefore = true;
                }
            }
            // Otherwise a page break at the section's own start goes. The text moves up to p, so
            // only n shrinks.
            if (!removedBefore && n > 0 && text.string().at(p) == pageBreak) {
                text.deleteCharacters(Range(p, 1));
                --n;
            }
            // Uses p and n as corrected above: a section at 50 with 10 characters that lost its
            // leading break now ends at index 58.
            if (n >= 2 && text.string().at(p + n - 1) == pageBreak) {
                text.deleteCharacters(Range(p + n - 1, 1));
                --n;
            }
            if (n == 0) {
                // Nothing is left of the section but its page break: it joins the next one.
                lastSectionEnd = p;
                // The loop still advances although position stays at p, because the deletion
                // shortened the text. The section count is not raised, so the next section can
                // still be the first.
                position = p;
                continue;
            }
            // Looked up after the deletions, as they shift the positions. DOCX keeps a section's
            // properties in its last paragraph, which is where the record is attached.
            const Range lastParagraph = paragraphRangeAt(text.string(), p + n - 1);
            const bool isEmpty = isBlank(text.string(), p, p + n);
            anyEmpty = anyEmpty || isEmpty;
            const bool isSinglePage = singlePage(text.attributedSubstring(Range(p, n)));
            anySinglePage = anySinglePage || isSinglePage;
            const qint64 type = V.value(JXDocxSectionInfoTypeKey).toLongLong();
            bool firstAfterFrontMatter = false;
            // Tested before inFrontMatter is updated below. For the types 4, 4, 0, 0, with front
            // matter kept as such, the third section is the one marked.
            if (!afterFrontMatter && inFrontMatter && !(type & 4)) {
                firstAfterFrontMatter = true;
                afterFrontMatter = true;
            }
            // Must be read before sectionCount is raised further down.
            const bool isFirst = sectionCount == 0;
            // Starts from a copy, so the continuous and noColumns marks set at the split are
            // carried along.
            QVariantMap record = V;
            record.insert(QStringLiteral("headerRelIDs"),
                numberTexts(headerTextsForSectionInfo_isFirstSection(V, isFirst), headerNumbers, headerTextByRelID));
            record.insert(QStringLiteral("footerRelIDs"),
                numberTexts(footerTextsForSectionInfo_isFirstSection(V, isFirst), footerNumbers, footerTextByRelID));
            if (markerFound && text.attribute(QStringLiteral("_JXDocxNoColumns"), lastParagraph.location).toBool())
                record.insert(QStringLiteral("noColumns"), true);
            record.insert(QStringLiteral("SectionNum"), sectionCount++);
            record.insert(QStringLiteral("isEmptySection"), isEmpty);
            record.insert(QStringLiteral("isSinglePage"), isSinglePage);
            record.insert(QStringLiteral("isFirstSectionAfterFrontMatter"), firstAfterFrontMatter);
            // Without a regular start after the front matter, such a section is recorded as
            // ordinary. Its header and footer texts were already chosen from the unchanged V. The
            // next test reads the record, so inFrontMatter then stays false.
            if ((type & 4) && !startsRegularHeaderAndFooterAfterFrontMatter)
                record.insert(JXDocxSectionInfoTypeKey, 0);
            if (!inFrontMatter && (record.value(JXDocxSectionInfoTypeKey).toLongLong() & 4))
                inFrontMatter = true;
            // DOCX places the final section's properties at the end of the body instead of in a
            // paragraph, so this record is kept apart.
            if (lastParagraph.location + lastParagraph.length >= text.length())
                lastSectionInfo = record;
            else
                text.addAttribute(JXDocxParaSectionAttributeName, record, lastParagraph);
            lastSectionEnd = p + n;
            position = lastSectionEnd;
        }
    }
    // Reached when the loop did not run, when the text is empty, or when text without section info
    // follows the last section. It guarantees that lastSectionInfo is set on return.
    if (!lastSectionInfo) {
        // Begins where the last section ended, or at 0 if there was none.
        const qsizetype start = qMax<qsizetype>(lastSectionEnd, 0);
        const bool isEmpty = isBlank(text.string(), start, text.length());
        anyEmpty = anyEmpty || isEmpty;
        const bool isSinglePage = singlePage(text.attributedSubstring(Range(start, text.length() - start)));
        anySinglePage = anySinglePage || isSinglePage;
        const bool isFirst = sectionCount == 0;
        QVariantMap record {{JXDocxSectionInfoTypeKey, 0}, {QStringLiteral("SectionNum"), sectionCount++},
            {QStringLiteral("isEmptySection"), isEmpty}, {QStringLiteral("isSinglePage"), isSinglePage},
            {QStringLiteral("isFirstSectionAfterFrontMatter"), !afterFrontMatter && inFrontMatter}};
        record.insert(QStringLiteral("headerRelIDs"),
            numberTexts(
                headerTextsForSectionInfo_isFirstSection(std::nullopt, isFirst), headerNumbers, headerTextByRelID));
        record.insert(QStringLiteral("footerRelIDs"),
            numberTexts(
                footerTextsForSectionInfo_isFirstSection(std::nullopt, isFirst), footerNumbers, footerTextByRelID));
        lastSectionInfo = record;
    }
    text.endEditing();
    // A DOCX section without a header reference takes over the previous section's header, so
    // leaving a page bare needs a reference to an empty one. The empty texts are numbered just
    // when a section calls for them.
    if ((anyEmpty && noHeaderOrFooterOnBlankSections) || (anySinglePage && noHeaderOrFooterOnSinglePageSections)) {
        blankHeaderRelID = nextRelID++;
        blankFooterRelID = nextRelID++;
        headerTextByRelID.insert(blankHeaderRelID, platform::AttributedString());
        footerTextByRelID.insert(blankFooterRelID, platform::AttributedString());
    }
}

// The regular header decides and the recto one stands in when there is none; with neither, the
// result is 12 points.
double JXDocxWriter::headerLineHeight() const
{
    return jxdocxwritersections::lineHeightOf(headerText ? headerText : rectoHeaderText);
}

double JXDocxWriter::footerLineHeight() const
{
    return jxdocxwritersections::lineHeightOf(footerText ? footerText : rectoFooterText);
}

// Builds the w:sectPr element for one record made by checkSectionInfoForText. It also reads the
// blank header and footer numbers and hasMultipleSections, which that method sets.
JXDocxElement JXDocxWriter::sectionElementForSectionInfo(const QVariantMap& info) const
{
    using jxdocxwritersections::twips;
    const qint64 type = info.value(JXDocxSectionInfoTypeKey).toLongLong();
    // The key is tested first, because a missing SectionNum would also read as 0.
    const bool isFirst
        = info.contains(QStringLiteral("SectionNum")) && info.value(QStringLiteral("SectionNum")).toLongLong() == 0;
    // Front and back matter with texts of their own use them on all their pages, so they get no
    // separate first page below.
    const bool frontMatterSpecial
        = (type & 4) && hasDifferentFirstPages && hasMultipleSections && startsRegularHeaderAndFooterAfterFrontMatter;
    const bool backMatterSpecial = (type & 8) && hasDifferentBackPages && hasMultipleSections;
    // Here blank means without header and footer: a full page of text qualifies too if its section
    // fits on one page and the setting is on.
    const bool isBlank = (info.value(QStringLiteral("isEmptySection")).toBool() && noHeaderOrFooterOnBlankSections)
        || (info.value(QStringLiteral("isSinglePage")).toBool() && noHeaderOrFooterOnSinglePageSections);
    // Numbering then starts at 0, which makes the first right-hand page even. Recto and verso
    // therefore swap parity in the references and break kinds below.
    const bool fromZero = hasDifferentFirstPages && !countsFirstPages && !startsRegularHeaderAndFooterAfterFrontMatter;

    // The children in ECMA-376's order: header and footer references, note settings, break kind, page
    // size, margins, page numbering, columns, first-page flag, text direction, grid.
    QList<JXDocxElement> references;
    const auto reference = [&references](const QByteArray& name, const QString& kind, qint64 number) {
        JXDocxElement element(name);
        element.attribute("w:type", kind).attribute("r:id", QStringLiteral("rId%1").arg(number));
        references.append(element);
    };
    bool titlePage = false;
    if (isBlank) {
        for (const auto& [name, number] : {std::pair<QByteArray, qint64> {"w:headerReference", blankHeaderRelID},
                 std::pair<QByteArray, qint64> {"w:footerReference", blankFooterRelID}}) {
            // A negative number means that no empty text was registered, so there is nothing to
            // refer to.
            if (number < 0)
                continue;
            reference(name, QStringLiteral("default"), number);
            // With facing pages, even pages have a reference of their own and would otherwise take
            // over the previous section's text.
            if (hasFacingPages)
                reference(name, QStringLiteral("even"), number);
        }
    } else {
        // Set for the document's first section when its first page differs, or for each section
        // when section starts have their own texts. It stays false for blank sections.
        titlePage = !frontMatterSpecial && !backMatterSpecial
            && ((isFirst && hasDifferentFirstPages && !startsRegularHeaderAndFooterAfterFrontMatter)
                || hasDifferentSectionStartPages);
        for (const auto& [name, key] :
            {std::pair<QByteArray, QString> {"w:headerReference", QStringLiteral("headerRelIDs")},
                std::pair<QByteArray, QString> {"w:footerReference", QStringLiteral("footerRelIDs")}}) {
            const QVariantMap numbers = info.value(key).toMap();
            if (numbers.isEmpty())
                continue;
            const QVariant D = numbers.value(QStringLiteral("Default"));
            // Without a recto text, right-hand pages repeat the default one.
            const QVariant R = numbers.contains(QStringLiteral("Recto")) ? numbers.value(QStringLiteral("Recto")) : D;
            const QVariant F = numbers.value(QStringLiteral("First"));
            // In DOCX "default" covers odd pages once even ones are separate. With facing pages
            // the Default text is the verso one and goes to "even"; if numbering starts at 0 the
            // two swap, so page 0, a recto, gets R through "even".
            if (D.isValid())
                reference(name, hasFacingPages && !fromZero ? QStringLiteral("even") : QStringLiteral("default"),
                    D.toLongLong());
            if (hasFacingPages && R.isValid())
                reference(name, fromZero ? QStringLiteral("even") : QStringLiteral("default"), R.toLongLong());
            if (titlePage && F.isValid())
                reference(name, QStringLiteral("first"), F.toLongLong());
        }
    }
    JXDocxElement section("w:sectPr");
    // The schema lists all header references before the footer references.
    std::stable_sort(references.begin(), references.end(), [](const JXDocxElement& a, const JXDocxElement& b) {
        return a.name() == "w:headerReference" && b.name() != a.name();
    });
    section.append(references);

    const qint64 restart = documentAttributes.value(JXDocxFootnoteNumberingRestartType).toLongLong();
    const qint64 footnoteCode = documentAttributes.value(JXDocxFootnoteNumberingType).toLongLong();
    // An absent setting reads as 0, which means decimal numbers running on without a restart. Both
    // are the DOCX defaults, so nothing is written.
    if (restart != 0 || footnoteCode != 0) {
        JXDocxElement notes("w:footnotePr");
        if (footnoteCode != 0) {
            JXDocxElement format("w:numFmt");
            format.attribute("w:val", jxdocxwritersections::footnoteFormat(footnoteCode));
            notes.append(format);
        }
        if (restart != 0) {
            JXDocxElement numberRestart("w:numRestart");
            // Nonzero values other than 2 restart on each page.
            numberRestart.attribute("w:val", restart == 2 ? QStringLiteral("eachSect") : QStringLiteral("eachPage"));
            notes.append(numberRestart);
        }
        section.append(notes);
    }
    // Endnotes default to lowerRoman in DOCX, not decimal. Code 3 can therefore be left out, while
    // a code 0 that is present must be written; contains tells that 0 from a missing setting.
    if (documentAttributes.contains(JXDocxEndnoteNumberingType)) {
        const qint64 code = documentAttributes.value(JXDocxEndnoteNumberingType).toLongLong();
        if (code != 3) {
            JXDocxElement notes("w:endnotePr");
            JXDocxElement format("w:numFmt");
            format.attribute("w:val", jxdocxwritersections::footnoteFormat(code));
            notes.append(format);
            section.append(notes);
        }
    }

    // The first section has nothing to break from. For the others, continuous outranks the recto
    // and verso bits, so the part after the columns marker stays on its page.
    if (hasMultipleSections && !isFirst) {
        QString kind = QStringLiteral("nextPage");
        if (info.value(QStringLiteral("continuous")).toBool())
            kind = QStringLiteral("continuous");
        else if (type & 1)
            kind = fromZero ? QStringLiteral("evenPage") : QStringLiteral("oddPage");
        else if (type & 2)
            kind = fromZero ? QStringLiteral("oddPage") : QStringLiteral("evenPage");
        JXDocxElement element("w:type");
        element.attribute("w:val", kind);
        section.append(element);
    }

    JXDocxElement size("w:pgSz");
    size.attribute("w:w", twips(paperSize.width())).attribute("w:h", twips(paperSize.height()));
    section.append(size);
    JXDocxElement margins("w:pgMar");
    // The header and footer sit midway between the page's edge and the text, never beyond the edge.
    const double header = headerMargin > 0 ? headerMargin : qMax(0.0, (pageMargins.top() - headerLineHeight()) / 2);
    // With a bottom margin of 72 and a line height of 12 points, the footer sits at (72 - 12) / 2
    // = 30 points, or 600 twips. A line taller than the margin gives 0, and a footerMargin above 0
    // overrides the calculation. The header works the same way.
    const double footer = footerMargin > 0 ? footerMargin : qMax(0.0, (pageMargins.bottom() - footerLineHeight()) / 2);
    margins.attribute("w:top", twips(pageMargins.top()))
        .attribute("w:right", twips(pageMargins.right()))
        .attribute("w:bottom", twips(pageMargins.bottom()))
        .attribute("w:left", twips(pageMargins.left()))
        .attribute("w:header", twips(header))
        .attribute("w:footer", twips(footer))
        .attribute("w:gutter", qint64(0));
    section.append(margins);

    // Left empty, no w:pgNumType is written and the page numbers continue from the previous
    // section.
    std::optional<QString> start;
    if (countsFirstPages) {
        if (isFirst && hasDifferentFirstPages && !frontMatterSpecial)
            start = QStringLiteral("1");
    } else if (hasDifferentFirstPages && startsRegularHeaderAndFooterAfterFrontMatter
        && info.value(QStringLiteral("isFirstSectionAfterFrontMatter")).toBool()) {
        // Front matter is numbered apart, so the first regular section after it begins again at 1.
        start = QStringLiteral("1");
    } else if (isFirst && hasDifferentFirstPages && !frontMatterSpecial) {
        // Starting at 0 gives the uncounted first page that number, so the page after it is page
        // 1. This matches the case in which fromZero is true.
        start = startsRegularHeaderAndFooterAfterFrontMatter ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (start) {
        JXDocxElement numbering("w:pgNumType");
        numbering.attribute("w:start", *start);
        section.append(numbering);
    }

    // Without w:num DOCX assumes a single column, which is what the part before the columns marker
    // needs.
    JXDocxElement columns("w:cols");
    if (numberOfColumns >= 2 && !info.value(QStringLiteral("noColumns")).toBool())
        columns.attribute("w:num", qint64(numberOfColumns));
    columns.attribute("w:space", twips(columnSpacing));
    section.append(columns);

    // Makes the "first" references take effect; without this flag DOCX ignores them.
    if (titlePage)
        section.append(JXDocxElement("w:titlePg"));
    if (documentAttributes.value(JXDocxLayoutOrientationVertical).toBool()) {
        JXDocxElement direction("w:textDirection");
        // Lines run from top to bottom and follow each other from right to left, as in vertical
        // East Asian text.
        direction.attribute("w:val", QStringLiteral("tbRl"));
        section.append(direction);
    }
    JXDocxElement grid("w:docGrid");
    // The pitch is in twips, so 360 is 18 points. No grid type is given, so lines do not snap to
    // it.
    grid.attribute("w:linePitch", QStringLiteral("360"));
    section.append(grid);
    return section;
}
