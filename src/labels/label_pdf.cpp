// Labels written to PDF files, and the print page's PDF button.
#include "labels/label_pdf.h"

#include "codes/code_table.h"
#include "core/shared_state.h"
#include "labels/label_check.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_values.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QIODevice>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <utility>

#include <memory>
#include <numeric>
#include <vector>

#include <zlib.h>

namespace {

// Set on the thread that writes a label PDF, while it writes it.
thread_local bool t_labelPdf = false;

class LabelPdfScope
{
public:
    LabelPdfScope() : m_was(std::exchange(t_labelPdf, true)) { }
    ~LabelPdfScope() { t_labelPdf = m_was; }
    LabelPdfScope(const LabelPdfScope &) = delete;
    LabelPdfScope &operator=(const LabelPdfScope &) = delete;

private:
    bool m_was;
};

} // namespace

// Qt's PDF writer deflates each page's content at zlib's default level. A label page is
// mostly the rectangles of its DataMatrix, and that level took half the time of a PDF of
// labels: while a label PDF is written, a stream begun at the default level is begun at
// the fastest. Anywhere else this is zlib's own deflateInit_, unchanged. Only where a
// program's own definition takes the place of the shared library's (ELF); elsewhere Qt's
// zlib keeps its level.
#if defined(__ELF__)
extern "C" int deflateInit_(z_streamp strm, int level, const char *version, int stream_size)
{
    if (level == Z_DEFAULT_COMPRESSION && t_labelPdf)
        level = Z_BEST_SPEED;
    constexpr int kDefaultMemLevel = 8; // zlib's own for deflateInit()
    return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY, version,
                         stream_size);
}
#endif

namespace labels {
namespace {

// The export settings a main window starts from.
void ResetPdfExportInfo(PdfInfo &info)
{
    info = PdfInfo{QString(), QStringLiteral("Varnoley"), QStringLiteral("FastReport PDF export"),
                   QStringLiteral("Korvana")};
}

// Passes everything on to the file and keeps the last bytes written: the PDF's
// trailer, which the information update appended after it refers to.
class TailKeepingDevice : public QIODevice
{
public:
    explicit TailKeepingDevice(QIODevice &out) : m_out(out) { }
    bool isSequential() const override { return true; }
    QByteArray Tail() const { return m_tail; }
    qint64 Written() const { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 n = m_out.write(data, size);
        if (n > 0) {
            m_written += n;
            m_tail.append(data, n);
            if (m_tail.size() > 2 * kKeep)
                m_tail.remove(0, m_tail.size() - kKeep);
        }
        return n;
    }

private:
    static constexpr qsizetype kKeep = 4096;
    QIODevice &m_out;
    QByteArray m_tail;
    qint64 m_written = 0;
};

// A PDF text string: UTF-16 big-endian with its byte-order mark, in hex.
QByteArray PdfText(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// Qt's PDF writer knows no author or subject: the document information is given
// again, whole, as an update appended to the finished file (the form PDF keeps
// for changes to a signed file), which every reader takes in place of the first.
QByteArray InformationUpdate(const QByteArray &tail, qint64 offset, const PdfInfo &info, QString *error)
{
    static const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression xref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QString text = QString::fromLatin1(tail);
    const qsizetype trailer = text.lastIndexOf(QLatin1String("trailer"));
    const auto s = size.match(text, trailer);
    const auto r = root.match(text, trailer);
    const auto x = xref.match(text, trailer);
    if (trailer < 0 || !s.hasMatch() || !r.hasMatch() || !x.hasMatch()) {
        if (error)
            *error = QStringLiteral("Не удалось записать сведения о документе PDF");
        return {};
    }
    const QByteArray object = s.captured(1).toLatin1();
    const QDateTime now = Now();
    QByteArray out = object + " 0 obj\n<<\n";
    out += "/Title " + PdfText(info.title) + '\n';
    out += "/Author " + PdfText(info.author) + '\n';
    out += "/Subject " + PdfText(info.subject) + '\n';
    out += "/Creator " + PdfText(info.creator) + '\n';
    out += "/Producer " + PdfText(info.creator) + '\n';
    out += "/CreationDate (D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")\n";
    out += ">>\nendobj\n";
    const qint64 table = offset + out.size();
    out += "xref\n" + object + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Info " + object + " 0 R\n/Root "
           + r.captured(1).toLatin1() + " 0 R\n/Prev " + x.captured(1).toLatin1() + "\n>>\n";
    out += "startxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return out;
}

} // namespace

PdfInfo &PdfExportInfo()
{
    static PdfInfo info = [] {
        PdfInfo defaults;
        ResetPdfExportInfo(defaults);
        return defaults;
    }();
    return info;
}

void ResetPdfExportInfo()
{
    ResetPdfExportInfo(PdfExportInfo());
}

bool WriteLabelsPdf(const QString &fileName, LabelLayout &layout, LabelValueSource &values, int first, int last,
                    const PdfInfo &info, QString *error, const LabelProgress &progress)
{
    return WriteLabelPiecesPdf(fileName, {LabelPiece{&layout, &values, first, last}}, info, error, progress);
}

bool WriteLabelPiecesPdf(const QString &fileName, const std::vector<LabelPiece> &pieces, const PdfInfo &info,
                         QString *error, const LabelProgress &progress)
{
    const QString cannotWrite = QStringLiteral("Не удалось записать файл ") + fileName;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = cannotWrite;
        return false;
    }
    TailKeepingDevice device(file);
    device.open(QIODevice::WriteOnly);
    bool stopped = false;
    const LabelProgress watch = [&](int record) {
        if (progress && !progress(record)) {
            stopped = true;
            return false;
        }
        return true;
    };
    {
        const LabelPdfScope scope;
        QPdfWriter pdf(&device);
        pdf.setTitle(info.title);
        pdf.setCreator(info.creator);
        if (!PrintLabelPieces(pdf, pieces, error, watch))
            return false;
    }
    if (stopped) {
        if (error)
            *error = QStringLiteral("Запись файла прервана");
        return false;
    }
    const QByteArray update = InformationUpdate(device.Tail(), device.Written(), info, error);
    if (update.isEmpty())
        return false;
    file.write(update);
    if (!file.commit()) {
        if (error)
            *error = cannotWrite;
        return false;
    }
    return true;
}

