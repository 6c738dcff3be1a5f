#pragma once

#include "framework/AppKitExport.h"

#include "framework/corkboard/JXLinedTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TabView.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class JXLayoutManager;
namespace platform {
class TextContainer;
} // namespace platform

// One index card as a live view: a title field, a coloured divider under the title band, and below either
// ruled text or a picture. The owner attaches the text storage it wants to the text view's layout manager and
// follows the title field itself.
class JX_EXPORT JXIndexCardView : public QWidget {
    Q_OBJECT
public:
    explicit JXIndexCardView(QWidget* parent = nullptr);
    ~JXIndexCardView() override;

    double headerHeight() const { return m_headerHeight; }
    void setHeaderHeight(double height);
    // The title band: at least 26 points high.
    double actualHeaderHeight() const { return m_actualHeaderHeight; }
    bool usesRoundedStyle() const { return m_usesRoundedStyle; }
    void setUsesRoundedStyle(bool rounded);
    bool drawsTitleDivider() const { return m_drawsTitleDivider; }
    void setDrawsTitleDivider(bool draws);
    bool drawsLines() const;
    void setDrawsLines(bool draws);
    // The card theme of the index-card preference (0 to 4): rounded corners, title divider and ruled lines
    // of each. False (and nothing changed) for another number.
    bool applyIndexCardTheme(quint64 theme);
    bool drawsTextOnLine() const;
    void setDrawsTextOnLine(bool onLine);

    QColor backgroundColor() const { return m_backgroundColor; }
    // Handed on to the title, the text and the picture; dark cards get white title and text.
    void setBackgroundColor(const QColor& color);
    QColor defaultBackgroundColor() const { return m_defaultBackgroundColor; }
    void setDefaultBackgroundColor(const QColor& color);
    QColor dividerColor() const { return m_dividerColor; }
    // An invalid colour stands for the default pink.
    void setDividerColor(const QColor& color);
    QColor lineColor() const;
    void setLineColor(const QColor& color);
    void setRedAndBlueIndexCardTheme();
    void setBlueAndBlackIndexCardTheme();
    // The colour the divider is drawn in: the divider colour on white or untinted cards, faint black otherwise.
    QColor effectiveDividerColor() const;
    // Whether the divider is drawn now (not over a picture that is present).
    bool showsTitleDivider() const;

    QLineEdit* textField() const { return m_textField; }
    JXLinedTextView* textView() const { return m_textView; }
    JXLayoutManager* layoutManager() const;
    // The same, for attaching it to a text storage.
    const std::shared_ptr<JXLayoutManager>& sharedLayoutManager() const { return m_layoutManager; }
    platform::TabView* tabView() const { return m_tabView; }
    QWidget* textHolderView() const { return m_textHolderView; }
    platform::ScrollView* textScrollView() const { return m_scrollView; }

    // The picture page shows a view of the owner's; hasImage says whether it holds a picture.
    void setImageView(QWidget* view, std::function<bool()> hasImage);
    QWidget* imageView() const { return m_imageView; }
    // The picture changed: the divider may come or go.
    void imageDidChange() { update(); }
    bool showsImage() const;
    void setShowsImage(bool shows);

    void relayoutSubviews();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_headerHeight = 19;
    double m_actualHeaderHeight = 26;
    bool m_usesRoundedStyle = false;
    bool m_drawsTitleDivider = true;
    QColor m_backgroundColor = Qt::white;
    QColor m_defaultBackgroundColor;
    QColor m_dividerColor;
    QPointer<QLineEdit> m_textField;
    QPointer<platform::TabView> m_tabView;
    QPointer<QWidget> m_textHolderView;
    QPointer<platform::ScrollView> m_scrollView;
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_textContainer;
    QPointer<JXLinedTextView> m_textView;
    QPointer<QWidget> m_imageView;
    std::function<bool()> m_hasImage;
};
