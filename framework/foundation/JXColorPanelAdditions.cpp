/*
 * Collects the used custom-colour slots of Qt's colour dialog.
 */
#include "framework/foundation/JXColorPanelAdditions.h"

#include <QApplication>
#include <QColorDialog>

namespace JXColorPanelAdditions {

std::optional<QList<QColor>> userSwatchColors()
{
    // QColorDialog is a widget class, so a QApplication is required. An empty list, by contrast,
    // means that no slot is in use.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    QList<QColor> colors;
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
        const QColor color = QColorDialog::customColor(slot);
        if (color.isValid() && color.alpha() != 0 && color != QColor(Qt::white))
            colors.append(color);
    }
    return colors;
}

} // namespace JXColorPanelAdditions
