#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// The background of a header bar, in one of four styles: 0 the editor header's fill with its divider line,
// 1 the format bar's background, 2 nothing of its own, 3 the editor header's locked fill with the divider.
// It redraws whenever its window becomes or stops being the key or main window.
class PLM_EXPORT PLMHeaderBackgroundView : public QWidget {
    Q_OBJECT
public:
    enum Style : unsigned { Header = 0, FormatBar = 1, Plain = 2, LockedHeader = 3 };

    explicit PLMHeaderBackgroundView(QWidget* parent = nullptr);

    unsigned backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(unsigned style);

    // The editor header's fill while its editor is locked: its ordinary fill blended a fifth towards white
    // (dark) or a tenth towards black (light).
    static QColor lockedHeaderBackgroundColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    unsigned m_backgroundStyle = Header;
};
