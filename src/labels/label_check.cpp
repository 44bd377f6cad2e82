/*
 * Tests a run of labels before it is made and words the refusal when it must not go on.
 * ApproveLabelRun chooses how rows are numbered and shows the message; CheckLabelRun gathers the
 * problems of the counted bar code and of the DataMatrix symbols; FindSymbolFaults collects the
 * symbol texts per record and hands them to the encoder check in batches. The other functions turn
 * a fault, a row list or a page range into text for the dialog or the program log. An empty reason
 * or refusal means there is no objection.
 */
#include "labels/label_check.h"

#include "codes/code_table.h"
#include "core/program_log.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "labels/core/ean13.h"
#include "labels/core/symbols.h"
#include "labels/label_printing.h"
#include "labels/label_values.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <algorithm>

namespace labels {
namespace {

// The error list of a refusal is cut to this many characters.
constexpr int kRowListLimit = 50;

} // namespace

QString SymbolFaultText(const QByteArray &text, int row)
{
    const QString code =
        row > 0 ? QStringLiteral("Код в строке ") + QString::number(row) + QLatin1Char(' ') : QStringLiteral("Код ");
    if (HoldsNonGs1Characters(text))
        return code
               + QStringLiteral("содержит символы, которые не может нести GS1 DataMatrix (кириллицу, пробелы или "
                                "другие знаки): в коде маркировки допустимы только латинские буквы, цифры и знаки "
                                "! \" % & ' ( ) * + , - . / : ; < = > ? _");
    return code
           + QStringLiteral("не может быть записан в символ DataMatrix: он не похож на код маркировки GS1 или "
                            "слишком длинный.");
}

void LogSymbolFault(const QString &reason, int row)
{
    Log(QStringLiteral("DataMatrix не построен")
        + (row > 0 ? QStringLiteral(" (строка ") + QString::number(row) + QLatin1Char(')') : QString())
        + QStringLiteral(": ") + reason);
}

QString CutRowList(const QString &list, int count)
{
    // The limit counts characters, not rows. Rows 1 to 14 make 9 * 3 + 5 * 4 = 47 characters and
    // pass whole; with row 15 the list has 51, so its first 49 are kept, ending in "15", and the
    // total follows.
    if (list.size() <= kRowListLimit)
        return list;
    return list.left(kRowListLimit - 1) + QStringLiteral(" ... и других (всего ") + QString::number(count)
           + QLatin1Char(')');
}

SymbolFaults FindSymbolFaults(const std::vector<int> &records, const std::function<QByteArrayList(int)> &textsOf,
                              const LabelProgress &progress)
{
    SymbolFaults faults;
    // The texts of a batch of records are asked for in order, then encoded over the cores.
    constexpr size_t kBatch = 1024;
    std::vector<QByteArray> texts;
    std::vector<size_t> firstText; // of each record of the batch, and the end
    // Batches bound how many texts are held at once: 2500 records go as 1024, 1024 and 452.
    for (size_t from = 0; from < records.size(); from += kBatch) {
        const size_t to = std::min(records.size(), from + kBatch);
        texts.clear();
        firstText.clear();
        for (size_t i = from; i < to; ++i) {
            if (progress)
                progress(records[i]);
            firstText.push_back(texts.size());
            for (QByteArray &text : textsOf(records[i]))
                texts.push_back(std::move(text));
        }
        // The closing entry gives the last record an end as well. Records with 1, 2 and 0 texts
        // give 0, 1, 3, 3, so the third one's range from 3 to 3 is empty and it can't fail.
        firstText.push_back(texts.size());
        const std::vector<QString> reasons = DataMatrixFaults(texts);
        for (size_t i = from; i < to; ++i) {
            for (size_t t = firstText[i - from]; t < firstText[i - from + 1]; ++t) {
                if (reasons[t].isEmpty())
                    continue;
                // Text and reason are kept for the first fault of the whole run; later faults add
                // just their record.
                if (faults.records.empty()) {
                    faults.text = texts[t];
                    faults.reason = reasons[t];
                }
                faults.records.push_back(records[i]);
                // One refused symbol is enough. Without the break a label with two bad symbols
                // would be listed and counted twice.
                break;
            }
        }
    }
    return faults;
}

QString CheckLabelRun(MainLabelValues &values, LabelLayout &layout, const std::vector<int> &records, int firstRow,
                      const LabelProgress &progress)
{
    // Nothing to print is no reason to refuse, and max_element below needs at least one record to
    // point at.
    if (records.empty())
        return QString();
    QStringList problems;
    if (values.CountsEan() && layout.Shows(ObjectKind::BarCode)) {
        // The highest record stands for the run wherever it is in the list: for records 4, 9 and 6
        // the number is counted for 9.
        const int last = *std::max_element(records.begin(), records.end());
        if (CountedEan13(values.EanStart(), last).isEmpty())
            problems << QStringLiteral("Штрих-коды EAN-13 этикеток не могут быть отсчитаны от номера «")
                            + values.EanStart()
                            + QStringLiteral("»: нужны 13 цифр с верной контрольной цифрой, и номеров должно хватить "
                                             "на все этикетки.\r\nИсправьте номер в поле «Печатать EAN13:» или "
                                             "задайте его кнопкой «Параметры».");
    }
    if (layout.Shows(ObjectKind::DataMatrix)) {
        // The label's code, and the data of a symbol that names its own.
        bool showsCode = false;
        // These point into layout.objects, so nothing called during the check may add or remove
        // objects of this layout.
        std::vector<const LabelObject *> ownData;
        for (const LabelObject &o : layout.objects) {
            if (o.kind != ObjectKind::DataMatrix || !o.visible)
                continue;
            // Symbols without data of their own encode the record's code, so one flag covers them
            // and that code is tested once per record.
            if (o.data.isEmpty())
                showsCode = true;
            else
                ownData.push_back(&o);
        }
        const SymbolFaults symbols = FindSymbolFaults(
            records,
            [&](int record) {
                QByteArrayList texts;
                if (showsCode)
                    texts << values.DataMatrixText(record);
                for (const LabelObject *o : ownData)
                    texts << SymbolBytes(CodeObjectData(layout, values, *o, record));
                return texts;
            },
            progress);
        if (!symbols.records.empty()) {
            QString list;
            for (int record : symbols.records)
                list += QString::number(record + firstRow) + QStringLiteral(", ");
            const int row = symbols.records.front() + firstRow;
            // The encoder's own wording goes to the log; the dialog gets the text of
            // SymbolFaultText for the same first fault.
            LogSymbolFault(symbols.reason, row);
            problems << QStringLiteral("Символ DataMatrix не может быть построен для кодов в строках  ")
                            + CutRowList(list, int(symbols.records.size())) + kCrLf + SymbolFaultText(symbols.text, row)
                            + QStringLiteral("\r\nИсправьте или удалите эти коды и попробуйте еще раз.");
        }
    }
    if (problems.isEmpty())
        return QString();
    return problems.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\nЭтикетки не созданы.");
}

bool ApproveLabelRun(LabelPrinting &printing, MainLabelValues &values, LabelLayout &layout,
                     const std::vector<int> &records, const LabelProgress &progress)
{
    // In single-label mode record 0 is the grid's current row: at grid row 6 the message names row
    // 7. Otherwise record 0 is row 1.
    const int firstRow = SingleLabelMode ? printing.Context().Codes().Grid()->Row() + 1 : 1;
    // Declared outside the block so that it outlives the busy scope, which must end before the
    // dialog opens.
    QString refusal;
    {
        HourglassScope busy;
        refusal = CheckLabelRun(values, layout, records, firstRow, progress);
    }
    if (refusal.isEmpty())
        return true;
    CurrentDialogs().AskDialog(refusal, MsgDlgType::Error, mbOK);
    return false;
}

QString NoLabelsInRangeText(const QString &range, int pageCount)
{
    return QStringLiteral("В диапазоне печати ") + range + QStringLiteral(" нет ни одной этикетки: всего страниц ")
           + QString::number(pageCount) + QStringLiteral(".\r\nЭтикетки не созданы.");
}

} // namespace labels
