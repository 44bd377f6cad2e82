// Extra label fields: the extra lines panel of the print page, the cut of the crypto tail,
// and the extra columns of the code table from a file of additional fields or from the
// saved GTIN list and the per-GTIN card settings.
#include "catalogue/core/group_services.h"
#include "codes/code_table.h"
#include "codes/code_table_view.h"
#include "connection/gtin_list.h"
#include "connection/national_system.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/document_faces.h"
#include "labels/core/symbols.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Print-page geometry while the extra lines are shown (ticked) and while they are not.
struct PrintPageWidths {
    // Fixed width in pixels given to Panel9; in the two sets below it shrinks by 201 (510 to 309)
    // while the extra lines show.
    int panel9;
    int cbPrint;
};
const PrintPageWidths kWithExtraLines{309, 176};
const PrintPageWidths kWithoutExtraLines{510, 374};

// Columns 31 to 57: the key of the card settings and the title (label variable number in
// brackets).
struct CardColumn {
    // Read through QString::fromLatin1, so a key has to stay within Latin-1.
    const char *key;
    const char16_t *title;
};
// The order of the entries is the column order: entry i supplies both the title and the value of
// column 31 + i, so inserting one in the middle shifts the columns after it.
const CardColumn kCardColumns[] = {
    {"nameprint", u"Наименование для печати (29)"},
    {"brandprint", u"Брэнд для печати (30)"},
    {"country", u"Страна (31)"},
    {"produser", u"Производитель (32)"},
    {"inn", u"ИНН (33)"},
    {"adres", u"Адрес (34)"},
    {"telefon", u"Телефон (35)"},
    {"email", u"E-Mail (36)"},
    {"www", u"Сайт (37)"},
    {"ean", u"EAN-13 (38)"},
    {"price", u"Цена (39)"},
    {"sno", u"Ставка НДС (40)"},
    {"OzonArt", u"OZON артикул"},
    {"OzonId", u"ID OZON (42)"},
    {"quantity", u"Кол-во (43)"},
    {"dp1Name", u"ДР1_Н (44)"},
    {"dp1Value", u"ДР1_З (45)"},
    {"dp2Name", u"ДР2_Н (46)"},
    {"dp2Value", u"ДР2_З (47)"},
    {"dp3Name", u"ДР3_Н (48)"},
    {"dp3Value", u"ДР3_З (49)"},
    {"dp4Name", u"ДР4_Н (50)"},
    {"dp4Value", u"ДР4_З (51)"},
    {"dp5Name", u"ДР5_Н (52)"},
    {"dp5Value", u"ДР5_З (53)"},
    {"deskription", u"Описание (54)"},
    {"picture", u"Рисунок (55)"},
};
// With 27 entries the last card column is 31 + 26 = 57, which fits the 60-column table built by
// the fill. A title's bracketed number is its column minus 2: "OzonId" is entry 13, column 44,
// title (42).
const int kFirstCardColumn = 31;

// The GTIN of a row text of the fill: after the row number, the "01" of the code (and
// the opening quote of a quoted code), 14 characters.
QString RowTextGtin(const QString &rowText)
{
    // Without a semicolon the rest is empty, and so is the returned GTIN.
    const qsizetype semicolon = rowText.indexOf(QLatin1Char(';'));
    const QString rest = semicolon < 0 ? QString() : rowText.mid(semicolon + 1);
    // For "7;0104601234567893215abc" two characters are skipped and "04601234567893" is returned.
    // When the code cell was quoted, the rest begins with a quote mark, so three are skipped to
    // reach the same digits.
    return rest.mid(rest.startsWith(QLatin1Char('"')) ? 3 : 2, 14);
}

// A list line without its first two fields (row number and GTIN).
QString WithoutFirstTwoFields(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char(';'));
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(';'), first + 1);
    // "3;04601234567893;Name;Brand" gives "Name;Brand"; a line with fewer than two semicolons
    // gives an empty string.
    return second < 0 ? QString() : line.mid(second + 1);
}

} // namespace

