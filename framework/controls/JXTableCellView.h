#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QWidget>
#include <optional>

// The text of a table cell view: plain text in its colour (the default colour when none is set), or an
// attributed text drawn with its own colours.
class JX_EXPORT JXTableCellTextLabel : public QWidget {
public:
    explicit JXTableCellTextLabel(QWidget* parent = nullptr);

    QString stringValue() const { return m_text.string(); }
    void setStringValue(const QString& text);
    const platform::AttributedString& attributedStringValue() const { return m_text; }
    void setAttributedStringValue(const platform::AttributedString& text);
    // Invalid: the palette's text colour.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::AttributedString m_text;
    QColor m_textColor;
};

// A table cell view whose text keeps a chosen colour in normal rows and takes the selected-text colour in
// selected ones; optionally an attributed text is recoloured while selected and given back afterwards.
class JX_EXPORT JXTableCellView : public QWidget {
public:
    explicit JXTableCellView(QWidget* parent = nullptr);

    JXTableCellTextLabel* textField() const { return m_textField; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    bool updatesAttributedStringColorWithSelection() const { return m_updatesAttributedString; }
    void setUpdatesAttributedStringColorWithSelection(bool updates) { m_updatesAttributedString = updates; }
    const std::optional<platform::AttributedString>& cachedAttributedString() const { return m_cached; }
    JXBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(JXBackgroundStyle style);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    JXTableCellTextLabel* m_textField = nullptr;
    QColor m_textColor;
    bool m_updatesAttributedString = false;
    std::optional<platform::AttributedString> m_cached;
    JXBackgroundStyle m_backgroundStyle = JXBackgroundStyle::Normal;
};
