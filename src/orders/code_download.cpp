// The download of ordered codes into code files: the folder and the file names, one
// sub-order's codes, the runs over the order list and the download again by blocks,
// and the codes loaded afterwards into the main table or the sets table.
#include "aggregation/sets_face.h"
#include "codes/code_table.h"
#include "connection/core/suz_text.h"
#include "connection/true_api_page.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "orders/core/code_files.h"
#include "orders/core/order_checks.h"
#include "orders/core/suz_calls.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "orders/result_grid.h"
#include "orders/shell_pages.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace {

using codefiles::DefaultCodesFileName;

const QString kRedText = QStringLiteral("color: rgb(255, 0, 0);");
const QString kDownloadSection = QStringLiteral("Application");
const QString kWait =
    QStringLiteral("ВНИМАНИЕ!  НЕ ЗАКРЫВАЙТЕ ПРОГРАММУ!!! Получение кодов может занять несколько минут");
const QString kSaved = QStringLiteral("КМ успешно сохранены в файл ");
// This text is compared with the current item of cbViborKod and also looked up among its items by
// N1Click, so it must match the box's item letter for letter.
const QString kSubOrder = QStringLiteral("Подзаказ");
const QString kNextSteps = QStringLiteral("Дальнейшие действия с кодами");
const QString kDownloadError = QStringLiteral("Ошибка получения кодов");
const QString kEmptyReply = QStringLiteral("Пришел пустой ответ от СУЗ. Попробуйте снова");

