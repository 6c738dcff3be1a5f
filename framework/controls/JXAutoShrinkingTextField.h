#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QWidget>

// A label whose text shrinks (in a translated interface) until it fits: on one line its width, wrapped its
// height at the field's width, measured and drawn with the text system. Shrinks once built, after each new
// text and after each change of size; the font never grows back.
class JX_EXPORT JXAutoShrinkingTextField : public QWidget {
    Q_OBJECT
public:
    explicit JXAutoShrinkingTextField(QWidget* parent = nullptr);

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString& text);
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps);

    virtual void awakeFromNib();
    void updateTextSize();
    // Whether the text fits the field at the font.
    bool textFits(const QFont& font) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_stringValue;
    bool m_wraps = false;
};
