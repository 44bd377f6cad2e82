#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

// A code-to-text table: the Russian texts of the codes of one list of the
// national system, and the rule for a code the table doesn't hold. Codes are
// compared exactly (case-sensitive); the first row of a code wins, as a
// top-down comparison would give. Each subsystem keeps its own tables.
class CodeTextTable
{
public:
    // How a found text is shown.
    enum class Shown {
        Text,        // the text alone
        TextAndCode, // "text (CODE)"
    };

    // What a code outside the table gives.
    enum class Missing {
        Code,         // the code itself
        Empty,        // the empty text
        Fixed,        // a fixed text
        FixedAndCode, // "fixed text (CODE)"
    };

    struct Rule {
        Shown shown;
        Missing missing;
        const char *missingText = ""; // UTF-8
    };

    // A row as tables are written in the source: code and text in UTF-8.
    struct Row {
        const char *code;
        const char *text;
    };
    using Rows = std::vector<std::pair<QString, QString>>;

    static Rows Utf8Rows(std::initializer_list<Row> rows);

    CodeTextTable(const Rows &rows, const Rule &rule);

    QString Lookup(const QString &code) const;
    // The codes in table order, repeated ones included.
    const QStringList &Codes() const { return m_codes; }

private:
    Rule m_rule;
    QString m_missingText;
    QStringList m_codes;
    QHash<QString, QString> m_texts;
};
