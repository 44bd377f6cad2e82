#pragma once
#include "fake/cis_fake.h"
#include "fake/suz_reports_fake.h"
#include "orders/utilisation_page.h"
#include "orders_test.h"
#include "platform/program_dir.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTimer>

#include <memory>

// The order station's reports on the fake service, the main window on its page
// "Нанесение" with the signer's certificate chosen, and the national system answering
// the codes' statuses.
class ReportTest : public OrdersTest
{
protected:
    static inline const QString kGs{QChar(0x1D)};
    // A company's INN with its check digit.
    static inline const QString kOwnerInn = QStringLiteral("7701234560");

    std::unique_ptr<SuzReportsFake::Station> station;
    std::unique_ptr<CisFake::CisService> cis;

    void SetUp() override
    {
        OrdersTest::SetUp();
        station = std::make_unique<SuzReportsFake::Station>(fake);
        cis = std::make_unique<CisFake::CisService>(fake);
        // The national-system window has its connection fields filled and the signer's
        // certificate chosen, as after the user opened it once.
        OpenOrderPage();
        QTabBar *bar = m->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(m->tsUtilisation)).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), m->tsUtilisation);
        dialogs->Clear();
    }
    void TearDown() override
    {
        m->tsUtilisation->tmOtchet->stop();
        cis.reset();
        station.reset();
        OrdersTest::TearDown();
    }

    // A code of 31 characters: "01", the GTIN, "21" and a serial of 13.
    static QString Code(int n) { return QStringLiteral("0104600000000017215%1").arg(n, 12, 10, QLatin1Char('0')); }
    static QString Tail() { return kGs + QStringLiteral("93ab+c"); }
    static QStringList Lines(int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i)
            lines << Code(i) + Tail();
        return lines;
    }

    // The report chosen in the list, as the page leaves it after sending.
    void ChooseReport(const QString &reportId)
    {
        m->tsUtilisation->cbRep->clear();
        m->tsUtilisation->cbRep->addItem(reportId + QStringLiteral("=14.03.2026_09:00:01"));
        m->tsUtilisation->cbRep->setCurrentIndex(0);
    }
    // One tick of the poll timer.
    void Tick()
    {
        QMetaObject::invokeMethod(m->tsUtilisation->tmOtchet, "timeout");
        QApplication::processEvents();
    }
    QStringList Shown(const QString &kind) const { return dialogs->Texts(kind); }
    QStringList Column(int col) const { return m->sgKod->Cols(col); }
};
