#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandId.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class PLMBinderHeaderView;
class QContextMenuEvent;
class QLabel;
class QMenu;
class QToolButton;
namespace platform {
class Responder;
}

// Supplies the menu of a right click on the header bar.
class PLM_EXPORT PLMBinderHeaderViewMenuDelegate {
public:
    virtual ~PLMBinderHeaderViewMenuDelegate();
    // nullptr: the header's default menu (none).
    virtual QMenu* contextualMenuForBinderHeaderView_event(PLMBinderHeaderView& header, QContextMenuEvent& event);
};

// The coloured bar above the sidebar's list: the title of the hoisted folder or of the selected collection,
// centred, with the colour chooser right after it, drawn in the bar's colour with a faint line along the
// bottom. A click runs the bar's action on its target. The collections controller keeps it current.
class PLM_EXPORT PLMBinderHeaderView : public QWidget {
    Q_OBJECT
public:
    // Nothing shorter than this stays free on either side of a title too long to be centred.
    static constexpr int TitleMargin = 39;

    explicit PLMBinderHeaderView(QWidget* parent = nullptr);
    ~PLMBinderHeaderView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QColor backgroundColor() const { return m_backgroundColor; }
    // The title takes the colour's contrasting label colour (white on dark colours, black on light ones).
    void setBackgroundColor(const QColor& color);
    bool hidesColorChooser() const;
    void setHidesColorChooser(bool hides);
    bool isHighlighted() const { return m_highlighted; }

    const platform::CommandId& action() const { return m_action; }
    void setAction(const platform::CommandId& action) { m_action = action; }
    platform::Responder* target() const { return m_target; }
    void setTarget(platform::Responder* target) { m_target = target; }
    PLMBinderHeaderViewMenuDelegate* menuDelegate() const { return m_menuDelegate; }
    void setMenuDelegate(PLMBinderHeaderViewMenuDelegate* delegate) { m_menuDelegate = delegate; }
    QWidget* sourceView() const { return m_sourceView; }
    void setSourceView(QWidget* view) { m_sourceView = view; }

    QLabel* titleTextField() const { return m_titleTextField; }
    QToolButton* colorChooserButton() const { return m_colorChooserButton; }
    // Sizes the title to its text, centres it (or keeps it TitleMargin from both edges when it is too long)
    // and places the colour chooser right after it.
    void updateTitleAndColorChooserButtonFrames();
    // The colour of the press highlight over the bar.
    QColor highlightColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool hasActionAndTarget() const { return !m_action.isEmpty() && m_target; }

    QString m_title;
    bool m_highlighted = false;
    QColor m_backgroundColor = Qt::white;
    platform::CommandId m_action;
    platform::Responder* m_target = nullptr;
    QPointer<QWidget> m_sourceView;
    PLMBinderHeaderViewMenuDelegate* m_menuDelegate = nullptr;
    QLabel* m_titleTextField = nullptr;
    QToolButton* m_colorChooserButton = nullptr;
};
