/*
 * Builds a small text view that acts as a field for search strings, including those with tabs and
 * breaks. A text system is made first and handed to the base class, while the field keeps shared
 * ownership of its storage and layout manager. Return and Tab are taken over for the action and
 * for moving the focus, so special characters come in through the contextual menu. There, one tag
 * from 0 to 3 picks the title, the character and the mark, and these must stay in step.
 */
#include "framework/find/JXFindTextField.h"

#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QFocusEvent>
#include <QPainter>

#include <limits>

namespace {

// Indexed by menu tag, so the order must match specialCharacterForTag() and markCharacterForTag().
const char* const specialCharacterTitles[] = {"Tab", "Paragraph Break", "Line Break", "Page Break"};

} // namespace

JXFindTextField::TextSystem JXFindTextField::TextSystem::make()
{
    // The height is unlimited so that long text wraps and grows downwards; the width of 200 is
    // just a start, as the container then follows the view's width.
    TextSystem system {std::make_shared<platform::TextStorage>(), std::make_shared<JXLayoutManager>(),
        std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()))};
    system.container->setWidthTracksTextView(true);
    // The characters searched for must be visible: tabs and breaks as marks, spaces as they are.
    system.layoutManager->setShowsInvisibles(true);
    system.layoutManager->setInvisiblesIncludeSpaces(false);
    system.layoutManager->addTextContainer(system.container);
    system.storage->addLayoutManager(system.layoutManager);
    return system;
}

JXFindTextField::JXFindTextField(QWidget* parent)
    : JXFindTextField(TextSystem::make(), parent)
{
}

// The text system arrives as a parameter because the base class needs the container before any
// member of this class exists.
JXFindTextField::JXFindTextField(TextSystem system, QWidget* parent)
    : platform::TextView(system.container, parent)
    , m_storage(std::move(system.storage))
    , m_layoutManager(std::move(system.layoutManager))
{
    setRichText(false);
    setImportsGraphics(false);
    setUsesRuler(false);
    setContinuousSpellCheckingEnabled(false);
    setAutomaticSpellingCorrectionEnabled(false);
    // Substitutions would alter what is searched for: a typed straight quote would turn into a
    // curly one.
    setAutomaticQuoteSubstitutionEnabled(false);
    setAutomaticDashSubstitutionEnabled(false);
    setAllowsUndo(true);
    setVerticallyResizable(true);
}

JXFindTextField::~JXFindTextField() = default;

void JXFindTextField::setStringValue(const QString& value)
{
    setString(value);
    // Cleared after the text is set, so that no undo step is left that refers to the former text.
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions();
}

void JXFindTextField::selectText()
{
    setSelectedRange(platform::Range(0, string().size()));
    setFocus(Qt::OtherFocusReason);
}

QChar JXFindTextField::specialCharacterForTag(qint64 tag)
{
    switch (tag) {
    case 1:
        return QChar(0x000A);
    case 2:
        return QChar(0x2028);
    case 3:
        return QChar(0x000C);
    default:
        return QChar(0x0009);
    }
}

QChar JXFindTextField::markCharacterForTag(qint64 tag)
{
    switch (tag) {
    case 1:
        return QChar(0x00B6);
    case 2:
        return QChar(0x21A9);
    case 3:
        return QChar(0x23AE);
    default:
        return QChar(0x2192);
    }
}

platform::Image JXFindTextField::imageForSpecialCharacterWithTag(qint64 tag)
{
    const QString mark(markCharacterForTag(tag));
    return platform::Image::drawn(QSizeF(16, 16), [&](QPainter& painter) {
        painter.setPen(QColor(0, 122, 255));
        painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, mark);
    });
}

void JXFindTextField::insertSpecialCharacterWithTag(qint64 tag)
{
    // As typing: through the change protocol, so that it can be undone.
    insertText(QString(specialCharacterForTag(tag)));
}

std::unique_ptr<platform::Menu> JXFindTextField::menuForEvent(const QContextMenuEvent* event)
{
    std::unique_ptr<platform::Menu> menu = platform::TextView::menuForEvent(event);
    auto* insert = new platform::MenuItem(platform::localized(QStringLiteral("Insert")));
    menu->insertItem(insert, 0);
    // The separator is added just when the inherited menu had items of its own to set apart.
    if (menu->numberOfItems() >= 2)
        menu->insertItem(platform::MenuItem::separatorItem(), 1);
    auto* submenu = new platform::Menu(platform::localized(QStringLiteral("Insert")), menu.get());
    for (qint64 tag = 0; tag < 4; ++tag) {
        platform::MenuItem* item
            = submenu->addItem(platform::localized(QString::fromLatin1(specialCharacterTitles[tag])));
        item->setTag(tag);
        item->setImage(imageForSpecialCharacterWithTag(tag));
        // The tag is captured by value, since the handler runs long after the loop variable is
        // gone.
        item->setHandler([this, tag](platform::MenuItem&) { insertSpecialCharacterWithTag(tag); });
    }
    insert->setSubmenu(submenu);
    return menu;
}

void JXFindTextField::insertNewline()
{
    // A field editor: Return ends editing and sends the action; the text stays all selected.
    if (m_action)
        m_action();
    setSelectedRange(platform::Range(0, string().size()));
}

void JXFindTextField::insertTab()
{
    // A tab character is not typed here but chosen from the menu, where it has tag 0.
    focusNextChild();
}

void JXFindTextField::insertBacktab()
{
    focusPreviousChild();
}

void JXFindTextField::focusInEvent(QFocusEvent* event)
{
    platform::TextView::focusInEvent(event);
    // Done after the base class has handled the event, so that this selection is the one that
    // stays.
    setSelectedRange(platform::Range(0, string().size()));
}

void JXFindTextField::focusOutEvent(QFocusEvent* event)
{
    const platform::Range selected = selectedRange();
    // A full selection shrinks to a caret at the end, {0, 5} to {5, 0}, while a partial one is
    // kept.
    if (selected.location == 0 && selected.length == string().size())
        setSelectedRange(platform::Range(string().size(), 0));
    platform::TextView::focusOutEvent(event);
}
