/*
 * Turns a menu into lines of text and provides a view whose delegate answers as a test tells it.
 * setText puts text and selection in place, and menu() has the view build its context menu, during
 * which the delegate is asked for items and notes what it was asked, and then dumps the result.
 * Storage, delegate and view live together in the fixture, which detaches the delegate before they
 * are destroyed.
 */
#pragma once

#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/LayoutManager.h"

#include <QStringList>
#include <memory>

namespace menufixture {

// A menu as text, one item a line: "title [action->target] #tag on (disabled)", "---" for separators and
// submenus indented under "title >". The colour submenus are shown as "(colours)": their items are the
// colour menu's own.
inline void dumpMenu(const platform::Menu& menu, const platform::Responder* view, int depth, QStringList& lines)
{
    const QString indent(depth * 2, u' ');
    for (const platform::MenuItem* item : menu.items()) {
        if (item->isSeparator()) {
            lines.append(indent + QStringLiteral("---"));
            continue;
        }
        QString line = indent + item->title();
        if (!item->actionName().isEmpty()) {
            // Targets are compared by address. An item without a target prints "none", so it is
            // not confused with one sent to some other object.
            const QString target = item->target() == view ? QStringLiteral("view")
                : item->target()                          ? QStringLiteral("other")
                                                          : QStringLiteral("none");
            line += QStringLiteral(" [%1->%2]").arg(item->actionName().name(), target);
        }
        // A tag of 0 is not printed, so expected lines without a number also assert that the tag
        // is 0.
        if (item->tag() != 0)
            line += QStringLiteral(" #%1").arg(item->tag());
        if (item->state() == platform::ControlState::On)
            line += QStringLiteral(" on");
        if (!item->isEnabled())
            line += QStringLiteral(" (disabled)");
        if (platform::Menu* submenu = item->submenu()) {
            line += QStringLiteral(" >");
            // Recognised by the English titles; under other titles the colour items would be
            // written out in full.
            const bool colours
                = item->title() == QLatin1String("Text Color") || item->title() == QLatin1String("Highlight Color");
            if (colours)
                line += QStringLiteral(" (colours)");
            // The title goes in before the recursion, so that the submenu's items follow it.
            lines.append(line);
            if (!colours)
                dumpMenu(*submenu, view, depth + 1, lines);
            // The line is already in the list; going on would add it a second time.
            continue;
        }
        lines.append(line);
    }
}

inline QString dumpMenu(const platform::Menu& menu, const platform::Responder* view)
{
    QStringList lines;
    dumpMenu(menu, view, 0, lines);
    // No line end after the last item, which matches how the tests join their expected lines.
    return lines.join(u'\n');
}

// What the program's controllers answer, set by each test.
struct MenuDelegate : JXBaseTextViewDelegate {
    // The defaults describe a delegate that adds nothing, so a test sets only what it needs.
    bool formattingOnly = false;
    bool opensItems = false;
    bool addsItem = false;
    JXStylesManager* styles = nullptr;
    QStringList lookUpStrings;
    QList<bool> tableFlags;

    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView&, const QVariant&) override
    {
        // A new item for each request, as each menu call builds another menu. Null leaves the item
        // out.
        return opensItems ? new platform::MenuItem(QStringLiteral("Open Item"), platform::CommandId {u"openLinkedItem"})
                          : nullptr;
    }
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView&, bool isTextTable) override
    {
        // Noted before the early return, so that the question is on record even when no item is
        // added.
        tableFlags.append(isTextTable);
        if (!addsItem)
            return {};
        return {new platform::MenuItem(QStringLiteral("Custom"), platform::CommandId {u"customCommand"})};
    }
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView&, const QString& lookUpString) override
    {
        lookUpStrings.append(lookUpString);
        return {};
    }
    std::optional<bool> contextualMenuOnlyShowsFormattingOptionsForTextView(JXBaseTextView&) override
    {
        return formattingOnly;
    }
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
};

// A base view on a document's text storage (which counts words), with the delegate above.
struct MenuFixture {
    // Declared before the view, as is the delegate, so both outlive it.
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>(platform::AttributedString());
    MenuDelegate delegate;
    std::unique_ptr<JXBaseTextView> view = std::make_unique<JXBaseTextView>();

    MenuFixture()
    {
        view->resize(400, 300);
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        // The view was made without a storage being given; this puts its layout on the one held
        // here, which setText later fills.
        view->layoutManager()->replaceTextStorage(*storage);
        view->setDelegate(&delegate);
    }
    ~MenuFixture() { view->setDelegate(nullptr); }
    void setText(const platform::AttributedString& text, platform::Range selection)
    {
        storage->replaceCharacters(platform::Range(0, storage->length()), text);
        // Set after the text, because the range refers to the new characters.
        view->setSelectedRange(selection);
    }
    // Without an event there is no click position, and the menu follows the selection. Each call
    // asks the delegate again and lengthens its lists, so a test that compares a whole list should
    // call this once.
    QString menu() { return dumpMenu(*view->menuForEvent(nullptr), view.get()); }
};

} // namespace menufixture
