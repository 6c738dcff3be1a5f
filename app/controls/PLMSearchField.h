#pragma once

#include "app/PlumenerExport.h"

#include <QLineEdit>
#include <functional>

class QMenu;
class PLMSearchField;

class PLM_EXPORT PLMSearchFieldDelegate {
public:
    virtual ~PLMSearchFieldDelegate();
    // Escape was pressed in the empty field (told on the next pass of the event loop).
    virtual void searchFieldDidEscape(PLMSearchField& field) = 0;
    // The context menu of the field's text: the proposed one unless the delegate has another.
    virtual QMenu* searchField_menu_forEvent_textView_atIndex(
        PLMSearchField& field, QMenu* proposedMenu, const QPoint& position, qsizetype characterIndex);
};

// A search field with its own Escape and Return: Escape empties a field that holds text and sends the
// action, or, in an empty field, tells the delegate; Return sends the action when the field does not send
// the whole search string as it is typed.
class PLM_EXPORT PLMSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit PLMSearchField(QWidget* parent = nullptr);
    ~PLMSearchField() override;

    PLMSearchFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMSearchFieldDelegate* delegate) { m_delegate = delegate; }
    // The action sent to the target (none: nothing is sent).
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    bool sendsWholeSearchString() const { return m_sendsWholeSearchString; }
    void setSendsWholeSearchString(bool sends) { m_sendsWholeSearchString = sends; }
    // True only while the field handles an Escape in the empty field.
    bool isEscaping() const { return m_isEscaping; }

    // The menu the field shows for a context click at the position: the delegate's, or the standard one
    // (ownMenu: the caller then owns it).
    QMenu* contextMenuAt(const QPoint& position, bool* ownMenu = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void sendAction();

    PLMSearchFieldDelegate* m_delegate = nullptr;
    std::function<void()> m_action;
    bool m_sendsWholeSearchString = false;
    bool m_isEscaping = false;
};
