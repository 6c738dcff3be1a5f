#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/LayoutManager.h"

#include <QMarginsF>
#include <QSizeF>
#include <memory>

namespace platform {
class TextContainer;
class TextStorage;
} // namespace platform

// Tells whether a text fits on one page of a paper size and margins: lays it out in a private page of the
// page view's text area (the same line width and height) and watches whether layout ends inside it.
class JX_EXPORT JXPageFittingHelper : private platform::LayoutManagerDelegate {
public:
    JXPageFittingHelper();
    JXPageFittingHelper(QSizeF pageSize, const QMarginsF& margins);
    ~JXPageFittingHelper() override;
    JXPageFittingHelper(const JXPageFittingHelper&) = delete;
    JXPageFittingHelper& operator=(const JXPageFittingHelper&) = delete;

    // The page's text area: the paper less the margins, as wide as a page view's lines.
    void setPageSize_margins(QSizeF pageSize, const QMarginsF& margins);
    QSizeF textAreaSize() const;
    // Lays the text out and sets the result. A page break at the start (or after a first newline) and one at
    // the very end are left out; any other page break ends the page, so such a text does not fit.
    void layoutWithText(const platform::AttributedString& text);
    bool textFitsOnOnePage() const { return m_textFitsOnOnePage; }

private:
    void didCompleteLayoutForTextContainer(
        platform::LayoutManager& layoutManager, platform::TextContainer* textContainer, bool atEnd) override;

    std::shared_ptr<platform::TextStorage> m_textStorage;
    std::shared_ptr<platform::LayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_textContainer;
    bool m_textFitsOnOnePage = false;
    bool m_textLeftOver = false;
};

namespace JXAttributedStringPageFitting {
// Whether the text fits on one page of the size and margins (a helper made and dropped for the question).
JX_EXPORT bool fitsOnOnePageWithPageSize_margins(
    const platform::AttributedString& text, QSizeF pageSize, const QMarginsF& margins);
} // namespace JXAttributedStringPageFitting
