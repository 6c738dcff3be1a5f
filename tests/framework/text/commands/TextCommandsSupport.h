/*
 * Puts a text view on a storage and layout of its own, with the editor object itself as the view's
 * delegate, and supplies the font attributes for its text. A test fills it with setText, which
 * also empties the undo list, selects a range, runs a command and then looks at the string, the
 * undo name or the beep count. The beep handler is global, so it is replaced only while an editor
 * lives.
 */
#pragma once

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextContainer.h"
#include "support/RangePrinting.h"

#include <QFont>
#include <QMainWindow>
#include <memory>

// An editor in small for the text commands: a document storage with its comments, the editors' layout manager
// and a base text view (in a window when sheets are to be shown), a delegate that can refuse changes, and
// beeps counted instead of sounded.
class CommandEditor : public JXBaseTextViewDelegate {
public:
    // Declared before the view and the window, so storage and layout are destroyed after them.
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<QMainWindow> window;
    // Valid with or without a window, whichever of the two owns the view.
    JXBaseTextView* view = nullptr;
    // Empty once a window has taken the view over.
    std::unique_ptr<JXBaseTextView> ownedView;
    bool refuses = false;
    int beeps = 0;
    std::function<void()> previousBeep;

    explicit CommandEditor(bool inWindow = false)
    {
        layout->setBackgroundLayoutEnabled(false);
        storage->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(400, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        ownedView = std::make_unique<JXBaseTextView>(container);
        view = ownedView.get();
        view->resize(400, 300);
        view->setDelegate(this);
        view->undoManager()->setGroupsByEvent(false);
        if (inWindow) {
            window = std::make_unique<QMainWindow>();
            // The main window becomes the owner and deletes its central widget; keeping the
            // pointer here as well would delete the view twice.
            window->setCentralWidget(ownedView.release());
            window->resize(520, 360);
            window->show();
        }
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    ~CommandEditor() override
    {
        // The counting handler holds a pointer to this object and must not outlive it.
        platform::setBeepHandler(previousBeep);
        // The view is destroyed after this body, when the delegate is already going away.
        view->setDelegate(nullptr);
    }

    void setText(const platform::AttributedString& text)
    {
        storage->replaceCharacters(platform::Range(0, storage->length()), text);
        // After the replacement, so that an undo name read later can only come from the command
        // under test.
        view->undoManager()->removeAllActions();
    }
    QString string() const { return storage->string(); }
    void select(qsizetype location, qsizetype length) { view->setSelectedRange(platform::Range(location, length)); }
    QString undoName() { return view->undoManager()->undoActionName(); }

    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<platform::Range>&, const std::optional<QStringList>&) override
    {
        // No value leaves the decision to the view; false forbids the change.
        return refuses ? std::optional<bool>(false) : std::nullopt;
    }
};

inline QFont helvetica(double size)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(size);
    return font;
}

inline platform::Attributes fontAttributes(double size, bool bold = false, bool italic = false)
{
    QFont font = helvetica(size);
    font.setBold(bold);
    font.setItalic(italic);
    return platform::Attributes {{platform::FontAttributeName, font}};
}
