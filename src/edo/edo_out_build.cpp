// The outgoing-УПД window's values gathered for the document builders, and what a build
// changes in the windows afterwards.
#include "edo/edo_out_form.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/upd_body.h"
#include "pages/page_context.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

// Reads the widgets and changes none of them. Goods rows are taken as they stand, so
// BuildUpdDocument renumbers them before calling this.
upd::UpdParams TEDO_OutForm::GatherUpdParams() const
{
    upd::UpdParams p;
    // Index 0 alone selects the other format; a combo with nothing chosen gives -1 and counts as
    // 503 too.
    p.v503 = cbFormatSF->currentIndex() != 0;
    p.mode = edEDO_id->text();
    p.tobaccoFlag = GroupRulesOf(ProductGroup).updTobaccoFlag;
    p.decimalSeparator = SystemDecimalSeparator();

    auto party = [](upd::PartyValues &to, QLineEdit *edo, QLineEdit *inn, QLineEdit *kpp, QLineEdit *name,
                    QLineEdit *surname, QLineEdit *firstName, QLineEdit *patronymic, QLineEdit *line, QCheckBox *asLine,
                    std::initializer_list<QLineEdit *> parts) {
        to.edoId = edo->text();
        to.inn = inn->text();
        to.kpp = kpp->text();
        to.name = name->text();
        to.surname = surname->text();
        to.firstName = firstName->text();
        to.patronymic = patronymic->text();
        to.addressLine = line->text();
        to.addressAsLine = asLine->isChecked();
        // Filled by position from the list each call passes, so this order and both lists must
        // change together. The lists may not be longer than this array, since the loop has no
        // bound of its own.
        QString *fields[] = {&to.index,      &to.regionCode, &to.regionName, &to.district, &to.city,
                             &to.settlement, &to.street,     &to.house,      &to.building, &to.flat};
        int i = 0;
        for (QLineEdit *part : parts)
            *fields[i++] = part->text();
    };
    party(p.seller, edEdo, edSellerINN, edSellerKPP, edSeller, edSurname, edName, edPatronymic, edSellerAdres, MyAdrStr,
          {edIndex, edRegionKod, edRegion, edRayon, edGorod, edPunkt, edUlica, edDom, edKorp, edKvart});
    party(p.buyer, edEdoB, edClientINN, edClientKPP, edClient, edSurnameB, edNameB, edPatronymicB, edClientAdres,
          KlientAdrStr,
          {edIndexB, edRegionKodB, edRegionB, edRayonB, edGorodB, edPunktB, edUlicaB, edDomB, edKorpB, edKvartB});
    p.ogrn = edOGRN->text();

    p.number = edNamberSF->text();
    p.date = dpDateSF->date();
    p.kind = cbVidDoc->currentIndex();
    p.turnover = cbOborot->currentIndex();
    p.withdrawal = cbReasonVib->currentIndex();
    p.basisName = edNamedok->text();
    p.basisNumber = edNamberdok->text();
    p.basisDate = dtpDateDok->date();

    p.signerPost = edPost->text();
    p.signerSurname = edSurnameP->text();
    p.signerName = edNameP->text();
    p.signerPatronymic = edPatronymicP->text();

    // The totals go over as the texts shown in the window; nothing is summed again here.
    p.totalNoVat = edSummNoNds->text();
    p.totalAll = edSummAll->text();
    p.totalVat = edSummNDS->text();

    p.packageMode = cbMono->isChecked();
    p.byName = cbNameWB->isChecked();
    p.volumeSort = cbOsu->isChecked();
    p.goods = upd::GoodsRowsOf(sgEDO->Table());
    // A pointer to the live table, not a copy: the parameters are to be used before the code table
    // changes or goes away.
    p.codes = &m_ctx.Codes().Grid()->Table();
    return p;
}

// Builds the document from the window's present state and writes the results back. When the build
// fails, the document is returned at once with its problem, and neither the regions nor the
// package marks are touched.
upd::UpdFile TEDO_OutForm::BuildUpdDocument()
{
    // Emptied before the build, so a failed one doesn't leave the identifier of an earlier
    // document in the field.
    edGuid->clear();
    // Rows sorted by name carry their old numbers; the document numbers them in order.
    RenumberSortedRows();
    // The parameters live until the end of this statement, so their pointer to the code table is
    // finished with before the marks below change that table.
    upd::UpdFile doc = upd::BuildUpd(GatherUpdParams());
    if (!doc.Ok())
        return doc;
    edGuid->setText(doc.guid);
    // An empty name means the build has none to offer, and the text already in the field stays.
    if (!doc.sellerRegionName.isEmpty())
        edRegion->setText(doc.sellerRegionName);
    if (!doc.buyerRegionName.isEmpty())
        edRegionB->setText(doc.buyerRegionName);
    // The packages used keep their mark, so a second build of the document takes none of them.
    if (!doc.marks.empty()) {
        // The suffix is added to what column 9 already holds, so earlier contents of the cell
        // survive. The marks address rows by their index in the table, which must not be reordered
        // between the build and this step.
        m_ctx.Codes().Grid()->EditTable([&doc](StringTable &table) {
            for (const upd::PackageMark &mark : doc.marks)
                table.SetCells(9, mark.tableRow, table.Cells(9, mark.tableRow) + mark.suffix);
        });
    }
    return doc;
}
