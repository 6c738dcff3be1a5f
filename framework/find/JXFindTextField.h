#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/TextView.h"

#include <functional>
#include <memory>

class JXLayoutManager;

// The find and replace fields of the Find panel: a one-paragraph plain-text view that shows tabs and
// breaks as marks and inserts them from its contextual menu, and behaves like a text field (Return sends
// its action, it selects all its text when it becomes active).
class JX_EXPORT JXFindTextField : public platform::TextView {
    Q_OBJECT
public:
    explicit JXFindTextField(QWidget* parent = nullptr);
    ~JXFindTextField() override;

    JXLayoutManager* findLayoutManager() const { return m_layoutManager.get(); }
    QString stringValue() const { return string(); }
    // Replaces the text; what the panel puts in cannot be undone by the user.
    void setStringValue(const QString& value);
    // Sent when Return ends editing.
    const std::function<void()>& action() const { return m_action; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    // Selects all the text and takes the keyboard focus.
    void selectText();

    // The special characters by menu tag: 0 tab, 1 paragraph break, 2 line break, 3 page break (any
    // other tag: tab), and the marks that stand for them.
    static QChar specialCharacterForTag(qint64 tag);
    static QChar markCharacterForTag(qint64 tag);
    static platform::Image imageForSpecialCharacterWithTag(qint64 tag);
    void insertSpecialCharacterWithTag(qint64 tag);

    std::unique_ptr<platform::Menu> menuForEvent(const QContextMenuEvent* event) override;
    void insertNewline() override;
    void insertTab() override;
    void insertBacktab() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct TextSystem {
        std::shared_ptr<platform::TextStorage> storage;
        std::shared_ptr<JXLayoutManager> layoutManager;
        std::shared_ptr<platform::TextContainer> container;
        static TextSystem make();
    };
    JXFindTextField(TextSystem system, QWidget* parent);

    std::shared_ptr<platform::TextStorage> m_storage;
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::function<void()> m_action;
};
