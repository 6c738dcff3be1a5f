#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXDateCells.h"
#include "platform/appkit/Popover.h" // completes the date cells' popover pointer

#include <QDateTime>
#include <QWidget>

class QLabel;

// A date column's cell view that shows the longest form that fits its width: long date with time, else
// medium date with time, else the short date. The year's widest strings are measured only when the font
// changes; width changes compare two numbers. A date wider than its form is cut in the middle. Main thread.
class JX_EXPORT JXDateShrinkingCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXDateShrinkingCellView(QWidget* parent = nullptr);
    ~JXDateShrinkingCellView() override;

    QLabel& textField() const { return *m_textField; }
    JXDateFormatChooser& formats() { return m_formats; }

    // The date shown (invalid: none).
    QDateTime objectValue() const { return m_date; }
    void setObjectValue(const QDateTime& date);
    QString stringValue() const;
    // An equal font changes nothing; another one measures the year again.
    void setCellFont(const QFont& font);
    QFont cellFont() const;
    void setTextColor(const QColor& color);

    double mediumDateMinWidth() const { return m_formats.mediumDateMinWidth(); }
    double longDateMinWidth() const { return m_formats.longDateMinWidth(); }
    JXDateFormatChooser::Choice currentChoice() const { return m_formats.choiceForWidth(width()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateText();

    QLabel* m_textField; // a child
    JXDateFormatChooser m_formats;
    QDateTime m_date;
};