// The window repaints between the steps of a run; what the user does meanwhile waits
// for the run's end, as it does while a request is out.
void RepaintWhileBusy()
{
    // Callers set a label or move the grid first and call this before the next request, so that
    // the change is drawn while the run is still going on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Paths as the messages show them.
QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Says so when folder + name is beyond what the file system takes.
bool TooLongPath(const QString &folder, const QString &name)
{
    // True means the path is refused and the user has already been told, so callers only have to
    // stop or skip the row.
    if (codefiles::FitsFileSystem(folder, name))
        return false;
    ShowMessage(QStringLiteral("Вы выбрали слишком длинный путь для сохранения заказов") + kCrLf
                + QStringLiteral("Сократите длину наименования папок по пути сохранения") + kCrLf + kCrLf
                + Shown(folder) + kCrLf + name);
    return true;
}

// Makes the folder when missing; says so when it can't be made.
bool MakeFolder(const QString &folder)
{
    // mkpath also makes missing parent folders and returns true for a folder that already exists,
    // so this can be called before every download.
    if (QDir().mkpath(folder))
        return true;
    ShowMessage(QStringLiteral("У Вас не достаточно прав для создания папки ") + Shown(folder) + kCrLf
                + QStringLiteral("Перенесите программу на рабочий стол или в папку документы"));
    return false;
}

// A sub-order whose codes can be fetched: active, with at least one code available.
bool Downloadable(const StringGrid &grid, int row)
{
    // Column 6 is the status and column 9 the number of codes still available, the two cells that
    // decide here and that a successful download rewrites.
    return order::SubOrderDownloadable(grid.Cells(6, row), grid.Cells(9, row));
}

// The code-file naming of the group, from the live boxes of the order options.
codefiles::Naming CurrentNaming()
{
    // The boxes are read again for each file name. While the options form doesn't exist, only the
    // group is set and the other fields keep the defaults of Naming.
    codefiles::Naming naming;
    naming.group = ProductGroup;
    const TOptionSUZform *o = OptionSUZform;
    if (!o)
        return naming;
    naming.renaming = o->cbNewNameTovar->isChecked();
    // Whatever a group calls its three boxes, they stand for columns 12, 14 and 15 of the order
    // grid, in that order; GroupCodesFileName reads them that way.
    const auto parts = [&naming](const QCheckBox *a, const QCheckBox *b, const QCheckBox *c) {
        naming.part12 = a->isChecked();
        naming.part14 = b->isChecked();
        naming.part15 = c->isChecked();
    };
    switch (GroupRulesOf(ProductGroup).nameParts) {
    case NameParts::Lp:
    case NameParts::Shoes: parts(o->cbNameLp, o->cbColorLp, o->cbSizeLp); break;
    case NameParts::Chemistry: parts(o->cbNameChemistry, o->cbBrandChemistry, o->cbVolumeChemistry); break;
    case NameParts::Toys: parts(o->cbNameToys, o->cbArtikulToys, o->cbMaterialToys); break;
    case NameParts::Radio:
    case NameParts::Gadgets: parts(o->cbNameRadio, o->cbBrandRadio, o->cbArtikulRadio); break;
    // Milk has no boxes to read here: its file name takes whichever of its cells are filled, so
    // only `renaming` counts for it.
    case NameParts::Milk:
    case NameParts::None: break;
    }
    return naming;
}

// The "error" of every element of "globalErrors", each followed by a line break, trimmed.
QString GlobalErrorLines(const QString &reply)
{
    // A reply without such errors gives an empty string, and DownloadSubOrderCodes then shows the
    // reply's own text instead.
    QString text;
    for (const nlohmann::json &error : ArrayOrEmpty(ParseReply(reply), "globalErrors"))
        text += MemberText(error, "error") + kCrLf;
    return text.trimmed();
}

// The first element of "globalErrors" as text; empty when there is none.
QString FirstGlobalErrorText(const QString &reply)
{
    const nlohmann::json errors = ArrayOrEmpty(ParseReply(reply), "globalErrors");
    if (errors.empty())
        return QString();
    // A string is shown without its JSON quotes; an element of another type, such as an object, is
    // shown as its JSON text, so the message still says something.
    const nlohmann::json &first = errors.front();
    return first.is_string() ? QString::fromStdString(first.get<std::string>()) : QString::fromStdString(first.dump());
}

// The files' bytes; a file that can't be read is passed over.
QList<QByteArray> ReadFiles(const QStringList &paths)
{
    QList<QByteArray> files;
    for (const QString &path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files << file.readAll();
    }
    return files;
}

// The main code table cleared and filled with the codes of the files.
void FillCodeTable(PageContext &m, const QList<QByteArray> &files)
{
    // The table comes with three columns (line number, code up to the first GS, the rest), and the
    // title grid is set to the same three.
    m.Codes().Clear();
    m.Codes().Grid()->SetGridLineWidth(1);
    m.Codes().Grid()->SetTable(codefiles::CodeLinesTable(files));
    m.Codes().Titles()->SetColCount(3);
}

// The sets table filled with freshly downloaded set codes, their composition asked
// for while a national-system token is held.
void FillSetsTable(SuzContext &ctx, const QList<QByteArray> &files)
{
    PageContext &m = ctx.Shell();
    // Without a sets page there is nowhere to put the codes, and the main table, filled before
    // this call, stays as it is.
    SetsFace *sets = FindSetsPage(m.Window());
    if (!sets)
        return;
    StringGrid *grid = sets->SetsGrid();
    grid->SetGridLineWidth(1);
    grid->SetTable(codefiles::CodeLinesTable(files));
    // The columns are fitted twice: for the codes before the page is shown, and again at the end,
    // because CheckSets may have changed cells in between.
    const auto fit = [grid] {
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->FitColumnToText(c, 10);
    };
    fit();
    sets->OfferSetCodes();
    SelectPage(sets->Widget());
    m.ControlsChanged();
    if (!CurrentToken.isEmpty()) {
        ctx.ShellTokenShown();
        // The page selected above is drawn before CheckSets starts, so the user sees the set codes
        // while the check runs.
        RepaintWhileBusy();
        sets->CheckSets();
    }
    grid->viewport()->update();
    fit();
}

// The lines of every file written in a run, sets' files first, in one file of the
// program's Logs folder. A failure to write it is passed over.
void WriteMergedFile(const QString &inn, const QStringList &sets, const QStringList &ordinary)
{
    // The files are joined byte by byte with nothing between them. That works because
    // CodesFileBytes ends each line with CR LF, the last one too, so the last code of one file
    // can't run into the first of the next.
    QByteArray bytes;
    for (const QByteArray &file : ReadFiles(sets + ordinary))
        bytes += file;
    const QString folder = ProgramFile(QStringLiteral("Logs/"));
    const QString stem = QStringLiteral("AllCode_") + CleanFileName(inn) + QLatin1Char('_')
                         + Now().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss"));
    // The time stamp goes down to the second, so a second run within it meets a taken name and
    // gets "(1)", then "(2)" and so on; the search gives up after "(999)".
    QString name = stem + QStringLiteral(".txt");
    for (int n = 1; QFileInfo::exists(folder + name) && n < 1000; ++n)
        name = stem + QLatin1Char('(') + QString::number(n) + QStringLiteral(").txt");
    WriteNewFile(folder + name, bytes);
}

} // namespace

