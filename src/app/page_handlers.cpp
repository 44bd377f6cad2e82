// Handlers of the document pages that the start-up, the activation and the
// group selection run, with what those pages need while they send nothing.
// LATER(the circulation-document pages)
#include "app/markirovka.h"

#include "orders/utilisation_page.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kExporterIdLength[] = {9, 14, 12, 8};
}

void TMarkirovka::cbPrichinaChange()
{
    // The withdrawal page lays itself out by reason with the circulation documents.
}

void TMarkirovka::edPriceWBExit()
{
    bool ok = false;
    const double price = edPriceWB->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    edPriceWB->setText(QString::number(ok ? price : 0.0, 'f', 2));
}

void TMarkirovka::cbOKSMChange()
{
    const int country = cbOKSM->currentIndex();
    if (country < 0 || country > 3)
        return;
    const int length = kExporterIdLength[country];
    edINNexp->setMaxLength(length);
    if (edINNexp->text().size() != length) {
        edINNexp->clear();
        PaintRequired(edINNexp, true);
    }
}

void TMarkirovka::cbVvodVidChange()
{
    // The introduction page lays itself out by kind with the circulation documents.
}

void TMarkirovka::cbSertDocClick()
{
    pSertDoc->setVisible(cbSertDoc->isChecked());
}

void TMarkirovka::cbEDOClick()
{
    if (sgKod->RowCount() == 1 && sgKod->Cells(1, 0).isEmpty())
        return;
    btnSheepGoods->setText(ckbEaES->isChecked() ? QStringLiteral("Отправить в ГИС МТ")
                                                : QStringLiteral("Создать УПД на отгрузку"));
}

void TMarkirovka::ClearSgOsu()
{
    sgOSU->SetFixedRows(0);
    sgOSU->SetFixedCols(0);
    sgOSU->SetRowCount(1);
    sgOSU->SetColCount(1);
    sgOSU->Clear();
    sgOSU->SetGridLineWidth(0);
    // Its delete, clear and search controls and title come with sort accounting.
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

void TMarkirovka::ClearPlaceCombos()
{
    for (QComboBox *box : {acbAdresReceipt, acbFiasReceipt, acbKppReceipt, tsUtilisation->acbAdresUtil,
                           tsUtilisation->acbFiasUtil, tsUtilisation->acbKppUtil}) {
        box->clear();
        if (QCompleter *c = box->completer())
            c->setModel(nullptr);
        box->setEditable(true);
        box->setEditText(QString());
        // A plain editable field: no drop-down button.
        box->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
    }
}

void TMarkirovka::LoadPlacesFromIni()
{
    const QString inn = INN_CZ->text().trimmed();
    if (inn.isEmpty())
        return;
    TIniFile ini(SettingsFileName());
    const auto read = [&](const QString &key) { return ini.ReadString(inn, key + ProductGroup, QString()); };
    if (TableMode == QLatin1String("WB")) {
        const auto readWB = [&](const QString &key) {
            const QString wb = ini.ReadString(inn, key + QStringLiteral("WB_") + ProductGroup, QString());
            return wb.isEmpty() ? read(key + QStringLiteral("_")) : wb;
        };
        acbFiasReceipt->setEditText(readWB(QStringLiteral("fias")));
        acbAdresReceipt->setEditText(readWB(QStringLiteral("adres")));
        acbKppReceipt->setEditText(readWB(QStringLiteral("kpp")));
        return;
    }
    const QString fias = read(QStringLiteral("fias_"));
    const QString adres = read(QStringLiteral("adres_"));
    const QString kpp = read(QStringLiteral("kpp_"));
    acbFiasReceipt->setEditText(fias);
    tsUtilisation->acbFiasUtil->setEditText(fias);
    acbAdresReceipt->setEditText(adres);
    tsUtilisation->acbAdresUtil->setEditText(adres);
    acbKppReceipt->setEditText(kpp);
    tsUtilisation->acbKppUtil->setEditText(kpp);
}

void TMarkirovka::LoadIntroductionSettings()
{
    TIniFile ini(SettingsFileName());
    const QString kind = ini.ReadString(QStringLiteral("Entering"), QStringLiteral("VidS"), QString());
    int index = cbVvodVid->findText(kind, Qt::MatchExactly);
    if (index < 0)
        index = ini.ReadInteger(QStringLiteral("Entering"), QStringLiteral("VidVvod"), 0);
    cbVvodVid->setCurrentIndex(index >= 0 && index < cbVvodVid->count() ? index : 0);
    cbVvodVidChange();
    // The TN VED, contract and permit fields of the page come with the circulation documents.
}
