#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

class QMenu;
class QContextMenuEvent;
class JXBackgroundView;

// Answers the context menu of a background view.
class JX_EXPORT JXBackgroundViewDelegate {
public:
    virtual ~JXBackgroundViewDelegate();
    // nullptr: the view's ordinary menu.
    virtual QMenu* menuForBackgroundView_event(JXBackgroundView& view, QContextMenuEvent& event) = 0;
};

// A view filled with a colour in the light appearance and transparent in the dark one, unless it is asked
// to draw there too (with its dark colour, else the light one).
class JX_EXPORT JXBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit JXBackgroundView(QWidget* parent = nullptr);
    ~JXBackgroundView() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor darkModeBackgroundColor() const { return m_darkModeBackgroundColor; }
    void setDarkModeBackgroundColor(const QColor& color);
    bool drawsBackgroundInDarkMode() const { return m_drawsBackgroundInDarkMode; }
    void setDrawsBackgroundInDarkMode(bool draws);
    JXBackgroundViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXBackgroundViewDelegate* delegate) { m_delegate = delegate; }

    // What the view fills itself with now; invalid when it draws nothing.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QColor m_backgroundColor = Qt::white;
    QColor m_darkModeBackgroundColor;
    bool m_drawsBackgroundInDarkMode = false;
    JXBackgroundViewDelegate* m_delegate = nullptr;
};
