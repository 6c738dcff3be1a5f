#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// The light grey header strip of a palette-like panel with a dividing line along its lower edge; in the dark
// appearance only the line.
class JX_EXPORT JXPaletteHeaderView : public QWidget {
public:
    explicit JXPaletteHeaderView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
