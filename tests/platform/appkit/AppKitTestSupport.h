/*
 * Replaces the user and the real editor in the AppKit tests: a document whose content is a string,
 * scripted answers to alerts and file panels, a synthetic drag and drop, and a collector of model
 * complaints. The scripted classes and the collector install a global hook when constructed and
 * put the previous one back when destroyed. They therefore work by scope, and nested ones have to
 * end in reverse order. A test reads afterwards what they recorded.
 */
#pragma once

#include "platform/appkit/Alert.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/UndoManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <deque>

namespace appkittest {

// A plain-text document: its text is its file's bytes. Edits register their undo with the document's undo
// manager, as an editor's changes would.
class TextDocument : public platform::Document {
public:
    QString text;
    // Both counters count attempts: they go up before the failure flags are looked at.
    int reads = 0;
    int writes = 0;
    bool failWrites = false;
    bool failReads = false;

    void edit(const QString& newText)
    {
        const QString old = text;
        text = newText;
        // Undoing calls edit again, which registers the opposite change in turn. After "a" became
        // "b", the undo runs edit("a") and registers edit("b"), which is what a redo needs.
        undoManager()->registerUndo(this, [this, old] { edit(old); });
    }

    bool readFromData(const QByteArray& data, const QString&, platform::Error* error) override
    {
        ++reads;
        if (failReads) {
            platform::setError(error, platform::Error(QStringLiteral("Test"), 7));
            return false;
        }
        // Reached only when the read succeeds, so a failed one leaves the old text. Bytes that
        // aren't valid UTF-8 are replaced here and aren't written back as they were.
        text = QString::fromUtf8(data);
        return true;
    }

    std::optional<QByteArray> dataOfType(const QString&, platform::Error* error) override
    {
        ++writes;
        if (failWrites) {
            platform::setError(error,
                platform::Error(QStringLiteral("Test"), 9,
                    {{platform::LocalizedDescriptionKey, QStringLiteral("Disk full.")},
                        {platform::LocalizedRecoverySuggestionErrorKey, QStringLiteral("Free some space.")}}));
            // No value means failure; an empty document returns a value holding no bytes.
            return std::nullopt;
        }
        return text.toUtf8();
    }
};

// Answers alerts from a script of button codes (the first button when the script runs out) and records
// each alert's message.
class ScriptedAlerts {
public:
    explicit ScriptedAlerts(std::deque<qint64> answers = {})
        : m_answers(std::move(answers))
    {
        m_previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            messages << alert.messageText;
            informativeTexts << alert.informativeText;
            // Scripts set only the code, so the suppression flag keeps its default.
            platform::Alert::Response response;
            if (!m_answers.empty()) {
                response.code = m_answers.front();
                m_answers.pop_front();
            }
            return response;
        });
    }
    ~ScriptedAlerts() { platform::Alert::setPresenter(std::move(m_previous)); }
    // The installed presenter holds this object's address, so a copy would restore the hook twice
    // and leave the presenter tied to the first object.
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

    QStringList messages;
    QStringList informativeTexts;

private:
    std::deque<qint64> m_answers;
    platform::Alert::Presenter m_previous;
};

// Answers file panels with the given URLs (an empty list cancels) and keeps what each panel was set to.
class ScriptedPanels {
public:
    struct Seen {
        bool openPanel = false;
        QStringList allowedFileTypes;
        QString nameFieldStringValue;
        QString prompt;
        QUrl directoryURL;
    };

    explicit ScriptedPanels(std::deque<QList<QUrl>> answers = {})
        : m_answers(std::move(answers))
    {
        m_previous = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            // Recorded before the URLs are set, so the entry shows the panel as its caller
            // prepared it.
            seen.push_back({panel.isOpenPanel(), panel.allowedFileTypes, panel.nameFieldStringValue, panel.prompt,
                panel.directoryURL});
            QList<QUrl> urls;
            if (!m_answers.empty()) {
                urls = m_answers.front();
                m_answers.pop_front();
            }
            // When the script has run out the list stays empty, which cancels the panel.
            panel.setURLs(urls);
            return urls.isEmpty() ? platform::ModalResponseCancel : platform::ModalResponseOK;
        });
    }
    ~ScriptedPanels() { platform::SavePanel::setPresenter(std::move(m_previous)); }
    ScriptedPanels(const ScriptedPanels&) = delete;
    ScriptedPanels& operator=(const ScriptedPanels&) = delete;

    std::vector<Seen> seen;

private:
    std::deque<QList<QUrl>> m_answers;
    platform::SavePanel::Presenter m_previous;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened and an empty one both give an empty array; check that the file
    // exists where the difference matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening for writing creates the file or empties an existing one. A short write counts as
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Names in the folder, hidden ones too, so leftovers of a save show.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A drag that enters the widget at the point and drops there, as Qt delivers one; answers the drop event's
// acceptance and action.
struct DropResult {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};
inline DropResult dragAndDrop(QWidget* target, const QPoint& point, const QMimeData& data, Qt::DropActions actions,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, modifiers);
    // sendEvent delivers before it returns, so the events can live on the stack and the data need
    // only outlast this call.
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(point, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

// Collects the complaints a QAbstractItemModelTester reports as warnings.
class ModelComplaints {
public:
    ModelComplaints()
    {
        complaintList().clear();
        m_previous = qInstallMessageHandler(&ModelComplaints::handle);
    }
    ~ModelComplaints() { qInstallMessageHandler(m_previous); }
    ModelComplaints(const ModelComplaints&) = delete;
    ModelComplaints& operator=(const ModelComplaints&) = delete;
    QStringList complaints() const { return complaintList(); }

private:
    // Qt's message handler is a plain function and can't carry an object, so the list is static.
    // All collectors share it, and the constructor clears what an earlier one left.
    static QStringList& complaintList()
    {
        static QStringList list;
        return list;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // While a collector lives, other messages are dropped rather than passed to the previous
        // handler.
        if (type != QtDebugMsg && message.contains(QStringLiteral("FAIL")))
            complaintList() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace appkittest
