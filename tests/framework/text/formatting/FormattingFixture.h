#pragma once

#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributedString.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <memory>

// A base view on a text of its own, with the undo steps of each command closed as an event loop pass would.
struct FormattingFixture {
    std::unique_ptr<JXBaseTextView> view = std::make_unique<JXBaseTextView>();
    FormattingFixture()
    {
        view->resize(400, 300);
        view->layoutManager()->setBackgroundLayoutEnabled(false);
    }
    platform::TextStorage& storage() { return *view->textStorage(); }
    platform::AttributedString text() { return platform::AttributedString(storage()); }
    void setText(const platform::AttributedString& text) { view->setAttributedString(text); }
    // Ends the event's undo group and answers the step's name.
    QString closeUndoStep()
    {
        QCoreApplication::processEvents();
        return view->undoManager()->undoActionName();
    }
    // Undoes the last step and answers whether the text is exactly the one given.
    bool undoGivesBack(const platform::AttributedString& before)
    {
        QCoreApplication::processEvents();
        view->undoManager()->undo();
        return platform::AttributedString(storage()) == before;
    }
};