bool OrderStationPage::SelectedSubOrderDownloadable() const
{
    // Row 0 holds the titles, so a grid with fewer than two rows has no sub-order to look at.
    return ZakazGridMode == QLatin1String("ZAKAZ") && m_grid.sgZakaz->RowCount() >= 2
           && Downloadable(*m_grid.sgZakaz, m_grid.sgZakaz->Row());
}

// Both results go out through the parameters. An empty `folder` on return means the dialog was
// cancelled or a folder couldn't be made, and callers must stop there. `name` is filled only when
// the dialog is on and the mode is "Подзаказ"; otherwise it comes back empty and each file is
// named from its row.
void OrderStationPage::ChooseCodesFolder(QString &name, QString &folder)
{
    const bool subOrder = cbViborKod->currentText() == kSubOrder;
    const CodeFolderOptions options = ReadCodeFolderOptions();
    TPlatformIniFile ini(SettingsFileName());
    if (options.dialog) {
        // In the other modes one choice serves many files, so the name field only carries a
        // notice, and whatever comes back in it is dropped below; just the folder is used.
        name = subOrder ? QString() : QStringLiteral("Название будет из настроек ( не пытайтесь его менять! )");
        const QString start = ini.ReadString(kDownloadSection, QStringLiteral("Suz_initialDir"), ProgramDir());
        QString chosen = CurrentDialogs().SaveFile(QString(), start,
                                                   QStringLiteral("Коды маркировки в формате (*.csv)|*.csv"), name);
        if (chosen.isEmpty()) {
            name.clear();
            folder.clear();
            return;
        }
        // Everything below joins and compares paths with forward slashes; native separators are
        // put back by Shown for the messages and the settings file.
        chosen = QDir::fromNativeSeparators(chosen);
        // A name typed without an extension gets ".csv": "codes" becomes "codes.csv", while a name
        // with some other extension keeps it.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".csv");
        const QFileInfo file(chosen);
        folder = file.absolutePath();
        // Paths are built as plain folder + name everywhere, so `folder` must end with a slash.
        // The test avoids a double one for a drive's root, where absolutePath already ends with
        // it.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        name = subOrder ? file.fileName() : QString();
    } else {
        folder = ProgramFile(QStringLiteral("KIZ/"));
        name.clear();
    }
    if (!MakeFolder(folder)) {
        name.clear();
        folder.clear();
        return;
    }
    // Saved before the subfolder is added, so the next dialog opens in the folder the user chose.
    // Saved later, it would start inside the subfolder, and each run would nest one level deeper.
    ini.WriteString(kDownloadSection, QStringLiteral("Suz_initialDir"), Shown(folder));

    // The subfolder joins the ticked parts with underscores in the order name, INN, date. With all
    // three it is "name_inn_date", with the name unticked or empty "inn_date", and with none of
    // them the files go straight into `folder`.
    if (options.subFolder) {
        QString sub;
        if (options.name)
            sub = CleanFileName(m_ctx.Shell().ParticipantName());
        if (options.inn) {
            const QString inn = CleanFileName(ParticipantInn());
            sub = sub.isEmpty() ? inn : sub + QLatin1Char('_') + inn;
        }
        if (options.date) {
            const QString today = Today().toString(QStringLiteral("dd.MM.yyyy"));
            sub = sub.trimmed().isEmpty() ? today : sub + QLatin1Char('_') + today;
        }
        // The name comes partly from outside (the company's name): it stays one folder
        // inside the chosen one.
        if (!sub.isEmpty() && codefiles::StaysInFolder(folder, sub)) {
            folder += sub + QLatin1Char('/');
            if (!MakeFolder(folder)) {
                name.clear();
                folder.clear();
                return;
            }
        }
    }
    // Made here for the merged file that btnGetKodeClick writes at its end. The result isn't
    // checked, since a failure to write that file is passed over as well.
    QDir().mkpath(ProgramFile(QStringLiteral("Logs")));
}

