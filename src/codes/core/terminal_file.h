#pragma once
#include "codes/core/code_splitter.h"
#include "core/string_table.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A data terminal's export file read for viewing in the code table: package codes
// (SSCC) recognised, item codes cut from their tails as the terminal passed them on.

// What the user is told when the terminal's file cannot be read.
inline const QString kTerminalFileUnreadable = QStringLiteral("Не удалось открыть файл выгрузки из ТСД");

// The rules that cut a terminal's lines (tails without a GS stay without one).
const splitter::RuleTable &TerminalRules();

struct TerminalView {
    enum class Outcome {
        Filled,    // show `table`
        Refused,   // show `message`; the table stays as it was
        Unchanged, // an empty file: nothing happens
    };
    Outcome outcome = Outcome::Refused;
    QString message;
    StringTable table{3, 1};
};

// `bytes` nullopt: the file could not be read.
TerminalView ReadTerminalFile(const std::optional<QByteArray> &bytes);
