#include "app/main_helpers.h"

#include "app/markirovka.h"
#include "app/text_helpers.h"
#include "app/windows.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QLineEdit>

bool CheckParticipantINN()
{
    const QString inn = Markirovka->INN_CZ->text().trimmed();
    QString error;
    if (inn.size() != 10 && inn.size() != 12)
        error = QStringLiteral("Необходимо указать ИНН УОТ (участника оборота торговли)");
    else if (!CheckINN(inn))
        error = QStringLiteral("Введен некорректный ИНН УОТ (участника оборота торговли)");
    if (error.isEmpty())
        return true;
    MessageBox(error, QStringLiteral("Ошибка"), MB_OK | MB_ICONERROR);
    PaintColor(Markirovka->INN_CZ, QColor(255, 0, 0));
    Markirovka->INN_CZ->setFocus();
    return false;
}

int ShowAskDialog(const QString &message, MsgDlgType kind, MsgDlgButtons buttons)
{
    return CurrentDialogs().AskDialog(message, kind, buttons);
}

void TMarkirovka::AutoSizeGridColumn(StringGrid *grid, int column)
{
    int widest = 0;
    bool anyText = false;
    for (int row = 0; row < grid->RowCount(); ++row) {
        const QString text = grid->Cells(column, row);
        if (text.isEmpty())
            continue;
        anyText = true;
        widest = qMax(widest, grid->TextWidth(text));
    }
    grid->SetColWidths(column, anyText ? widest + grid->GridLineWidth() + 10 : -1);
}

void TMarkirovka::DeleteARow(StringGrid *grid, int row)
{
    grid->DeleteRow(row);
}
