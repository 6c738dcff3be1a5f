#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <memory>

namespace platform {

class LayoutManager;
class TextContainer;
class TextStorage;

// A widget that shows one text container of a layout manager.
class PLM_PLATFORM_EXPORT TextView : public QWidget {
    Q_OBJECT
public:
    // A view with a text system of its own: a new storage, layout manager and container.
    explicit TextView(QWidget* parent = nullptr);
    // A view on a container of an existing layout manager.
    explicit TextView(std::shared_ptr<TextContainer> textContainer, QWidget* parent = nullptr);
    ~TextView() override;

    TextContainer* textContainer() const { return m_textContainer.get(); }
    LayoutManager* layoutManager() const;
    TextStorage* textStorage() const;

    // Where the container's origin lies in the view.
    QPointF textContainerOrigin() const;
    QSizeF textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(QSizeF inset);

    QList<Range> selectedRanges() const { return m_selectedRanges; }
    Range selectedRange() const { return m_selectedRanges.isEmpty() ? Range(0, 0) : m_selectedRanges.first(); }
    void setSelectedRange(Range range);
    QColor selectionBackgroundColor() const;

    // Called by the layout manager: the part of the container (container coordinates) that must be
    // redrawn, and that layout went on in the background.
    void setNeedsDisplayInContainerRect(QRectF rect);
    void layoutManagerDidLayOutMore();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    std::shared_ptr<TextStorage> m_ownedTextStorage;
    std::shared_ptr<TextContainer> m_textContainer;
    QSizeF m_textContainerInset;
    QList<Range> m_selectedRanges {Range(0, 0)};
};

} // namespace platform
