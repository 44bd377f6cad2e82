#pragma once
// Documents the outgoing-УПД window tests open: the new document of the golden files as the
// shipment page hands it over, and small 5.01 documents made up from goods lines.
#include "app/markirovka.h"
#include "core/string_table.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_window.h"
#include "edo/sign_form.h"
#include "edo/upd_fixtures.h"
#include "fake/cis_fake.h"
#include "support/upd_signer.h"

#include <QByteArray>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

namespace upd_window {

inline const QString kGoldenGuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
inline const QString kGoldenSellerInn = QStringLiteral("7701234567");
inline const QString kGoldenBuyerInn = QStringLiteral("7709876543");
inline const QString kGoldenGtin = QStringLiteral("04600000000028");

// The parties of the golden documents as an earlier document left them in the cache: the
// seller's address in parts, the buyer's as one line.
inline const char *kGoldenParties =
    "[7701234567]\nfull_name=ООО \"Вега\"\nfull_adress=г. Москва, ул. Тверская, д. 1\nmy_adress=0\n"
    "kpp=770101001\nEDO_ID=2LT-7701234567\ncountry=РОССИЯ\npostal_code=101000\nregion_code=77\n"
    "region=г. Москва\ncity=Москва\nstreet=Тверская\nhouse=1\nStatus=ACTIVE\nSurname=Петров\nName=Пётр\n"
    "[7709876543]\nfull_name=ООО Ромашка\nfull_adress=г. Москва, ул. Лесная, д. 5\nmy_adress=1\n"
    "kpp=770901001\nEDO_ID=2LT-7709876543\ncountry=РОССИЯ\nregion_code=77\nregion=г. Москва\nStatus=ACTIVE\n";

// A unit code of the golden documents' table.
inline QString GoldenUnitCode(const char *serial)
{
    return QStringLiteral("01") + kGoldenGtin + QStringLiteral("21")
           + QString::fromLatin1(serial).leftJustified(13, u'0');
}

// A golden document of tests/data/upd/golden, as its bytes.
inline QByteArray Golden(const char *name)
{
    QFile file(upd_fixtures::DataDir() + QStringLiteral("golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A file's bytes; none when it is missing.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The new document of the golden files, opened as the shipment page opens it: invoice
// "A-17" of 15.01.2026, one goods row of two codes, the basis typed in. The window is
// hidden and the settings (hosts, parties) written before.
inline void OpenGoldenDocument(TEDO_OutForm *form, StringGrid *grid)
{
    Markirovka->INN_CZ->setText(kGoldenSellerInn);
    Markirovka->tsShipment->INN_Resiv->setText(kGoldenBuyerInn);
    Markirovka->tsShipment->DocNamber->setText(QStringLiteral("A-17"));
    Markirovka->tsShipment->DateDoc->setDateTime(QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
    StringGrid *codes = Markirovka->sgKod;
    codes->SetRowCount(2);
    codes->SetColCount(10);
    codes->SetCells(1, 0, GoldenUnitCode("QWE1"));
    codes->SetCells(1, 1, GoldenUnitCode("QWE2"));
    form->edEdoStatus->setText(QStringLiteral("Черновик"));
    form->edEDO_id->clear();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    StringTable goods(upd::kColumnCount, 2);
    goods.SetRows(1, {QStringLiteral("1"), kGoldenGtin, QStringLiteral("Куртка"), QStringLiteral("2"),
                      QStringLiteral("шт"), QStringLiteral("100,00"), QStringLiteral("200,00"), QStringLiteral("20%"),
                      QStringLiteral("40,00"), QStringLiteral("240,00"), QStringLiteral("2")});
    grid->SetTable(std::move(goods));
    TypeKeys(form->edNamedok, QStringLiteral("Договор поставки"));
    TypeKeys(form->edNamberdok, QStringLiteral("12/3"));
    form->dtpDateDok->setDate(QDate(2025, 12, 1));
    form->cbReasonVib->setCurrentIndex(2);
    form->cbVidDoc->setCurrentIndex(0);
    form->cbVidDocChange();
}

// A unit code of 31 characters: "01", GTIN, "21", a serial of 13.
inline QString Kiz(int n, const QString &gtin = QStringLiteral("04600000000017"))
{
    return QStringLiteral("01") + gtin + QStringLiteral("215") + QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
}

// A goods line of a 5.01 УПД of its unit and package codes (one piece each, 100.00 with 20%
// VAT), with the OZON goods id when one is given; named "Платье <number>" unless named.
inline QString GoodsLine501(int number, const QStringList &kiz, const QStringList &packs = {},
                            const QString &ozonId = QString(), const QString &name = QString())
{
    const qsizetype count = kiz.size() + packs.size();
    QString text = QStringLiteral("<СведТов НомСтр=\"%1\" НаимТов=\"%2\" ОКЕИ_Тов=\"796\" КолТов=\"%3\" "
                                  "ЦенаТов=\"100.00\" СтТовБезНДС=\"%4.00\" НалСт=\"20%\" СтТовУчНал=\"%5.00\">\r\n"
                                  "<Акциз><БезАкциз>без акциза</БезАкциз></Акциз>\r\n"
                                  "<СумНал><СумНал>%6.00</СумНал></СумНал>\r\n")
                       .arg(number)
                       .arg(name.isEmpty() ? QStringLiteral("Платье %1").arg(number) : name)
                       .arg(count)
                       .arg(count * 100)
                       .arg(count * 120)
                       .arg(count * 20);
    if (!ozonId.isEmpty())
        text += QStringLiteral("<ИнфПолФХЖ2 Идентиф=\"ID товара\" Значен=\"%1\"/>\r\n").arg(ozonId);
    text += QStringLiteral("<ДопСведТов ПрТовРаб=\"1\">\r\n");
    if (count) {
        text += QStringLiteral("<НомСредИдентТов>\r\n");
        for (const QString &code : kiz)
            text += QStringLiteral("<КИЗ>%1</КИЗ>\r\n").arg(code);
        for (const QString &code : packs)
            text += QStringLiteral("<НомУпак>%1</НомУпак>\r\n").arg(code);
        text += QStringLiteral("</НомСредИдентТов>\r\n");
    }
    return text + QStringLiteral("</ДопСведТов>\r\n</СведТов>\r\n");
}

// An УПД of format 5.01 (function ДОП, invoice 77 of 01.03.2026) between the parties given
// as their <ИдСв> contents, with these goods lines.
inline QString Upd501(const QString &seller, const QString &buyer, const QString &lines)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
               "<Файл ИдФайл=\"ON_NSCHFDOPPR_2BM-2_2BM-1_20260301_0f4c1a2e\" ВерсФорм=\"5.01\" ВерсПрог=\"1С\">\r\n"
               "<СвУчДокОбор ИдОтпр=\"2BM-1\" ИдПол=\"2BM-2\"/>\r\n"
               "<Документ КНД=\"1115131\" Функция=\"ДОП\" ДатаИнфПр=\"01.03.2026\" ВремИнфПр=\"10.00.00\">\r\n"
               "<СвСчФакт НомерСчФ=\"77\" ДатаСчФ=\"01.03.2026\" КодОКВ=\"643\">\r\n")
           + QStringLiteral("<СвПрод><ИдСв>%1</ИдСв></СвПрод>\r\n<СвПокуп><ИдСв>%2</ИдСв></СвПокуп>\r\n")
                 .arg(seller, buyer)
           + QStringLiteral("</СвСчФакт>\r\n<ТаблСчФакт>\r\n") + lines
           + QStringLiteral("<ВсегоОпл СтТовБезНДСВсего=\"0.00\" СтТовУчНалВсего=\"0.00\"/>\r\n"
                            "</ТаблСчФакт>\r\n</Документ>\r\n</Файл>");
}

// How often a unit code stands in a document.
inline int KizCount(const QString &text, const QString &code)
{
    return int(text.count(QStringLiteral("<КИЗ>%1</КИЗ>").arg(code)));
}

// The True API fake answers for a code: its status and owner.
inline void KnowCode(CisFake::CisService &cis, const QString &code, const QString &status, const QString &owner)
{
    cis.SetInfo(code, CisFake::Info(code, status, {{"ownerInn", owner.toStdString()}}));
}

} // namespace upd_window
