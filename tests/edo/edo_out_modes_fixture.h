#pragma once
// The outgoing-УПД window opened as the user opens it: the parties all known to the cache, the
// shipment page's button, the menus with a file, the national-system window's outgoing list; what
// the window shows once it is up, and the window closed.
#include "edo/edo_out_form.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/core/zakaz_grid_mode.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_window_rules.h"
#include "edo/edit_table_edo_form.h"
#include "edo/edo_out_window.h"
#include "edo/edo_page.h"
#include "edo/upd_window_fixtures.h"
#include "fake/edo_lite_fake.h"
#include "orders/result_grid.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "support/workbook_fixture.h"
#include "widgets/required_field.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <optional>

inline const QString kModesSeller = QStringLiteral("7707083893");
inline const QString kModesBuyer = QStringLiteral("7736207543");
inline const QString kModesOzon = QStringLiteral("7704217370");
inline const QString kModesWb = QStringLiteral("7721546864");
inline const QString kModesRwb = QStringLiteral("9714053621");
inline const QString kModesOzonKontur = QStringLiteral("2BM-7704217370-774301001-201407110916237240124");
inline const QString kModesOzonTensor = QStringLiteral("2BE8b83cecee42a459ca6b1015be648d366");
inline const QString kModesWbKontur = QStringLiteral("2BM-7721546864-2012052808220682662630000000000");

// Every party of the cases fully known to the counterparty cache, so no opening looks one up.
inline QString ModesParties(const QString &extra = QString())
{
    QString text;
    for (const QString &inn : {kModesSeller, kModesBuyer, kModesOzon, kModesWb, kModesRwb})
        text += QStringLiteral("[%1]\nfull_name=Сторона %1\nfull_adress=г. Москва, ул. Лесная, д. %1\nregion_code=77\n"
                               "region=г. Москва\nSurname=Петров\nkpp=770101001\nEDO_ID=2LT-%1\n")
                    .arg(inn);
    return text + extra;
}

inline QString ModesCode(int n)
{
    return QStringLiteral("0104600000000028") + QStringLiteral("21") + QString::number(n).rightJustified(13, u'0');
}

// An УПД of format 5.01 from the participant to a company buyer, one goods row with `codes`.
inline QString ModesUpd(const QString &buyerInn, const QStringList &codes)
{
    return upd_window::Upd501(
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Вега\" ИННЮЛ=\"7707083893\" КПП=\"770101001\"/>"),
        QStringLiteral("<СвЮЛУч НаимОрг=\"Покупатель\" ИННЮЛ=\"%1\" КПП=\"770101001\"/>").arg(buyerInn),
        upd_window::GoodsLine501(1, codes, {}, {}, QStringLiteral("Платье")));
}

// A Wildberries buyout notice as the marketplace's workbook holds it.
// What the user sees of the window: mode, status, how it was shown, and per control whether it
// can be used and whether it is there.
struct ModesLook {
    QString mode, status;
    bool modal = false;
    QMap<QString, bool> enabled, shown;
    int operatorChoice = -1;
    QString buyerEdo;
    int kind = -2, turnover = -2;
};

inline const char *const kModesControls[] = {
    "sbSignOUT",   "sbSaveDoc", "pPdf",         "pSkan",       "sbPrice",   "edNamberSF", "dpDateSF",
    "cbVidDoc",    "cbOborot",  "edEdoB",       "edClientINN", "edNamedok", "rgW",        "cbReasonVib",
    "lbReasonVib", "sbIdEdoB",  "bbInfoSeller", "lbGeo",       "cbVidEDO",  "sgEDO",      "cbFormatSF"};

inline ModesLook ModesLookOf(TEDO_OutForm *w)
{
    ModesLook look;
    look.mode = w->edEDO_id->text();
    look.status = w->edEdoStatus->text();
    look.modal = w->isModal();
    for (const char *name : kModesControls) {
        auto *c = w->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        if (!c)
            continue;
        look.enabled[QString::fromLatin1(name)] = c->isEnabled();
        look.shown[QString::fromLatin1(name)] = c->isVisibleTo(w);
    }
    look.operatorChoice = w->RgWIndex();
    look.buyerEdo = w->edEdoB->text();
    look.kind = w->cbVidDoc->currentIndex();
    look.turnover = w->cbOborot->currentIndex();
    return look;
}

// A click on a radio button's own mark, which a wide button has at its left.

