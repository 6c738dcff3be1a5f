#pragma once

#include "app/PlumenerExport.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

// Posted (object: the title field) whenever editing its title ends, Escape included; the observer reads the
// title and decides whether to rename.
inline const QString PLMHeaderTextFieldDidEndEditingNotification
    = QStringLiteral("PLMHeaderTextFieldDidEndEditingNotification");

// The title of the smaller header bars (the docked copyholder's, the quick-reference panel's): drawn like the
// editor header bar's title, covered by a line edit only while the user edits it. Optionally white for dark
// panels.
class PLM_EXPORT PLMHeaderTextField : public QWidget {
public:
    explicit PLMHeaderTextField(QWidget* parent = nullptr);
    ~PLMHeaderTextField() override;

    void setStringValue(const QString& string);
    QString stringValue() const { return m_title; }
    // A display text: drawn grey (italic when editable), and editing starts empty.
    void setStringValueForDisplayOnly(bool displayOnly);
    bool isStringValueForDisplayOnly() const { return m_displayOnly; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    void setPlaceholderString(const QString& placeholder);
    QString placeholderString() const;
    void setFont(const QFont& font);
    QFont font() const;
    bool fontSupportsItalics() const { return m_fontSupportsItalics; }
    void setUsesHUDStyle(bool usesHUDStyle);
    bool usesHUDStyle() const { return m_usesHUDStyle; }
    // Sent when editing ends with the title kept (not on Escape).
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    void beginEditing();
    bool isEditing() const { return m_editing; }
    QLineEdit* textField() const { return m_textField; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpHeader();
    void endEditing(bool cancelled);

    QLineEdit* m_textField = nullptr;
    QString m_title;
    QString m_titleBeforeEditing;
    std::function<void()> m_action;
    bool m_displayOnly = false;
    bool m_editable = true;
    bool m_fontSupportsItalics = false;
    bool m_usesHUDStyle = false;
    bool m_editing = false;
};
