// Handlers of the document pages that the start-up, the activation and the
// group selection run, with what those pages need while they send nothing.
// LATER(the circulation-document pages)
#include "app/markirovka.h"

#include "app/main_helpers.h"
#include "codes/code_table.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "orders/utilisation_page.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

void TMarkirovka::ClearSgOsu()
{
    pOSU->Clear();
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

bool TMarkirovka::CheckInn()
{
    return CheckParticipantINN();
}

QString TMarkirovka::GroupCaption() const
{
    return cbGrupp->currentText();
}

void TMarkirovka::RefreshControls()
{
    if (!m_created)
        return;
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

void TMarkirovka::RemoveRepeatedCodes(int &count)
{
    codeTable->SortKode(sgKod, 1, true, count);
}

void TMarkirovka::ClearPlaceCombos()
{
    for (QComboBox *box : {tsReceipt->acbAdresReceipt, tsReceipt->acbFiasReceipt, tsReceipt->acbKppReceipt,
                           tsUtilisation->acbAdresUtil, tsUtilisation->acbFiasUtil, tsUtilisation->acbKppUtil}) {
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
        tsReceipt->acbFiasReceipt->setEditText(readWB(QStringLiteral("fias")));
        tsReceipt->acbAdresReceipt->setEditText(readWB(QStringLiteral("adres")));
        tsReceipt->acbKppReceipt->setEditText(readWB(QStringLiteral("kpp")));
        return;
    }
    const QString fias = read(QStringLiteral("fias_"));
    const QString adres = read(QStringLiteral("adres_"));
    const QString kpp = read(QStringLiteral("kpp_"));
    tsReceipt->acbFiasReceipt->setEditText(fias);
    tsUtilisation->acbFiasUtil->setEditText(fias);
    tsReceipt->acbAdresReceipt->setEditText(adres);
    tsUtilisation->acbAdresUtil->setEditText(adres);
    tsReceipt->acbKppReceipt->setEditText(kpp);
    tsUtilisation->acbKppUtil->setEditText(kpp);
}

void TMarkirovka::CheckCodes()
{
    codeTable->btnCheckClick();
}
