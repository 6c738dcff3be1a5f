#pragma once

// A framework text view on a benchmark's text, as an editor shows it: laid out in the foreground (no background
// layout), each change an undo step of its own.

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include <QFont>
#include <functional>
#include <memory>

namespace benchtext {

// The string in 12-point Helvetica.
inline platform::AttributedString inHelvetica(const QString& string)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return platform::AttributedString(string, {{platform::FontAttributeName, font}});
}

struct Editor {
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<JXBaseTextView> view;

    // The view is that many points wide and 700 high; prepare changes the text before it is laid out.
    Editor(const platform::AttributedString& text, int width, const std::function<void(JXTextStorage&)>& prepare = {})
    {
        storage->replaceCharacters(platform::Range(0, 0), text);
        if (prepare)
            prepare(*storage);
        layout->setBackgroundLayoutEnabled(false);
        storage->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(width, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        view = std::make_unique<JXBaseTextView>(container);
        view->resize(width, 700);
        view->undoManager()->setGroupsByEvent(false);
    }
};

} // namespace benchtext
