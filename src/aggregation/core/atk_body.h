#pragma once
#include "aggregation/core/aggregation_body.h"

#include <QString>

class StringTable;

// The bodies of the ATK documents (forming, transformation, disaggregation of an
// aggregated customs code): params in, JSON out, every value escaped by the JSON library.
namespace aggregation {

// cBoxATK, in the list's order.
enum class AtkKind { Forming, Transformation, Disaggregation };

// What the ATK bodies read from the page "АТК" and the main window.
struct AtkParams {
    AtkKind kind = AtkKind::Forming;    // cBoxATK
    QString INN_CZ{};                   // trimmed here
    QString cbATK_A{};                  // the ATK, trimmed here
    bool removing = false;              // cbTipATK "Изъятие"
    const StringTable *sgKod = nullptr; // column 1 of every row; not owned
};

// ATK_AGGREGATION, ATK_TRANSFORMATION or ATK_DISAGGREGATION with its body.
PackageDocument AtkDocument(const AtkParams &p);

} // namespace aggregation
