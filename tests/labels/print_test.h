#pragma once
#include "codes/codes_test.h"
#include "labels/label_print_page.h"
#include "labels/label_printer.h"
#include "labels/label_test.h"
#include "labels/pdf_file.h"
#include "labels/symbol_reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <functional>

// The program started, with every print routed into PDF files of the temporary folder
// (one file per print, named after the order of the prints) and the printer dialog
// played by the test.
class PrintTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        labels::SetPrinterRoute([this](const QString &name) {
            printers << name;
            return QDir(TempProgramHome::Path()).filePath(QStringLiteral("print%1.pdf").arg(printers.size()));
        });
        labels::SetPrintDialogHook([this](QPrinter &printer, QString &name, QWidget *) {
            ++printDialogs;
            return printDialog ? printDialog(printer, name) : true;
        });
        m->PageControl1->setCurrentWidget(m->tsPrint);
        // A printer the system offers.
        m->tsPrint->cbPrint->addItem(QStringLiteral("P"));
        m->tsPrint->cbPrint->setCurrentText(QStringLiteral("P"));
    }
    void TearDown() override
    {
        labels::SetPrinterRoute({});
        labels::SetPrintDialogHook({});
        CodesTest::TearDown();
    }

    // A marking code of 31 characters and its tail of 54 (GS, 91, key, GS, 92, check code).
    static QString Code(int n)
    {
        return QStringLiteral("0104600000000015") + QStringLiteral("21") + QStringLiteral("abcdEFGH")
               + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    }
    static QString Tail() { return label_test::kTail; }
    static QStringList Codes(int count, int first = 1)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << Code(first + i) + Tail();
        return lines;
    }

    // Prints without the preview, from edN to edK, with the button of the print page.
    void PrintTable(const QString &from, const QString &to)
    {
        m->tsPrint->cbView->setChecked(false);
        m->tsPrint->edN->setText(from);
        m->tsPrint->edK->setText(to);
        QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    }

    // The file of the n-th print (from 1).
    static QString Printed(int n)
    {
        return QDir(TempProgramHome::Path()).filePath(QStringLiteral("print%1.pdf").arg(n));
    }
    // What the DataMatrix symbols of each page of the n-th print read, "<GS>" for GS.
    static QStringList PrintedSymbols(int n)
    {
        QStringList out;
        const PdfFile pdf(Printed(n));
        for (int i = 0; i < pdf.Pages(); ++i) {
            QStringList symbols;
            for (const QByteArray &s : ReadSymbols(pdf.Page(i), SymbolFormat::DataMatrix))
                symbols << label_test::Shown(s);
            symbols.sort();
            out << symbols.join(QLatin1Char('+'));
        }
        return out;
    }
    static QString Read(const QString &codeAndTail) { return label_test::Shown(QStringLiteral("]d2") + codeAndTail); }

    // Runs `inside` on the label preview once `open` has shown it (the check before it lets
    // pending events run, so the preview is waited for), then lets `open` return.
    static void WithPreview(const std::function<void()> &open, const std::function<void(QWidget *)> &inside)
    {
        EXPECT_TRUE(OpensPreview(open, inside)) << "no preview opened";
    }
    // Whether `open` shows the label preview; one that opens is handed to `inside`, then closed.
    static bool OpensPreview(
        const std::function<void()> &open, const std::function<void(QWidget *)> &inside = [](QWidget *) {})
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("LabelPreview"))
                return;
            poll.stop();
            seen = true;
            inside(w);
            if (w->isVisible())
                w->close();
        });
        poll.start();
        open();
        poll.stop();
        return seen;
    }

    QStringList printers;
    int printDialogs = 0;
    std::function<bool(QPrinter &, QString &)> printDialog;
};
