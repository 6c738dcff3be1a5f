#pragma once

#include "platform/PlatformExport.h"

#include <QSizeF>

namespace platform {

class LayoutManager;
class TextView;

// A region text is laid out in: a width and a height (either may be unlimited) and the padding kept free at
// both ends of every line. Several containers on one layout manager are filled in order (pages).
//
// A container belongs to at most one layout manager (which shares its ownership) and shows in at most one
// text view; both back links are set by their owners.
class PLM_PLATFORM_EXPORT TextContainer {
public:
    // The extent of an unlimited width or height; large, but small enough for exact fixed-point layout.
    static constexpr double Unlimited = 10'000'000.0;
    // The padding the platform gives a new container.
    static constexpr double DefaultLineFragmentPadding = 5.0;

    explicit TextContainer(QSizeF size = QSizeF(Unlimited, Unlimited));
    virtual ~TextContainer();
    TextContainer(const TextContainer&) = delete;
    TextContainer& operator=(const TextContainer&) = delete;

    QSizeF size() const { return m_size; }
    // Tells the layout manager, which lays the text out again from this container on.
    void setSize(QSizeF size);
    double lineFragmentPadding() const { return m_lineFragmentPadding; }
    void setLineFragmentPadding(double padding);

    // Whether the size follows the text view's (minus its inset) when the view is resized.
    bool widthTracksTextView() const { return m_widthTracksTextView; }
    void setWidthTracksTextView(bool tracks) { m_widthTracksTextView = tracks; }
    bool heightTracksTextView() const { return m_heightTracksTextView; }
    void setHeightTracksTextView(bool tracks) { m_heightTracksTextView = tracks; }

    LayoutManager* layoutManager() const { return m_layoutManager; }
    TextView* textView() const { return m_textView; }
    // Set by the view that shows this container; the view clears it when it goes away.
    void setTextView(TextView* textView) { m_textView = textView; }

private:
    friend class LayoutManager;
    QSizeF m_size;
    double m_lineFragmentPadding = DefaultLineFragmentPadding;
    bool m_widthTracksTextView = false;
    bool m_heightTracksTextView = false;
    LayoutManager* m_layoutManager = nullptr;
    TextView* m_textView = nullptr;
};

} // namespace platform
