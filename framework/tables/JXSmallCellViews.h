#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Cell.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class JXCellEditorHeightWatcher;
class JXProgressBar;
class QLabel;

namespace platform {
class TextView;
}

// A row of keyword colour chips: squares of at most 16 points (4 at least) centred in the top band of
// rowHeight, edge to edge with 2 points between the fills, wrapping into further rows when they do not fit
// one; chips beyond the cell's rows are dropped. Main thread only.
class JX_EXPORT JXKeywordsCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXKeywordsCellView(QWidget* parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    // The colours, as the table's value for the cell.
    QVariant objectValue() const;
    void setObjectValue(const QVariant& value);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);

    // The squares of the chips drawn in bounds (before the 1-point inset), in order.
    static QList<QRectF> chipRects(const QRectF& bounds, double rowHeight, qsizetype count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> m_colors;
    double m_rowHeight = 16.0;
};

// A table cell view holding a progress bar that shows the cell's value (0 without one).
class JX_EXPORT JXProgressBarCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXProgressBarCellView(QWidget* parent = nullptr);
    ~JXProgressBarCellView() override;

    JXProgressBar& progressBar() const { return *m_progressBar; }
    QVariant objectValue() const { return m_objectValue; }
    void setObjectValue(const QVariant& value);
    double minValue() const;
    void setMinValue(double value);
    double maxValue() const;
    void setMaxValue(double value);

private:
    JXProgressBar* m_progressBar; // a child
    QVariant m_objectValue;
};

// A text field whose tool tip its owner supplies when the pointer rests on it; without a supplier, or with
// an empty answer, it shows none.
class JX_EXPORT JXToolTipTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    using ToolTipSupplier = std::function<QString(JXToolTipTextField&)>;
    void setToolTipSupplier(ToolTipSupplier supplier) { m_supplier = std::move(supplier); }
    // The tool tip for now (empty: none).
    QString currentToolTip();

protected:
    bool event(QEvent* event) override;

private:
    ToolTipSupplier m_supplier;
};

// A table cell view whose row grows while its wrapping title is edited: the list hands it the field editor
// when the edit in the cell begins (null when it ends), and while the title wraps the cell posts
// JXTableCellViewEditorShouldUpdateRowHeightNotification as the editor needs (JXCellEditorHeightWatcher). Its
// text field shows the title and wraps it with wraps on.
class JX_EXPORT JXResizingTextCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXResizingTextCellView(QWidget* parent = nullptr);
    ~JXResizingTextCellView() override;

    QLabel& textField() const { return *m_textField; }
    QString stringValue() const;
    void setStringValue(const QString& value);
    bool wraps() const;
    void setWraps(bool wraps);
    // The platform's focus ring around the field while it has the keyboard focus (on by default).
    bool hasFocusRing() const;
    void setHasFocusRing(bool has);

    void setFieldEditor(platform::TextView* editor);
    // Whether the cell watches a field editor now (only while a wrapping title is edited).
    bool isObservingFieldEditor() const;

private:
    QLabel* m_textField; // a child
    std::unique_ptr<JXCellEditorHeightWatcher> m_editorWatcher;
};

// A table cell view hosting a pop-up button. A pull-down button (one with a menu of at least one item) shows
// the stored title as its first item's and its own title; while the row is selected in the focused list
// (the emphasized style) the title is drawn in the selected-text colour, otherwise in its own colours.
class JX_EXPORT JXPopUpButtonCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXPopUpButtonCellView(QWidget* parent = nullptr);

    // The hosted button (not owned: a child the cell's owner placed).
    QPushButton* popUpButton() const { return m_popUpButton; }
    void setPopUpButton(QPushButton* button);
    const std::optional<platform::AttributedString>& attributedPulldownTitle() const { return m_pulldownTitle; }
    void setAttributedPulldownTitle(const platform::AttributedString& title);
    platform::CellBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(platform::CellBackgroundStyle style);
    QFont buttonFont() const;
    void setButtonFont(const QFont& font);
    // The colour the title is shown in now (invalid: the button's own).
    QColor displayedTitleColor() const { return m_displayedTitleColor; }

private:
    void showPulldownTitle();

    QPointer<QPushButton> m_popUpButton;
    std::optional<platform::AttributedString> m_pulldownTitle;
    platform::CellBackgroundStyle m_backgroundStyle = platform::CellBackgroundStyle::Normal;
    QColor m_displayedTitleColor;
};
