#pragma once

#include "framework/AppKitExport.h"

#include <QLineEdit>
#include <QString>

// A text field whose placeholder shows only while it is being edited. It can also end an edit on Return
// without the Return reaching the panel's default button.
class JX_EXPORT JXEditingPlaceholderTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit JXEditingPlaceholderTextField(QWidget* parent = nullptr);
    ~JXEditingPlaceholderTextField() override;

    // Only stored: shown from the start of an edit to its end.
    void setPlaceholderString(const QString& placeholder) { m_editedPlaceholder = placeholder; }
    QString editedPlaceholder() const { return m_editedPlaceholder; }
    bool avoidsClosingPanels() const { return m_avoidsClosingPanels; }
    void setAvoidsClosingPanels(bool avoids) { m_avoidsClosingPanels = avoids; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_editedPlaceholder;
    bool m_avoidsClosingPanels = false;
};
