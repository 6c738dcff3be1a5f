#pragma once

#include "app/PlumenerExport.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
namespace platform {
class Popover;
class TableView;
} // namespace platform

// The pop-over in which an outside bookmark's title and URL are edited, below its row. It only shows the
// values and hands each committed field to the list, which stores it.
class PLM_EXPORT PLMEditBookmarkPopoverController {
public:
    PLMEditBookmarkPopoverController();
    ~PLMEditBookmarkPopoverController();

    void setChangeTitleAction(std::function<void(const QString&)> action) { m_changeTitle = std::move(action); }
    void setChangeURLAction(std::function<void(const QString&)> action) { m_changeURL = std::move(action); }
    // Nothing for a row outside the table.
    void showPopoverWithTitle_url_tableView_row(
        const QString& title, const std::optional<QUrl>& url, platform::TableView& table, int row);

    QWidget* view() const { return m_view.get(); }
    QLineEdit* titleTextField() const { return m_titleField; }
    QLineEdit* urlTextField() const { return m_urlField; }
    platform::Popover* popover() const { return m_popover.get(); }

private:
    std::unique_ptr<QWidget> m_view;
    QPointer<QLineEdit> m_titleField;
    QPointer<QLineEdit> m_urlField;
    std::unique_ptr<platform::Popover> m_popover;
    std::function<void(const QString&)> m_changeTitle;
    std::function<void(const QString&)> m_changeURL;
};
