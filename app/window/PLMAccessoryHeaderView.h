#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QWidget>

// A thin bar at the top of a sidebar section, with a fill and a divider line along its bottom. Style 0 keeps
// its own look, taken from the palette again whenever the palette changes; any other style draws the colours
// its owner sets. (It stands in for the framework's accessory bar until that comes.)
class PLM_EXPORT PLMAccessoryBarView : public QWidget {
    Q_OBJECT
public:
    explicit PLMAccessoryBarView(QWidget* parent = nullptr);
    ~PLMAccessoryBarView() override;

    // (Named so as not to hide QWidget::style.)
    int barStyle() const { return m_style; }
    void setBarStyle(int style);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);

    // The bar's own colours for the current palette.
    static QColor ownFillColor();
    static QColor ownDividerColor();

protected:
    // After a change of the palette (light or dark).
    virtual void viewDidChangeEffectiveAppearance();
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_style = 0;
    QColor m_fillColor;
    QColor m_dividerColor;
};

// The header bar of a sidebar section (above the project search field, above the collections list): either
// in the regular look, the fill and divider of an editor's header bar, or in the accessory bar's own look.
// The project window switches it as the format bar shows or hides.
class PLM_EXPORT PLMAccessoryHeaderView : public PLMAccessoryBarView {
    Q_OBJECT
public:
    explicit PLMAccessoryHeaderView(QWidget* parent = nullptr);
    ~PLMAccessoryHeaderView() override;

    bool isRegularHeaderBar() const { return m_regularHeaderBar; }
    void setRegularHeaderBar(bool regular);

protected:
    void viewDidChangeEffectiveAppearance() override;

private:
    void takeEditorHeaderColors();

    bool m_regularHeaderBar = false;
};
