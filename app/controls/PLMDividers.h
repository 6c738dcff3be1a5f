#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// Thin dividers between parts of a window, each a flat fill of its whole bounds.

// A faint white veil (for dark backgrounds).
class PLM_EXPORT PLMLightDivider : public QWidget {
    Q_OBJECT
public:
    explicit PLMLightDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Between header bars: light grey, or the tertiary label colour when the application is dark.
class PLM_EXPORT PLMHeaderDivider : public QWidget {
    Q_OBJECT
public:
    explicit PLMHeaderDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Between footer bars: light grey, or white at 18 % when the application is dark.
class PLM_EXPORT PLMFooterDivider : public QWidget {
    Q_OBJECT
public:
    explicit PLMFooterDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