// Picks the name in order of preference: the one the user typed, then the group's own naming, then
// the default. An empty result means that the path is too long and the user already knows, so
// callers need no message of their own.
QString OrderStationPage::MakeCodesFileName(const QString &folder, const QString &defaultName,
                                            const QString &chosenName)
{
    QString name = defaultName;
    const codefiles::Naming naming = CurrentNaming();
    // The row is found by building the default name again from its cells and comparing it with the
    // one passed in. Without a match, or with an empty grouped name, the default name stays.
    for (int r = 1; r < m_grid.sgZakaz->RowCount(); ++r) {
        if (DefaultCodesFileName(m_grid.sgZakaz->Cells(1, r), m_grid.sgZakaz->Cells(3, r), m_grid.sgZakaz->Cells(4, r))
            != defaultName)
            continue;
        const QString grouped = codefiles::GroupCodesFileName(naming, m_grid.sgZakaz->Rows(r));
        if (!grouped.isEmpty())
            name = grouped;
        break;
    }
    if (!chosenName.isEmpty())
        name = chosenName;
    // The default name is made of cleaned parts, so it can stand in for a name that would lead out
    // of the folder.
    if (!codefiles::StaysInFolder(folder, name))
        name = defaultName;
    // The number is added before the length is checked, because a suffix such as "(12)" makes the
    // name longer.
    name = codefiles::UniqueCodesFileName(folder, name);
    // A longer path is refused whole: a shortened name could meet another file's.
    return TooLongPath(folder, name) ? QString() : name;
}

// Fetches the codes of one sub-order and writes them to a file. There are three kinds of result:
// an empty string with `status` left alone when no reply came, a text starting with "Error: " on
// failure, otherwise the path of the file. Callers must set `status` to 0 first, and must test the
// text even at status 200, since an empty reply or a failed write also ends in "Error: ".
QString OrderStationPage::DownloadSubOrderCodes(const QString &orderId, const QString &gtin, const QString &quantity,
                                                const QString &folder, const QString &fileName, int &status)
{
    const suz::Reply reply = suz::GetOrderCodes(m_ctx.Connection(), orderId, gtin, quantity);
    if (reply.status == 0)
        return QString();
    status = reply.status;
    if (status != 200) {
        const QString errors = GlobalErrorLines(reply.text);
        return QStringLiteral("Error: ") + (errors.isEmpty() ? reply.text : errors);
    }

    // The reply as it came, kept until its codes are in their file.
    const QString rawName = DefaultCodesFileName(orderId, gtin, quantity).chopped(4) + QLatin1Char('_')
                            + Now().toString(QStringLiteral("ddMMyy_hhmm")) + QStringLiteral(".txt");
    // The copy is kept in the program's folder, not in the chosen one, so trouble with the chosen
    // folder doesn't touch it.
    const QString rawPath = ProgramFile(rawName);
    // Without the copy the codes go on into their file; the user learns that none is kept.
    if (!TooLongPath(ProgramDir(), rawName)) {
        QFile raw(rawPath);
        const bool opened = raw.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Writing goes through a buffer, so a full disk may show only at the flush; all three
        // tests are needed before the copy counts as complete.
        if (!opened || raw.write(reply.body) != reply.body.size() || !raw.flush()) {
            // Part of a reply is no copy of it.
            if (opened) {
                raw.close();
                QFile::remove(rawPath);
            }
            ShowMessage(QStringLiteral("Не удалось сохранить ответ СУЗ в файл ") + Shown(rawPath));
        }
    }
    // Returning here leaves the raw copy in place, so a reply that gave no codes can still be
    // looked at.
    const std::optional<QByteArray> lines = codefiles::CodesFileBytes(reply.body);
    if (!lines)
        return QStringLiteral("Error: СУЗ вернул пустой ответ");

    QString path = folder + fileName;
    // The name is checked against the folder once more right before the write. Only when this
    // write succeeds is the raw copy removed.
    if (codefiles::StaysInFolder(folder, fileName) && WriteNewFile(path, *lines)) {
        m_ctx.MessageLine()->setText(kSaved + Shown(path));
        QFile::remove(rawPath);
        return path;
    }
    // The second try uses the default name, made free by a number if it is taken, in case the
    // wanted name was what stood in the way.
    path = folder + codefiles::UniqueCodesFileName(folder, DefaultCodesFileName(orderId, gtin, quantity));
    if (WriteNewFile(path, *lines)) {
        m_ctx.MessageLine()->setText(kSaved + Shown(path));
        return path;
    }
    m_ctx.MessageLine()->setText(
        QStringLiteral("При сохранении заказов произошла ошибка, попробуйте скачать повторно"));
    return QStringLiteral("Error: Не удалось сохранить подзаказ, скачайте его повторно");
}