void LabelPrintPage::cbOstatkiClick()
{
    // Positions inside the panels follow from their layouts; the widths that make room for
    // the extra lines are kept.
    const bool shown = cbOstatki->isChecked();
    const PrintPageWidths &w = shown ? kWithExtraLines : kWithoutExtraLines;
    PanelObuv->setVisible(shown);
    Panel9->setFixedWidth(w.panel9);
    cbPrint->setFixedWidth(w.cbPrint);
}

void LabelPrintPage::cbTailClick()
{
    StringGrid *sgKod = m_ctx.Codes().Grid();
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    // An empty code in the first row is taken as an empty table, which has nothing to cut or draw.
    if (sgKod->Cells(1, 0).isEmpty())
        return;
    const bool cut = cbTail->isChecked();
    if (cut) {
        const int keep = GroupRulesOf(ProductGroup).tailCutLength;
        sgKod->EditTable([keep](StringTable &t) {
            for (int r = 0; r < t.RowCount(); ++r) {
                const QString code = t.Cells(1, r);
                // Codes already short enough are left alone, so ticking again changes nothing. The
                // cut overwrites the cell: unticking redraws the symbol and shows column 2 again,
                // but this method does not bring the removed characters back.
                if (code.size() > keep)
                    t.SetCells(1, r, code.left(keep));
            }
        });
    }
    const int row = sgKod->Row();
    // Drawn after the cut, so that the symbol is built from the shortened code. The grid's row
    // index counts from 0, while the row number passed here counts from 1.
    m_printing->DrawDataMatrix(labels::SymbolBytes(CodeSymbolText(sgKod->Cells(1, row), sgKod->Cells(2, row), cut)),
                               row + 1);
    if (cut) {
        // A width of -1 hides a column. The titles are a separate grid, so both grids need the
        // same width or the titles no longer stand over their data.
        sgKod->SetColWidths(2, -1);
        sgKodZ->SetColWidths(2, -1);
    } else {
        sgKod->FitColumnToText(2, 10);
        sgKodZ->SetColWidths(2, sgKod->ColWidths(2));
    }
}

void LabelPrintPage::nDopRekClick()
{
    StringGrid *sgKod = m_ctx.Codes().Grid();
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    int filterIndex = 1;
    const QString name =
        CurrentDialogs().OpenFile(QStringLiteral("Файл с дополнительными параметрами этикетки"), QString(),
                                  QStringLiteral("Файлы формата Exel (*.csv)|*.csv"), &filterIndex);
    if (name.isEmpty())
        return;
    QString text;
    // The file is read before the grids are touched, so a failed read leaves the table as it was.
    if (!ReadCp1251File(name, text)) {
        ShowMessage(QStringLiteral("Ошибка доступа к файлу"));
        return;
    }
    const QStringList lines = SplitTextLines(text);
    if (lines.isEmpty())
        return;

    // Taken before the grids grow: the file's columns go to the right of the existing ones, and
    // loading a second file adds another set after the first.
    const int first = sgKod->ColCount();
    const QStringList titles = lines[0].split(QLatin1Char(';'));
    // With 3 columns in the table and the title line "A;B" this gives 5, and the titles land in
    // columns 3 and 4.
    const int cols = first + int(titles.size());
    sgKod->BeginUpdate();
    sgKod->SetColCount(cols);
    sgKodZ->SetColCount(cols);
    for (int i = 0; i < titles.size(); ++i)
        sgKodZ->SetCells(first + i, 0, titles[i]);
    // Lines past the table's last row have no row to go to.
    const int rows = std::min<int>(int(lines.size()) - 1, sgKod->RowCount());
    for (int r = 0; r < rows; ++r) {
        const QStringList values = lines[r + 1].split(QLatin1Char(';'));
        for (int i = 0; i < values.size(); ++i)
            sgKod->SetCells(first + i, r, values[i]);
    }
    sgKod->EndUpdate();

    for (int c = 0; c < cols; ++c) {
        sgKod->FitColumnToText(c, 10);
        sgKodZ->FitColumnToText(c, 10);
    }
    // The wider of data and title wins in both grids, which keeps them aligned.
    for (int c = 0; c < cols; ++c) {
        const int width = std::max(sgKod->ColWidths(c), sgKodZ->ColWidths(c));
        sgKod->SetColWidths(c, width);
        sgKodZ->SetColWidths(c, width);
    }
    // Has to follow the width loops, since fitting would give column 2 a visible width again.
    if (cols > 3) {
        sgKod->SetColWidths(2, -1);
        sgKodZ->SetColWidths(2, -1);
        sgKodZ->SetCells(2, 0, QString());
    }
}

