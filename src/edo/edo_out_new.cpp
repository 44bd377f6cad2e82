// A new outgoing УПД built from the main window's code table or volume-sort table.
#include "edo/edo_out_form.h"

#include "catalogue/core/catalogue_calls.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/core/suz_text.h"
#include "connection/gtin_list.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "edo/core/new_upd_body.h"
#include "edo/core/price_reader.h"
#include "edo/core/upd_columns.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The rows of the grid whose GTIN has no name yet.
QSet<QString> UnnamedKeys(const StringTable &grid)
{
    // Being a set, it holds a GTIN once even when several rows share it. Row 0 is the header, so
    // the rows of goods start at 1.
    QSet<QString> keys;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (upd::NameMissing(grid, r))
            keys.insert(grid.Cells(upd::kGtin, r));
    return keys;
}

// The main window's progress bar through the look-ups.
class Progress
{
public:
    // The bar may be null: the constructor, Step and the destructor then do nothing.
    explicit Progress(QProgressBar *bar) : m_bar(bar)
    {
        if (!m_bar)
            return;
        m_bar->setRange(0, 12);
        m_bar->setValue(0);
        m_bar->show();
    }
    // Runs on leaving BuildNewUpd by whatever way, so the bar never stays on the main window half
    // filled.
    ~Progress()
    {
        if (!m_bar)
            return;
        m_bar->setValue(0);
        m_bar->hide();
    }
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    void Step(int steps)
    {
        // The look-ups of BuildNewUpd take 10 steps plus one for each request body sent, so with 1
        // body the sum is 11 of 12. From the third body on it would pass 12, and the minimum holds
        // the bar at its end.
        if (m_bar)
            m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + steps));
    }

private:
    QProgressBar *m_bar;
};

} // namespace

