#pragma once

#include "framework/AppKitExport.h"

#include <QComboBox>

// A pop-up of all font families: the open list shows each family in its own face, the closed button the
// selected family's name in the control's own font.
class JX_EXPORT JXFontChooserPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit JXFontChooserPopUpButton(QWidget* parent = nullptr);

    QString selectedFamily() const { return currentText(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