void LabelPrintPage::TitleSgKodOfGroup(const QString &caption)
{
    // The group titles the product-data columns of its GTIN list ("Наименование [Pr3]", ...).
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    QList<int> widths;
    for (int c = 0; c < sgKodZ->ColCount(); ++c)
        widths << sgKodZ->ColWidths(c);
    // The current widths go along with the caption to choose the titles, so the title grid must
    // have its final column count and widths before this call.
    const QStringList titles = nk::CodeTableTitles(caption, widths);
    // A null title leaves the cell as it is, while an empty one that is not null would blank it.
    for (int c = 0; c < titles.size() && c < sgKodZ->ColCount(); ++c)
        if (!titles[c].isNull())
            sgKodZ->SetCells(c, 0, titles[c]);
}

void LabelPrintPage::TitleGtinCardColumns()
{
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    for (int i = 0; i < int(std::size(kCardColumns)); ++i) {
        const int col = kFirstCardColumn + i;
        // Hidden columns stay untitled; a title would make the later fit in btnFillGTINClick show
        // an empty column. The title grid must already reach column 57.
        if (sgKodZ->ColWidths(col) != -1)
            sgKodZ->SetCells(col, 0, QString::fromUtf16(kCardColumns[i].title));
    }
}

void LabelPrintPage::btnFillGTINClick()
{
    // A click that arrives while the hourglass is shown is dropped, so a fill does not start
    // inside another operation.
    if (HourglassShown())
        return;
    // The shipment page's name box goes, its EAEU box shows.
    QWidget *window = m_ctx.Window();
    if (ShipmentFace *shipment = ShipmentPageOf(window))
        shipment->ResetNameChoice();
    StringGrid *sgKod = m_ctx.Codes().Grid();
    StringGrid *sgKodZ = m_ctx.Codes().Titles();

    const QString listFile = GtinBaseFile();
    if (!QFileInfo::exists(listFile)) {
        if (CurrentDialogs().AskDialog(
                QStringLiteral("Для Вашего ИНН нет сохраненных GTIN. Хотите запросить их сейчас?"), MsgDlgType::Warning,
                mbOK | mbCancel)
            != mrOk)
            return;
        // The outcome is not checked here; the read of the list file below reports a file that is
        // still absent.
        RequestGtinList();
    }

    QStringList texts;
    {
        // The block bounds the hourglass, which also ends on the early return below.
        HourglassScope hourglass;
        sgKod->BeginUpdate();
        for (int r = 0; r < sgKod->RowCount(); ++r)
            for (int c = 5; c < sgKod->ColCount(); ++c)
                sgKod->SetCells(c, r, QString());
        // Cutting back to columns 0 to 4 makes the fill repeatable: the fields appended below
        // start at column 5 whatever an earlier fill or extra file had added.
        sgKod->SetColCount(5);
        sgKod->EndUpdate();
        sgKodZ->SetColCount(5);

        // The rows are saved as text before the table is cleared further down, as they are the
        // source of the new one.
        texts.reserve(sgKod->RowCount());
        for (int r = 0; r < sgKod->RowCount(); ++r)
            texts << DelimitedRow(sgKod->Rows(r));

        QString listText;
        if (!ReadCp1251File(listFile, listText)) {
            ShowMessage(QStringLiteral("Cannot open file \"") + listFile + QStringLiteral("\"."));
            return;
        }
        const QStringList lines = SplitTextLines(listText);
        // The first line holding the GTIN anywhere, found once per GTIN.
        QHash<QString, int> lineOf;
        for (QString &text : texts) {
            const QString gtin = RowTextGtin(text);
            // Many codes can share one GTIN, so the search result is remembered. A miss is stored
            // as -1 and is not searched for again either.
            auto it = lineOf.constFind(gtin);
            if (it == lineOf.constEnd()) {
                int found = -1;
                for (int i = 0; i < lines.size() && found < 0; ++i)
                    if (TextContains(lines[i], gtin))
                        found = i;
                it = lineOf.insert(gtin, found);
            }
            // The third field of the list line becomes column 5. A row whose GTIN is not in the
            // list keeps its five cells.
            if (*it >= 0)
                text += QLatin1Char(';') + WithoutFirstTwoFields(lines[*it]);
        }

        m_ctx.Codes().Clear();
        // One row is kept even when there are no texts.
        StringTable table(60, std::max<int>(1, int(texts.size())));
        for (int r = 0; r < texts.size(); ++r)
            table.SetRows(r, SplitDelimitedRow(texts[r]));

        const QString cardFile = GtinCardIniFile();
        if (QFileInfo::exists(cardFile)) {
            TIniFile ini(cardFile);
            for (int r = 0; r < table.RowCount(); ++r) {
                // The row has been split into cells by now, so the code is taken without the quote
                // handling of RowTextGtin: "01" is skipped and the 14 digits name the section.
                const QString section = table.Cells(1, r).mid(2, 14);
                // Runs after the list fields are placed, so with a card file present columns 31 to
                // 57 come from it, and a missing key leaves its cell empty.
                for (int i = 0; i < int(std::size(kCardColumns)); ++i)
                    table.SetCells(kFirstCardColumn + i, r,
                                   ini.ReadString(section, QString::fromLatin1(kCardColumns[i].key), QString()));
            }
        }
        sgKod->SetTable(std::move(table));

        const int cols = sgKod->ColCount();
        for (int c = 0; c < cols; ++c) {
            sgKod->FitColumnToText(c, 10);
            // Columns with next to no text come out narrower than 20 and are hidden.
            if (sgKod->ColWidths(c) < 20)
                sgKod->SetColWidths(c, -1);
        }
        sgKodZ->SetColCount(cols);
        for (int c = 0; c < cols; ++c) {
            // The widths are copied before titling because both title methods below consult them.
            // Old titles are blanked so that none remains over a column that gets no new one.
            sgKodZ->SetColWidths(c, sgKod->ColWidths(c));
            sgKodZ->SetCells(c, 0, QString());
        }
    }

    // Looked up by object name in the main window; without it the caption is empty.
    const auto *groups = window->findChild<QComboBox *>(QStringLiteral("cbGrupp"));
    TitleSgKodOfGroup(groups ? groups->currentText() : QString());
    TitleGtinCardColumns();
    const int cols = sgKod->ColCount();
    for (int c = 0; c < cols; ++c) {
        sgKodZ->FitColumnToText(c, 10);
        if (sgKodZ->ColWidths(c) < 20)
            sgKodZ->SetColWidths(c, -1);
    }
    for (int c = 0; c < cols; ++c) {
        // Data 40 and title 90 give 90 in both grids. A column stays hidden when both widths are
        // -1; one with a title but no data is shown.
        const int width = std::max(sgKod->ColWidths(c), sgKodZ->ColWidths(c));
        sgKod->SetColWidths(c, width);
        sgKodZ->SetColWidths(c, width);
    }

    // The list keeps the double quotes of names as "&quot;".
    QList<int> quoteCols = {5, 6, 7, 8, 9};
    // These indices are table columns, so they depend on the list fields starting at column 5.
    if (GroupRulesOf(ProductGroup).listHasVetColumns)
        quoteCols << 16 << 17 << 18 << 19;
    sgKod->EditTable([&quoteCols](StringTable &t) {
        for (int r = 0; r < t.RowCount(); ++r)
            for (int c : quoteCols) {
                const QString cell = t.Cells(c, r);
                if (cell.contains(QStringLiteral("&quot;")))
                    t.SetCells(c, r, QString(cell).replace(QStringLiteral("&quot;"), QStringLiteral("\"")));
            }
    });

    // Comes last, when codes, titles and widths are final; the early returns above skip it.
    m_ctx.ControlsAndTokenChanged();
}
