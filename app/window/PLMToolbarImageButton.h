#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXViewToolbarItem.h"

#include <QColor>
#include <QIcon>
#include <QString>

// The project window's toolbar buttons: an icon-tinting button of 46 x 27 at the least that shows a named
// template image drawn in its tint colour (the toolbar's colour index, none in a monochrome toolbar), sends
// its action and, with registered types, takes drops for the toolbar's delegate. A view toolbar item wraps it.
class PLM_EXPORT PLMToolbarImageButton : public JXDragWellToolbarButton {
    Q_OBJECT
public:
    explicit PLMToolbarImageButton(QWidget* parent = nullptr);

    // The named image (a missing one leaves the button with its label).
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);

private:
    QString m_imageName;
};

// The named image of the application, drawn in the colour (none: as it is).
QIcon PLM_EXPORT PLMToolbarImageNamed(const QString& name, const QColor& tint = QColor());