// Downloads by the mode chosen in cbViborKod: the selected sub-order, all rows of the selected
// order, or the whole list. A failed single sub-order reports and returns at once; the two loops
// pass over failed rows, asking the user first when the station refused one. What was saved then
// goes through one common ending: the grid and balance are refreshed, and the user may load the
// codes into the tables.
void OrderStationPage::btnGetKodeClick()
{
    QString chosenName;
    QString folder;
    ChooseCodesFolder(chosenName, folder);
    if (folder.isEmpty())
        return;
    m_ctx.MessageLine()->clear();
    m_ctx.MessageLine()->setStyleSheet(kRedText);
    m_ctx.CheckConnection();
    order::CodeDownloadParams params;
    params.token = edToken->text();
    params.mode = cbViborKod->currentText();
    params.selectedStatus = m_grid.sgZakaz->Cells(6, m_grid.sgZakaz->Row());
    params.selectedAvailable = m_grid.sgZakaz->Cells(9, m_grid.sgZakaz->Row());
    // The problems go to the label; a sub-order without codes stops without a word.
    if (const FormCheck problem = order::CheckCodeDownload(params)) {
        if (!problem->message.isEmpty())
            m_ctx.MessageLine()->setText(problem->message);
        return;
    }

    // The paths of the saved files, not their codes; the files are read back at the end if the
    // user wants to go on with them.
    QStringList ordinary;
    QStringList sets;
    // Held in an optional so that the wait cursor can be taken off before a message box and put
    // back afterwards. A plain return takes it off too, through the destructor.
    std::optional<HourglassScope> hourglass(std::in_place);
    const QString &mode = params.mode;
    const bool allCodes = mode == QStringLiteral("Все коды");
    // Sets are kept apart only when the whole list is downloaded and the group's rules ask for it.
    // In the other modes set codes go with the ordinary ones.
    const bool setsApart = allCodes && GroupRulesOf(ProductGroup).setsDownloadedApart;
    const auto cell = [this](int col, int row) { return m_grid.sgZakaz->Cells(col, row); };

    // A successful download: the row's codes are received. The hidden copy's row is
    // the same sub-order, found by its order id and GTIN (a filtered list is shorter).
    const auto received = [this, &cell](int row) {
        const QString orderId = cell(1, row);
        const QString gtin = cell(3, row);
        // Read before any cell is written, because column 9 is overwritten below. With 50 codes
        // available, column 8 becomes "50", column 9 "0" and column 6 "Получен".
        const QString available = cell(9, row);
        const std::pair<int, QString> cells[] = {
            {8, available}, {9, QStringLiteral("0")}, {6, QStringLiteral("Получен")}};
        for (const auto &[col, text] : cells)
            m_grid.sgZakaz->SetCells(col, row, text);
        for (int r = 1; r < m_grid.sgZakazShad->RowCount(); ++r) {
            if (m_grid.sgZakazShad->Cells(1, r) != orderId || m_grid.sgZakazShad->Cells(3, r) != gtin)
                continue;
            for (const auto &[col, text] : cells)
                m_grid.sgZakazShad->SetCells(col, r, text);
            break;
        }
    };
    // One row of the modes "Заказ" and "Все коды"; false ends the loop.
    const auto downloadRow = [&](int row) {
        // Trouble with one row doesn't stop the loop: the result is false only when the station's
        // answer wasn't 200 and the user declined to go on.
        m_ctx.MessageLine()->setText(kWait);
        RepaintWhileBusy();
        const QString available = cell(9, row).trimmed();
        const QString name =
            MakeCodesFileName(folder, DefaultCodesFileName(cell(1, row), cell(3, row), available), QString());
        // The path was too long and the user has been told, so the row is skipped, but the
        // progress bar still counts it.
        if (name.isEmpty()) {
            if (allCodes)
                m_ctx.TrueApi()->pbStat->setValue(m_ctx.TrueApi()->pbStat->value() + 1);
            return true;
        }
        int status = 0;
        const QString result = DownloadSubOrderCodes(cell(1, row), cell(3, row), available, folder, name, status);
        // A request without any reply lands here too, with status still 0, so a lost connection
        // also asks whether to go on instead of failing silently row after row.
        if (status != 200) {
            hourglass.reset();
            const int answer = MessageBox(QStringLiteral("ОШИБКА ") + QString::number(status) + kCrLf + result + kCrLf
                                              + QStringLiteral("Продолжить получение?"),
                                          kDownloadError, MB_YESNO | MB_ICONERROR);
            hourglass.emplace();
            m_ctx.MessageLine()->setText(result);
            return answer == mrYes;
        }
        // The station answered, but no file was written. The row isn't marked as received and its
        // cells stay as they were, so it can be tried again.
        if (result.isEmpty() || result.startsWith(QStringLiteral("Error: ")))
            return true;
        received(row);
        if (setsApart && cell(16, row) == QStringLiteral("Набор"))
            sets << result;
        else
            ordinary << result;
        if (allCodes) {
            // The selection follows the run through the list, so the user can see which sub-order
            // was saved last.
            m_grid.sgZakaz->SetRow(row);
            m_ctx.TrueApi()->pbStat->setValue(m_ctx.TrueApi()->pbStat->value() + 1);
        }
        RepaintWhileBusy();
        return true;
    };

    if (mode == QStringLiteral("Заказ")) {
        const QString orderId = cell(1, m_grid.sgZakaz->Row());
        // The order of the tests matters: downloadRow runs only for a row of the chosen order that
        // has codes to fetch, and its false ends the loop.
        for (int r = 1; r < m_grid.sgZakaz->RowCount(); ++r)
            if (cell(1, r) == orderId && Downloadable(*m_grid.sgZakaz, r) && !downloadRow(r))
                break;
    } else if (mode == kSubOrder) {
        // CheckCodeDownload has already looked at this row's status and available count, so they
        // aren't tested again. This is the one mode in which a name typed in the dialog is used.
        const int row = m_grid.sgZakaz->Row();
        m_ctx.MessageLine()->setText(kWait);
        RepaintWhileBusy();
        const QString available = cell(9, row).trimmed();
        const QString name =
            MakeCodesFileName(folder, DefaultCodesFileName(cell(1, row), cell(3, row), available), chosenName);
        if (name.isEmpty())
            return;
        int status = 0;
        const QString result = DownloadSubOrderCodes(cell(1, row), cell(3, row), available, folder, name, status);
        // From here on each failure opens a message box, so the wait cursor goes first; it comes
        // back below once the result is known to be good.
        hourglass.reset();
        if (status == 0) {
            ShowMessage(kStationUnreachable);
            return;
        }
        if (status != 200) {
            ShowMessage(QStringLiteral("ОШИБКА (") + QString::number(status) + QStringLiteral(")!") + kCrLf + result);
            return;
        }
        if (result.isEmpty() || result.startsWith(QStringLiteral("Error: "))) {
            ShowMessage(QStringLiteral("Ошибка при получении подзаказа. Попробуйте скачать повторно"));
            return;
        }
        hourglass.emplace();
        received(row);
        ordinary << result;
    } else {
        // The bar starts at 1 because row 0 is the titles. Five grid rows mean four sub-orders,
        // and four steps take it from 1 to 5. qMax keeps the range valid when the grid has no rows
        // at all.
        m_ctx.TrueApi()->pbStat->setRange(1, qMax(m_grid.sgZakaz->RowCount(), 1));
        m_ctx.TrueApi()->pbStat->setValue(1);
        m_ctx.TrueApi()->pbStat->show();
        for (int r = 1; r < m_grid.sgZakaz->RowCount(); ++r) {
            if (!Downloadable(*m_grid.sgZakaz, r)) {
                // Rows with nothing to fetch count as done; otherwise the bar would stop short of
                // its end.
                m_ctx.TrueApi()->pbStat->setValue(m_ctx.TrueApi()->pbStat->value() + 1);
                continue;
            }
            if (!downloadRow(r))
                break;
        }
    }

    // The end of the run.
    m_ctx.TrueApi()->pbStat->setValue(m_ctx.TrueApi()->pbStat->minimum());
    // Only the run over the whole list shows the bar, but all modes pass here, and hiding a hidden
    // widget does nothing.
    m_ctx.TrueApi()->pbStat->hide();
    hourglass.reset();
    FillStatusFilter();
    m_ctx.GridRowChosen();
    m_ctx.RefreshBalance();

    // Zero is possible only after the two loops, since the single sub-order either returned above
    // or added its file.
    const qsizetype files = ordinary.size() + sets.size();
    if (files == 0) {
        MessageBox(QStringLiteral("Не удалось получить ни одного заказа. Попробуйте позже"), kDownloadError,
                   MB_OK | MB_ICONINFORMATION);
        m_ctx.MessageLine()->clear();
        return;
    }
    PageContext *m = &m_ctx.Shell();
    // A lone file is named in full in the question and gets no merged copy. A lone sets file
    // doesn't count here and takes the path for several files below.
    if (ordinary.size() == 1 && sets.isEmpty()) {
        const QString path = ordinary.first();
        const int answer = MessageBox(QStringLiteral("Коды маркировки успешно сохранены в файл") + kCrLf + Shown(path)
                                          + kCrLf + kCrLf + QStringLiteral("Вы хотите продолжить работу с кодами?"),
                                      kNextSteps, MB_YESNO | MB_ICONQUESTION);
        if (answer != mrYes || !m)
            return;
        FillCodeTable(*m, ReadFiles({path}));
        m->ControlsChanged();
        m->Codes().CorrektColumn();
        m->Codes().StatusPanel(0)->setText(QStringLiteral("Загружен файл: "));
        m->Codes().StatusPanel(1)->setText(Shown(path));
        if (!CurrentToken.isEmpty())
            m_ctx.ShellTokenShown();
        // Closing comes last, when the tables and panels of the main window are filled and nothing
        // more is needed from this one.
        m_ctx.CloseWindow();
        return;
    }

    // Written before the question is asked, so the merged file is there whatever the user answers.
    WriteMergedFile(ParticipantInn(), sets, ordinary);
    const int answer =
        MessageBox(QStringLiteral("Все заказы успешно сохранены") + kCrLf + QStringLiteral("Всего создано файлов ")
                       + QString::number(files) + QStringLiteral(" шт.") + kCrLf + kCrLf
                       + QStringLiteral("Вы хотите продолжить работу с кодами?"),
                   kNextSteps, MB_YESNO | MB_ICONQUESTION);
    if (answer != mrYes || !m)
        return;
    // When only sets were downloaded, they fill the main table. When there are both kinds, the
    // main table takes the ordinary codes and the sets go to the sets table below.
    FillCodeTable(*m, ReadFiles(ordinary.isEmpty() ? sets : ordinary));
    m->Codes().CorrektColumn();
    m->ControlsChanged();
    if (!ordinary.isEmpty() && !sets.isEmpty())
        FillSetsTable(m_ctx, ReadFiles(sets));
    m_ctx.CloseWindow();
}

