#pragma once

#include "app/PlumenerExport.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

// The panel that asks for a new clipping's title: wide enough for its whole window title and the whole
// proposed title, whatever the project's name and the date format.
class PLM_EXPORT PLMClippingTitlePanel : public QDialog {
public:
    PLMClippingTitlePanel(QWidget* parent, const QString& panelTitle, const QString& defaultTitle);

    QLineEdit* titleField() const { return m_field; }

    // Runs the panel; the title typed, or none when it was cancelled.
    static std::optional<QString> run(QWidget* parent, const QString& panelTitle, const QString& defaultTitle);

private:
    QLineEdit* m_field = nullptr;
};
