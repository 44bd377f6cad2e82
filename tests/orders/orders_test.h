#pragma once
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/gtin_list.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/suz_fake.h"
#include "fake/true_api_fake.h"
#include "orders/core/order_profiles.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

// 14-digit GTINs g(1), g(2), ...
inline QString g(int n)
{
    return QStringLiteral("046000000000%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The program started with the True API, the order station and the National
// Catalogue on one fake service, signed in, with the participant's order-station
// connection stored (connection id, omsId, client token) and the station's ping
// answered, so every order-station command goes straight to its own call.
class OrdersTest : public ProgramTest
{
protected:
    FakeService fake;
    TrueApiFake::SignerStore store{
        {{"CN", "ООО \"Ромашка\""}, {"INN", "007701234567"}, {"SN", "Иванов"}, {"GN", "Иван"}}};
    TSUZ_Form *f = nullptr;
    TMarkirovka *m = nullptr;

    // The lines opened through "Открыть" as a file of the order station.
    void OpenCodes(const QStringList &lines)
    {
        const QString path = QDir(ProgramDir()).filePath(QStringLiteral("codes.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        file.close();
        dialogs->QueueFile(path);
        dialogs->QueueFilterIndex(1);
        m->sbOpenCsv->click();
        ASSERT_EQ(m->sgKod->RowCount(), lines.size());
        dialogs->Clear();
    }

    void SetUp() override
    {
        ProgramTest::SetUp();
        QString settings = store.Settings(fake);
        settings.replace(QStringLiteral("[Hosts]\n"),
                         QStringLiteral("[Hosts]\nSuz=%1\nCatalogue=%1\n").arg(fake.Host()));
        settings += QStringLiteral("[CRPT]\nTokenDate=")
                    + PinnedNow().addSecs(3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("\n");
        settings += SuzFake::ConnectionSettings(PinnedNow());
        WriteSettings(settings);
        SuzFake::StoreClientToken();
        Start();
        fake.Clear();
        CurrentToken = QStringLiteral("tok-1");
        m = Markirovka;
        f = SUZ_Form;
        m->INN_CZ->setText(SuzFake::kInn);
        SuzFake::AnswerPing(fake);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
    }

    // The user picks a group caption in the main window.
    void ChooseGroup(const QString &caption)
    {
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
        ASSERT_GE(m->cbGrupp->currentIndex(), 0) << caption.toStdString();
        m->cbGruppSelect();
    }

    // The user opens the national-system window from the main window's tool bar and
    // clicks the tab "  СУЗ  "; the signer's certificate is the chosen one.
    void OpenOrderPage()
    {
        QTest::mouseClick(m->sbChZ, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->isVisible());
        TrueApiFake::ChooseSignerCertificate(store);
        QTabBar *bar = f->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f->PageControl1->indexOf(f->tsSUZ)).center());
        QApplication::processEvents();
        ASSERT_EQ(f->PageControl1->currentWidget(), f->tsSUZ);
        ASSERT_EQ(f->tsSUZ->edToken->text(), SuzFake::kClientToken);
    }

    // The user clicks "..." on the order page; act runs while the options window is
    // shown. True when the window was still open after act (it is closed then).
    bool WithOptions(const std::function<void(TOptionSUZform *)> &act)
    {
        bool open = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TOptionSUZform *>(QApplication::activeModalWidget());
            EXPECT_EQ(w, OptionSUZform);
            if (!w)
                return;
            act(w);
            open = w->isVisible();
            if (open)
                w->reject();
        });
        QTest::mouseClick(f->tsSUZ->sbOptionSuz, Qt::LeftButton);
        return open;
    }
    // A click on the box's square.
    static void ClickBox(QCheckBox *b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        const QRect square = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b);
        QTest::mouseClick(b, Qt::LeftButton, {}, square.center());
    }
    // "Сохранить" of the options window.
    static void SaveOptions(TOptionSUZform *w) { QTest::mouseClick(w->SpeedButton1, Qt::LeftButton); }

    // The user clicks a row's GTIN in the order list.
    void SelectRow(int row)
    {
        StringGrid *grid = f->Results().sgZakaz;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 3)).center());
        ASSERT_EQ(grid->Row(), row);
    }

    // A row of the saved GTIN list: its GTIN, name and further columns by number.
    struct ListRow {
        ListRow(QString gtin, QString name, QMap<int, QString> more = {}, QString cardKind = order_text::kUnit)
            : gtin(std::move(gtin)),
              name(std::move(name)),
              more(std::move(more)),
              cardKind(std::move(cardKind))
        {
        }
        QString gtin;
        QString name;
        QMap<int, QString> more;
        QString cardKind;
    };

    // The participant's saved GTIN list of the main window's group, 30 columns a row with
    // the card kind in column 11, as the list requests leave it; the order page shows it
    // when its tab is clicked.
    void WriteGtinList(const QList<ListRow> &rows)
    {
        QStringList titles(30);
        titles[0] = QStringLiteral("№");
        titles[1] = QStringLiteral("GTIN");
        titles[2] = QStringLiteral("Наименование товара");
        titles[11] = QStringLiteral("Тип карточки");
        QString text = DelimitedRow(titles) + QStringLiteral("\r\n");
        for (int i = 0; i < rows.size(); ++i) {
            QStringList fields(30);
            fields[0] = QString::number(i + 1);
            fields[1] = rows[i].gtin;
            fields[2] = rows[i].name;
            fields[11] = rows[i].cardKind;
            for (auto it = rows[i].more.cbegin(); it != rows[i].more.cend(); ++it)
                fields[it.key()] = it.value();
            text += DelimitedRow(fields) + QStringLiteral("\r\n");
        }
        WriteProgramFile(QFileInfo(GtinBaseFile()).fileName(), ToCp1251(text));
    }

    void TypeGtin(const QString &text)
    {
        f->tsSUZ->cbGtin->clearEditText();
        QTest::keyClicks(f->tsSUZ->cbGtin, text);
    }
    void TypeQuantity(const QString &text)
    {
        f->tsSUZ->edQuantity->clear();
        QTest::keyClicks(f->tsSUZ->edQuantity, text);
    }
    // The user picks an entry of a list.
    static void Pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void PressF2() { QTest::keyClick(f, Qt::Key_F2); }
    void Add(const QString &gtin, const QString &quantity)
    {
        TypeGtin(gtin);
        TypeQuantity(quantity);
        PressF2();
    }

    QList<FakeService::Request> Received(const QString &method, const QString &path) const
    {
        return fake.Received(method, path);
    }
};
