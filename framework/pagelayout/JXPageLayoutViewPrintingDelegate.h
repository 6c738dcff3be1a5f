#pragma once

#include "platform/text/AttributedString.h"

#include <optional>

class JXPageLayoutView;

// Asked by a page layout view about the header and footer of every printed page. Every call is optional: the
// defaults keep the filled text and take no section-start texts. realPageNumber is 1-based, 0 for a blank
// page slipped in (no real page); displayedPageNumber may be 0 or less before the first regular page when
// first pages are not counted.
class JXPageLayoutViewPrintingDelegate {
public:
    virtual ~JXPageLayoutViewPrintingDelegate() = default;
    // The header to print (empty prints nothing); std::nullopt keeps the given text.
    virtual std::optional<platform::AttributedString> pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
        JXPageLayoutView& view, const platform::AttributedString& header, qint64 realPageNumber,
        qint64 displayedPageNumber, bool isBlank)
    {
        (void)view, (void)header, (void)realPageNumber, (void)displayedPageNumber, (void)isBlank;
        return std::nullopt;
    }
    virtual std::optional<platform::AttributedString> pageLayoutView_shouldPrintFooter_forPage_printedPageNumber_isBlankPage(
        JXPageLayoutView& view, const platform::AttributedString& footer, qint64 realPageNumber,
        qint64 displayedPageNumber, bool isBlank)
    {
        (void)view, (void)footer, (void)realPageNumber, (void)displayedPageNumber, (void)isBlank;
        return std::nullopt;
    }
    virtual bool pageLayoutView_shouldUseNewPagesHeaderAndFooterForPage_isBlankPage(
        JXPageLayoutView& view, qint64 realPageNumber, bool isBlank)
    {
        (void)view, (void)realPageNumber, (void)isBlank;
        return false;
    }
};
