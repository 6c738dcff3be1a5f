#include "framework/pagelayout/JXPageFittingHelper.h"

#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

using platform::Range;

JXPageFittingHelper::JXPageFittingHelper()
    : m_textStorage(std::make_shared<platform::TextStorage>())
    , m_layoutManager(std::make_shared<platform::LayoutManager>())
    , m_textContainer(std::make_shared<platform::TextContainer>(QSizeF(375, 500)))
{
    m_layoutManager->setBackgroundLayoutEnabled(false);
    m_layoutManager->addTextContainer(m_textContainer);
    m_textStorage->addLayoutManager(m_layoutManager);
}

JXPageFittingHelper::JXPageFittingHelper(QSizeF pageSize, const QMarginsF& margins)
    : JXPageFittingHelper()
{
    setPageSize_margins(pageSize, margins);
}

JXPageFittingHelper::~JXPageFittingHelper()
{
    m_layoutManager->setDelegate(nullptr);
}

void JXPageFittingHelper::setPageSize_margins(QSizeF pageSize, const QMarginsF& margins)
{
    // A page view's container is its text area widened by the line padding at both ends, so that its lines
    // are exactly the paper width less the margins.
    const double padding = m_textContainer->lineFragmentPadding();
    m_textContainer->setSize(QSizeF(pageSize.width() - margins.left() - margins.right() + 2 * padding,
        pageSize.height() - margins.top() - margins.bottom()));
}

QSizeF JXPageFittingHelper::textAreaSize() const
{
    return m_textContainer->size();
}

void JXPageFittingHelper::layoutWithText(const platform::AttributedString& text)
{
    m_textFitsOnOnePage = false;
    m_textLeftOver = false;
    if (text.length() == 0) {
        m_textFitsOnOnePage = true;
        return;
    }
    platform::MutableAttributedString copy(text);
    const QChar pageBreak(0x000C);
    const qsizetype first = copy.string().indexOf(pageBreak);
    if (first >= 0) {
        if (first == 0 || (first == 1 && copy.string().at(0) == u'\n'))
            copy.deleteCharacters(Range(0, first + 1));
        if (copy.length() > 0 && copy.string().at(copy.length() - 1) == pageBreak)
            copy.deleteCharacters(Range(copy.length() - 1, 1));
    }
    if (copy.length() == 0) {
        m_textFitsOnOnePage = true;
        return;
    }
    m_layoutManager->setDelegate(this);
    m_textStorage->setAttributedString(copy);
    m_layoutManager->ensureLayoutForCharacterRange(Range(0, m_textStorage->length()));
    m_layoutManager->setDelegate(nullptr);
}

void JXPageFittingHelper::didCompleteLayoutForTextContainer(
    platform::LayoutManager& layoutManager, platform::TextContainer* textContainer, bool atEnd)
{
    if (&layoutManager != m_layoutManager.get() || textContainer != m_textContainer.get())
        return;
    // Once text was left over the page is full: with no next page, the layout goes on past a page break
    // in the same container, so a later call from the end of the text must not make it fit.
    if (!atEnd)
        m_textLeftOver = true;
    m_textFitsOnOnePage = atEnd && !m_textLeftOver;
}

bool JXAttributedStringPageFitting::fitsOnOnePageWithPageSize_margins(
    const platform::AttributedString& text, QSizeF pageSize, const QMarginsF& margins)
{
    JXPageFittingHelper helper(pageSize, margins);
    helper.layoutWithText(text);
    return helper.textFitsOnOnePage();
}
