// The sets table of the page "Наборы": set codes cut from their tails and the
// composition of each set read from the National Catalogue.
#include "aggregation/sets_page.h"

#include "aggregation/sets_reader.h"
#include "app/markirovka.h"
#include "connection/catalogue_card.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "widgets/cell_look.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

namespace {

// Column 3 onward of one row from one catalogue answer; false when the answer
// can't be read as a product list.
bool WriteComposition(StringGrid *grid, int row, const QString &answer)
{
    const nlohmann::json reply = ParseReply(answer);
    if (!reply.is_object())
        return false;
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_array())
        return false;
    for (const nlohmann::json &card : *result) {
        if (!card.is_object())
            return false;
        const bool set = MemberText(card, "is_set") == QLatin1String("true");
        grid->SetCells(3, row, set ? QStringLiteral("НАБОР") : QStringLiteral("ОШИБКА"));
        if (set) {
            const auto members = card.find("set_gtins");
            if (members == card.end() || !members->is_array())
                return false;
            int extra = 0;
            for (int i = 0; i < int(members->size()); ++i) {
                const nlohmann::json &member = (*members)[size_t(i)];
                const QString gtin = MemberText(member, "gtin").trimmed();
                if (gtin.isEmpty())
                    continue;
                bool number = false;
                int copies = MemberText(member, "quantity").toInt(&number);
                if (!number)
                    copies = 1;
                copies = qMax(copies, 1);
                for (int k = 0; k < copies; ++k) {
                    const int col = 5 + i + extra + k;
                    if (col >= grid->ColCount())
                        grid->SetColCount(col + 1);
                    grid->SetCells(col, row, MemberText(member, "gtin"));
                }
                extra += copies - 1;
            }
        }
        grid->SetCells(4, row, MemberText(card, "good_name"));
    }
    return true;
}

} // namespace

void SetsPage::sbCheckNaborClick()
{
    StringGrid *grid = sgNabor;
    grid->BeginUpdate();
    grid->SetColCount(5);
    QString lastGtin;
    for (int row = 0; row < grid->RowCount(); ++row) {
        // The GTIN after "01" less its first digit: the catalogue knows it by 13 digits.
        const QString gtin = grid->Cells(1, row).mid(3, 13);
        if (gtin == lastGtin) {
            for (int col = 3; row > 0 && col < grid->ColCount(); ++col)
                grid->SetCells(col, row, grid->Cells(col, row - 1));
            continue;
        }
        lastGtin = gtin;
        int status = 0;
        QString answer;
        GetNkProduct(gtin, status, answer);
        if (!WriteComposition(grid, row, answer)) {
            grid->SetCells(3, row, QStringLiteral("ОШИБКА"));
            grid->SetCells(4, row, QStringLiteral("Не найден"));
        }
    }
    bool anySet = false;
    for (int row = 0; row < grid->RowCount(); ++row) {
        grid->SetCells(0, row, QString::number(row + 1));
        anySet = anySet || grid->Cells(3, row) == QStringLiteral("НАБОР");
    }
    if (!anySet) {
        grid->SetRowCount(1);
        grid->SetColCount(1);
        grid->SetCells(0, 0, QString());
        grid->SetColWidths(0, -1);
    }
    grid->EndUpdate();
    if (!anySet)
        ShowMessage(QStringLiteral("В выбранном файле отсутствуют КИН (коды идентификации наборов)"));
}

void SetsPage::sbOpenKINClick() { }

GridCellLook SetsPage::sgNaborDrawCell(int, int) const
{
    return {};
}

void SetsPage::sgNaborClick() { }

void SetsPage::N18Click() { }
