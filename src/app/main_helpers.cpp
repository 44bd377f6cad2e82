/*
 * Reads and checks the main window's participant INN for code elsewhere, and passes two grid calls
 * on to StringGrid. ParticipantInn copes with a null Markirovka; CheckParticipantINN needs the
 * window to exist.
 */
#include "app/main_helpers.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/text_helpers.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QLineEdit>

QString ParticipantInn()
{
    return Markirovka ? Markirovka->INN_CZ->text().trimmed() : QString();
}

// The length is tested first, so an empty field is reported as missing and only 10 or 12
// characters can be reported as incorrect.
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

void TMarkirovka::AutoSizeGridColumn(StringGrid *grid, int column)
{
    grid->FitColumnToText(column, 10);
}

void TMarkirovka::DeleteARow(StringGrid *grid, int row)
{
    grid->DeleteRow(row);
}
