/*
 * Sets up a live editor and format bar for tests, with helpers that turn plain values into the
 * fonts and paragraph styles to fill it with. The fixture hands a styles manager to the text view
 * through a delegate, then shows the window and focuses the view. From there a test sets the text,
 * selects a range and refreshes the bar. The warning capture stands apart from this and works
 * through Qt's process-wide message handler.
 */
#pragma once

// A window with a content view holding a focused base text view, and a format bar shown above it.

#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace formatbartests {

using platform::Attributes;
using platform::Range;

// An installed family, whichever the machine has.
inline QString someFamily(int index = 0)
{
    const QStringList families = platform::FontManager::availableFontFamilies();
    // An index past the end gives the last family: with three installed, index 5 becomes 2. On a
    // machine with one family, different indexes therefore name the same one.
    return families.isEmpty() ? QString() : families.at(std::min<qsizetype>(index, families.size() - 1));
}

inline QFont fontOf(double size, int familyIndex = 0)
{
    return platform::FontManager::fontWithFamily(someFamily(familyIndex), 0, 5, size)
        .value_or(platform::FontManager::userFont(size));
}

inline platform::ParagraphStyle paragraph(double lineHeight, platform::TextAlignment alignment,
    platform::WritingDirection direction = platform::WritingDirection::Natural)
{
    platform::ParagraphStyle style;
    style.setLineHeightMultiple(lineHeight);
    style.setAlignment(alignment);
    style.setBaseWritingDirection(direction);
    return style;
}

class ViewDelegate : public JXBaseTextViewDelegate {
public:
    JXStylesManager* styles = nullptr;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
};

// Captures the warnings written while it lives.
struct WarningCapture {
    // Static because the handler is a plain function pointer and its lambda can capture nothing.
    // All captures share this list, and a new one empties it.
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    QtMessageHandler previous;
    WarningCapture()
    {
        messages().clear();
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { messages().append(message); });
    }
    // Puts back the handler found at construction, so nested captures must end in reverse order.
    ~WarningCapture() { qInstallMessageHandler(previous); }
};

struct FormatBarFixture {
    JXStylesManager manager;
    ViewDelegate viewDelegate;
    QWidget window;
    // The window owns the content view, which owns the text view, so neither raw pointer is
    // deleted here. The manager and delegate are declared before the window and so outlive both.
    QWidget* content = new QWidget(&window);
    JXBaseTextView* view = new JXBaseTextView(content);
    std::unique_ptr<JXTextFormatBarController> bar = std::make_unique<JXTextFormatBarController>();

    explicit FormatBarFixture(int width = 1200)
    {
        manager.setReadsStylesFromDisk(false);
        viewDelegate.styles = &manager;
        view->setDelegate(&viewDelegate);
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        window.resize(width, 400);
        content->setGeometry(0, 0, width, 400);
        view->setGeometry(0, 0, width, 400);
        bar->setContentView(content);
        bar->setContentViewShowsTextFormatBar(true);
        window.show();
        window.activateWindow();
        view->setFocus();
        // A single pass over the pending events that does not wait for activation; a test that
        // needs an active window has to wait for it itself.
        QCoreApplication::processEvents();
    }
    ~FormatBarFixture()
    {
        // The bar goes while the content view it was given still exists; the window deletes its
        // children only after this body has run.
        bar.reset();
        view->setDelegate(nullptr);
    }

    void setText(const QString& string, const Attributes& attributes)
    {
        view->setAttributedString(platform::AttributedString(string, attributes));
        // Undo starts empty, so a test that undoes cannot step back past the text set here.
        view->undoManager()->removeAllActions();
    }
    void select(qsizetype location, qsizetype length) { view->setSelectedRange(Range(location, length)); }
    void refresh() { bar->updateControlsOnlyIfAttributesChanged(false); }
};

} // namespace formatbartests
