#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testtools {

// Keys to the widget, as a writer types a script: "\t" Tab, "\n" Return, "\r" Shift-Return, "\b" Backspace,
// anything else typed as it is. Every key is one event, delivered before the next: its undo group closes.
inline void typeScriptKeys(QWidget* target, const QString& keys)
{
    for (QChar c : keys) {
        if (c == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == u'\r')
            QTest::keyClick(target, Qt::Key_Return, Qt::ShiftModifier);
        else if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

} // namespace testtools
