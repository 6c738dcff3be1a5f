#pragma once

#include "framework/AppKitExport.h"

#include <QComboBox>

// A borderless pop-up whose closed title (and the selected item's image) is drawn in the framework's label
// colour, cut at its end.
class JX_EXPORT JXGrayTextPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit JXGrayTextPopUpButton(QWidget* parent = nullptr);

    // With standard drawing the platform draws the title as it would.
    bool usesStandardDrawing() const { return m_usesStandardDrawing; }
    void setUsesStandardDrawing(bool standard);
    // The colour the title is drawn in now.
    QColor titleColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_usesStandardDrawing = false;
};