// Fills the grid in one of three ways: with the act's composed names, with the names of the code
// check (both for Wildberries as recipient), or through a chain of sources for anyone else. In
// that chain the cards come first, then the GTIN list, the code service and the catalogue, and the
// two services are asked only for rows that still have no name.
void TEDO_OutForm::BuildNewUpd()
{
    using namespace upd;
    const QChar separator = SystemDecimalSeparator();
    const QString recipient = Shipment()->INN_Resiv->text().trimmed();
    const bool wildberries = IsWildberriesInn(recipient);

    if (cbOsu->isChecked()) {
        const StringGrid *volumeSort = m_ctx.Window()->findChild<VolumeSortPanel *>(QStringLiteral("pOSU"))->sgOSU;
        sgEDO->SetTable(VolumeSortRows(volumeSort->Table()));
        sgEDO->SetGridLineWidth(1);
        // The header row is not counted: 5 rows in the volume-sort grid give 4.
        edKM->setText(QString::number(volumeSort->RowCount() - 1));
    } else {
        std::vector<CodeGroup> groups = CodeGroups(m_ctx.Codes().Grid()->Table());
        // Leaves before anything is changed, so with no codes the window keeps the document it
        // had.
        if (groups.empty())
            return;
        edKM->setText(QString::number(CodeCount(groups)));
        // An empty id is the mode of a new document: sbSaveDocClick builds it from the window and
        // moves the invoice number on after writing.
        edEDO_id->clear();
        pPdf->hide();
        pSkan->hide();
        sbIdEdo->setEnabled(true);
        sbIdEdoB->setEnabled(true);

        if (wildberries && cbNameWB->isChecked()) {
            // The act's composed names stay in column 9 of the code table.
            StringTable rows;
            m_ctx.Codes().Grid()->EditTable(
                [&](StringTable &codes) { rows = ActNameRows(codes, cbMono->isChecked(), separator); });
            for (int r = 1; r < rows.RowCount(); ++r) {
                rows.SetCells(kNo, r, QString::number(r));
                rows.SetCells(kName, r, PlainQuotes(rows.Cells(kName, r)));
                FillMarketplaceRow(rows, r, separator);
            }
            sgEDO->SetTable(std::move(rows));
            sgEDO->SetColWidths(kName, 300);
            sgEDO->SetColWidths(kGtin, 100);
            // PereshetNDS gets only a row number, so the rows must be in sgEDO before it runs. The
            // totals of CalkSumm come after it.
            for (int r = 1; r < sgEDO->RowCount(); ++r)
                PereshetNDS(r);
            if (sgEDO->RowCount() > 1)
                TitleSgEDO();
            CalkSumm();
            for (int c = 0; c < sgEDO->ColCount(); ++c)
                AutoSizeEDOGridColumn(sgEDO, c);
            // The rows are complete here; the code-check names and the look-ups below are for the
            // other ways.
            return;
        }

        // Has to come before GroupRows, which makes the grid's rows out of these groups.
        if (GroupRulesOf(ProductGroup).weighsCodes)
            WeighGroups(m_ctx.Codes().Grid()->Table(), groups);
        sgEDO->SetTable(GroupRows(groups, separator));
    }

    if (wildberries) {
        // Names from the shipment's code check, which writes them beside the codes.
        const StringTable &codes = m_ctx.Codes().Grid()->Table();
        // Two passes: the GTINs are gathered first, so that one search of the code table serves
        // all rows, then each row is filled from the first code row of its GTIN.
        sgEDO->EditTable([&](StringTable &grid) {
            QSet<QString> keys;
            for (int r = 1; r < grid.RowCount(); ++r)
                keys.insert(grid.Cells(kGtin, r));
            const QHash<QString, int> firstRow = FirstRowsOfKeys(codes, keys);
            for (int r = 1; r < grid.RowCount(); ++r) {
                const auto it = firstRow.constFind(grid.Cells(kGtin, r));
                // A GTIN absent from the code table leaves the row's name as it was; one that is
                // found replaces it.
                if (it != firstRow.cend())
                    grid.SetCells(kName, r, codes.Cells(kTableCheckName, *it));
                grid.SetCells(kNo, r, QString::number(r));
                FillMarketplaceRow(grid, r, separator);
            }
        });
        for (int r = 1; r < sgEDO->RowCount(); ++r)
            PereshetNDS(r);
        if (sgEDO->RowCount() > 1)
            TitleSgEDO();
        MinGridColumn(sgEDO);
        CalkSumm();
        return;
    }

    // Made only after the Wildberries ways have returned, so the bar shows for the look-ups alone.
    Progress progress(m_ctx.Codes().Progress());
    progress.Step(1);
    const QString participant = m_ctx.Inn().trimmed();
    QString defaultRate;
    // Without a participant's INN the rate stays empty; with one but no saved setting it is "без
    // НДС".
    if (!m_ctx.Inn().isEmpty()) {
        TIniFile settings(SettingsFileName());
        defaultRate =
            ReadSetting(settings, SettingName(participant, QStringLiteral("SnoWB")), QStringLiteral("без НДС"));
    }
    const bool ozon = recipient == kOzonInn;
    {
        TIniFile cards(GtinCardIniFile());
        sgEDO->EditTable([&](StringTable &grid) { FillFromCardIni(grid, cards, defaultRate, ozon, separator); });
    }
    // The cards are filled with the default rate, so the rows are recalculated after them.
    for (int r = 1; r < sgEDO->RowCount(); ++r)
        PereshetNDS(r);
    progress.Step(1);

    const QString listFile = GtinBaseFile();
    QString listText;
    // A list that is absent or cannot be read is passed over, and its names are left to the
    // services below.
    if (QFileInfo::exists(listFile) && ReadCp1251File(listFile, listText)) {
        QList<QStringList> lines;
        for (const QString &line : SplitTextLines(listText))
            lines << SplitDelimitedRow(GtinListLineToSplit(line));
        if (!lines.isEmpty())
            sgEDO->EditTable([&](StringTable &grid) { FillNamesFromGtinList(grid, lines); });
    }
    progress.Step(2);

    {
        HourglassScope hourglass;
        // Taken after the cards and the list, so a GTIN they have named is not asked about again.
        const QSet<QString> unnamed = UnnamedKeys(sgEDO->Table());
        if (!unnamed.isEmpty()) {
            const StringTable &codes = m_ctx.Codes().Grid()->Table();
            const QHash<QString, int> firstRow = FirstRowsOfKeys(codes, unnamed);
            QStringList sent;
            for (int r = 1; r < sgEDO->RowCount(); ++r) {
                const auto it = firstRow.constFind(sgEDO->Cells(kGtin, r));
                // One code stands for its whole GTIN: the first in the code table. A row whose
                // GTIN has no code there sends nothing and waits for the catalogue.
                if (upd::NameMissing(sgEDO->Table(), r) && it != firstRow.cend())
                    sent << codes.Cells(kTableCode, *it);
            }
            progress.Step(1);
            // The codes may need several requests; each reply is put into the grid before the next
            // one is sent.
            for (const QByteArray &body : CisInfoBodies(sent)) {
                progress.Step(1);
                FillNamesFromCisInfo(body);
            }
        } else {
            progress.Step(1);
        }
        progress.Step(2);

        // Names are tested afresh, since the replies above may have filled some. Each row still
        // nameless costs a catalogue request of its own.
        for (int r = 1; r < sgEDO->RowCount(); ++r) {
            if (!upd::NameMissing(sgEDO->Table(), r))
                continue;
            // Lets the window repaint between the requests of a long series.
            QCoreApplication::processEvents();
            const QString name = NkGoodNameByGtin(sgEDO->Cells(kGtin, r));
            if (!name.isEmpty())
                sgEDO->SetCells(kName, r, name);
        }
        progress.Step(3);
    }

    if (ozon) {
        TIniFile ozonIds(upd::OzonIdIniFile(participant));
        sgEDO->EditTable([&](StringTable &grid) { FillOzonIds(grid, ozonIds); });
    }
    if (sgEDO->RowCount() > 1)
        TitleSgEDO();
    // Comes after the last source of names and ids, and before the columns are sized and the
    // totals taken.
    sgEDO->EditTable([](StringTable &grid) { FinishRows(grid); });
    for (int c = 0; c < sgEDO->ColCount(); ++c)
        AutoSizeEDOGridColumn(sgEDO, c);
    CalkSumm();
}

// Any status but 200 leaves the grid untouched without a message; the rows stay nameless and go on
// to the catalogue.
void TEDO_OutForm::FillNamesFromCisInfo(const QByteArray &body)
{
    int status = 0;
    QString reply;
    GetInfoCIS(QString::fromUtf8(body), status, reply);
    if (status != 200)
        return;
    sgEDO->EditTable([&](StringTable &grid) { upd::FillNamesFromCisReply(grid, reply); });
}

// An empty string stands for a failed request, and the caller then leaves the row's name alone.
QString TEDO_OutForm::NkGoodNameByGtin(const QString &gtin)
{
    int status = 0;
    QString reply;
    GetNkProduct(gtin, status, reply);
    if (status != 200)
        return QString();
    return upd::CatalogueGoodName(reply);
}