// Downloads codes that were already fetched once. It asks the station for the blocks of the
// selected sub-order, then requests each block anew, writes it to its own file and asks whether to
// load it. The first failure or a "No" ends the run, and files already written stay.
void OrderStationPage::btnGetKodeTwiseClick()
{
    QString name;
    QString folder;
    ChooseCodesFolder(name, folder);
    if (folder.isEmpty())
        return;
    const int row = m_grid.sgZakaz->Row();
    // chopped(4) cuts off ".csv" so that the mark goes before the extension:
    // "order_1_gtin_2_quantity_5.csv" becomes "order_1_gtin_2_quantity_5duble.csv".
    const QString blockName = DefaultCodesFileName(m_grid.sgZakaz->Cells(1, row), m_grid.sgZakaz->Cells(3, row),
                                                   m_grid.sgZakaz->Cells(7, row))
                                  .chopped(4)
                              + QStringLiteral("duble.csv");
    if (name.isEmpty())
        name = blockName;
    if (TooLongPath(folder, name))
        return;
    m_ctx.MessageLine()->clear();
    m_ctx.MessageLine()->setStyleSheet(kRedText);
    m_ctx.CheckConnection();
    if (edToken->text().isEmpty()) {
        m_ctx.MessageLine()->setText(kNoSuzDynamicToken);
        return;
    }

    const QString orderId = m_grid.sgZakaz->Cells(1, row);
    const QString gtin = m_grid.sgZakaz->Cells(3, row);
    const suz::Reply blocks = suz::GetCodeBlocks(m_ctx.Connection(), orderId, gtin);
    if (blocks.status == 0) {
        ShowMessage(kStationUnreachable);
        return;
    }
    if (blocks.status != 200) {
        ShowMessage(kDownloadError + QStringLiteral(" (") + QString::number(blocks.status) + QStringLiteral(") ")
                    + FirstGlobalErrorText(blocks.text));
        return;
    }
    // The station names the sub-order back and nothing more: it has no blocks.
    nlohmann::ordered_json none;
    // The texts are compared whole, so the order of the keys counts. ordered_json keeps them as
    // they are added here, while plain json would sort them and put "gtin" before "omsId".
    none["omsId"] = edOMS_ID->text().toStdString();
    none["gtin"] = gtin.toStdString();
    none["orderId"] = orderId.toStdString();
    if (blocks.text == QString::fromStdString(none.dump())) {
        ShowMessage(QStringLiteral("Скачать повторно КМ из этого заказа невозможно"));
        return;
    }
    // A missing "blocks" member and an empty list both end up empty here and get the same message.
    const nlohmann::json list = ArrayOrEmpty(ParseReply(blocks.text), "blocks");
    if (list.empty()) {
        ShowMessage(kEmptyReply);
        return;
    }

    m_ctx.MessageLine()->setText(kWait);
    std::optional<HourglassScope> hourglass(std::in_place);
    try {
        for (const nlohmann::json &block : list) {
            const int current = m_grid.sgZakaz->Row();
            const suz::Reply reply =
                suz::RetryCodeBlock(m_ctx.Connection(), m_grid.sgZakaz->Cells(1, current),
                                    m_grid.sgZakaz->Cells(3, current), MemberText(block, "blockId"));
            if (reply.status == 0) {
                hourglass.reset();
                ShowMessage(QStringLiteral("Не удалось отправить запрос. Проверьте доступность интернета"));
                return;
            }
            if (reply.status != 200) {
                const QString error = FirstGlobalErrorText(reply.text);
                m_ctx.MessageLine()->setText(kDownloadError + QStringLiteral(" (") + QString::number(reply.status)
                                             + QStringLiteral(") ") + error);
                hourglass.reset();
                ShowMessage(QStringLiteral("Ошибка!!!  ") + error);
                return;
            }
            const std::optional<QByteArray> lines = codefiles::CodesFileBytes(reply.body);
            if (!lines) {
                hourglass.reset();
                ShowMessage(kEmptyReply);
                return;
            }
            // All blocks share one base name, so the number keeps them apart: the first file ends
            // in "duble.csv", the next in "duble(1).csv".
            const QString path = folder + codefiles::UniqueCodesFileName(folder, blockName);
            if (!WriteNewFile(path, *lines)) {
                hourglass.reset();
                ShowMessage(QStringLiteral("Не удалось сохранить коды маркировки из заказа. Попробуйте снова"));
                return;
            }
            m_ctx.MessageLine()->setText(kSaved + Shown(path));
            hourglass.reset();
            const int answer =
                MessageBox(QStringLiteral("Коды маркировки успешно сохранены в файл") + kCrLf + Shown(path) + kCrLf
                               + kCrLf + QStringLiteral("Вы хотите продолжить с ними работу прямо сейчас?"),
                           kNextSteps, MB_YESNO | MB_ICONQUESTION);
            if (answer != mrYes) {
                m_ctx.MessageLine()->clear();
                return;
            }
            hourglass.emplace();
            {
                PageContext &m = m_ctx.Shell();
                m.Codes().StatusPanel(0)->setText(QStringLiteral("Загружен файл: "));
                m.Codes().StatusPanel(1)->setText(Shown(path));
                // The table is filled from the bytes just written, so the file needn't be read
                // back.
                FillCodeTable(m, {*lines});
                m.Codes().Grid()->SetColWidths(2, 790);
                hourglass.reset();
                m_ctx.MessageLine()->clear();
                m.ControlsChanged();
                m.Codes().CorrektColumn();
                if (!CurrentToken.isEmpty())
                    m_ctx.ShellTokenShown();
            }
            m_ctx.CloseWindow();
        }
    } catch (const std::exception &) {
        // An exception ends the run without a message. The cursor and the label must be reset
        // here, or the window would go on looking busy.
        hourglass.reset();
        m_ctx.MessageLine()->clear();
    }
}

// Column 9 of the selected row decides. With "25" the mode switches to "Подзаказ" and the codes
// are downloaded; with "0" the mode switches too, but the blocks are fetched again; an empty cell
// leaves the mode alone and starts the ordinary download.
void OrderStationPage::N1Click()
{
    const QString available = m_grid.sgZakaz->Cells(9, m_grid.sgZakaz->Row()).trimmed();
    if (!available.isEmpty())
        cbViborKod->setCurrentIndex(cbViborKod->findText(kSubOrder));
    if (available != QLatin1String("0"))
        btnGetKodeClick();
    else
        btnGetKodeTwiseClick();
}
