/*
 * Builds a bare widget with three labels and keeps the state the window sets, so that a test can
 * read both back without a real inspector. A setter changes its member first and then the label
 * that mirrors it, and a change of the lock is also posted as a notification. The widget may die
 * before this object, because the window that takes it also deletes it; the label readers then
 * answer an empty string or null, while lock, mode, item and count keep their values.
 */
#pragma once

// The inspector the window tests install in place of the real one: the shown item's title, while locked a
// lock, and the name of the pane chosen, which takes the focus for every pane.

#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

class FakeInspector : public PLMInspectorPort {
public:
    explicit FakeInspector(PLMInspectorWindowPort& window)
        : m_window(&window)
    {
        m_view = new QWidget();
        m_view->setObjectName(QStringLiteral("inspectorView"));
        auto* layout = new QVBoxLayout(m_view);
        layout->setContentsMargins(8, 8, 8, 8);
        m_lock = new QLabel(m_view);
        m_lock->setObjectName(QStringLiteral("inspectorLock"));
        layout->addWidget(m_lock);
        m_title = new QLabel(m_view);
        m_title->setObjectName(QStringLiteral("inspectorTitle"));
        layout->addWidget(m_title);
        m_pane = new QLabel(m_view);
        m_pane->setObjectName(QStringLiteral("inspectorPane"));
        m_pane->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(m_pane);
        layout->addStretch(1);
        // Comes last because it writes into m_pane, which must exist by then; the pane label
        // starts as "Notes".
        changeInspectorViewMode(0);
    }
    ~FakeInspector() override
    {
        // The view goes with the window that holds it; a view no window took goes with the fake.
        if (m_view && !m_view->parentWidget())
            delete m_view;
    }
    // Window tests made from now on get this inspector.
    static void install()
    {
        setInspectorMaker([](PLMInspectorWindowPort& window) -> std::unique_ptr<PLMInspectorPort> {
            return std::make_unique<FakeInspector>(window);
        });
    }

    QWidget* view() const override { return m_view; }
    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked) override
    {
        // Setting the state it already has posts nothing, so an observer hears of real changes
        // alone.
        if (locked == m_locked)
            return;
        m_locked = locked;
        if (m_lock)
            m_lock->setText(locked ? QStringLiteral("Locked") : QString());
        // Posted after member and label are set, so an observer that asks isLocked() gets the new
        // state.
        platform::NotificationCenter::defaultCenter().post(
            PLMInspectorDidChangeLockedStateNotification, m_window->notificationObject());
    }
    PLMBinderDocumentPointer binderDocument() const override { return m_item; }
    void setBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_item = item;
        // Counts calls: a null item and the same item handed over again add one each.
        ++m_itemsShown;
        if (m_title)
            m_title->setText(item ? m_window->displayTitleForBinderDocument(*item) : QStringLiteral("No Item"));
    }
    QString titleText() const { return m_title ? m_title->text() : QString(); }
    QString lockText() const { return m_lock ? m_lock->text() : QString(); }
    qint64 inspectorViewMode() const override { return m_mode; }
    void changeInspectorViewMode(qint64 tag) override
    {
        static const char* const names[] = {"Notes", "Bookmarks", "Metadata", "Snapshots", "Comments & Footnotes"};
        // Two negative tags are mapped to modes: -1 gives 0 ("Notes") and -2 gives 2 ("Metadata").
        // Other tags are taken as they are, and one outside 0 to 4, such as 5 or -3, leaves mode
        // and label alone.
        const qint64 mode = tag == -1 ? 0 : tag == -2 ? 2 : tag;
        if (mode < 0 || mode > 4)
            return;
        m_mode = mode;
        if (m_pane)
            m_pane->setText(QString::fromLatin1(names[mode]));
    }
    // One label serves for both views: it is the synopsis view in mode 0, the keywords view in
    // mode 2, and in the other modes both answers are null.
    QWidget* synopsisViewIfAvailable() const override { return m_mode == 0 ? m_pane.data() : nullptr; }
    QWidget* keywordsViewIfAvailable() const override { return m_mode == 2 ? m_pane.data() : nullptr; }
    QWidget* viewForFirstResponderInCurrentView() const override { return m_pane; }
    bool isCustomMetaDataCollapsed() const override { return m_customMetaDataCollapsed; }
    void toggleCustomMetaDataCollapsed() override { m_customMetaDataCollapsed = !m_customMetaDataCollapsed; }
    QString paneText() const { return m_pane ? m_pane->text() : QString(); }
    // How many items it was handed (a new item each time).
    int itemsShown() const { return m_itemsShown; }

private:
    PLMInspectorWindowPort* m_window;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_lock;
    QPointer<QLabel> m_pane;
    PLMBinderDocumentPointer m_item;
    bool m_locked = false;
    qint64 m_mode = 0;
    bool m_customMetaDataCollapsed = true;
    int m_itemsShown = 0;
};
