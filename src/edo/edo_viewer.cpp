// The EDO document viewer.
#include "edo/edo_viewer.h"

#include "core/shared_state.h"
#include "core/string_table.h"
#include "edo/core/edo_load.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_reader.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ui;

namespace {

// The viewer's goods columns: title and the reader's column each shows.
struct GoodsColumn {
    const char *title;
    int source; // -1: nothing
};
const GoodsColumn kGoodsColumns[] = {
    {"№", upd::kNo},
    {"Наименование", upd::kName},
    {"ОКЕИ", upd::kUnit},
    {"ЕИ", -1},
    {"Кол-во", upd::kQuantity},
    {"Цена", upd::kPrice},
    {"Сумма без НДС", upd::kCost},
    {"Ставка НДС", upd::kRate},
    {"НДС", upd::kVat},
    {"Сумма с НДС", upd::kAmount},
    {"КИ", upd::kCodes},
    {"Код товара", upd::kProductCode},
    {"Артикул продавца", upd::kArticle},
};
constexpr int kGoodsColumnCount = int(sizeof kGoodsColumns / sizeof kGoodsColumns[0]);

QLineEdit *ReadOnly(QLineEdit *&member, const char *name, QWidget *parent)
{
    Make(member, name, parent);
    member->setReadOnly(true);
    member->setFrame(false);
    return member;
}

QString InnKpp(const upd::UpdParty &party)
{
    return party.kpp.isEmpty() ? party.inn : party.inn + QLatin1Char('/') + party.kpp;
}

void ShowParty(const std::optional<upd::UpdParty> &party, QLineEdit *name, QLineEdit *inn, QLineEdit *address)
{
    name->setText(party ? party->name : QString());
    inn->setText(party ? InnKpp(*party) : QString());
    address->setText(party ? party->address : QString());
    for (QLineEdit *field : {name, inn, address})
        field->setCursorPosition(0);
}

void PrepareGrid(StringGrid *grid, int columns, int rows)
{
    grid->Clear();
    grid->SetColCount(columns);
    grid->SetRowCount(rows);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
}

} // namespace

Tfrm_EDO::Tfrm_EDO(PageContext &context, QWidget *parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frm_EDO"));
    setWindowTitle(QStringLiteral("Просмотр документа"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    Make(edEDO_id, "edEDO_id", this);
    edEDO_id->hide();
    Make(edFileEDO, "edFileEDO", this);
    edFileEDO->hide();
    Make(edTipEdo, "edTipEdo", this);
    edTipEdo->hide();
    Make(pNameSF, "pNameSF", this);
    QFont title = pNameSF->font();
    title.setBold(true);
    title.setPixelSize(16);
    pNameSF->setFont(title);
    pNameSF->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    layout->addWidget(pNameSF);

    auto *parties = new QFormLayout;
    parties->addRow(QStringLiteral("Продавец: "), ReadOnly(edSeller, "edSeller", this));
    parties->addRow(QStringLiteral("ИНН/КПП: "), ReadOnly(edSellerINN, "edSellerINN", this));
    parties->addRow(QStringLiteral("Адрес: "), ReadOnly(edSellerAdres, "edSellerAdres", this));
    parties->addRow(QStringLiteral("Покупатель: "), ReadOnly(edClient, "edClient", this));
    parties->addRow(QStringLiteral("ИНН/КПП: "), ReadOnly(edClientINN, "edClientINN", this));
    parties->addRow(QStringLiteral("Адрес: "), ReadOnly(edClientAdres, "edClientAdres", this));
    layout->addLayout(parties);

    layout->addWidget(new QLabel(QStringLiteral("  Информация о товарах"), this));
    Make(sgEDO, "sgEDO", this);
    layout->addWidget(sgEDO, 2);
    layout->addWidget(new QLabel(QStringLiteral("  Коды маркировки"), this));
    Make(sgCodes, "sgCodes", this);
    layout->addWidget(sgCodes, 1);
    for (StringGrid *grid : {sgEDO, sgCodes}) {
        grid->SetEditable(false);
        grid->SetDefaultRowHeight(20);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    PrepareGrid(sgEDO, kGoodsColumnCount, 2);
    PrepareGrid(sgCodes, 2, 2);
}

void Tfrm_EDO::ReadEDOString(const QString &text)
{
    m_text = text;
    if (text.isEmpty())
        return;
    const upd::UpdDocument doc = upd::ReadUpd(text);

    QString caption =
        doc.FinalKind() == 0 ? QStringLiteral("  Счет-фактура № ") : QStringLiteral("  Товарная накладная № ");
    caption += doc.number.value_or(QString());
    if (doc.date && doc.date->isValid())
        caption += QStringLiteral(" от ") + doc.date->toString(QStringLiteral("dd.MM.yyyy"));
    pNameSF->setText(caption);
    ShowParty(doc.seller, edSeller, edSellerINN, edSellerAdres);
    ShowParty(doc.buyer, edClient, edClientINN, edClientAdres);

    // The reader's row 0 is its title row; its goods lines follow.
    const int lines = doc.goods.RowCount() - 1;
    sgEDO->BeginUpdate();
    PrepareGrid(sgEDO, kGoodsColumnCount, 1 + qMax(lines, 1));
    for (int c = 0; c < kGoodsColumnCount; ++c)
        sgEDO->SetCells(c, 0, QString::fromUtf8(kGoodsColumns[c].title));
    for (int row = 1; row <= lines; ++row)
        for (int c = 0; c < kGoodsColumnCount; ++c)
            if (kGoodsColumns[c].source >= 0)
                sgEDO->SetCells(c, row, doc.goods.Cells(kGoodsColumns[c].source, row));
    sgEDO->EndUpdate();

    sgCodes->BeginUpdate();
    PrepareGrid(sgCodes, 2, 1 + qMax(int(doc.codes.size()), 1));
    sgCodes->SetCells(0, 0, QStringLiteral("№"));
    sgCodes->SetCells(1, 0, QStringLiteral("Код маркировки"));
    for (int i = 0; i < doc.codes.size(); ++i) {
        const edo::EdoCodeLine line = edo::SplitEdoCodeLine(doc.codes[i]);
        sgCodes->SetCells(0, i + 1, line.line);
        sgCodes->SetCells(1, i + 1, line.code);
    }
    sgCodes->EndUpdate();
    for (StringGrid *grid : {sgEDO, sgCodes})
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->FitColumnToText(c, 4);

    if (EdoDocCodes)
        EdoDocCodes->append(doc.codes);
}

// Not yet built: the file, the title kind, the sign group and the downloads.
bool Tfrm_EDO::ReadEDOFile(const QString &)
{
    return false;
}
void Tfrm_EDO::SetTitleKind(const QString &kind)
{
    pNameSF->setText(kind);
}
void Tfrm_EDO::SetSignGroupVisible(bool) { }
void Tfrm_EDO::ViewPDF_EDO(const QString &, bool) { }
void Tfrm_EDO::SavePDF_EDO(const QString &, bool) { }
void Tfrm_EDO::SaveXML_EDO(const QString &, bool) { }
void Tfrm_EDO::SaveZIP_EDO(const QString &, bool) { }
