#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QWidget>

// A bar with a one-point line along its top that can show a message on a pale yellow (dark: brown) field.
class PLM_EXPORT PLMBorderedMessageView : public QWidget {
    Q_OBJECT
public:
    explicit PLMBorderedMessageView(QWidget* parent = nullptr);

    bool showsMessage() const { return m_showsMessage; }
    void setShowsMessage(bool shows);
    QString messageString() const { return m_messageString; }
    void setMessageString(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsMessage = false;
    QString m_messageString;
};
