#pragma once

// Shared support of the project file tests: a fixed time zone, the test data, schema validation with
// xmllint and small binders.

#include "app/binder/PLMBinderDocument.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLDocument.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"
#include "support/TimeZoneScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace projectfilestest {

inline QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/") + name);
}

// The first line where two texts differ, for readable failures of byte comparisons.
inline std::string firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = a.value(i);
        const QByteArray right = b.value(i);
        if (left != right)
            return "line " + std::to_string(i + 1) + "\n expected: " + left.toStdString()
                + "\n   actual: " + right.toStdString();
    }
    return "identical";
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Validates XML bytes against one of the schemas of the test data; the tool's complaint on failure.
inline ::testing::AssertionResult validatesAgainst(const QByteArray& xml, const QString& schema)
{
    return testtools::validatesAgainstRelaxNG(xml, dataPath(schema));
}

inline ::testing::AssertionResult isValidIndex(const QByteArray& xml)
{
    return validatesAgainst(xml, QStringLiteral("ProjectIndex.rng"));
}

inline platform::XMLElement parseElement(const QString& xml)
{
    return platform::XMLDocument::fromXMLString(xml).rootElement();
}

// An element written alone, without declaration or indentation.
inline QString xmlText(const platform::XMLElement& element)
{
    return element.isNull() ? QString() : element.XMLString(platform::XMLNodeOption::CompactEmptyElement);
}

inline PLMBinderDocumentPointer makeItem(qint64 type, const QString& title = {})
{
    PLMBinderDocumentPointer item
        = type == PLMBinderDocument::FolderType || type < 3 ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
    item->setType(type);
    item->setTitle(title);
    return item;
}

// Draft, research and trash roots, in that order.
inline PLMBinderDocumentList makeRoots()
{
    return {makeItem(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft")),
        makeItem(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
        makeItem(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
}

} // namespace projectfilestest

// Runs a test in a fixed local time zone (Berlin: +0100 in winter, +0200 in summer), so dates written with
// their offset are the same on every machine.
class ProjectFilesTest : public TemporaryFolderTest {
private:
    TimeZoneScope m_zone {"Europe/Berlin"};
};
