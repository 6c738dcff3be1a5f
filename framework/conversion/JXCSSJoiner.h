#pragma once

#include "framework/AppKitExport.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Joins the small style sheets of an e-book's content files (each numbering its classes from 1) into one
// "css/stylesheet.css": one class per distinct rule, classes renamed so that names never clash, and the
// content files rewritten to link the joined sheet and use the new names. A style sheet that is not in the
// one-rule-per-line form is copied into "css" as it is. Works on files only and reports nothing.
class JX_EXPORT JXCSSJoiner {
public:
    struct Rule {
        QString type; // the element name before the dot
        QString className; // the class name after it
        QString definition; // the declaration block, "{" to "}"
        bool operator==(const Rule&) const = default;
    };

    // Joins the style sheets of the HTML files directly inside the content folder.
    static void mergeCSSFilesAtPath(const QString& basePath);

    void setBasepath(const QString& basePath) { m_basepath = basePath; }
    const QString& basepath() const { return m_basepath; }
    // The whole run; leaves the joiner empty again.
    void mergeCSSFiles();
    // Joins the style sheet the file links to and rewrites the file.
    void processHTMLFileAtPath(const QString& path);

    // The rules of a style sheet in the one-rule-per-line form; nothing when the file cannot be read, is
    // empty or has another form.
    static std::optional<QList<Rule>> cssComponentsFromCSSFileAtPath(const QString& path);
    // The class name without its trailing digits ("p12" gives "p"); a name of digits only stays whole.
    static QString classNamePrefixForClassName(const QString& className);

private:
    struct Renaming {
        QString updatedClassName;
        QString type;
    };
    struct UnjoinedStyleSheet {
        QString cssString;
        QStringList htmlFiles;
    };

    void clear();

    QList<Rule> m_finalCSSComponents;
    QHash<QString, QString> m_usedClassNamesInfo;
    QHash<QString, qint64> m_classNameNumbers;
    // Link values in the order first met, with their records.
    QStringList m_unmodifiedCSSLinks;
    QHash<QString, UnjoinedStyleSheet> m_unmodifiedCSSFilesInfo;
    // The style sheet files the joined or copied sheets replace.
    QSet<QString> m_replacedStyleSheets;
    QString m_basepath;
};
