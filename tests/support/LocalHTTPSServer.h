#pragma once

#include "EventLoopWaiting.h"
#include "ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QThread>

// A real HTTPS server on 127.0.0.1 (tests/support/https-test-server.py) with a self-signed certificate made
// for the test with openssl. The client under test trusts that certificate through the setting of trusted
// certificate authorities (certificateFile()); nothing ignores TLS errors.
class LocalHTTPSServer {
public:
    // Makes the certificate and starts the server in the folder; started() tells whether it runs.
    explicit LocalHTTPSServer(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        const testtools::ToolResult made = testtools::runTool(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyFile(),
                QStringLiteral("-out"), certificateFile()},
            {}, 60000);
        if (made.exitCode != 0)
            return;
        const QString script
            = qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/tests/support/https-test-server.py");
        m_process.start(testtools::findTool(QStringLiteral("python3")), {script, certificateFile(), keyFile(), folder});
        if (!m_process.waitForStarted(10000))
            return;
        QFile portFile(folder + QStringLiteral("/port"));
        testtools::waitFor([&] { return portFile.exists(); }, 20000);
        if (portFile.open(QIODevice::ReadOnly))
            m_port = portFile.readAll().trimmed().toInt();
    }
    ~LocalHTTPSServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool started() const { return m_port > 0; }
    QString baseAddress() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }
    QString certificateFile() const { return m_folder + QStringLiteral("/cert.pem"); }
    QString keyFile() const { return m_folder + QStringLiteral("/key.pem"); }

    // The answer to the following requests.
    void setReply(int status, const QByteArray& body) const
    {
        QFile file(m_folder + QStringLiteral("/reply.json"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(
                QJsonObject {{QStringLiteral("status"), status}, {QStringLiteral("body"), QString::fromUtf8(body)}})
                           .toJson());
    }
    // A file the server gives for GET of "/" + relativePath (its type guessed from its name).
    void serveFile(const QString& relativePath, const QByteArray& data) const
    {
        const QString path = m_folder + QStringLiteral("/files/") + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(data);
    }
    // The requests received so far, as the server read them.
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> list;
        QFile file(m_folder + QStringLiteral("/requests.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                list.append(QJsonDocument::fromJson(line).object());
        }
        return list;
    }
    void forgetRequests() const { QFile::remove(m_folder + QStringLiteral("/requests.jsonl")); }

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};