class EdoOutModesTest : public ProgramTest
{
protected:
    FakeService edo;
    QTemporaryDir files;
    TEDO_OutForm *form = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian));
        // Every look-up of the window on the fake, and the parties known.
        WriteSettings(Hosts());
        Start();
        form = EDO_OutForm;
        ASSERT_NE(form, nullptr);
        Markirovka->INN_CZ->setText(kModesSeller);
        CurrentToken = QStringLiteral("tok-modes");
    }
    void TearDown() override
    {
        if (form)
            form->hide();
        if (SUZ_Form)
            SUZ_Form->hide();
        CurrentToken.clear();
        SignData.clear();
        ZakazGridMode.clear();
        QLocale::setDefault(m_locale);
        ProgramTest::TearDown();
    }

    QString Hosts(const QString &extra = QString()) const
    {
        return EdoLiteFake::Settings(edo) + QStringLiteral("Suggestion=%1\nTrueApi=%1\n").arg(edo.Host())
               + ModesParties(extra);
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Runs `open`; the window's look is taken at the first turn of its own loop once it is shown
    // (or, shown beside the other windows, when `open` returns), and the window is closed.
    std::optional<ModesLook> LookAfter(const std::function<void()> &open, const std::function<void()> &act = {})
    {
        std::optional<ModesLook> look;
        // The window shown again while `act` runs (a close it refused) does not start `act` anew.
        bool acting = false;
        AfterWindowShown shown(form, [&] {
            QTimer::singleShot(0, form, [&] {
                if (!form->isVisible() || !form->isModal() || look || acting)
                    return;
                acting = true;
                if (act)
                    act();
                look = ModesLookOf(form);
                form->reject();
            });
        });
        open();
        QApplication::processEvents();
        if (!look && !acting && form->isVisible()) {
            if (act)
                act();
            look = ModesLookOf(form);
            form->reject();
        }
        return look;
    }

    // The shipment page with two codes in the table and "Отгрузка по ЭДО (УПД)" ticked, the
    // button clicked.
    void ShipToBuyer(const QString &buyer)
    {
        ShipmentPage *page = Markirovka->tsShipment;
        page->INN_Resiv->setText(buyer);
        page->DocNamber->setText(QStringLiteral("Н-15"));
        page->DateDoc->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        StringGrid *codes = Markirovka->sgKod;
        codes->SetRowCount(2);
        for (int r = 0; r < 2; ++r) {
            codes->SetCells(0, r, QString::number(r + 1));
            codes->SetCells(1, r, ModesCode(r + 1));
        }
        Markirovka->EnableButton();
        Markirovka->GoodToken();
        page->cbEDO->setChecked(true);
        // The marketplace's own workbook: its codes are not checked one by one.
        form->cbMono->setChecked(true);
        ASSERT_TRUE(page->btnSheepGoods->isEnabled());
        QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    }

    void MenuWithFile(const char *action, const QString &path)
    {
        dialogs->QueueFile(path);
        Markirovka->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }

    // The national-system window's EDO page holding the outgoing list as its list fills it,
    // one document row: type, status, id; the row clicked. EDO lite holds `document` under
    // the id (a one-line УПД of one code when none is given).
    void OutgoingList(const QString &type, const QString &status, const QString &id,
                      const QString &document = QString())
    {
        TSUZ_Form *suz = SUZ_Form;
        // The window stands before the list fills its grid: its showing and activation go first.
        suz->show();
        suz->PageControl1->setCurrentWidget(suz->TabSheet3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(suz));
        suz->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(suz));
        QApplication::processEvents();
        ZakazGridMode = QStringLiteral("EDO_OU");
        StringGrid *g = suz->Results().sgZakaz;
        g->SetColCount(10);
        g->SetRowCount(2);
        g->SetFixedRows(1);
        const QStringList row{QStringLiteral("1"),
                              QStringLiteral("77"),
                              QStringLiteral("01.03.2026"),
                              QStringLiteral("Покупатель"),
                              kModesBuyer,
                              type,
                              status,
                              QStringLiteral("1200.00"),
                              QStringLiteral("200.00"),
                              id};
        for (int c = 0; c < row.size(); ++c)
            g->SetCells(c, 1, row[c]);
        suz->TabSheet3->gbDocEdo->show();
        QApplication::processEvents();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 3)).center());
        EdoLiteFake::AnswerContent(edo, id,
                                   ToCp1251(document.isEmpty() ? ModesUpd(kModesBuyer, {ModesCode(1)}) : document));
    }

    QLocale m_locale;

    // The grid's double click on the row the list's click made current.
    void DoubleClickListRow() { SUZ_Form->sgZakazDblClick(); }
};
