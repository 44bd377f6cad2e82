#pragma once
// A УПД 5.03 of many goods lines and codes as the outgoing-УПД window builds it from the code
// table, for the benchmarks that build or send one.
#include "core/string_table.h"
#include "edo/core/upd_body.h"

#include "bench_support.h"

#include <QDate>
#include <QFile>
#include <QMap>

#include <vector>

// `count` codes of `lines` GTINs from the generator into the code table (codes without their
// tails) and one goods line per GTIN into the params, with the totals.
inline bool LoadUpdCodes(const QString &path, int count, int lines, StringTable &table, upd::UpdParams &params)
{
    if (!RunGenCodes(path, count, {QStringLiteral("--gtins"), QString::number(lines), QStringLiteral("--no-gs")}))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<QByteArray> codes;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray code = line.trimmed();
        if (!code.isEmpty())
            codes.push_back(code.left(31)); // the code without its check tail
    }
    table = StringTable(2, int(codes.size()));
    QMap<QByteArray, int> perGtin;
    for (int r = 0; r < int(codes.size()); ++r) {
        const QByteArrayView cells[] = {QByteArrayView(), codes[size_t(r)]};
        table.SetRowUtf8(r, cells, 2);
        ++perGtin[codes[size_t(r)].mid(2, 14)];
    }
    // One goods line per GTIN, as a new document from the code table has them.
    int no = 0;
    for (auto it = perGtin.cbegin(); it != perGtin.cend(); ++it) {
        upd::UpdGoodsRow row;
        row.no = QString::number(++no);
        row.gtin = QString::fromLatin1(it.key());
        row.name = QStringLiteral("Товар \"%1\" размер 42").arg(no);
        row.quantity = QString::number(it.value());
        row.unit = QStringLiteral("шт");
        row.price = QStringLiteral("100,00");
        row.cost = QStringLiteral("%1,00").arg(it.value() * 100);
        row.rate = QStringLiteral("22%");
        row.vat = QStringLiteral("%1,00").arg(it.value() * 22);
        row.amount = QStringLiteral("%1,00").arg(it.value() * 122);
        row.article = QStringLiteral("ART-%1").arg(no);
        params.goods.push_back(row);
    }
    const qsizetype total = qsizetype(codes.size());
    params.totalNoVat = QStringLiteral("%1,00").arg(total * 100);
    params.totalVat = QStringLiteral("%1,00").arg(total * 22);
    params.totalAll = QStringLiteral("%1,00").arg(total * 122);
    return !codes.empty();
}

// The parties, number, dates and signer of the benchmark's document; the codes from `table`.
inline void FillUpdHeader(upd::UpdParams &p, const StringTable &table)
{
    p.v503 = true;
    p.seller.edoId = QStringLiteral("2LT-7701234567");
    p.seller.inn = QStringLiteral("7701234567");
    p.seller.kpp = QStringLiteral("770101001");
    p.seller.name = QStringLiteral("ООО \"Вега\"");
    p.seller.addressLine = QStringLiteral("г. Москва, ул. Тверская, д. 1");
    p.seller.addressAsLine = true;
    p.buyer.edoId = QStringLiteral("2LT-7709876543");
    p.buyer.inn = QStringLiteral("7709876543");
    p.buyer.kpp = QStringLiteral("770901001");
    p.buyer.name = QStringLiteral("ООО \"Ромашка\"");
    p.buyer.addressLine = QStringLiteral("г. Москва, ул. Лесная, д. 5");
    p.buyer.addressAsLine = true;
    p.number = QStringLiteral("B-5");
    p.date = QDate(2026, 1, 15);
    p.basisName = QStringLiteral("Договор поставки");
    p.basisNumber = QStringLiteral("12");
    p.basisDate = QDate(2025, 12, 1);
    p.signerPost = QStringLiteral("Директор");
    p.signerSurname = QStringLiteral("Петров");
    p.signerName = QStringLiteral("Пётр");
    p.codes = &table;
}
