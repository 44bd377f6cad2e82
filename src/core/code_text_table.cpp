/*
 * Turns codes into display texts. The constructor stores each text already in its shown form, so
 * Lookup needs one hash search and uses the rule when the code is not found.
 */
#include "core/code_text_table.h"

namespace {

QString WithCode(const QString &text, const QString &code)
{
    return text + QStringLiteral(" (") + code + QLatin1Char(')');
}

} // namespace

CodeTextTable::Rows CodeTextTable::Utf8Rows(std::initializer_list<Row> rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out.emplace_back(QString::fromUtf8(r.code), QString::fromUtf8(r.text));
    return out;
}

CodeTextTable::CodeTextTable(const Rows &rows, const Rule &rule)
    : m_rule(rule),
      m_missingText(QString::fromUtf8(rule.missingText))
{
    m_codes.reserve(qsizetype(rows.size()));
    m_texts.reserve(qsizetype(rows.size()));
    for (const auto &[code, text] : rows) {
        m_codes.append(code);
        // QHash::insert would replace an earlier text, so this check is what lets the first row
        // win. The repeated code has still been added to m_codes.
        if (!m_texts.contains(code))
            m_texts.insert(code, rule.shown == Shown::TextAndCode ? WithCode(text, code) : text);
    }
}

QString CodeTextTable::Lookup(const QString &code) const
{
    const auto it = m_texts.constFind(code);
    if (it != m_texts.constEnd())
        return *it;
    switch (m_rule.missing) {
    case Missing::Code: return code;
    case Missing::Empty: return QString();
    case Missing::Fixed: return m_missingText;
    case Missing::FixedAndCode: return WithCode(m_missingText, code);
    }
    return code;
}
