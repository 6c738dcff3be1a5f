/*
 * Gives widgets an accessible name from their tool tip and keeps the two in step. The startup hook
 * calls install, which puts one event filter on the application object. On each tip change the
 * filter compares the current name with the one it last stored on the widget, which tells its own
 * name from a given one.
 */
#include "AccessibleNames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocumentFragment>
#include <QWidget>

namespace platform {

namespace accessiblenames {

// The name last taken from the widget's tip: a name equal to it was not given by anyone else.
const char* const NameFromToolTipProperty = "plmAccessibleNameFromToolTip";

AccessibleNames*& installed()
{
    static AccessibleNames* filter = nullptr;
    return filter;
}

void installOnStart()
{
    AccessibleNames::install();
}

Q_COREAPP_STARTUP_FUNCTION(installOnStart)

} // namespace accessiblenames

void AccessibleNames::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || accessiblenames::installed())
        return;
    auto* filter = new AccessibleNames;
    filter->setParent(application);
    accessiblenames::installed() = filter;
    application->installEventFilter(filter);
    // The application owns the filter, so the pointer is cleared with it and a later application
    // object can get its own.
    QObject::connect(filter, &QObject::destroyed, [] { accessiblenames::installed() = nullptr; });
}

QString AccessibleNames::nameFromToolTip(const QString& toolTip)
{
    const QString plain
        = Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
    return plain.simplified();
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTipChange || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString taken = widget->property(accessiblenames::NameFromToolTipProperty).toString();
    const QString current = widget->accessibleName();
    // With "Bold" both stored and current, the name follows the tip to "Italic"; a current name of
    // "Make bold" stays.
    if (!current.isEmpty() && current != taken)
        return false;
    const QString name = nameFromToolTip(widget->toolTip());
    widget->setProperty(accessiblenames::NameFromToolTipProperty, name);
    if (name != current)
        widget->setAccessibleName(name);
    return false;
}

} // namespace platform
