/*
 * Shows help texts in popovers opened from small question-mark buttons, and places two such
 * buttons in groups of the options pane. A click on a button passes the button itself to the
 * showing code, which builds the popover the first time, scrolls the button into view and points
 * the popover at it. Later clicks reuse the same popover, so text and view are fixed after the
 * first showing. The buttons call back into the popover objects, which therefore have to live as
 * long as the buttons can be clicked. Installing the buttons rearranges layouts that already
 * exist, so the pane's groups must be built first.
 */
#include "app/compilesheet/PLMCompileHelpPopovers.h"

#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

PLMCompileHelpPopover::PLMCompileHelpPopover(QString viewName, QString text)
    : m_viewName(std::move(viewName))
    , m_text(std::move(text))
{
}

PLMCompileHelpPopover::~PLMCompileHelpPopover() = default;

void PLMCompileHelpPopover::showRelativeToSender(QWidget* sender)
{
    // The popover is placed by the sender's geometry, which is in its parent's coordinates, so a
    // sender without a parent cannot be pointed at.
    if (!sender || !sender->parentWidget())
        return;
    if (!m_popover) {
        auto* view = new QWidget;
        view->setObjectName(m_viewName);
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(12, 10, 12, 10);
        auto* label = new QLabel(m_text, view);
        label->setWordWrap(true);
        label->setFixedWidth(320);
        // The back-links text contains "<ID:...>", which automatic format detection could read as
        // markup and drop from view.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // The popover keeps its content's own size: the wrapped text's height for the fixed width.
        label->setMinimumHeight(label->heightForWidth(label->width()));
        view->adjustSize();
        m_contentView = view;
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(view);
    }
    // A button scrolled out of sight (a keyboard press) comes into view first, so the arrow points at it.
    for (QWidget* ancestor = sender->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* scrollView = qobject_cast<QScrollArea*>(ancestor);
        if (!scrollView || !scrollView->widget())
            continue;
        // Only up or down: the columns stay where the user left them.
        const int y = sender->mapTo(scrollView->widget(), QPoint(0, sender->height() / 2)).y();
        // The margin is half the button's height plus 8, measured from its middle: a 20-pixel
        // button gives 18, so the whole button shows with 8 pixels to spare. Passing the current
        // horizontal value with no margin keeps that direction still. Only the nearest scroll area
        // is moved.
        scrollView->ensureVisible(scrollView->horizontalScrollBar()->value(), y, 0, sender->height() / 2 + 8);
        break;
    }
    // Views here are flipped: the edge under the button is the maximum-y one.
    m_popover->showRelativeToRect_ofView_preferredEdge(
        QRectF(sender->geometry()), sender->parentWidget(), platform::RectEdge::MaxY);
}

QWidget* PLMCompileHelpPopover::makeHelpButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("?"));
    button->setToolTip(platform::localized("Help"));
    button->setAutoRaise(false);
    button->setFixedSize(20, 20);
    QObject::connect(button, &QToolButton::clicked, button, [this, button] { showRelativeToSender(button); });
    return button;
}

PLMCompileOptionsHelp::PLMCompileOptionsHelp()
    : m_pdfReduceFileSize(QStringLiteral("pdfReduceFileSizePopoverView"),
        platform::localized("Reducing the file size recompresses the pictures of the PDF file. \"Image "
                            "reduction\" chooses how: 0 keeps their resolution, 1 brings them down to the "
                            "resolution given, 2 scales them by the percentage given. The quality applies to "
                            "pictures stored as JPEG; pictures larger than the maximum size are made smaller. "
                            "Text and drawings are never changed."))
    , m_backLinks(QStringLiteral("backLinksHelpPopoverView"),
          platform::localized("Links back into the project put a link under each section's title in the compiled "
                              "text that opens its document in Plumener, so that you can go from a proof or a "
                              "shared draft straight to the text to change. As plain-text identifiers, each link "
                              "is written as \"<ID:...>\" with the document's identifier, which survives outputs "
                              "and copies that lose links."))
{
}

PLMCompileOptionsHelp::~PLMCompileOptionsHelp() = default;

void PLMCompileOptionsHelp::installHelpButtons(PLMCompileOptionsPane& pane)
{
    const std::pair<const char*, PLMCompileHelpPopover*> places[]
        = {{"pdfOptionsViews", &m_pdfReduceFileSize}, {"insertBackLinksOptionViews", &m_backLinks}};
    for (const auto& [groupName, help] : places) {
        QWidget* group = pane.group(QString::fromLatin1(groupName));
        auto* layout = group ? qobject_cast<QBoxLayout*>(group->layout()) : nullptr;
        // The name check makes a second call harmless: a group that already has its button is left
        // as it is, as is one that is absent or has no box layout.
        if (!layout || group->findChild<QWidget*>(QStringLiteral("helpButton")))
            continue;
        // The button sits at the right of the group's first row.
        QLayoutItem* first = layout->count() > 0 ? layout->itemAt(0) : nullptr;
        QWidget* firstControl = first ? first->widget() : nullptr;
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        // If the first item is a layout or a spacer, it stays in place and the button gets a row
        // of its own above it.
        if (firstControl) {
            layout->removeWidget(firstControl);
            row->addWidget(firstControl);
        }
        row->addStretch();
        row->addWidget(help->makeHelpButton(group, QStringLiteral("helpButton")));
        layout->insertLayout(0, row);
    }
}
