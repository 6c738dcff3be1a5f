/*
 * Builds a two-field form once and shows it in a transient pop-over under a table row. Showing
 * fills both fields and marks them unmodified; finishing an edit passes the text to the matching
 * action if the author changed it. The view is owned here, while the pop-over is made on first
 * show and borrows it.
 */
#include "app/itemviews/PLMEditBookmarkPopoverController.h"

#include "platform/appkit/Popover.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QWidget>

PLMEditBookmarkPopoverController::PLMEditBookmarkPopoverController()
    : m_view(std::make_unique<QWidget>())
{
    m_view->setObjectName(QStringLiteral("EditBookmarkPopover"));
    auto* layout = new QFormLayout(m_view.get());
    m_titleField = new QLineEdit(m_view.get());
    m_titleField->setObjectName(QStringLiteral("titleTextField"));
    m_titleField->setMinimumWidth(260);
    m_urlField = new QLineEdit(m_view.get());
    m_urlField->setObjectName(QStringLiteral("urlTextField"));
    m_urlField->setPlaceholderText(QStringLiteral("https://"));
    layout->addRow(platform::localized("Title:"), m_titleField);
    layout->addRow(platform::localized("URL:"), m_urlField);
    // Each field is stored when the author commits it (Return or leaving the field).
    QObject::connect(m_titleField, &QLineEdit::editingFinished, m_view.get(), [this] {
        // Return and the later loss of focus both emit editingFinished. Clearing the modified flag
        // before the call lets one edit reach the action once, even if the action itself moves the
        // focus.
        if (m_changeTitle && m_titleField->isModified()) {
            m_titleField->setModified(false);
            m_changeTitle(m_titleField->text());
        }
    });
    QObject::connect(m_urlField, &QLineEdit::editingFinished, m_view.get(), [this] {
        if (m_changeURL && m_urlField->isModified()) {
            m_urlField->setModified(false);
            m_changeURL(m_urlField->text());
        }
    });
}

PLMEditBookmarkPopoverController::~PLMEditBookmarkPopoverController()
{
    // Members are destroyed in reverse order, so m_popover goes before m_view. A view still
    // parented to its window would be deleted there and again by m_view.
    if (m_popover) {
        m_popover->setDelegate(nullptr);
        m_popover->close();
        // The pop-over's window holds the view: it is taken back first.
        if (m_view && m_view->parent())
            m_view->setParent(nullptr);
    }
}

void PLMEditBookmarkPopoverController::showPopoverWithTitle_url_tableView_row(
    const QString& title, const std::optional<QUrl>& url, platform::TableView& table, int row)
{
    if (row < 0 || row >= table.numberOfRows())
        return;
    // The pop-over and its content view are reused by later calls; the fields and the position
    // change.
    if (!m_popover) {
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(m_view.get());
    }
    // The values are replaced before showing, with the flags cleared, so closing without typing
    // stores nothing.
    m_titleField->setText(title);
    m_titleField->setModified(false);
    m_urlField->setText(url ? url->toString() : QString());
    m_urlField->setModified(false);
    const QRect rect = table.rectOfRow(row);
    m_popover->showRelativeToRect_ofView_preferredEdge(QRectF(rect), table.viewport(), platform::RectEdge::MaxY);
    m_titleField->setFocus();
}
