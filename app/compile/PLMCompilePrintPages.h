#pragma once

#include "app/PlumenerExport.h"

#include "platform/foundation/IndexSet.h"
#include "platform/text/MutableAttributedString.h"

#include <QVariantMap>

class JXPageLayoutView;
namespace platform {
class PrintInfo;
}

// The name of the attribute that marks a page reference in the print view: 0 arabic ("<$p>"), 1 roman
// ("<$p-r>"). It stays on the number that replaces the placeholder.
inline const QString JXCompilePageNumberAttributeName = QStringLiteral("JXCompilePageNumberAttributeName");

// Corrections of a compiled text laid out for printing: page breaks that take no room, pages holding only a
// page break, recto and verso starts, blank-line separators at page edges, the per-page counter and page
// references. Every call works on a laid-out print view (or the text before it is loaded) and keeps no state.
class PLM_EXPORT PLMCompilePrintPages {
public:
    // --- Page preparation

    // Every page-break character gets the user font at 1 point.
    static void reduceSizeOfPageBreakCharactersInTextForPrinting(platform::MutableAttributedString& text);
    // Indexes of pages without footnotes whose characters are exactly one page break.
    static platform::IndexSet nonPrintingPagesforPrintingView(JXPageLayoutView& view);
    // Pages after a page break (from text index 2 on) whose first character asks for a recto (0) or verso (1)
    // start.
    static void getRectoPageIndexes_versoPageIndexes_forPrintView(
        platform::IndexSet* recto, platform::IndexSet* verso, JXPageLayoutView& view);
    // A single blank line at the top or bottom of a page shows the format's alternative separator, when the
    // format asks for one of 1 to 9 characters on one line.
    static void replaceBlankLinesAtTopOrBottomOfPagesInPrintingViewIfNecessary(
        JXPageLayoutView& view, const QVariantMap& formatOptions);

    // For a print (not a PDF) on an HP printer, whose italic Courier comes out wrong: italic Courier
    // becomes upright Courier slanted by an obliqueness. Any other text comes back as it was.
    static platform::AttributedString workAroundHPCourierItalicBugForText_printInfo(
        const platform::AttributedString& text, const platform::PrintInfo& printInfo, int compileFileType);

    // --- Page numbers and page references

    // Every "<$np>" becomes its number among those of its page, from 1.
    static void performPageRestartAutonumberingInPrintView(JXPageLayoutView& view);
    // Page breaks before the string's first visible character (0 without any).
    static qsizetype numberOfPageBreaksBeforeTextInString(QStringView string);
    // Item UUID to {"PrintedPageNumber", "ActualPageNumber", "Title", "TitlePrefix", "Position"} for the first
    // section run of every item; actual pages count a cover page when one will be inserted.
    static QVariantMap pageNumberInfoForPrintView(JXPageLayoutView& view, bool willInsertCover);
    // Marks and fills "<$p>" and "<$p-r>" inside item links (once more when the page count changed); hands
    // back the page number info when asked.
    static void processPageNumberVariablesInPrintView_pageNumberInfo(
        JXPageLayoutView& view, bool willInsertCover, QVariantMap* pageNumberInfo);
    static void _processPageNumbersForCustomAttributeInPrintView_withPageNumberInfo(
        JXPageLayoutView& view, const QVariantMap& pageNumberInfo);
};
