#pragma once

// Joined texts for the tests: documents' storages, a joined text of them, and a text view that edits it
// the way an editor pane does (asking the joined text before every change, dropping its undo actions
// when it says they no longer fit).

#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace joinedtext {

inline std::shared_ptr<JXTextStorage> document(const QString& text, const platform::Attributes& attributes = {})
{
    return std::make_shared<JXTextStorage>(platform::AttributedString(text, attributes));
}

inline JXTextComponent component(const std::shared_ptr<platform::TextStorage>& text, const QString& title = QString(),
    bool pageBreakBefore = false, const QString& identifier = QString())
{
    JXTextComponent result;
    result.text = text;
    result.title = title;
    result.pageBreakBefore = pageBreakBefore;
    result.identifier = identifier;
    return result;
}

// Collects the notifications of one name from one sender.
struct NotificationLog {
    platform::ObserverToken token;
    QList<platform::Notification> received;
    NotificationLog(const QString& name, const void* sender)
        : token(platform::observe(name, sender, [this](const platform::Notification& n) { received.append(n); }))
    {
    }
    qsizetype count() const { return received.size(); }
};

// Runs the event loop until the condition holds or a second has passed.
template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// An editor pane in small: the editors' text system (JXLayoutManager, JXBaseTextView) on the joined text; the
// view refuses what the joined text refuses and drops the undo actions when the joined text asks for it.
class JoinedTextEditor : public JXBaseTextViewDelegate {
public:
    std::shared_ptr<JXAggregateTextStorage> aggregate = std::make_shared<JXAggregateTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<JXBaseTextView> view;
    platform::ObserverToken invalidation;
    int invalidations = 0;

    JoinedTextEditor()
    {
        layout->setBackgroundLayoutEnabled(false);
        aggregate->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(400, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        view = std::make_unique<JXBaseTextView>(container);
        view->resize(400, 300);
        view->setDelegate(this);
        view->undoManager()->setGroupsByEvent(false);
        invalidation = platform::observe(JXAggregateTextStorageDidInvalidateUndoStackNotification, aggregate.get(),
            [this](const platform::Notification&) {
                ++invalidations;
                view->undoManager()->removeAllActions();
            });
    }
    ~JoinedTextEditor() override { view->setDelegate(nullptr); }

    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings) override
    {
        return aggregate->rangesAreEditable_replacementStrings(ranges, strings);
    }

    // One user action: its own undo step.
    template <typename Action> void act(Action action)
    {
        platform::UndoManager* undo = view->undoManager();
        view->breakUndoCoalescing();
        undo->beginUndoGrouping();
        action();
        undo->endUndoGrouping();
    }
    void type(platform::Range selection, const QString& text)
    {
        act([&] {
            view->setSelectedRange(selection);
            view->insertText(text);
        });
    }
    void deleteBackward(platform::Range selection)
    {
        act([&] {
            view->setSelectedRange(selection);
            view->deleteBackward();
        });
    }
    // An attribute command: asks, changes, announces.
    bool addAttribute(platform::Range range, const QString& name, const QVariant& value)
    {
        bool changed = false;
        act([&] {
            if (!view->shouldChangeTextInRanges({range}, std::nullopt))
                return;
            aggregate->addAttribute(name, value, range);
            view->didChangeText();
            changed = true;
        });
        return changed;
    }
};

} // namespace joinedtext
