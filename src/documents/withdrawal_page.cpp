// The page "Вывод из оборота" of the main window: its controls and their layout.
#include "documents/withdrawal_page.h"

#include "app/place_row.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

namespace {
// Length of the exporter id of Belarus, Kyrgyzstan, Kazakhstan and Armenia.
constexpr int kExporterIdLength[] = {9, 14, 12, 8};
} // namespace

WithdrawalPage::WithdrawalPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsReceipt"));
    auto *form = new QFormLayout(Scrolled(this));
    cbPrichina = Combo("cbPrichina", this);
    cbVidDoc = Combo("cbVidDoc", this);
    pNameDocVivod = Panel("pNameDocVivod", this);
    auto *nameDoc = new QFormLayout(pNameDocVivod);
    nameDoc->setContentsMargins(0, 0, 0, 0);
    Make(DocVivod, "DocVivod", pNameDocVivod);
    DateSpisan = DatePicker("DateSpisan", pNameDocVivod);
    nameDoc->addRow(QStringLiteral("Документ №"), DocVivod);
    nameDoc->addRow(QStringLiteral("от"), DateSpisan);
    DateReceipt = DatePicker("DateReceipt", this);
    pDopVivod = Panel("pDopVivod", this);
    auto *dop = new QFormLayout(pDopVivod);
    dop->setContentsMargins(0, 0, 0, 0);
    Make(edPriceWB, "edPriceWB", pDopVivod);
    edPriceWB->setToolTip(QStringLiteral("Введите любую цену или оставьте 0.00 (проверка не осуществляется)"));
    Make(edCisWB, "edCisWB", pDopVivod);
    edCisWB->hide();
    dop->addRow(QStringLiteral("Цена:"), edPriceWB);
    pContry = Panel("pContry", this);
    auto *country = new QFormLayout(pContry);
    country->setContentsMargins(0, 0, 0, 0);
    cbOKSM = Combo("cbOKSM", pContry);
    cbOKSM->addItems({QStringLiteral("Белоруссия"), QStringLiteral("Киргизия"), QStringLiteral("Казахстан"),
                      QStringLiteral("Армения")});
    Make(edINNexp, "edINNexp", pContry);
    edINNexp->setToolTip(QStringLiteral("ИНН экспортера"));
    country->addRow(QStringLiteral("Страна экспортер:"), cbOKSM);
    country->addRow(QStringLiteral("ИНН (аналог):"), edINNexp);
    Make(edPokINN, "edPokINN", this);
    Make(eOpisan, "eOpisan", this);
    pEAES = Panel("pEAES", this);
    pWB = Panel("pWB", this);
    auto *wb = new QVBoxLayout(pWB);
    wb->setContentsMargins(0, 0, 0, 0);
    Make(mmWB, "mmWB", pWB);
    wb->addWidget(mmWB);
    pWB->hide();
    Make(cboxOSU, "cboxOSU", QStringLiteral("Сортовой учет (ОСУ)"), this);
    pSposobOSU = Panel("pSposobOSU", this);
    acbAdresReceipt = Combo("acbAdresReceipt", this, true);
    acbFiasReceipt = Combo("acbFiasReceipt", this, true);
    acbKppReceipt = Combo("acbKppReceipt", this, true);
    sbVivodXml = Button("sbVivodXml", QStringLiteral("Создать файл вывода из оборота"), this);
    sbVivod = Button("sbVivod", QStringLiteral("Отправить в ГИС МТ"), this);
    sbVivod->hide();
    sbKmOsu = Button("sbKmOsu", QStringLiteral("Преобразовать для ОСУ"), this);
    sbSale = Button("sbSale", QStringLiteral("Чеки"), this);
    sbSale->setToolTip(QStringLiteral("Запрос выбывших кодов по собственным кассовым чекам"));
    sbSale->setEnabled(false);
    form->addRow(QStringLiteral("Причина вывода:"), cbPrichina);
    form->addRow(QStringLiteral("Вид документа:"), cbVidDoc);
    form->addRow(pNameDocVivod);
    form->addRow(QStringLiteral("Дата вывода:"), DateReceipt);
    form->addRow(pDopVivod);
    form->addRow(pContry);
    form->addRow(QStringLiteral("ИНН покупателя:"), edPokINN);
    form->addRow(QStringLiteral("Описание:"), eOpisan);
    form->addRow(QStringLiteral("Адрес:"), acbAdresReceipt);
    form->addRow(QStringLiteral("ФИАС:"),
                 PlaceRow(this, acbFiasReceipt, acbKppReceipt, pKpp, "pKpp", bbMyMod, "bbMyMod", bbAddMod, "bbAddMod"));
    form->addRow(pEAES);
    form->addRow(pWB);
    form->addRow(cboxOSU, pSposobOSU);
    form->addRow(sbVivodXml, sbVivod);
    form->addRow(sbKmOsu, sbSale);
    connect(cbPrichina, qOverload<int>(&QComboBox::activated), this, [this] { cbPrichinaChange(); });
    connect(cbOKSM, qOverload<int>(&QComboBox::activated), this, [this] { cbOKSMChange(); });
}

void WithdrawalPage::cbPrichinaChange()
{
    // The withdrawal page lays itself out by reason with the circulation documents.
}

void WithdrawalPage::edPriceWBExit()
{
    bool ok = false;
    const double price = edPriceWB->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    edPriceWB->setText(QString::number(ok ? price : 0.0, 'f', 2));
}

void WithdrawalPage::cbOKSMChange()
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
