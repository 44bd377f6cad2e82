#include "catalogue/core/common_card_code_fill.h"

namespace nk {

QList<FillAttrColumn> CodeFillParticipantAndPermitColumns()
{
    auto plain = [](int id, int col) { return FillAttrColumn{id, col}; };
    auto document = [](int id, int col, const char *dateTitle) {
        FillAttrColumn c{id, col, col + 1, QString::fromUtf8(dateTitle)};
        c.document = true;
        return c;
    };
    return {plain(3959, 18),
            plain(2503, 19),
            plain(2482, 20),
            plain(13797, 21),
            document(23561, 22, "Дата СС"),
            document(23557, 24, "Дата ДС"),
            document(23765, 26, "Дата СГР"),
            plain(2478, 28),
            plain(13836, 29)};
}

} // namespace nk
