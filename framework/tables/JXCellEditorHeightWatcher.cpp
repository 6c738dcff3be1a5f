#include "JXCellEditorHeightWatcher.h"

#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

JXCellEditorHeightWatcher::JXCellEditorHeightWatcher(const void* cell, QObject* parent)
    : QObject(parent)
    , m_cell(cell)
{
}

JXCellEditorHeightWatcher::~JXCellEditorHeightWatcher()
{
    setEditor(nullptr);
}

void JXCellEditorHeightWatcher::setEditor(platform::TextView* editor)
{
    if (editor == m_editor)
        return;
    if (m_editor)
        m_editor->removeEventFilter(this);
    m_textObserver = {};
    m_editor = editor;
    if (!editor)
        return;
    editor->installEventFilter(this);
    m_textObserver = platform::observe(
        platform::TextDidChangeNotification, static_cast<const void*>(editor), [this](const platform::Notification&) {
            if (m_editor && std::abs(neededHeight(*m_editor) - m_editor->height()) > 0.5)
                postRowHeightNotification();
        });
}

double JXCellEditorHeightWatcher::neededHeight(const platform::TextView& editor)
{
    double used = 0;
    if (platform::LayoutManager* layout = editor.layoutManager(); layout && editor.textContainer()) {
        layout->ensureLayoutForTextContainer(*editor.textContainer());
        used = layout->usedRectForTextContainer(*editor.textContainer()).height();
    }
    // A view whose inset was never set has none.
    return used + 2 * std::max(0.0, editor.textContainerInset().height());
}

bool JXCellEditorHeightWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        postRowHeightNotification();
    return QObject::eventFilter(watched, event);
}

void JXCellEditorHeightWatcher::postRowHeightNotification()
{
    platform::NotificationCenter::defaultCenter().post(JXTableCellViewEditorShouldUpdateRowHeightNotification, m_cell);
}