bool PageRangeRecords(const LabelLayout &layout, int labels, const QString &fromPage, const QString &toPage, int &first,
                      int &last)
{
    const int perPage = qMax(1, layout.LabelsPerPage());
    const int pages = layout.PageCount(labels);
    bool ok = false;
    int from = fromPage.trimmed().toInt(&ok);
    if (!ok || from < 1)
        from = 1;
    int to = toPage.trimmed().toInt(&ok);
    if (!ok || to > pages)
        to = pages;
    first = (from - 1) * perPage;
    last = qMin(to * perPage, labels) - 1;
    return labels > 0 && from <= to && first <= last;
}

} // namespace labels

namespace {

// The name the export dialog offers: the file shown in the status bar, else the last one.
QString &PdfDefaultName()
{
    static QString name;
    return name;
}

} // namespace

void LabelPrintPage::sbPrintPdfClick()
{
    if (HourglassShown())
        return;
    labels::LabelPrinting &printing = *m_printing;
    if (!printing.CheckBeforePrint())
        return;
    const StringGrid *sgKod = m_ctx.Codes().Grid();
    if (sgKod->Cells(0, 0) != edFirstNMB->text())
        edFirstNMBExit();
    SingleLabelMode = false;
    const int records = sgKod->RowCount();

    labels::PdfInfo &info = labels::PdfExportInfo();
    info.creator = QStringLiteral("Korvana");
    info.author = QStringLiteral("Korvana");
    info.title = QStringLiteral("Этикетки из Korvana");
    info.subject = QStringLiteral("Korvana Экспорт в PDF");
    if (!printing.LabelPdfFileName.isEmpty())
        PdfDefaultName() = printing.LabelPdfFileName;

    const int report = printing.ChooseLabelReport();
    if (report == labels::kUserLayoutIndex) {
        if (!QFileInfo::exists(LabelTemplateFile) || LabelTemplateFile.isEmpty()) {
            CurrentDialogs().ShowMessage(QStringLiteral("Не найден макет для печати этикетки"));
            return;
        }
        QString error;
        if (!printing.LoadUserTemplate(LabelTemplateFile, error)) {
            CurrentDialogs().ShowMessage(error);
            return;
        }
    }
    labels::LabelLayout &layout = printing.Layout(report);
    int first = 0;
    int last = -1;
    if (!labels::PageRangeRecords(layout, records, edN->text(), edK->text(), first, last)) {
        CurrentDialogs().ShowMessage(
            labels::NoLabelsInRangeText(edN->text() + QLatin1Char('-') + edK->text(), layout.PageCount(records)));
        return;
    }
    labels::MainLabelValues values(printing, report);
    std::vector<int> exported(size_t(last - first + 1));
    std::iota(exported.begin(), exported.end(), first);
    if (!labels::ApproveLabelRun(printing, values, layout, exported))
        return;
    const QString offered = PdfDefaultName().isEmpty() ? QString() : PdfDefaultName() + QStringLiteral(".pdf");
    QString fileName = CurrentDialogs().SaveFile(QStringLiteral("Экспорт в PDF"), QString(),
                                                 QStringLiteral("Файлы PDF (*.pdf)|*.pdf"), offered);
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // The dialog asked about the name it returned, not about the one with the extension.
        fileName += QStringLiteral(".pdf");
        if (QFileInfo::exists(fileName)
            && CurrentDialogs().AskDialog(fileName + QStringLiteral(" уже существует.\r\nВы хотите заменить его?"),
                                          MsgDlgType::Confirmation, mbYes | mbNo)
                   != mrYes)
            return;
    }

    bool written = false;
    bool canceled = false;
    QString error;
    {
        HourglassScope hourglass;
        QProgressDialog progress(QStringLiteral("Экспорт в PDF"), QStringLiteral("Отмена"), first, last + 1,
                                 m_ctx.Window());
        progress.setWindowTitle(QStringLiteral("Экспорт в PDF"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        written = labels::WriteLabelsPdf(fileName, layout, values, first, last, info, &error, [&](int record) {
            progress.setValue(record);
            return !progress.wasCanceled();
        });
        canceled = progress.wasCanceled();
        progress.reset();
    }
    if (!written) {
        if (!canceled)
            CurrentDialogs().ShowMessage(error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}
