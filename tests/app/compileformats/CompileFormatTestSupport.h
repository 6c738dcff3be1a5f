#pragma once

// Shared support of the compile format tests: test data, schema validation with xmllint, writing and reading
// format files, key-by-key comparison of options, and options with every key away from its default.

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileFormatOptionTable.h"
#include "framework/conversion/JXPackageRTFCodec.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>

namespace compileformattest {

QString dataPath(const QString& name);
QByteArray readBytes(const QString& path);

// Validates XML bytes against tests/data/compile/CompileFormat.rng; the tool's complaint on failure.
::testing::AssertionResult isValidFormatFile(const QByteArray& xml);

// The file of the options, as the program writes it.
QByteArray formatFileData(const QVariantMap& options);
// The options of format file bytes (written to a temporary file first); nothing when reading fails.
std::optional<QVariantMap> readFormatData(const QByteArray& xml);

// A minimal file: the root with an identifier and the given sections.
QByteArray formatFileWithSections(const QString& sections, const QString& identifier = QStringLiteral("TEST"));

// A list of compile file types.
QVariantList fileTypes(std::initializer_list<qint64> numbers);

// Equal key by key (the same keys, each value equal by the attribute-value rule); names the keys that differ.
::testing::AssertionResult optionsEqual(const QVariantMap& expected, const QVariantMap& actual);

// The Default options with every key of the table set away from the value of the Default options, the
// empty options and the key's read default, and with records holding every key away from theirs.
QVariantMap optionsWithEveryKeyOffDefault();

// The warnings logged while it lives.
class LoggedWarnings {
public:
    LoggedWarnings()
    {
        list().clear();
        m_previous = qInstallMessageHandler(&LoggedWarnings::handle);
    }
    ~LoggedWarnings() { qInstallMessageHandler(m_previous); }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;
    QStringList messages() const { return list(); }

private:
    static QStringList& list()
    {
        static QStringList messages;
        return messages;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            list() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace compileformattest

// Format text is RTF in the project package's dialect, which the program installs at start-up.
class CompileFormatTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        JXPackageRTFCodec::install();
    }
};
