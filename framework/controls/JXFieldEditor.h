#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/TextView.h"

#include <QString>

// The editor of title-and-synopsis cells edited in place: the title, a line break carrying a delimiter
// attribute, then the synopsis. Select All first selects the part that holds the selection, then everything;
// an empty title shows a grey placeholder; an editor may be kept from drawing a background at all.
class JX_EXPORT JXFieldEditor : public platform::TextView {
    Q_OBJECT
    // What the table's in-place editing reads and writes.
    Q_PROPERTY(QString stringValue READ string WRITE setStringValue USER true)
public:
    explicit JXFieldEditor(QWidget* parent = nullptr);

    bool allowsBackgroundDrawing() const { return m_allowsBackgroundDrawing; }
    void setAllowsBackgroundDrawing(bool allows);
    // Passes the flag on only where the editor allows a background.
    void setDrawsBackground(bool draws) override;
    QString titlePlaceholderString() const { return m_placeholder; }
    void setTitlePlaceholderString(const QString& placeholder);
    QString titleNewlineDelimiterAttribute() const { return m_delimiterAttribute; }
    void setTitleNewlineDelimiterAttribute(const QString& name);
    void setStringValue(const QString& text);

    void selectAll() override;
    // Whether the placeholder shows now (the title is empty).
    bool showsTitlePlaceholder() const;
    void drawViewBackgroundInRect(QPainter& painter, QRectF rect) override;

protected:
    // Leaving the editor ends the cell's editing: the cell's placeholder and delimiter go with it.
    void focusOutEvent(QFocusEvent* event) override;

private:
    platform::Range delimiterRun() const;

    bool m_allowsBackgroundDrawing = true;
    QString m_placeholder;
    QString m_delimiterAttribute;
};
